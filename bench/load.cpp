// Loading speed: a 300-node network data set with its 90,000-line distance
// file, and a 300-node Euclidean matrix with its nearest-node order.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/DataLoad.h"
#include "data/Distances.h"

using namespace korvelan;

namespace {

// Each timed task runs this many times; with an odd count the median is exactly the middle run.
constexpr int Runs = 15;

// Runs work Runs times, timing each with the steady clock, and returns the middle value once
// sorted. For 15 runs that is index 7, the eighth fastest, so a few slow or fast outlier runs
// leave the result unchanged.
double MedianMilliseconds(const std::function<void()>& work) {
  std::vector<double> times;
  for (int run = 0; run < Runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The fixed seed gives every call the same points on a 1000 x 1000 square. Only the coordinates
// are set; the other fields keep their LoadedNode defaults.
std::vector<LoadedNode> RandomNodes(int n) {
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> coordinate(0, 1000);
  std::vector<LoadedNode> nodes(n);
  for (LoadedNode& node : nodes) {
    node.XCoord = coordinate(random);
    node.YCoord = coordinate(random);
  }
  return nodes;
}

void Row(const char* task, double ms) { std::printf("| %-52s | %9.2f |\n", task, ms); }

}  // namespace

int main() {
  std::printf("| %-52s | %9s |\n|%s|%s|\n", "task (median of 15 runs)", "ms", std::string(54, '-').c_str(),
              std::string(11, '-').c_str());

  // The pmed15 rows need the benchmark folder; without the .net file a dash row is printed instead
  // of a failure.
  const std::string data = std::string(KORVELAN_BENCHMARKS) + "/data/";
  if (std::filesystem::exists(data + "pmed15.net")) {
    LoadRequest request;
    request.MetricCode = 'N';
    request.DemandFileName = data + "pmed15.net";
    request.DistanceFileName = data + "pmed15.ned";
    ModelState model;
    // 300 nodes make 300 x 300 = 90,000 lines in the distance file.
    Row("check pmed15.ned line count (90,000 lines)",
        MedianMilliseconds([&] { CheckDistanceFile(request.DistanceFileName, 300); }));
    // The same model is loaded again on every run; a refused load prints a line, but its time
    // still counts in the median.
    Row("load pmed15 (300 nodes, read matrix, NearestOrder)", MedianMilliseconds([&] {
          if (!LoadDataSet(model, request).empty()) std::printf("load failed\n");
        }));
  } else {
    std::printf("| %-52s | %9s |\n", "pmed15 (benchmark folder absent)", "-");
  }

  constexpr int Nodes = 300;
  const std::vector<LoadedNode> nodes = RandomNodes(Nodes);
  NodeMatrix matrix;
  NearestOrderMatrix order;
  Row("compute 300-node Euclidean matrix",
      MedianMilliseconds([&] { ComputeDistanceMatrix(nodes, 'E', EarthDiameterMiles, matrix); }));
  // This overwrites the Euclidean matrix, so the NearestOrder row below orders the great-circle
  // distances.
  Row("compute 300-node great-circle matrix",
      MedianMilliseconds([&] { ComputeDistanceMatrix(nodes, 'G', EarthDiameterMiles, matrix); }));
  Row("NearestOrder of a 300-node matrix",
      MedianMilliseconds([&] { BuildNearestOrder(matrix, Nodes, order); }));
  // Both steps are timed together on the same Euclidean points.
  Row("Euclidean matrix + NearestOrder", MedianMilliseconds([&] {
        ComputeDistanceMatrix(nodes, 'E', EarthDiameterMiles, matrix);
        BuildNearestOrder(matrix, Nodes, order);
      }));
  return 0;
}
