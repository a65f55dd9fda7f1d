/*
 * Reads, writes, lists and edits the facilities that serve demand nodes. An assignment file is
 * plain text with one line per facility: the facility number, then its demand nodes.
 * ReadAssignmentText parses the text, takes each line's facility in a first pass (forcing it or
 * checking that it is located), and fills every demand node's facility in a second pass. When
 * either pass fails, it falls back to nearest located facilities, then rebuilds the located list,
 * status counts and coverage counts. AssignmentFileText writes the same format back. The
 * interactive part lists the facilities by distance for one demand node, assigns a node by hand,
 * and offers a move to the closest facilities, which is undone when the user declines it.
 */
#include "invloc/InvLocAssignments.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <sstream>

#include "data/TextLines.h"
#include "invloc/InvLocReports.h"
#include "median/AssignmentRelaxation.h"
#include "solve/Evaluation.h"
#include "solve/NodeFiles.h"
#include "solve/QuickSortIndex.h"
#include "solve/RunHost.h"
#include "solve/TextFormat.h"

namespace korvelan {

namespace {

constexpr const char* UnableToAssign = "UNABLE TO ASSIGN DEMANDS TO FACILITIES IN FILE";
constexpr const char* FileErrorsWarning =
    "Errors detected in assigning demands or in locating facilities.\n"
    "Solution returned will NOT agree with that stored in the file.\n"
    "Some assignments will be based only on distance to nearest facility.";

// " " + name, when the data set carries names.
std::string NameSuffix(const ModelState& m, int n, int width) {
  if (!m.NamesPresent) return {};
  // A width of 0 leaves the name unpadded; DemandNodeLines passes 0 and FacilityLine passes 25.
  return " " + (width > 0 ? PadRight(m.Node(n).NodeName, width) : m.Node(n).NodeName);
}

std::string FacilityLine(const ModelState& m, int demandNode, int site, const std::string& lead) {
  return lead + IntRight(site, 4) + NameSuffix(m, site, 25) + " Dist = " +
         std::to_string(m.DistanceMatrix.at(demandNode, site));
}

// One line of an assignment file: the facility and its demand nodes.
struct AssignmentLine {
  long long facility = 0;
  std::vector<long long> demandNodes;
};

struct ParsedFile {
  std::vector<AssignmentLine> lines;
  std::string problem;  // why the text is no list of whole numbers; empty when it is
};

ParsedFile ParseAssignmentText(const std::string& text) {
  ParsedFile parsed;
  int lineNumber = 0;
  for (std::string_view line : SplitLines(text)) {
    ++lineNumber;
    std::istringstream words{std::string(line)};
    std::string word;
    std::vector<long long> numbers;
    while (words >> word) {
      long long value = 0;
      const char* end = word.data() + word.size();
      // from_chars reads a signed decimal. A word with trailing characters, such as "12a", leaves
      // stop before end and is rejected, and so is a value that overflows long long.
      const auto [stop, error] = std::from_chars(word.data(), end, value);
      if (error != std::errc() || stop != end) {
        parsed.problem = "Line " + std::to_string(lineNumber) + ": \"" + word + "\" is not a node number";
        // The first bad word ends the parse; the caller checks problem first and discards any
        // lines gathered so far.
        return parsed;
      }
      numbers.push_back(value);
    }
    // Blank lines are skipped but still counted, so the line numbers in messages match the text.
    if (numbers.empty()) continue;
    // A line holding only a facility number gives a facility with no demand nodes.
    parsed.lines.push_back({numbers.front(), {numbers.begin() + 1, numbers.end()}});
  }
  return parsed;
}

std::string FacilityRefusal(long long node, const std::string& name, AssignmentReadMode mode) {
  const char* why = mode == AssignmentReadMode::ForceFacilities ? "But it is not a valid facility number ... "
                                                                  : "But it is not a facility ... ";
  return "Node " + std::to_string(node) + " used as a facility in file " + name + "\n" + why + "\n" + UnableToAssign;
}

// The facility a line names, or nothing when the mode does not accept it.
std::optional<int> FacilityOf(const ModelState& m, long long number, AssignmentReadMode mode) {
  if (mode == AssignmentReadMode::ForceFacilities) {
    // In forcing mode a negative number counts by its absolute value, so -7 and 7 both name node
    // 7. In the other mode the number must name a located node.
    const long long node = number < 0 ? -number : number;
    if (node >= 1 && node <= m.Numbnodes) return static_cast<int>(node);
    return std::nullopt;
  }
  if (number >= 1 && number <= m.Numbnodes && m.Node(static_cast<int>(number)).Located)
    return static_cast<int>(number);
  return std::nullopt;
}

// The second pass: the facility the file gives every demand node (index = node; 0
// for a node it leaves out or names twice). False when a demand node is out of
// range, named twice or left out.
bool ServingSites(const ModelState& m, const std::vector<AssignmentLine>& lines,
                  const std::vector<int>& facilities, std::vector<int>& served) {
  // -1 keeps a node named twice nonzero, so a third naming is still seen as a repeat.
  constexpr int NamedTwice = -1;
  served.assign(m.NumDemandNodes + 1, 0);
  bool valid = true;
  for (size_t k = 0; k < lines.size(); ++k)
    for (long long node : lines[k].demandNodes) {
      const bool inRange = node >= 1 && node <= m.NumDemandNodes;
      // Example: node 5 on the lines of facilities 3 and 9. The first naming sets served[5] = 3;
      // the second finds it nonzero, sets valid false and stores -1; the final loop turns it into
      // 0.
      if (!inRange || served[node] != 0) valid = false;
      if (inRange) served[node] = served[node] == 0 ? facilities[k] : NamedTwice;
    }
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    // Index 0 is unused; a node still at 0 was never named, or was named only out of range.
    if (served[i] == 0) valid = false;
    if (served[i] == NamedTwice) served[i] = 0;
  }
  return valid;
}

// A facility that a file forces: required and located (a facility named on two
// lines is one facility).
void ForceFacility(ModelState& m, int site) {
  m.Node(site).SiteStatus = StatusRequired;
  m.Node(site).Located = 1;
}

// The first pass: the facility of every line (0 where it is refused). When forcing,
// every site is cleared first and each valid facility is forced. The first refused
// facility is told; returns false when there was one.
bool ReadFacilities(ModelState& m, RunHost& host, const std::string& name,
                    const std::vector<AssignmentLine>& lines, AssignmentReadMode mode,
                    std::vector<int>& facilities) {
  const bool forcing = mode == AssignmentReadMode::ForceFacilities;
  // Clearing before the loop leaves every site the file does not name allowed and not located.
  if (forcing)
    for (int n = 1; n <= m.Numbnodes; ++n) {
      m.Node(n).SiteStatus = StatusAllowed;
      m.Node(n).Located = 0;
    }
  bool valid = true;
  for (const AssignmentLine& line : lines) {
    const std::optional<int> facility = FacilityOf(m, line.facility, mode);
    // Only the first refused facility is reported; later refusals still record 0 and keep valid
    // false.
    if (!facility && valid) host.Warning(FacilityRefusal(line.facility, name, mode));
    valid = valid && facility.has_value();
    facilities.push_back(facility.value_or(0));
    if (facility && forcing) ForceFacility(m, *facility);
  }
  return valid;
}

// Demand node i served from `site` (0: from none yet).
void ServeFrom(ModelState& m, int demandNode, int site) {
  m.Node(demandNode).AssignedFacility = static_cast<uint16_t>(site);
  // A site of 0 gives a distance of 0, with no matrix lookup.
  m.Node(demandNode).AssignedDistance = site != 0 ? m.DistanceMatrix.at(demandNode, site) : 0;
}

// After a file with errors: with no facility located node 1 is required and located,
// and every demand node left without a located facility goes to its nearest one.
void CompleteFromNearest(ModelState& m) {
  bool anyLocated = false;
  for (int j = 1; j <= m.Numbnodes; ++j) anyLocated = anyLocated || m.Node(j).Located;
  // This makes sure there is a located facility for the nearest search below.
  if (!anyLocated) ForceFacility(m, 1);
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const int site = m.Node(i).AssignedFacility;
    // Only nodes whose facility is out of range or not located are moved; nodes with a located
    // facility keep it.
    if (site < 1 || site > m.Numbnodes || !m.Node(site).Located) ServeFrom(m, i, NearestLocated(m, i).site);
  }
}

}  // namespace

std::vector<int> LocatedSites(const ModelState& m) {
  std::vector<int> sites;
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Located) sites.push_back(j);
  return sites;
}

std::vector<std::string> DemandNodeLines(const ModelState& m) {
  std::vector<std::string> lines;
  for (int i = 1; i <= m.NumDemandNodes; ++i) lines.push_back(IntRight(i, 4) + NameSuffix(m, i, 0));
  return lines;
}

FacilityList FacilityListOf(const ModelState& m, int demandNode) {
  FacilityList list;
  if (demandNode < 1 || demandNode > m.NumDemandNodes) return list;
  const int serving = m.Node(demandNode).AssignedFacility;
  list.sites.push_back(serving);
  // The serving facility may be 0 or out of range; then the line shows only its number, with no
  // distance lookup.
  list.lines.push_back(serving >= 1 && serving <= m.Numbnodes ? FacilityLine(m, demandNode, serving, " ASS TO: ")
                                                               : " ASS TO: " + IntRight(serving, 4));
  std::vector<int> others;
  for (int site : LocatedSites(m))
    if (site != serving) others.push_back(site);
  // stable_sort keeps ascending node order among sites at equal distance, because LocatedSites
  // returns them in that order.
  std::stable_sort(others.begin(), others.end(), [&](int a, int b) {
    return m.DistanceMatrix.at(demandNode, a) < m.DistanceMatrix.at(demandNode, b);
  });
  for (int site : others) {
    list.sites.push_back(site);
    list.lines.push_back(FacilityLine(m, demandNode, site, std::string(9, ' ')));
  }
  return list;
}

bool AssignmentsEditable(const ModelState& m) { return m.ReportProblemCode == 'V'; }

std::string AssignmentInstruction(const ModelState& m) {
  if (AssignmentsEditable(m))
    return "Click on Facility in Facility List to ASSIGN it to the demand node highlighted in the Demand Node List";
  return "Panels below show current assignments.  They cannot be changed with this objective function.  SORRY.";
}

// Does not check AssignmentsEditable; that check is left to the caller.
bool AssignDemandNode(ModelState& m, int demandNode, int site) {
  if (demandNode < 1 || demandNode > m.NumDemandNodes || site < 1 || site > m.Numbnodes || !m.Node(site).Located)
    return false;
  NodeRecord& node = m.Node(demandNode);
  // Reassigning a node to its own facility succeeds without touching SecondFacilityValid or
  // SolutionClass.
  if (node.AssignedFacility == site) return true;
  node.AssignedFacility = static_cast<uint16_t>(site);
  node.AssignedDistance = m.DistanceMatrix.at(demandNode, site);
  m.SecondFacilityValid = 0;
  m.SolutionClass = 1;
  return true;
}

std::string AssignmentFileText(const ModelState& m) {
  std::string text;
  for (int site : LocatedSites(m)) {
    text += std::to_string(site) + " ";
    // Example: located facility 4 serving nodes 2 and 7 writes "4 2 7 " and a newline. A located
    // facility serving nobody writes "4 ", which the reader takes as a facility with no demand
    // nodes.
    for (int i = 1; i <= m.NumDemandNodes; ++i)
      if (m.Node(i).AssignedFacility == site) text += std::to_string(i) + " ";
    text += "\n";
  }
  return text;
}

bool ReadAssignmentText(ModelState& m, RunHost& host, const std::string& name, const std::string& text,
                        AssignmentReadMode mode) {
  const ParsedFile parsed = ParseAssignmentText(text);
  if (!parsed.problem.empty()) {
    ReadErrorNotice(host, name, parsed.problem);
    return false;
  }
  std::vector<int> facilities;
  bool valid = ReadFacilities(m, host, name, parsed.lines, mode, facilities);
  // Forcing replaces the facilities: no demand node keeps its former one.
  if (mode == AssignmentReadMode::ForceFacilities)
    for (int i = 1; i <= m.NumDemandNodes; ++i) ServeFrom(m, i, 0);
  // In the checking mode, a refused facility skips this pass, so the demand nodes keep their
  // former facilities until CompleteFromNearest replaces any that are not located.
  if (valid) {
    std::vector<int> served;
    valid = ServingSites(m, parsed.lines, facilities, served);
    // Even when the pass fails, nodes named exactly once get the file's facility. The rest get 0
    // and are filled by CompleteFromNearest.
    for (int i = 1; i <= m.NumDemandNodes; ++i) ServeFrom(m, i, served[i]);
    if (!valid)
      host.Warning(
          std::string("Some Demand Nodes not assigned ... \nOr Invalid Demand Node numbers read ... \n") +
          UnableToAssign);
  }
  if (valid) {
    host.Information("File read and nodes reassigned ok ... ");
  } else {
    host.Warning(FileErrorsWarning);
    CompleteFromNearest(m);
  }
  // The rebuild runs on both outcomes, so the counts match whatever assignment the read left.
  RebuildLocatedList(m);
  CountStatuses(m);
  RebuildCoverageCounts(m, host);
  m.SecondFacilityValid = 0;
  m.SolutionClass = 1;
  return valid;
}

bool ReadAssignmentFile(ModelState& m, RunHost& host, const std::string& name, AssignmentReadMode mode) {
  const std::optional<std::string> text = ReadWholeFile(name);
  if (!text) {
    ReadErrorNotice(host, name);
    return false;
  }
  return ReadAssignmentText(m, host, name, *text, mode);
}

int AssignToClosestFacilities(ModelState& m) {
  int moved = 0;
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    const NearestSite nearest = NearestLocated(m, i);
    // A demand node with no located facility in reach keeps its current assignment.
    if (nearest.site == 0) continue;
    NodeRecord& node = m.Node(i);
    // moved counts only nodes whose facility changes, but the distance is refreshed for every node
    // that has a nearest site.
    if (node.AssignedFacility != nearest.site) ++moved;
    node.AssignedFacility = static_cast<uint16_t>(nearest.site);
    node.AssignedDistance = nearest.distance;
  }
  if (moved > 0) m.SecondFacilityValid = 0;
  return moved;
}

std::string ClosestAssignmentQuestion(Extended current, Extended closest) {
  // The percentage is relative to the current cost and is 0 when that cost is 0. Example: current
  // 200 and closest 150 give 100 * (150 - 200) / 200 = -25.
  const Extended percent = current == 0 ? 0 : 100 * (closest - current) / current;
  return "Current TOTAL Cost = " + FormatNumber(current, 15, 2) + "\nClosest TOTAL Cost = " +
         FormatNumber(closest, 15, 2) + "\n\nCost Difference    = " + FormatNumber(closest - current, 15, 2) +
         "\n\nPercent Difference = " + FormatNumber(percent, 10, 6) + "\n\nDo you want to make the change?";
}

bool ForceClosestAssignments(ModelState& m, RunHost& host) {
  const TolvanCosts current = TolvanTotalCost(m, "TolvForceAssignments");
  const std::string warning =
      DemandMismatchWarning("TolvForceAssignments", current.assignedDemand, current.dailyTotal, 1e-4L);
  if (!warning.empty()) host.Warning(warning);
  // Saves every assignment before the move so that a refusal can restore it; kept[i - 1] holds
  // node i.
  std::vector<std::pair<uint16_t, int32_t>> kept;
  for (int i = 1; i <= m.NumDemandNodes; ++i) kept.emplace_back(m.Node(i).AssignedFacility, m.Node(i).AssignedDistance);
  const int moved = AssignToClosestFacilities(m);
  const TolvanCosts closest = TolvanTotalCost(m, "TolvForceAssignments");
  if (host.Confirm(ClosestAssignmentQuestion(current.total, closest.total))) {
    // When the user accepts but no node moved, the result is false and SolutionClass is left as it
    // was.
    if (moved > 0) m.SolutionClass = 1;
    return moved > 0;
  }
  for (int i = 1; i <= m.NumDemandNodes; ++i) {
    m.Node(i).AssignedFacility = kept[i - 1].first;
    m.Node(i).AssignedDistance = kept[i - 1].second;
  }
  return false;
}

}  // namespace korvelan
