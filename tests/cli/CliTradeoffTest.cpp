// "korvelan-cli tradeoff": the curve as CSV, JSON and the tradeoff-curve report,
// its checks before anything is read, and its usage messages.
#include <string>

#include "CliTestSupport.h"

using namespace clitest;

namespace {

// Seven yards, one per line. Their fourth numbers, 10 to 70, sum to 280, which the tests below
// treat as total demand: 280 shows as 100 percent and 120 as 42.857 percent. The closest yards are
// 25 apart (the middle market to each corner), so at coverage 3 each site covers only its own
// yard.
const char* const kSevenYards =
    "1 0 0 10 0 100 <North Yard>\n2 30 0 20 0 100 <East Yard>\n3 0 40 30 0 100 <Hill Depot>\n"
    "4 30 40 40 0 100 <Corner Store>\n5 15 20 50 0 100 <Middle Market>\n6 60 0 60 0 100 <Far East>\n"
    "7 60 40 70 0 100 <Far Corner>\n";

// Writes the yards afresh into each test's own folder. Returns the shared option text ending in a
// blank, so callers append the curve options directly.
std::string Base(const TestFolder& folder) {
  return "tradeoff --demand " + folder.Write("seven.euc", kSevenYards) + " --coverage 3 --cost-per-mile 1 ";
}

// At coverage 3 no site reaches another yard, so greedy adds yards by demand alone: 70, then 60
// (130), then 50 (180), and so on until all seven give 280.
TEST(CliTradeoff, CoveringCurveGoesToStandardOutputAsCsv) {
  TestFolder folder;
  const CliResult r = RunCli(folder, Base(folder) + "--problem max-covering --algorithm greedy");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.out, "facilities,value\n1,70\n2,130\n3,180\n4,220\n5,250\n6,270\n7,280\n");
  // Standard error holds only the completion line, so a clean run prints no warnings.
  EXPECT_EQ(r.err, "korvelan-cli: information: Execution Completed Satisfactorily\n");
}

TEST(CliTradeoff, CurvesAgainstTheNumberOfFacilitiesAsJson) {
  TestFolder folder;
  const CliResult r = RunCli(folder, Base(folder) + "--problem fixed-charge --algorithm drop --json -");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(JsonField(r.out, "problem"), "\"F\"");
  EXPECT_EQ(JsonField(r.out, "algorithm"), "\"drop\"");
  EXPECT_EQ(JsonField(r.out, "status"), "\"completed\"");
  const std::vector<std::string> lines = Lines(r.out);
  // The fourteen lines are the opening brace, three fields, the "points" line, seven points
  // (indexes 5 to 11), the closing bracket and the closing brace.
  ASSERT_EQ(lines.size(), 14u);
  // One site: the middle market, 25 from four yards and 49 from the far two, plus its fixed cost.
  EXPECT_EQ(lines[5], "    {\"facilities\": 1, \"value\": 8970},");
  // With seven sites every yard is served at distance zero, leaving only the seven fixed costs:
  // 700 is 100 each.
  EXPECT_EQ(lines[11], "    {\"facilities\": 7, \"value\": 700}");
}

// The covered demand of each point is the demand of its two sites alone. Sites 5 and 7 cover
// 50+70=120, and sites 6 and 7 cover 60+70=130.
TEST(CliTradeoff, CoveringMedianCurveAsJsonCsvAndReport) {
  TestFolder folder;
  const CliResult r = RunCli(folder, Base(folder) + "--problem covering-median --locate 2 --json " +
                                         folder.Path("curve.json") + " --csv " + folder.Path("curve.csv") +
                                         " --report-file " + folder.Path("curve.OMT"));
  ASSERT_EQ(r.exit, 0) << r.err;
  // Every output is sent to a named file, so standard output stays empty.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadText(folder.Path("curve.json")),
            "{\n"
            "  \"problem\": \"D\",\n"
            "  \"algorithm\": \"lagrangian\",\n"
            "  \"status\": \"completed\",\n"
            "  \"points\": [\n"
            "    {\"weighted_distance\": 4900, \"average_distance\": 17.5, \"covered_demand\": 120, \"weight\": 0.01, "
            "\"located\": [5, 7]},\n"
            "    {\"weighted_distance\": 6650, \"average_distance\": 23.75, \"covered_demand\": 130, \"weight\": 10000, "
            "\"located\": [6, 7]}\n"
            "  ],\n"
            "  \"icp\": 36.67207792207792,\n"
            "  \"icp_normalized\": 0.25,\n"
            "  \"ipf\": 28.998187984731445,\n"
            "  \"ipf_normalized\": 0.25,\n"
            "  \"weighted_median_runs\": 4\n"
            "}\n");
  // The CSV repeats the JSON points, with the located sites separated by blanks.
  EXPECT_EQ(ReadText(folder.Path("curve.csv")),
            "weighted_distance,average_distance,covered_demand,weight,located\n"
            "4900,17.5,120,0.01,5 7\n"
            "6650,23.75,130,10000,6 7\n");
  const std::vector<std::string> report = Lines(ReadText(folder.Path("curve.OMT")));
  ASSERT_GE(report.size(), 4u);
  // rfind at position 0 tests only the prefix; the path after the slash is not compared.
  EXPECT_EQ(report[0].rfind("PROGRAM NAME                              = /", 0), 0u);
  // The table closes the report. Average distance is weighted distance over the total demand of
  // 280 (4900/280 = 17.50). Percent covered is covered demand over 280 (120/280 = 42.857).
  EXPECT_EQ(std::vector<std::string>(report.end() - 4, report.end()),
            (std::vector<std::string>{" NO.    AVG DISTANCE    PERCENT COV      WEIGHT   ",
                                      " ---    ------------    -----------    -----------",
                                      "   1           17.50         42.857          0.010",
                                      "   2           23.75         46.429     10,000.000"}));
}

TEST(CliTradeoff, ReportFileOfACoveringCurve) {
  TestFolder folder;
  const CliResult r = RunCli(folder, Base(folder) + "--problem max-covering --algorithm greedy-substitution "
                                                    "--report-file " + folder.Path("curve.COV"));
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::vector<std::string> report = Lines(ReadText(folder.Path("curve.COV")));
  ASSERT_GE(report.size(), 3u);
  // The last row has all seven sites covering 280 of 280, shown as 100 percent.
  EXPECT_EQ(report.back(), "  7 280.00000000 100.00000000");
  EXPECT_EQ(r.out, "");
}

TEST(CliTradeoff, OutputsAreCheckedBeforeAnythingIsRead) {
  TestFolder folder;
  const std::string same = folder.Path("curve.txt");
  // The demand file does not exist, yet the error is about the outputs: the same file named twice
  // is refused before any input is opened.
  CliResult r = RunCli(folder, "tradeoff --demand " + folder.Path("absent.euc") +
                                   " --coverage 3 --cost-per-mile 1 --problem max-covering --algorithm greedy --csv " +
                                   same + " --json " + same);
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "korvelan-cli: --csv " + same + " and --json " + same + " name the same file\n");
  r = RunCli(folder, Base(folder) + "--problem max-covering --algorithm greedy --csv - --json -");
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "korvelan-cli: --csv - and --json - would both write to standard output\n");
  // RunCli removes its .stderr file, so the folder must hold only the demand file, showing that
  // neither run created an output.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"seven.euc"});
}

// Every site excluded: no curve and no model runs, and nothing is written.
TEST(CliTradeoff, EverySiteExcludedIsRefusedBeforeAnythingIsWritten) {
  TestFolder folder;
  // The status text is a count of seven followed by -1 for each site, read here as every site
  // excluded.
  std::string none = "         7\n";
  for (int j = 1; j <= 7; ++j) none += "        -1\n";
  const std::string status = " --status " + folder.Write("none.FOR", none);
  const std::string outputs =
      " --json " + folder.Path("out.json") + " --csv " + folder.Path("out.csv") + " --report-file " + folder.Path("out.COV");
  const std::string commands[] = {
      Base(folder) + "--problem max-covering --algorithm greedy" + status + outputs,
      Base(folder) + "--problem fixed-charge --algorithm drop" + status + outputs,
      Base(folder) + "--problem covering-median --locate 1" + status + outputs,
      "solve --demand " + folder.Path("seven.euc") + " --coverage 3 --cost-per-mile 1 --problem p-median "
          "--algorithm lagrangian --locate 1" + status + " --json " + folder.Path("out.json"),
  };
  for (const std::string& command : commands) {
    const CliResult r = RunCli(folder, command);
    EXPECT_EQ(r.exit, 2) << command;
    EXPECT_EQ(r.err, "korvelan-cli: All candidate sites are excluded.\n") << command;
    EXPECT_EQ(r.out, "") << command;
    // Checked after every command, so no run in the list may leave an output file behind.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"none.FOR", "seven.euc"})) << command;
  }
}

// Ctrl-C stops a covering-median curve after the weighted run in progress: the
// points found so far are written, and the curve tells it was stopped.
TEST(CliTradeoff, InterruptEndsTheCoveringMedianCurveWithThePointsFound) {
  const std::string data = std::string(KORVELAN_BENCHMARKS) + "/data/";
  // The test needs the large benchmark instance; without it the test is skipped rather than
  // failed.
  if (!std::filesystem::exists(data + "pmed13.net")) GTEST_SKIP() << "benchmarks not found";
  TestFolder folder;
  const std::vector<std::string> args = {
      "tradeoff", "--demand", data + "pmed13.net", "--distances", data + "pmed13.ned", "--coverage", "20",
      "--cost-per-mile", "1", "--problem", "covering-median", "--locate", "30", "--progress",
      "--json", folder.Path("curve.json"), "--csv", folder.Path("curve.csv"), "--report-file", folder.Path("curve.OMT")};
  // "Locations " is awaited in the --progress lines on standard error, so the interrupt is sent
  // only once progress has been reported.
  const InterruptedRun run = RunCliInterrupted(folder, args, "Locations ");
  ASSERT_TRUE(run.interrupted) << run.err;
  ASSERT_TRUE(run.exited) << run.err;
  // Exit status 4 is what a run stopped at user request must return here, distinct from 0 and from
  // the usage status 2.
  EXPECT_EQ(run.exit, 4) << run.err;
  EXPECT_NE(run.err.find("\nkorvelan-cli: warning: Program Stopped at User Request\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("negative distance"), std::string::npos) << run.err;
  const std::string json = ReadText(folder.Path("curve.json"));
  EXPECT_EQ(JsonField(json, "status"), "\"stopped\"");
  const std::vector<std::string> csv = Lines(ReadText(folder.Path("curve.csv")));
  ASSERT_FALSE(csv.empty());
  EXPECT_EQ(csv[0], "weighted_distance,average_distance,covered_demand,weight,located");
  const std::vector<std::string> report = Lines(ReadText(folder.Path("curve.OMT")));
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0].rfind("PROGRAM NAME", 0), 0u);
  // One table row a point, as in the CSV.
  const size_t rows = static_cast<size_t>(std::count_if(report.begin(), report.end(), [](const std::string& line) {
    return line.size() > 4 && line[3] >= '0' && line[3] <= '9' && line.find("    ") == 4;
  }));
  // One less than the CSV line count, since the CSV has a header line.
  EXPECT_EQ(rows, csv.size() - 1);
}

TEST(CliTradeoff, UsageMessages) {
  TestFolder folder;
  struct Case {
    std::string arguments;
    std::string error;
  };
  // Each case is appended to Base, so the demand, coverage and cost options are valid and only the
  // curve options fail. The --locate limit of 7 is the number of yards.
  const Case cases[] = {
      {"--problem set-covering",
       "--problem set-covering: no such curve (max-covering, p-median, fixed-charge, covering-median)"},
      {"--problem p-median", "--algorithm is required for --problem p-median (myopic, exchange, neighborhood)"},
      {"--problem fixed-charge --algorithm exchange",
       "--algorithm exchange is not offered for --problem fixed-charge (add, drop)"},
      {"--problem covering-median", "--locate N is required for --problem covering-median"},
      {"--problem covering-median --locate 8",
       "--locate 8: Invalid number of facilities to locate.  Must have 1 <= X <= 7"},
      {"--problem covering-median --locate two", "--locate two: Invalid numeric input"},
      {"--problem p-median --algorithm myopic --report x", "unknown option --report (see korvelan-cli --help)"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(folder, Base(folder) + c.arguments);
    EXPECT_EQ(r.exit, 2) << c.arguments;
    // Only the last line of standard error is compared.
    EXPECT_EQ(Lines(r.err).back(), "korvelan-cli: " + c.error) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

TEST(CliTradeoff, OptionsOfAnotherCurveAreIgnoredWithAWarning) {
  TestFolder folder;
  // Myopic p-median takes neither --locate nor --timing. The run still succeeds and warns once for
  // each ignored option, in the order they were given.
  const CliResult r =
      RunCli(folder, Base(folder) + "--problem p-median --algorithm myopic --locate 3 --timing last --json -");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(Lines(r.err), (std::vector<std::string>{
                              "korvelan-cli: warning: --locate does not apply to this curve; it is ignored",
                              "korvelan-cli: warning: --timing does not apply to this curve; it is ignored",
                              "korvelan-cli: information: Execution Completed Satisfactorily"}));
}

TEST(CliTradeoff, HelpNamesTheCommand) {
  TestFolder folder;
  // Help goes to standard output with exit 0, unlike usage errors, which go to standard error with
  // exit 2.
  const CliResult r = RunCli(folder, "tradeoff --help");
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.out.find("  korvelan-cli tradeoff --demand FILE ..."), std::string::npos);
  EXPECT_NE(r.out.find("TRADEOFF OPTIONS\n  --demand FILE[:LAYER]\n"), std::string::npos);
  EXPECT_NE(r.out.find("  --report-file FILE\n"), std::string::npos);
}

}  // namespace
