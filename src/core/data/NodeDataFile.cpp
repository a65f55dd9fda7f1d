/*
 * Turns the lines of a node data file into LoadedNode records. Each line gives six tokens (label,
 * two coordinates, two demands, fixed cost), then an optional name. NodeValueProblem checks each
 * number against its role and the metric. ReadNodeDataText stops at the first bad line, returning
 * only the message, or once request.maxNodes nodes are read; any later lines are ignored.
 */
#include "data/NodeDataFile.h"

#include <array>
#include <cmath>
#include <optional>

#include "data/TextEncoding.h"
#include "data/TextLines.h"

namespace korvelan {

namespace {

constexpr int NumberedFields = 6;

// Index 0 is empty so that field numbers 1..6 index the roles directly.
constexpr std::array<const char*, NumberedFields + 1> FieldRoles = {
    "", "node label", "first coordinate", "second coordinate", "demand 1", "demand 2", "fixed cost"};

std::string FieldProblem(int field, const std::string& problem) {
  return "field " + std::to_string(field) + " (" + FieldRoles[field] + ") " + problem;
}

// Only fields 2..6 are passed here; 4 and 5 fall to the default and are checked as demands.
NodeValue RoleOfField(int field) {
  switch (field) {
    case 2:
      return NodeValue::XCoord;
    case 3:
      return NodeValue::YCoord;
    case 6:
      return NodeValue::FixedCost;
    default:
      return NodeValue::Demand;
  }
}

// Reads one line into node; returns the problem, or an empty text when the line is good.
std::string ReadNodeLine(std::string_view line, const NodeFileRequest& request, LoadedNode& node) {
  TokenCursor cursor(line);
  std::array<std::string_view, NumberedFields + 1> fields;
  for (int f = 1; f <= NumberedFields; ++f) fields[f] = cursor.Next();
  // All six tokens must be present before any is parsed, so the message names the first missing
  // field rather than a later bad number.
  for (int f = 1; f <= NumberedFields; ++f)
    if (fields[f].empty()) return FieldProblem(f, "is missing");

  const bool isDemand = request.kind == NodeFileKind::Demand;
  std::array<std::optional<long double>, NumberedFields + 1> values;
  for (int f = 2; f <= NumberedFields; ++f) {
    // Candidate-site lines skip fields 4 and 5, so values[4] and values[5] stay empty; they are
    // read only below when isDemand.
    if (!isDemand && (f == 4 || f == 5)) continue;  // placeholders on candidate-site lines
    long double value = 0;
    const std::string problem = NodeValueProblem(RoleOfField(f), fields[f], request.metric, value);
    if (!problem.empty()) return FieldProblem(f, problem);
    values[f] = value;
  }
  node.XCoord = static_cast<double>(*values[2]);
  node.YCoord = static_cast<double>(*values[3]);
  node.FixedCost = *values[6];
  if (isDemand) {
    const Extended w = request.demandWeight;
    // The two demand sets are blended by the weight: with w = 0.25, demands 100 and 200 give 25 +
    // 150 = 175.
    node.Demand = *values[4] * w + *values[5] * (Extended(1) - w);
  }
  if (request.readNames) node.NodeName = NameFromField(cursor.Rest());
  return {};
}

}  // namespace

// `value` is written only when every check passes; for metric 'G', X must be a longitude and Y a
// latitude in degrees.
std::string NodeValueProblem(NodeValue role, std::string_view token, char metric, long double& value) {
  const std::optional<long double> parsed = ParseExtended(token);
  if (!parsed) return RealProblem(token);
  if (role == NodeValue::Demand && *parsed < 0)
    return QuotedToken(token) + " is negative; a demand cannot be below 0";
  if (role == NodeValue::FixedCost && *parsed < 0)
    return QuotedToken(token) + " is negative; a fixed cost cannot be below 0";
  if (metric == 'G' && role == NodeValue::XCoord && std::fabs(*parsed) > 180)
    return QuotedToken(token) + " is not a longitude; great-circle data need -180 <= X <= 180";
  if (metric == 'G' && role == NodeValue::YCoord && std::fabs(*parsed) > 90)
    return QuotedToken(token) + " is not a latitude; great-circle data need -90 <= Y <= 90";
  value = *parsed;
  return {};
}

// True when any text follows the six fields, whether or not they are valid.
bool LineHasName(std::string_view line) {
  TokenCursor cursor(line);
  for (int f = 1; f <= NumberedFields; ++f) cursor.Next();
  return !cursor.AtEnd();
}

// Leading blanks and '<' and trailing blanks and '>' are stripped, so " < Depot > " gives "Depot";
// a field of only such characters gives an empty name.
std::string NameFromField(std::string_view field) {
  const size_t first = field.find_first_not_of(" <");
  if (first == std::string_view::npos) return {};
  const size_t last = field.find_last_not_of(" >");
  if (last == std::string_view::npos || last < first) return {};
  return FirstCharacters(Utf8FromFileBytes(field.substr(first, last - first + 1)), MaxNameCharacters);
}

NodeFileResult ReadNodeDataText(std::string_view text, const std::string& fileName,
                                const NodeFileRequest& request) {
  NodeFileResult result;
  const std::vector<std::string_view> lines = SplitLines(text);
  for (size_t k = 0; k < lines.size() && static_cast<int>(result.nodes.size()) < request.maxNodes; ++k) {
    LoadedNode node;
    const std::string problem = ReadNodeLine(lines[k], request, node);
    // The line number in the message is 1-based.
    if (!problem.empty()) return {{}, LineMessage(fileName, static_cast<int>(k + 1), problem)};
    result.nodes.push_back(std::move(node));
  }
  return result;
}

NodeFileResult ReadNodeDataFile(const std::string& path, const NodeFileRequest& request) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return {{}, UnreadableFileMessage(path)};
  return ReadNodeDataText(*text, path, request);
}

std::string FirstLineOf(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  // No lines give an empty text.
  return lines.empty() ? std::string() : Utf8FromFileBytes(lines.front());
}

}  // namespace korvelan
