// The batch program applies the load form's rules and the readers' value checks:
// what the desktop program refuses is refused with the same message and exit 2.
#include <gtest/gtest.h>
#include <string>

#include "CliTestSupport.h"

namespace {

using clitest::CliResult;
using clitest::TestFolder;

// Prepends the solve subcommand, so each case gives only its options. The whole string goes to
// clitest::RunCli as one command line.
CliResult Solve(const TestFolder& folder, const std::string& arguments) {
  return clitest::RunCli(folder, "solve " + arguments);
}

// Reads a file of the test folder by its bare name. The tests use it to look into the JSON summary
// that --json wrote.
std::string Read(const TestFolder& folder, const std::string& name) { return clitest::ReadText(folder.Path(name)); }

// Builds count node lines of six fields: k, then k % 17 as first coordinate, 0, then 1 1 0. Field
// 4 is the demand and field 6 the fixed cost, as the messages below name them. Example: k = 18
// gives "18 1 0 1 1 0". Since the first coordinate repeats every 17 nodes, many nodes share a
// position. That does not matter for the node-count checks.
std::string NodeLines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += std::to_string(k) + " " + std::to_string(k % 17) + " 0 1 1 0\n";
  return text;
}

// Shared model options, one greedy max-covering facility. The leading space lets the string follow
// a file path directly.
const std::string kRun = " --coverage 10 --cost-per-mile 1 --problem max-covering --algorithm greedy --locate 1";

}  // namespace

// Each case feeds solve one input that must be refused. It then requires exit 2, exactly one
// stderr line with the "korvelan-cli: " prefix, and nothing on stdout, so no partial report leaks
// out.
TEST(CliReaders, FilesTheLoadFormRefusesExitWithTwoAndItsMessage) {
  TestFolder f;
  // 10001 lines, one more than the 10000 nodes the expected message allows.
  const std::string big = f.Write("big.euc", NodeLines(10001));
  // Great-circle data, so --circle-points must be refused as not Euclidean.
  const std::string globe = f.Write("globe.grt", "1 0 0 1 1 0\n2 10 10 1 1 0\n");
  // 40 nodes are one too many when circle points must also fit; the message names a limit of 39.
  const std::string forty = f.Write("forty.euc", NodeLines(40));
  // Two nodes need 2 x 2 = 4 distances.
  const std::string pair = f.Write("pair.net", "1 0 0 1 1 0\n2 0 0 1 1 0\n");
  // Five lines, one more than the two nodes of pair.net need.
  const std::string five = f.Write("five.ned", "0\n4\n4\n0\n4\n");
  const std::string negative = f.Write("negative.ned", "0\n4\n-4\n0\n");
  const std::string minus = f.Write("minus.euc", "1 0 0 1 1 0\n2 5 0 -2 1 0\n");
  // Y = 95 lies outside -90..90, which only great-circle data check.
  const std::string north = f.Write("north.grt", "1 0 0 1 1 0\n2 10 95 1 1 0\n");
  const std::string triple = f.Write("triple.euc", "1 0 0 10 10 0\n2 3 0 20 20 0\n3 0 4 30 30 0\n");
  // Three towns, two of them with a negative fixed cost: no model may run on them.
  const std::string subsidised = f.Write("towns.euc", "1 0 0 40 40 -1000\n2 10 0 30 30 1500\n3 20 0 50 50 -900\n");
  // A candidate-site file whose only fixed cost is -0.01. Even a small negative value is refused,
  // with the site file named rather than the demand file.
  const std::string site = f.Write("site.euc", "s 5 5 0 0 -0.01\n");
  // A fixed cost near the largest double. The total of the fixed costs passes the 1e+26 limit, so
  // the load itself refuses it.
  const std::string costly = f.Write("costly.euc", "1 0 0 1 1 1.797e308\n2 10 0 1 1 0\n");
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--demand " + big + kRun,
       "Too Many Nodes in the file ... Try a different file. File [" + big +
           "] holds 10001 lines; at most 10000 nodes can be loaded."},
      {"--demand " + globe + " --circle-points" + kRun, "Circle points are offered for Euclidean data only"},
      {"--demand " + forty + " --circle-points" + kRun,
       "Circle points are offered only when every point fits in the node table: 40 demand nodes are too many (at "
       "most 39)"},
      {"--demand " + pair + " --distances " + five + kRun,
       "Number of Distances Incompatible with Input Files File [" + five + "] holds 5 lines; 2 nodes need 4."},
      {"--demand " + pair + " --distances " + negative + kRun,
       "File [" + negative + "], line 3: the distance \"-4\" is negative; distances cannot be below 0"},
      {"--demand " + minus + kRun,
       "File [" + minus + "], line 2: field 4 (demand 1) \"-2\" is negative; a demand cannot be below 0"},
      {"--demand " + north + kRun,
       "File [" + north + "], line 2: field 3 (second coordinate) \"95\" is not a latitude; great-circle data "
       "need -90 <= Y <= 90"},
      {"--demand " + subsidised + " --coverage 10 --cost-per-mile 1 --problem inventory --locate -1 --plant 2",
       "File [" + subsidised + "], line 1: field 6 (fixed cost) \"-1000\" is negative; a fixed cost cannot be below 0"},
      {"--demand " + triple + " --sites " + site + kRun,
       "File [" + site + "], line 1: field 6 (fixed cost) \"-0.01\" is negative; a fixed cost cannot be below 0"},
      // named at load, not later as a range of the cost per mile that no value could meet
      {"--demand " + costly + kRun, "The fixed costs are too large: their total must stay below 1e+26"},
      // 60 demand x 5 the largest distance: the total cost must stay below 1e26.
      {"--demand " + triple + " --coverage 10 --cost-per-mile 1e308 --problem max-covering --algorithm greedy "
       "--locate 1",
       "--cost-per-mile 1e308: Invalid Parameter Value.  Must have 0 <= X <= 3.33333e+23"},
  };
  // Streaming c.arguments into each expectation shows which case failed.
  for (const Case& c : cases) {
    const CliResult r = Solve(f, c.arguments);
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, "korvelan-cli: " + c.message + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// 9950 demand nodes plus 51 sites come to 10001, one past 10000. The expected warning and the node
// count of 9950 show that the whole site file is set aside, not just its last line. The run still
// succeeds.
TEST(CliReaders, CandidateSitesBeyondTheLimitAreIgnoredAsTheFormIgnoresThem) {
  TestFolder f;
  const std::string demand = f.Write("d.euc", NodeLines(9950));
  const std::string sites = f.Write("s.euc", NodeLines(51));
  const CliResult r = Solve(f, "--demand " + demand + " --sites " + sites + kRun + " --json " + f.Path("run.json"));
  EXPECT_EQ(r.exit, 0) << r.err;
  // Only the first stderr line is compared, up to and including its '\n'. If there were no
  // newline, find gives npos, npos + 1 wraps to 0, and the empty substring fails the check.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
            "korvelan-cli: warning: Too Many Total Nodes ... Extra Sites Ignored. 9950 demand nodes of [" + demand +
                "] are used; the 51 lines of [" + sites + "] are not.\n");
  // The trailing comma keeps a count like 99500 from matching.
  EXPECT_NE(Read(f, "run.json").find("\"nodes\": 9950,"), std::string::npos);
  EXPECT_EQ(r.out.find(sites), std::string::npos);  // the report does not name the dropped file
}

TEST(CliReaders, LoneCarriageReturnsEndLines) {
  TestFolder f;
  // Lines end with a bare '\r'. Three nodes in the summary prove that each '\r' ended a line.
  const std::string demand = f.Write("cr.euc", "1 0 0 1 1 0\r2 3 0 1 1 0\r3 0 4 1 1 0\r");
  const CliResult r = Solve(f, "--demand " + demand + kRun + " --json " + f.Path("run.json"));
  EXPECT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(Read(f, "run.json").find("\"nodes\": 3,"), std::string::npos);
}

// Text saved as UTF-16 is refused by its name and encoding, whichever file it is;
// a UTF-8 byte-order mark is skipped.
TEST(CliReaders, WideTextFilesAreRefusedByTheirEncoding) {
  using namespace std::string_literals;
  TestFolder f;
  // The three leading bytes are a UTF-8 byte-order mark. The later cases need this file to load,
  // so the mark must be skipped.
  const std::string demand = f.Write("d.euc",
                                     "\xEF\xBB\xBF"
                                     "1 0 0 1 1 0\n2 3 0 1 1 0\n3 0 4 1 1 0\n");
  // Starts with the bytes FF FE and follows each ASCII character with a zero byte, the UTF-16LE
  // form the refusal names.
  std::string wide = "\xFF\xFE"s;
  // The s suffix makes a std::string, so the loop sees only the visible characters. A plain char
  // array would also yield its terminating '\0'.
  for (const char c : "1 0 0 1 1 0\n"s) wide += std::string(1, c) + '\0';
  // The same bytes are saved under the demand, distance, status and solution extensions, so that
  // each reader meets them.
  const std::string wideDemand = f.Write("w.euc", wide), wideDistances = f.Write("w.ned", wide);
  const std::string wideStatus = f.Write("w.FOR", wide), wideSolution = f.Write("w.SOL", wide);
  // A status file with a UTF-8 mark: 3 nodes, site 1 at status 1 and the others at 0.
  const std::string bomStatus = f.Write("b.FOR",
                                        "\xEF\xBB\xBF"
                                        "3\n1\n0\n0\n");
  const auto refusal = [](const std::string& file) {
    return "File [" + file + "] is UTF-16LE text; only ASCII or UTF-8 text can be read";
  };
  struct Case {
    std::string arguments;
    std::string err;
  };
  // Demand, site and distance files stop the run with one error line. The status and
  // initial-solution files give a warning plus a "was not read" line, and still end with exit 2.
  const Case cases[] = {
      {"--demand " + wideDemand + kRun, "korvelan-cli: " + refusal(wideDemand) + "\n"},
      {"--demand " + demand + " --sites " + wideDemand + kRun, "korvelan-cli: " + refusal(wideDemand) + "\n"},
      {"--demand " + demand + " --metric network --distances " + wideDistances + kRun,
       "korvelan-cli: " + refusal(wideDistances) + "\n"},
      {"--demand " + demand + " --status " + wideStatus + kRun,
       "korvelan-cli: warning: " + refusal(wideStatus) + "\nkorvelan-cli: the status file " + wideStatus +
           " was not read\n"},
      {"--demand " + demand + " --initial " + wideSolution + kRun,
       "korvelan-cli: warning: " + refusal(wideSolution) + "\nkorvelan-cli: the initial solution " +
           wideSolution + " was not read\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = Solve(f, c.arguments + " --report " + f.Path("report.txt"));
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
  }
  // With the marked status file read, site 1 is required and only one facility is located, so
  // located must be [1].
  const CliResult r =
      Solve(f, "--demand " + demand + " --status " + bomStatus + kRun + " --json " + f.Path("run.json"));
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(clitest::JsonField(Read(f, "run.json"), "located"), "[1]");  // the required site
}

// A value that a status file may not hold is named with its file and line alone.
TEST(CliReaders, ABadStatusValueIsNamedWithoutTheDamagedFileNotice) {
  TestFolder f;
  const std::string demand = f.Write("d.euc", "1 0 0 1 1 0\n2 3 0 1 1 0\n3 0 4 1 1 0\n");
  // Right-aligned fields. The third line, the status of node 2, holds 5, which is outside the
  // allowed values.
  const std::string status = f.Write("s.FOR", "         3\n         0\n         5\n         0\n");
  const CliResult r = Solve(f, "--demand " + demand + " --status " + status + kRun);
  // Exit 2 with exactly two lines: the value with its file and line, then the note that the file
  // was not read. No other notice is added.
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "korvelan-cli: warning: File [" + status +
                       "], line 3: the status 5 is not -1, 0 or 1\n"
                       "korvelan-cli: the status file " +
                       status + " was not read\n");
}
