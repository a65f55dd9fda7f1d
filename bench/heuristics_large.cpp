// Heuristics of every family on large generated data sets (bench/large_families.h:
// uniform or clustered points, Euclidean in a 10,000 x 10,000 square or great circle
// over a continent-sized box): time, objective, gap to the best value any method
// found, and peak memory. Each run happens in a child process of its own, so its
// peak memory (getrusage ru_maxrss) is its own, and a run that takes longer than the
// time limit is stopped and shown as such. Each row is also written to stderr as
// soon as its run ends.
//   bench_heuristics_large [N ...] [--p P] [--limit SECONDS] [--only NAME]
//                          [--family uniform_euc|clustered_euc|uniform_grt|clustered_grt|all] [--seed S]
//   (default N: 2,000 and 5,000; P 50; limit 300 s; family uniform_euc; seed 1)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/AtomicFile.h"
#include "data/DataLoad.h"
#include "fixed/FixedEvaluation.h"
#include "large_families.h"
#include "covering/Coverage.h"
#include "solve/Evaluation.h"
#include "setup/ParameterRules.h"
#include "solve/SolveModel.h"

using namespace korvelan;
using namespace korvelan::bench;

namespace {

struct Method {
  const char* name;
  std::function<void(ModelState&, int p)> setup;
  std::function<double(const ModelState&)> objective;
  bool maximise = false;
};

double MedianObjective(const ModelState& m) { return static_cast<double>(m.DemandWeightedDistance); }
double FixedObjective(const ModelState& m) { return static_cast<double>(fixed_total_cost(m)); }
double CoveredShare(const ModelState& m) { return static_cast<double>(CoveredDemand(m)); }

std::function<void(ModelState&, int)> Median(char algorithm, char timing) {
  return [=](ModelState& m, int p) {
    m.ProblemCode = 'M';
    m.MedianAlgorithm = algorithm;
    m.MedianTiming = timing;
    m.NumberToLocate = static_cast<uint16_t>(p);
  };
}

// Great-circle distances are in miles over a box about 3,000 x 1,660 miles, some
// 0.3 of the Euclidean square's side: the coverage distance and the cost per mile
// are scaled by it so that both families open and cover about as much.
double MetricScale(const ModelState& m) { return m.MetricCode == 'G' ? 0.3 : 1.0; }

std::function<void(ModelState&, int)> Fixed(char algorithm, char first) {
  return [=](ModelState& m, int) {
    m.ProblemCode = 'F';
    m.FixedAlgorithm = algorithm;
    m.AddFirst = first;
    m.FixedNumberToLocate = -1;
    // Transport worth about as much as the fixed costs at some 50 open sites.
    m.CostPerMile = 0.002L / MetricScale(m);
    m.CostPerMileSet = 1;
  };
}

std::function<void(ModelState&, int)> Covering(bool substitution) {
  return [=](ModelState& m, int p) {
    m.ProblemCode = 'C';
    m.NumberToLocate = static_cast<uint16_t>(p);
    // A coverage distance of 600 (each site covers about 1 % of the square).
    EnterCoverageDistance(m, std::to_string(std::lround(600 * MetricScale(m))));
    ConfirmParameters(m);
    m.DoSubstitution = substitution ? 1 : 0;
  };
}

std::vector<Method> Methods() {
  return {
      {"covering greedy", Covering(false), CoveredShare, true},
      {"covering greedy + substitution", Covering(true), CoveredShare, true},
      {"median myopic", Median('M', 'E'), MedianObjective},
      {"median exchange (last)", Median('E', 'L'), MedianObjective},
      {"median exchange (every)", Median('E', 'E'), MedianObjective},
      {"median neighbourhood (last)", Median('N', 'L'), MedianObjective},
      {"median neighbourhood (every)", Median('N', 'E'), MedianObjective},
      {"median genetic (20 generations)",
       [](ModelState& m, int p) {
         Median('T', 'E')(m, p);
         m.Genetic.Generations = 20;
       },
       MedianObjective},
      {"fixed add", Fixed('A', 'A'), FixedObjective},
      {"fixed drop", Fixed('D', 'A'), FixedObjective},
      {"fixed add/exchange", Fixed('E', 'A'), FixedObjective},
      {"fixed drop/exchange", Fixed('E', 'D'), FixedObjective},
      {"fixed add/neighbourhood", Fixed('N', 'A'), FixedObjective},
      {"fixed drop/neighbourhood", Fixed('N', 'D'), FixedObjective},
  };
}

struct Outcome {
  double seconds = 0;
  double cpuSeconds = 0;  // processor time of the solving thread (the machine may be busy)
  double objective = 0;
  long peakKilobytes = 0;
  int located = 0;
  bool ok = false;
  bool timedOut = false;
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Solves in a child process, stopped after `limit` seconds.
Outcome InChild(const ModelState& loaded, const Method& method, int p, int limit) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    alarm(static_cast<unsigned>(limit));
    ModelState m = loaded;
    method.setup(m, p);
    HeadlessRunHost host;
    Outcome o;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    SolveModel(m, host);
    o.cpuSeconds = CpuSeconds() - cpuStart;
    o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    o.ok = m.FatalError == 0;
    o.objective = method.objective(m);
    o.located = m.NumLocated;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    o.peakKilobytes = usage.ru_maxrss;
    if (write(channel[1], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  Outcome o;
  const bool read_ok = read(channel[0], &o, sizeof o) == static_cast<ssize_t>(sizeof o);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read_ok) {
    o = {};
    o.timedOut = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
  }
  return o;
}

// Families by name: uniform_euc, clustered_euc, uniform_grt, clustered_grt.
std::vector<Family> FamiliesNamed(const std::string& name, int n, unsigned seed) {
  std::vector<Family> families;
  for (char metric : {'E', 'G'})
    for (bool clustered : {false, true}) {
      const Family family{clustered, metric, n, seed};
      const std::string prefix = family.Name().substr(0, family.Name().rfind('_'));
      if (name == "all" || name == prefix) families.push_back(family);
    }
  return families;
}

std::string FamilyLabel(const Family& family) { return family.Name().substr(0, family.Name().rfind('_')); }

void PrintHeader(FILE* out) {
  std::fprintf(out, "| %-32s | %-13s | %5s | %3s | %6s | %8s | %8s | %16s | %7s | %7s |\n", "method", "family", "n", "p",
               "open", "wall s", "cpu s", "objective", "gap %", "peak MB");
  std::fprintf(out, "|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(15, '-').c_str(),
               std::string(7, '-').c_str(), std::string(5, '-').c_str(), std::string(8, '-').c_str(),
               std::string(10, '-').c_str(), std::string(10, '-').c_str(), std::string(18, '-').c_str(),
               std::string(9, '-').c_str(), std::string(9, '-').c_str());
}

// One row; gap < 0 when not known yet.
void PrintRow(FILE* out, const Method& method, const Family& family, int p, int limit, const Outcome& o, double gap) {
  const std::string label = FamilyLabel(family);
  if (!o.ok) {
    std::fprintf(out, "| %-32s | %-13s | %5d | %3d | %6s | %8s | %8s | %16s | %7s | %7s |\n", method.name, label.c_str(),
                 family.nodes, p, "", (o.timedOut ? ">" + std::to_string(limit) : std::string("failed")).c_str(), "", "",
                 "", "");
  } else {
    char gapText[32] = "";
    if (gap >= 0) std::snprintf(gapText, sizeof gapText, "%.3f", gap);
    std::fprintf(out, "| %-32s | %-13s | %5d | %3d | %6d | %8.2f | %8.2f | %16.0f | %7s | %7.0f |\n", method.name,
                 label.c_str(), family.nodes, p, o.located, o.seconds, o.cpuSeconds, o.objective, gapText,
                 o.peakKilobytes / 1024.0);
  }
  std::fflush(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  int p = 50, limit = 300;
  std::string only, familyName = "uniform_euc";
  unsigned seed = 1;
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--p") && k + 1 < argc)
      p = std::stoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--limit") && k + 1 < argc)
      limit = std::stoi(argv[++k]);
    else if (!std::strcmp(argv[k], "--only") && k + 1 < argc)
      only = argv[++k];
    else if (!std::strcmp(argv[k], "--family") && k + 1 < argc)
      familyName = argv[++k];
    else if (!std::strcmp(argv[k], "--seed") && k + 1 < argc)
      seed = static_cast<unsigned>(std::stoul(argv[++k]));
    else
      sizes.push_back(std::stoi(argv[k]));
  }
  if (sizes.empty()) sizes = {2000, 5000};
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvelan_heuristics_large";
  std::filesystem::create_directories(folder);
  PrintHeader(stdout);
  PrintHeader(stderr);
  for (int n : sizes)
    for (const Family& family : FamiliesNamed(familyName, n, seed)) {
      const std::string nodeFile =
          (folder / (family.Name() + "_" + std::to_string(seed) + "." + family.Extension())).string();
      WriteFileAtomically(nodeFile, NodeFileText(GenerateNodes(family)));
      ModelState loaded;
      LoadRequest request;
      request.MetricCode = family.metric;
      request.DemandFileName = nodeFile;
      if (const std::string error = LoadDataSet(loaded, request); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
      std::vector<std::pair<const Method*, Outcome>> rows;
      const std::vector<Method> methods = Methods();
      for (const Method& method : methods) {
        if (!only.empty() && std::string(method.name).find(only) == std::string::npos) continue;
        rows.emplace_back(&method, InChild(loaded, method, p, limit));
        PrintRow(stderr, method, family, p, limit, rows.back().second, -1);
      }
      // Best known per family: the best any method reached (the covering family maximises).
      std::map<char, double> best;
      for (const auto& [method, o] : rows) {
        if (!o.ok) continue;
        const char familyCode = method->name[0];
        auto found = best.find(familyCode);
        if (found == best.end())
          best[familyCode] = o.objective;
        else
          found->second = method->maximise ? std::max(found->second, o.objective) : std::min(found->second, o.objective);
      }
      for (const auto& [method, o] : rows) {
        const double b = best[method->name[0]];
        PrintRow(stdout, *method, family, p, limit, o, b == 0 ? 0 : 100.0 * std::fabs(o.objective - b) / b);
      }
    }
  return 0;
}
