// Road-network distances: the OpenStreetMap extract of Monaco (© OpenStreetMap
// contributors, ODbL) with its named points, and a generated network of about
// 100,000 edges with 2,000 nodes; the all-pairs search on two threads against
// the same search on one thread and a plain single-thread Dijkstra, network
// size per second, the ways of an export, and peak memory.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "GdalSession.h"
#include "GisCrs.h"
#include "RoadGraph.h"
#include "RoadNetworkFile.h"

using namespace korvelan::gis;

namespace {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// The whole numbers of the matrix, in metres, as the load makes them.
struct Matrix {
  explicit Matrix(size_t n) : n(n), cells(n * n) {}
  CostRowSink Sink() {
    return [this](size_t from, const std::vector<double>& row) {
      for (size_t to = 0; to < n; ++to) cells[from * n + to] = static_cast<int32_t>(std::nearbyint(row[to]));
    };
  }
  size_t n;
  std::vector<int32_t> cells;
};

struct Timing {
  double snap = 0, twoThreads = 0, oneThread = 0, plain = 0, ways = 0;
  size_t wayPairs = 0;
  size_t edges = 0, vertices = 0, points = 0, searches = 0;
  bool same = false;
};

Timing TimeNetwork(const RoadNetwork& network, const std::vector<PlanePoint>& points) {
  Timing timing;
  const std::vector<bool> chosen = LargestConnectedPart(network);
  RoutingGraph graph;
  timing.snap = Seconds([&] {
    const SnapIndex index(network, chosen, points);
    std::vector<Snap> snaps;
    for (const PlanePoint& p : points) snaps.push_back(index.Nearest(p));
    graph = BuildRoutingGraph(network, chosen, snaps, Cost::Length);
  });
  Matrix fast(points.size()), plain(points.size());
  Matrix single(points.size());
  timing.twoThreads = Seconds([&] { AllPairsCosts(graph, 2, fast.Sink(), [](int, int) { return true; }); });
  timing.oneThread = Seconds([&] { AllPairsCosts(graph, 1, single.Sink(), [](int, int) { return true; }); });
  timing.plain = Seconds([&] { AllPairsCostsPlain(graph, plain.Sink()); });
  timing.same = fast.cells == plain.cells && single.cells == plain.cells;
  // The ways of an export: every point to one of ten facilities (the first ten points).
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (size_t k = 0; k < points.size(); ++k) pairs.push_back({graph.pointVertex[k], graph.pointVertex[k % 10]});
  timing.wayPairs = pairs.size();
  timing.ways = Seconds([&] { ShortestWays(graph, pairs); });
  timing.edges = network.edges.size();
  timing.vertices = graph.VertexCount();
  timing.points = points.size();
  std::vector<bool> seen(graph.VertexCount(), false);
  for (uint32_t v : graph.pointVertex) timing.searches += !seen[v], seen[v] = true;
  return timing;
}

void Print(const char* name, double read, const Timing& t) {
  std::printf("| %s | %zu | %zu | %zu | %.3f | %.3f | %.3f | %.3f | %.2f | %.3f | %.2e | %.3f | %s |\n", name,
              t.edges, t.vertices, t.points, read, t.snap, t.twoThreads, t.oneThread, t.oneThread / t.twoThreads,
              t.plain, static_cast<double>(t.edges) * static_cast<double>(t.searches) / t.twoThreads, t.ways,
              t.same ? "yes" : "NO");
}

// The named points of the extract, in longitude and latitude.
std::vector<PlanePoint> NamedPoints(const std::string& path) {
  std::vector<PlanePoint> points;
  auto* data = static_cast<GDALDataset*>(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr));
  if (!data) return points;
  OGRLayer* layer = data->GetLayerByName("points");
  for (auto& feature : *layer) {
    if (!feature->IsFieldSetAndNotNull(feature->GetFieldIndex("name"))) continue;
    const OGRPoint* p = feature->GetGeometryRef()->toPoint();
    points.push_back({p->getX(), p->getY()});
  }
  GDALClose(data);
  return points;
}

// A jittered street grid of side `size` junctions 100 m apart, every street
// piece a line of its own, a tenth of them with a bend; `nodes` random points.
RoadNetwork GeneratedNetwork(int size, std::mt19937& random) {
  std::uniform_real_distribution<double> jitter(-30, 30);
  std::vector<std::vector<PlanePoint>> junction(size, std::vector<PlanePoint>(size));
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) junction[i][j] = {i * 100 + jitter(random), j * 100 + jitter(random)};
  std::vector<RoadLine> lines;
  auto add = [&](PlanePoint a, PlanePoint b) {
    RoadLine line;
    line.points = {a};
    if (random() % 10 == 0) line.points.push_back({(a.x + b.x) / 2 + jitter(random), (a.y + b.y) / 2});
    line.points.push_back(b);
    lines.push_back(line);
  };
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) {
      if (i + 1 < size) add(junction[i][j], junction[i + 1][j]);
      if (j + 1 < size) add(junction[i][j], junction[i][j + 1]);
    }
  return BuildRoadNetwork(lines, {false, 1}, 0.01);
}

}  // namespace

int main() {
  std::printf("| data | edges | vertices | nodes | read s | snap s | all pairs 2 threads s | all pairs 1 thread s | "
              "2-thread speed-up | plain Dijkstra 1 thread s | edges x searches / s (2 threads) | ways of an export "
              "(every node to one of 10 facilities) s | same matrix |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  const std::string monaco = std::string(KORVELAN_SHARED_GIS) + "/monaco.osm.pbf";
  if (std::filesystem::exists(monaco)) {
    EnsureGdal();
    RoadOptions options;
    options.unit = NetworkUnit::Metres;
    RoadNetworkRead read;
    const double readSeconds = Seconds([&] { read = ReadRoadNetwork({monaco, {}}, options, Crs::Wgs84()); });
    if (!read.error.empty()) {
      std::printf("%s\n", read.error.c_str());
      return 1;
    }
    Print("Monaco (OSM)", readSeconds, TimeNetwork(read.network, NamedPoints(monaco)));
  }
  std::mt19937 random(2024);
  RoadNetwork generated;
  const double build = Seconds([&] { generated = GeneratedNetwork(224, random); });
  std::uniform_real_distribution<double> coordinate(0, 223 * 100);
  std::vector<PlanePoint> nodes(2000);
  for (PlanePoint& p : nodes) p = {coordinate(random), coordinate(random)};
  Print("generated grid", build, TimeNetwork(generated, nodes));
  std::printf("\npeak memory: %ld MB\n", PeakMegabytes());
  return 0;
}
