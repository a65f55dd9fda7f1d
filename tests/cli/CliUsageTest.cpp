// What the batch program refuses or warns about on its command line, its manual,
// the Lagrangian progress lines, and Ctrl-C.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "CliTestSupport.h"

using namespace clitest;

namespace {

struct Case {
  std::string arguments;
  std::string err;
};

}  // namespace

TEST(CliUsage, OptionsThatDoNotApplyAreIgnoredWithAWarning) {
  TestFolder folder;
  const std::string report = " --report " + folder.Path("report.txt");
  const std::string done = "korvelan-cli: information: Execution Completed Satisfactorily\n";
  const Case cases[] = {
      {"--problem max-covering --algorithm greedy --locate 2 --km",
       "korvelan-cli: warning: --km applies to great-circle data only; it is ignored\n" + done},
      {"--problem set-covering --locate 2",
       "korvelan-cli: warning: --locate does not apply to --problem set-covering; it is ignored\n" + done},
      {"--problem p-median --algorithm myopic --locate 2 --weighted",
       "korvelan-cli: warning: --weighted does not apply to --problem p-median; it is ignored\n" + done},
      {"--problem max-covering --algorithm greedy --locate 2 --cover-fraction 0.5",
       "korvelan-cli: warning: --cover-fraction does not apply to --problem max-covering; it is ignored\n" + done},
      {"--problem max-covering --algorithm greedy --locate 2 --set fixed.NoIter=20",
       "korvelan-cli: warning: --set fixed.NoIter=20: a setting of the fixed models does not apply to --problem "
       "max-covering; it is ignored\n" + done},
      {"--problem max-covering --algorithm greedy --locate 2 --locate 2",
       "korvelan-cli: warning: --locate is given more than once\n" + done},
      {"--problem set-covering --set PctDiff=1 --set PctDiff=1",
       "korvelan-cli: warning: --set PctDiff=1 is given more than once\n" + done},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, kBase + c.arguments + report);
    EXPECT_EQ(r.exit, 0) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
  }
}

TEST(CliUsage, OptionsThatContradictAreRefused) {
  TestFolder folder;
  const Case cases[] = {
      {"--problem fixed-charge --algorithm exchange --locate 2 --add-first --drop-first",
       "korvelan-cli: give either --add-first or --drop-first, not both\n"},
      {"--problem partial-set-covering --cover-fraction 0.5 --cover-nodes 3",
       "korvelan-cli: give either --cover-fraction or --cover-nodes, not both\n"},
      {"--problem max-covering --algorithm greedy --locate 2 --locate=3",
       "korvelan-cli: --locate is given twice with different values (2 and 3)\n"},
      {"--problem set-covering --set PctDiff=1 --set PctDiff=2",
       "korvelan-cli: --set PctDiff=2: PctDiff is given twice with different values (1 and 2)\n"},
      {"--problem max-covering --algorithm lagrangian --locate 2 --set MinAlpha=0",
       "korvelan-cli: --set MinAlpha=0: Invalid Parameter Value.  Must have 0.00000001 <= X <= 0.50\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, kBase + c.arguments);
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// Each refusal names its cause: the option and what is wrong with its value.
TEST(CliUsage, RefusalsNameTheirCause) {
  TestFolder folder;
  const std::string median = "--problem p-median --algorithm lagrangian --locate 2 ";
  const std::string failures =
      "korvelan-cli: --set Failures=300: Invalid Parameter Value.  Must have 1 <= X <= 11\n";
  const Case cases[] = {
      {"--problem max-covering --algorithm greedy --locate ''",
       "korvelan-cli: --locate needs a value (N), not an empty text\n"},
      {"--problem max-covering --algorithm greedy --locate=",
       "korvelan-cli: --locate needs a value (N), not an empty text\n"},
      {"--problem set-covering --set PctDiff=", "korvelan-cli: --set PctDiff=: Conversion Error\n"},
      {"--problem max-covering --algorithm lagrangian --locate 2 --set RootNodeValue=x",
       "korvelan-cli: --set RootNodeValue=x: Specified value did not convert correctly (a whole number is "
       "needed)\n"},
      // One range depends on another setting: the order they are given in does not matter.
      {median + "--set Failures=300 --set NoIter=10", failures},
      {median + "--set NoIter=10 --set Failures=300", failures},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, kBase + c.arguments);
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
  const CliResult coverage = RunCli(folder, "solve --demand " + Fixture("line6.euc") +
                                                " --coverage -1 --cost-per-mile 1 --problem max-covering "
                                                "--algorithm greedy --locate 2");
  EXPECT_EQ(coverage.exit, 2);
  EXPECT_EQ(coverage.err,
            "korvelan-cli: --coverage -1: Invalid Parameter Value.  Must have 0 <= X <= 1e+14\n");
}

// A value the settings rules take as given: the bound shown in a range message,
// and an integer written differently from its value, which is named as used.
TEST(CliUsage, SettingsTakeTheirShownBoundsAndNameARewrittenValue) {
  TestFolder folder;
  const std::string report = " --report " + folder.Path("report.txt");
  const std::string done = "korvelan-cli: information: Execution Completed Satisfactorily\n";
  const Case cases[] = {
      {"--problem max-covering --algorithm lagrangian --locate 2 --set RootNodeValue=037",
       "korvelan-cli: warning: --set RootNodeValue=037: Specified value did not convert correctly... "
       "Warning; "
       "RootNodeValue = 37 is used\n" +
           done},
      {"--problem inventory --plant 6,1 --locate -1 --set tolvDemPerPopEdit=0.00000001", done},
      {"--problem inventory --plant 6,1 --locate -1 --set tolvDemPerPopEdit=100.0000", done},
      {"--problem p-median --algorithm lagrangian --locate 2 --set Failures=300 --set NoIter=400", done},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, kBase + c.arguments + report);
    EXPECT_EQ(r.exit, 0) << c.arguments;
    EXPECT_EQ(r.err, c.err) << c.arguments;
  }
}

TEST(CliUsage, SolveHelpPrintsTheManual) {
  TestFolder folder;
  const CliResult manual = RunCli(folder, "--help");
  for (const char* arguments : {"solve --help", "solve --demand x.euc -h"}) {
    const CliResult r = RunCli(folder, arguments);
    EXPECT_EQ(r.exit, 0) << arguments;
    EXPECT_EQ(r.out, manual.out) << arguments;
    EXPECT_EQ(r.err, "") << arguments;
  }
}

// Each line holds the fields of the Lagrangian progress window, one per refresh
// of the window (none in so short a run, unless the machine is very slow) and one
// with the values the search ended with.
TEST(CliUsage, LagrangianProgressLinesShowTheWindowsValues) {
  TestFolder folder;
  const CliResult r = RunCli(folder, kBase + "--problem max-covering --algorithm lagrangian --locate 2 --progress "
                                             "--report " + folder.Path("report.txt"));
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.err);
  ASSERT_GE(lines.size(), 2u) << r.err;
  for (size_t k = 0; k + 2 < lines.size(); ++k) EXPECT_EQ(lines[k].rfind("Locations 2 | ", 0), 0u) << lines[k];
  EXPECT_EQ(std::regex_replace(lines[lines.size() - 2], std::regex("Seconds [0-9.]+$"), "Seconds S"),
            "Locations 2 | Iterations 1 | Lag. Iterations 1 | B+B Nodes 1 | B+B Level 0 | Coverage Distance 10.0 | "
            "Best Lag UB 125.0 | Lag LB 0.0 | Upper Bound 125.0 | Lower Bound 125.0 | Percent 0.0000000 | "
            "Alpha 2.0000000000 | Failures 0.0 | Step Size 0.0 | Explored 0% | Seconds S");
  EXPECT_EQ(lines.back(), "korvelan-cli: information: Execution Completed Satisfactorily");
}

// A long Lagrangian search stopped by Ctrl-C once its first progress line is out.
// Covering a 30 x 30 street lattice with 150 plus-shaped areas has a true gap that
// branching closes only after minutes, so the request always meets a running search.
static std::string StreetLattice(int side) {
  std::string text;
  int label = 1;
  for (int row = 1; row <= side; ++row)
    for (int column = 1; column <= side; ++column)
      text += std::to_string(label++) + " " + std::to_string(column) + " " + std::to_string(row) + " 1 1 100\n";
  return text;
}

TEST(CliUsage, InterruptStopsTheSearchAndReportsItsBestSolution) {
  TestFolder folder;
  const std::string lattice = folder.Write("lattice.man", StreetLattice(30));
  const std::vector<std::string> args = {
      "solve", "--demand", lattice, "--coverage", "1", "--cost-per-mile", "1", "--problem", "max-covering",
      "--algorithm", "lagrangian", "--locate", "150", "--set", "PctDiff=0", "--progress", "--json",
      folder.Path("summary.json"), "--report", folder.Path("report.txt")};
  // timeout(1) signals the command and then its process group: the same request
  // twice in a moment must stop the run once, results written.
  const InterruptedRun run = RunCliInterrupted(folder, args, "Locations ");
  const std::string& err = run.err;
  ASSERT_TRUE(run.interrupted) << err;
  ASSERT_TRUE(run.exited) << err;
  EXPECT_EQ(run.exit, 4) << err;
  EXPECT_NE(err.find("\nkorvelan-cli: warning: Program Stopped at User Request\n"), std::string::npos) << err;
  const std::string summary = ReadText(folder.Path("summary.json"));
  EXPECT_EQ(JsonField(summary, "status"), "\"stopped\"");
  EXPECT_EQ(JsonField(summary, "num_located"), "150");
  EXPECT_EQ(ReadText(folder.Path("report.txt")).rfind("BASIC RESULTS SUMMARY FORM\n", 0), 0u);
}
