// What the batch program refuses to write, and what it does when writing fails:
// outputs never replace inputs, at most one output goes to standard output, every
// write is checked, and the files are written all or none.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliTestSupport.h"

using namespace clitest;
namespace fs = std::filesystem;

namespace {

struct Case {
  std::string arguments;
  std::string message;
};

const std::string kModel =
    " --coverage 10 --cost-per-mile 1 --problem max-covering --algorithm greedy --locate 2 ";

// Each command line is refused with its message alone, before anything is written.
template <size_t N>
void ExpectRefusals(const TestFolder& f, const Case (&cases)[N]) {
  for (const Case& c : cases) {
    const CliResult r = RunCli(f, c.arguments);
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, "korvelan-cli: " + c.message + "\n") << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
  }
}

// A folder holding a copy of every kind of input, each with text of its own.
struct Inputs {
  TestFolder folder;
  std::string demand = folder.Write("d.euc", ReadText(Fixture("line6.euc")));
  std::string sites = folder.Write("s.euc", "7 5 5 1 1 0\n");
  std::string distances = folder.Write("d.ned", "0\n");
  std::string status = folder.Write("st.FOR", "         6\n");
  std::string initial = folder.Write("i.SOL", "         6\n");

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const std::string* file : {&demand, &sites, &distances, &status, &initial})
      texts.push_back(ReadText(*file));
    return texts;
  }
};

}  // namespace

TEST(CliWriting, AnOutputNamingAnInputIsRefusedBeforeAnythingIsRead) {
  Inputs in;
  const TestFolder& f = in.folder;
  fs::create_symlink("d.euc", f.Path("link.euc"));
  fs::create_hard_link(in.status, f.Path("hard.FOR"));
  const std::vector<std::string> before = in.Texts();
  const std::string sitesAgain =
      f.Path("../" + fs::path(in.sites).parent_path().filename().string() + "/s.euc");
  const std::string solve = "solve --demand " + in.demand + kModel + "--report " + f.Path("report.txt") + " ";
  const std::string tradeoff = "tradeoff --demand " + in.demand +
                               " --coverage 10 --cost-per-mile 1 --problem "
                               "max-covering --algorithm greedy ";
  const std::string refused = " name the same file; an output cannot replace an input";
  const Case cases[] = {
      {solve + "--json " + in.demand, "--json " + in.demand + " and --demand " + in.demand + refused},
      {"solve --demand " + in.demand + kModel + "--report " + in.distances + " --distances " + in.distances,
       "--report " + in.distances + " and --distances " + in.distances + refused},
      {solve + "--status " + in.status + " --solution " + f.Path("hard.FOR"),
       "--solution " + f.Path("hard.FOR") + " and --status " + in.status + refused},
      {solve + "--initial " + in.initial + " --geojson " + f.Path("./i.SOL"),
       "--geojson " + f.Path("./i.SOL") + " and --initial " + in.initial + refused},
      {solve + "--sites " + in.sites + " --json " + sitesAgain,
       "--json " + sitesAgain + " and --sites " + in.sites + refused},
      {solve + "--geojson " + f.Path("link.euc"),
       "--geojson " + f.Path("link.euc") + " and --demand " + in.demand + refused},
      {tradeoff + "--csv " + in.demand, "--csv " + in.demand + " and --demand " + in.demand + refused},
      {tradeoff + "--report-file " + f.Path("link.euc"),
       "--report-file " + f.Path("link.euc") + " and --demand " + in.demand + refused},
  };
  ExpectRefusals(f, cases);
  EXPECT_EQ(in.Texts(), before);
  // Standard output appended by the shell to the demand file.
  const CliResult r = RunCliWith(f, Words("solve --demand " + in.demand + kModel), {in.demand});
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err,
            "korvelan-cli: --report (standard output by default): standard output is the file of --demand " +
                in.demand + ", which is read\n");
  EXPECT_EQ(in.Texts(), before);
}

TEST(CliWriting, AtMostOneOutputGoesToStandardOutput) {
  TestFolder f;
  fs::create_symlink("/proc/self/fd/1", f.Path("stdout"));
  const std::string demand = "solve --demand " + Fixture("absent.euc") + kModel;
  const std::string report = "--report " + f.Path("report.txt") + " ";
  const std::string byDefault = "--report (standard output by default) and ";
  const Case cases[] = {
      {demand + report + "--json - --geojson -",
       "--json - and --geojson - would both write to standard output"},
      {demand + "--json -", byDefault + "--json - would both write to standard output; give --report FILE"},
      {demand + "--report - --geojson -", "--report - and --geojson - would both write to standard output"},
      {demand + "--geojson " + f.Path("stdout"),
       byDefault + "--geojson " + f.Path("stdout") +
           " would both write to standard output; give --report FILE"},
      {"tradeoff --demand " + Fixture("absent.euc") +
           " --coverage 10 --cost-per-mile 1 --problem max-covering "
           "--algorithm greedy --csv - --json -",
       "--csv - and --json - would both write to standard output"},
  };
  ExpectRefusals(f, cases);
  // Standard output sent by the shell to a file that an output names as well.
  const std::string shared = f.Path("out.json");
  const CliResult r = RunCliWith(f, Words(demand + "--json " + shared), {shared});
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err, "korvelan-cli: " + byDefault + "--json " + shared +
                       " would both write to standard output; give --report FILE\n");
}

TEST(CliWriting, AnEmptyOutputNameIsRefused) {
  TestFolder f;
  const std::string solve =
      kBase + "--problem max-covering --algorithm greedy --locate 2 --report " + f.Path("report.txt") + " ";
  const Case cases[] = {
      {solve + "--json ''", "--json needs a value (FILE|-), not an empty text"},
      {solve + "--geojson=", "--geojson needs a value (FILE|-), not an empty text"},
      {solve + "--solution ''", "--solution needs a value (FILE.SOL), not an empty text"},
      {kBase + "--problem max-covering --algorithm greedy --locate 2 --report ''",
       "--report needs a value (FILE|-), not an empty text"},
      {"tradeoff --demand " + Fixture("line6.euc") +
           " --coverage 10 --cost-per-mile 1 --problem max-covering "
           "--algorithm greedy --csv ''",
       "--csv needs a value (FILE|-), not an empty text"},
  };
  ExpectRefusals(f, cases);
  EXPECT_EQ(f.Names(), std::vector<std::string>{});
}

// A name as long as the folder allows is written (its temporary file is never
// longer); a longer one is refused before the run.
TEST(CliWriting, LongOutputNamesAreCheckedAsTheyWillBeWritten) {
  TestFolder f;
  const std::string longest = std::string(250, 'n') + ".json";  // 255 characters
  const CliResult r = RunCli(f, kBase + "--problem max-covering --algorithm greedy --locate 2 --report " +
                                    f.Path("report.txt") + " --json " + f.Path(longest));
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(JsonField(ReadText(f.Path(longest)), "status"), "\"completed\"");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{longest, "report.txt"}));

  const std::string tooLong = f.Path(std::string(251, 'n') + ".json");
  const CliResult refused = RunCli(f, "solve --demand " + Fixture("absent.euc") + kModel + "--report " +
                                          f.Path("r2.txt") + " --json " + tooLong);
  EXPECT_EQ(refused.exit, 2);
  EXPECT_EQ(refused.err, "korvelan-cli: --json " + tooLong + ": File name too long\n");
}

// A file-size limit makes one output fail: the others, written beside their
// targets, are not put in place, and standard output gets nothing.
TEST(CliWriting, AFailedOutputLeavesEveryFileAsItWas) {
  TestFolder f;
  const std::string json = f.Write("a.json", "old summary\n");
  const std::string geojson = f.Path("b.geojson"), out = f.Path("out.txt");
  const std::vector<std::string> args =
      Words(kBase + "--problem max-covering --algorithm greedy --locate 2 --json " + json + " --geojson " +
            geojson);
  const CliResult r = RunCliWith(f, args, {out, 1024});  // the GeoJSON takes about 2,600 bytes
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err,
            "korvelan-cli: information: Execution Completed Satisfactorily\n"
            "korvelan-cli: --geojson " +
                geojson +
                " could not be written: File too large\n"
                "korvelan-cli: no output was completed; files already there are unchanged\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadText(json), "old summary\n");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"a.json", "out.txt"}));

  // The same run without the limit writes all of them.
  const CliResult whole = RunCliWith(f, args, {out});
  ASSERT_EQ(whole.exit, 0) << whole.err;
  EXPECT_EQ(whole.out.rfind("BASIC RESULTS SUMMARY FORM\n", 0), 0u);
  EXPECT_EQ(JsonField(ReadText(json), "status"), "\"completed\"");
  EXPECT_EQ(ReadText(geojson).rfind("{\n  \"type\": \"FeatureCollection\",", 0), 0u);
}

// Standard output is checked like a file: a write that fails there is exit 2 with
// its cause, and the files staged meanwhile are not put in place.
TEST(CliWriting, StandardOutputIsWrittenCheckedAndTheFilesWaitForIt) {
  TestFolder f;
  const std::string json = f.Write("a.json", "old summary\n");
  const CliResult r =
      RunCliWith(f, Words(kBase + "--problem max-covering --algorithm greedy --locate 2 --json " + json),
                 {f.Path("out.txt"), 512});
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err,
            "korvelan-cli: information: Execution Completed Satisfactorily\n"
            "korvelan-cli: --report (standard output by default) could not be written: File too large\n"
            "korvelan-cli: no output was completed; files already there are unchanged\n");
  EXPECT_EQ(ReadText(json), "old summary\n");
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"a.json", "out.txt"}));
}

// Outputs that cannot wait (a pipe, standard output) go out before the files are
// put in place: when one of them fails after another went out, the message says
// which were written.
TEST(CliWriting, APartlyWrittenRunSaysWhichOutputsWereWritten) {
  TestFolder f;
  const std::string fifo = f.Path("pipe"), solution = f.Path("s.SOL");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const CliResult r =
      RunCliWith(f,
                 Words(kBase + "--problem max-covering --algorithm greedy --locate 2 --report " + fifo +
                       " --solution " + solution + " --json -"),
                 {f.Path("out.txt"), 400});  // the summary takes about 490 bytes
  std::string received;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<size_t>(n));
  ::close(reader);
  EXPECT_EQ(r.exit, 2);
  EXPECT_EQ(r.err,
            "korvelan-cli: information: Execution Completed Satisfactorily\n"
            "korvelan-cli: --json - could not be written: File too large\n"
            "korvelan-cli: written: --report " +
                fifo + "; not written: --solution " + solution + ", --json -\n");
  EXPECT_EQ(received.rfind("BASIC RESULTS SUMMARY FORM\n", 0), 0u);
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"out.txt", "pipe"}));
}

TEST(CliWriting, AClosedStandardOutputIsNamedAsSuch) {
  TestFolder f;
  const std::string unread = "solve --demand " + Fixture("absent.euc") + kModel;
  const Case cases[] = {
      {unread, "--report (standard output by default): standard output is closed"},
      {unread + "--report " + f.Path("report.txt") + " --json -", "--json -: standard output is closed"},
      {"--help", "standard output could not be written: Bad file descriptor"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCliWith(f, Words(c.arguments), {});
    EXPECT_EQ(r.exit, 2) << c.arguments;
    EXPECT_EQ(r.err, "korvelan-cli: " + c.message + "\n") << c.arguments;
  }
  // Files are written as usual, and none takes the number of standard output.
  const CliResult r =
      RunCliWith(f,
                 Words(kBase + "--problem max-covering --algorithm greedy --locate 2 --report " +
                       f.Path("report.txt") + " --json " + f.Path("a.json")),
                 {});
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(ReadText(f.Path("a.json")).rfind("{\n  \"problem\": \"C\",", 0), 0u);
  EXPECT_EQ(ReadText(f.Path("report.txt")).rfind("BASIC RESULTS SUMMARY FORM\n", 0), 0u);
}
