/*
 * Writes and reads the per-node text files. NodeFileText builds a count line and then one
 * right-aligned line per node, and WriteNodeFile hands that text to WriteFileReason. Reading runs
 * ReadNodeFile, then ReadNodeFileText, then ParseNodeValues, which checks the whole text into a
 * NodeValues. Only after that does ApplyNodeValues touch the model, so a rejected file changes
 * nothing. The flags of the parse result choose which notice is shown, and each notice pairs a
 * host warning with a beep.
 */
#include "solve/NodeFiles.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "data/AtomicFile.h"
#include "data/TextLines.h"
#include "solve/TextFormat.h"

namespace korvelan {

namespace {

constexpr int FieldWidth = 10;

std::string SolutionLine(const ModelState& m, int n) {
  const NodeRecord& node = m.Node(n);
  // An assignment is written only when its facility is a node number in 1..Numbnodes and its
  // distance is not negative. Otherwise both columns are written as 0, so a facility of 0 or a
  // distance of -1 gives two zeros.
  const bool assigned =
      node.AssignedFacility >= 1 && node.AssignedFacility <= m.Numbnodes && node.AssignedDistance >= 0;
  return IntRight(node.Located, FieldWidth) + IntRight(assigned ? node.AssignedFacility : 0, FieldWidth) +
         IntRight(assigned ? node.AssignedDistance : 0, FieldWidth);
}

// The first blank-separated token of a line as a whole number.
std::optional<long long> FirstWhole(std::string_view line, std::string& problem) {
  // Only the first token is read, and the rest of the line is ignored. problem is written only
  // when parsing fails; on success it keeps whatever text it held before.
  TokenCursor cursor(line);
  const std::string_view token = cursor.Next();
  const std::optional<int32_t> value = ParseWhole32(token);
  if (!value) problem = WholeProblem(token);
  return value;
}

struct NodeValues {
  std::vector<uint8_t> values;  // index = node number
  std::string problem;          // names the line and the fault
  bool endsEarly = false;       // the file stops before its last value
  bool countMismatch = false;
  long long countOnFile = 0;
};

NodeValues ParseNodeValues(const ModelState& m, char kind, const std::string& name, std::string_view text) {
  NodeValues parsed;
  const std::vector<std::string_view> lines = SplitLines(text);
  std::string problem;
  const std::optional<long long> count = lines.empty() ? std::nullopt : FirstWhole(lines[0], problem);
  if (!count) {
    // endsEarly is set only for empty text. An empty file therefore gets ReadErrorNotice, while a
    // count line that is not a whole number gets a plain warning.
    parsed.endsEarly = lines.empty();
    parsed.problem =
        lines.empty() ? "File [" + name + "] is empty" : LineMessage(name, 1, "the node count " + problem);
    return parsed;
  }
  parsed.countOnFile = *count;
  // A count mismatch returns without problem text: the caller builds its message from countOnFile.
  if (*count != m.Numbnodes) {
    parsed.countMismatch = true;
    return parsed;
  }
  const bool status = kind == 'F';
  // Values are indexed by node number, so entry 0 stays 0 and is never applied.
  parsed.values.assign(PerNode(m), 0);
  for (int n = 1; n <= m.Numbnodes; ++n) {
    // With 3 nodes, lines must have at least 4 entries. A file of only 3 lines stops at node 3.
    if (static_cast<size_t>(n) >= lines.size()) {
      parsed.endsEarly = true;
      parsed.problem = "File [" + name + "] ends before the line of node " + std::to_string(n);
      return parsed;
    }
    const std::optional<long long> value = FirstWhole(lines[n], problem);
    // Kind 'F' accepts -1..1. Every other kind reads the first column as a located mark and
    // accepts only 0 or 1.
    const bool inRange = value && (status ? (*value >= -1 && *value <= 1) : (*value == 0 || *value == 1));
    if (!inRange) {
      if (!value) problem = "the first number " + problem;
      if (value)
        problem = (status ? "the status " : "the located mark ") + std::to_string(*value) +
                  (status ? " is not -1, 0 or 1" : " is not 0 or 1");
      parsed.problem = LineMessage(name, n + 1, problem);
      return parsed;
    }
    // -1 does not fit in uint8_t, so it is stored as StatusExcluded, while 0 and 1 are stored as
    // they are.
    parsed.values[n] = static_cast<uint8_t>(status && *value == -1 ? StatusExcluded : *value);
  }
  return parsed;
}

void ApplyNodeValues(ModelState& m, char kind, const std::vector<uint8_t>& values) {
  for (int n = 1; n <= m.Numbnodes; ++n) {
    // Every kind other than 'F' fills InInitialSolution.
    if (kind == 'F')
      m.Node(n).SiteStatus = values[n];
    else
      m.Node(n).InInitialSolution = values[n];
  }
}

}  // namespace

std::string NodeFileText(const ModelState& m, char kind) {
  std::string text = IntRight(m.Numbnodes, FieldWidth) + "\n";
  for (int n = 1; n <= m.Numbnodes; ++n)
    text += (kind == 'F' ? IntRight(m.Node(n).SignedStatus(), FieldWidth) : SolutionLine(m, n)) + "\n";
  return text;
}

bool WriteNodeFile(const ModelState& m, RunHost& host, char kind, const std::string& name) {
  // An empty reason means the write succeeded.
  const std::string reason = WriteFileReason(name, NodeFileText(m, kind));
  if (!reason.empty()) WriteErrorNotice(host, name, reason);
  return reason.empty();
}

bool ReadNodeFileText(ModelState& m, RunHost& host, char kind, const std::string& name,
                      std::string_view text) {
  const NodeValues parsed = ParseNodeValues(m, kind, name, text);
  // A count mismatch is tested before an early end, and both before a bad value, so each rejected
  // file gets exactly one notice.
  if (parsed.countMismatch) {
    host.Beep();
    host.Warning(NodeCountText(name, parsed.countOnFile, m.Numbnodes));
    return false;
  }
  if (parsed.endsEarly) {
    ReadErrorNotice(host, name, parsed.problem);
    return false;
  }
  if (!parsed.problem.empty()) {
    // A value that is not one the file may hold: the line and the value say why.
    host.Warning(parsed.problem);
    host.Beep();
    return false;
  }
  ApplyNodeValues(m, kind, parsed.values);
  return true;
}

bool ReadNodeFile(ModelState& m, RunHost& host, char kind, const std::string& name) {
  const std::optional<std::string> text = ReadWholeFile(name);
  if (!text) {
    // A file that is not there, is a folder or is written in another encoding is
    // not a corrupt file.
    std::error_code error;
    // The error_code overload does not throw. A failed status query leaves a type that is compared
    // below like any other.
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    const bool missing = status.type() == std::filesystem::file_type::not_found;
    // A missing file, a folder or a foreign encoding gets a plain warning. Only a file that exists
    // yet cannot be read gets the notice that suggests deleting it.
    if (missing || std::filesystem::is_directory(status) || !EncodingMessage(name).empty()) {
      host.Warning(missing ? "File [" + name + "] does not exist" : UnreadableFileMessage(name));
      host.Beep();
    } else {
      ReadErrorNotice(host, name, UnreadableFileMessage(name));
    }
    return false;
  }
  return ReadNodeFileText(m, host, kind, name, *text);
}

// Files are replaced only once the new text is complete, so after a failure any
// earlier file is still good: the notice names the cause instead of advising to
// delete it.
std::string WriteErrorText(const std::string& name, const std::string& reason) {
  return "SERIOUS ERROR WRITING FILE [" + name + "]\n" + reason + "\nAny file of that name on the disk was left unchanged";
}

std::string ReadErrorText(const std::string& name) {
  return "SERIOUS ERROR READING FILE [" + name + "]\nDATA ARE PROBABLY INCORRECTLY STORED IN MEMORY\n" +
         "Probable cause is a corruption of the file on the disk\nSuggest you DELETE the file [" + name +
         "]\nAlso suggest you not rely on data that were read";
}

std::string NodeCountText(const std::string& name, long long onFile, int entered) {
  return "NUMBER OF NODES on FILE <" + name +
         ">\nIS INCOMPATIBLE WITH THE NUMBER ENTERED BEFORE...FATAL ERROR\n" +
         "NODES ON FILE     = " + std::to_string(onFile) +
         "\nNUMBER OF NODES ENTERED = " + std::to_string(entered);
}

void WriteErrorNotice(RunHost& host, const std::string& name, const std::string& reason) {
  host.Warning(WriteErrorText(name, reason));
  host.Beep();
}

void ReadErrorNotice(RunHost& host, const std::string& name, const std::string& detail) {
  // With a detail, the detail becomes the last line after the standard read-error text.
  host.Warning(detail.empty() ? ReadErrorText(name) : ReadErrorText(name) + "\n" + detail);
  host.Beep();
}

void HoldNotice(RunHost& host) { host.Information("Holding ... Hit <RETURN> to continue"); }

}  // namespace korvelan
