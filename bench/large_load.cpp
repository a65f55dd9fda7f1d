// Load speed and peak memory of large data sets (1,000 to 10,000 nodes): distances
// computed (Euclidean and great circle, uniform and clustered points), the nearest
// order, a whole load, and a distance file of n x n lines read back. Each row runs in
// a child process of its own, so that its peak memory (getrusage ru_maxrss) is its own.
//   bench_large_load [FOLDER [N ...]]   (FOLDER: where the files go, default a temporary
//   one; N: the node counts, default 1,000, 2,000, 5,000 and 10,000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "data/AtomicFile.h"
#include "data/DataLoad.h"
#include "data/Distances.h"
#include "large_families.h"

using namespace korvelan;
using namespace korvelan::bench;

namespace {

struct Measure {
  double seconds = 0;
  double cpuSeconds = 0;  // user + system time of every thread
  double megabytesPerSecond = 0;
  long peakKilobytes = 0;
  bool ok = false;
};

double Seconds(const std::function<bool()>& work, bool& ok) {
  const auto start = std::chrono::steady_clock::now();
  ok = work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs work in a child process; its time, the bytes it read per second and its peak memory.
Measure InChild(const std::function<bool()>& work, double bytes = 0) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    Measure m;
    m.seconds = Seconds(work, m.ok);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    m.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                   (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Single-threaded reading: bytes per CPU second, which a busy machine does not distort.
    m.megabytesPerSecond = bytes > 0 ? bytes / 1e6 / m.cpuSeconds : 0;
    m.peakKilobytes = usage.ru_maxrss;
    if (write(channel[1], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(1);
    _exit(0);
  }
  close(channel[1]);
  Measure m;
  if (read(channel[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m)) m.ok = false;
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return m;
}

void Row(const std::string& task, int n, const Measure& m) {
  std::printf("| %-44s | %6d | %8.3f | %8.3f | %8s | %8.0f |%s\n", task.c_str(), n, m.seconds, m.cpuSeconds,
              m.megabytesPerSecond > 0 ? std::to_string(static_cast<int>(m.megabytesPerSecond)).c_str() : "",
              m.peakKilobytes / 1024.0, m.ok ? "" : " FAILED");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path() / "korvelan-large-load";
  std::filesystem::create_directories(folder);
  std::printf("| %-44s | %6s | %8s | %8s | %8s | %8s |\n|%s|%s|%s|%s|%s|%s|\n", "task", "nodes", "wall s",
              "cpu s", "MB/cpu s", "peak MB", std::string(46, '-').c_str(), std::string(8, '-').c_str(),
              std::string(10, '-').c_str(), std::string(10, '-').c_str(), std::string(10, '-').c_str(),
              std::string(10, '-').c_str());
  std::vector<int> sizes;
  for (int k = 2; k < argc; ++k) sizes.push_back(std::stoi(argv[k]));
  if (sizes.empty()) sizes = {1000, 2000, 5000, 10000};
  for (int n : sizes) {
    for (const Family& family : {Family{false, 'E', n, 1}, Family{false, 'G', n, 1}, Family{true, 'G', n, 1}}) {
      const std::vector<LoadedNode> nodes = GenerateNodes(family);
      Row("distances, " + family.Name(), n, InChild([&] {
            NodeMatrix matrix;
            return ComputeDistanceMatrix(nodes, family.metric, EarthDiameterMiles, matrix).empty();
          }));
      NodeMatrix matrix;
      ComputeDistanceMatrix(nodes, family.metric, EarthDiameterMiles, matrix);
      Row("nearest order, " + family.Name(), n, InChild([&] {
            NearestOrderMatrix order;
            BuildNearestOrder(matrix, n, order);
            return order.Nodes() == n;
          }));
      const std::string nodeFile = (folder / (family.Name() + "." + family.Extension())).string();
      WriteFileAtomically(nodeFile, NodeFileText(nodes));
      Row("whole load (computed), " + family.Name(), n, InChild([&] {
            LoadRequest request;
            request.MetricCode = family.metric;
            request.DemandFileName = nodeFile;
            ModelState model;
            return LoadDataSet(model, request).empty() && model.Numbnodes == n;
          }));
    }
    // A distance file of n x n lines, column by column, read back.
    const Family network{false, 'E', n, 1};
    const std::vector<LoadedNode> nodes = GenerateNodes(network);
    NodeMatrix matrix;
    ComputeDistanceMatrix(nodes, 'E', EarthDiameterMiles, matrix);
    const std::string distanceFile = (folder / (network.Name() + ".eud")).string();
    WriteFileAtomically(distanceFile, DistanceFileText(matrix, n));
    matrix = NodeMatrix();
    const double bytes = static_cast<double>(std::filesystem::file_size(distanceFile));
    Row("count distance-file lines, " + network.Name(), n,
        InChild([&] { return CheckDistanceFile(distanceFile, n).empty(); }, bytes));
    Row("read distance file, " + network.Name(), n, InChild([&] {
          NodeMatrix read;
          return ReadDistanceFile(distanceFile, n, read).empty();
        }, bytes));
    std::filesystem::remove(distanceFile);
  }
  return 0;
}
