/*
 * Builds a routable graph from road polylines, snaps points onto it and computes costs and ways
 * between them. BuildRoadNetwork merges nearby vertices and cuts lines into edges between
 * junctions, each with its shape points and metres along it. LargestConnectedPart picks edges,
 * SnapIndex finds each point's nearest spot on a picked edge, and BuildRoutingGraph cuts edges at
 * those spots into packed arcs with per-point access costs. The searches then run on that graph,
 * and AppendPiece turns arcs back into coordinates. The chosen flags, snaps and graph must come
 * from one network, since they share its edge numbers.
 */
#include "RoadGraph.h"

#include <geodesic.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numeric>
#include <queue>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace korvelan::gis {

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

const geod_geodesic& Wgs84Ellipsoid() {
  // Set up once on first use; a function-local static is initialised thread-safely.
  static const geod_geodesic ellipsoid = [] {
    geod_geodesic g;
    geod_init(&g, 6378137.0, 1 / 298.257223563);
    return g;
  }();
  return ellipsoid;
}

// Merges points that lie within the tolerance of one seen before: each point
// gets the number of the first such point.
class VertexMerger {
 public:
  explicit VertexMerger(double tolerance) : tolerance_(tolerance) {}
  // Points are filed in square cells whose side is the tolerance, so any stored point within
  // tolerance lies in the same cell or one of the eight around it. The first one found within
  // reach is returned, not the nearest, and points merge only with stored ones. For example, with
  // tolerance 1, B at 0.8 joins A at 0, but C at 1.6 starts a new point, though it is 0.8 from B.
  uint32_t Find(PlanePoint p) {
    const int64_t cx = Cell(p.x), cy = Cell(p.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const auto found = cells_.find(Key(cx + dx, cy + dy));
        if (found == cells_.end()) continue;
        for (uint32_t id : found->second)
          if (std::hypot(points_[id].x - p.x, points_[id].y - p.y) <= tolerance_) return id;
      }
    const uint32_t id = static_cast<uint32_t>(points_.size());
    points_.push_back(p);
    cells_[Key(cx, cy)].push_back(id);
    return id;
  }
  const std::vector<PlanePoint>& points() const { return points_; }

 private:
  int64_t Cell(double v) const { return static_cast<int64_t>(std::floor(v / tolerance_)); }
  static uint64_t Key(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL) ^ static_cast<uint64_t>(cy);
  }
  double tolerance_;
  std::vector<PlanePoint> points_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

// The lines as vertex numbers, without repeated points.
std::vector<std::vector<uint32_t>> MergedLines(const std::vector<RoadLine>& lines, VertexMerger& merger) {
  std::vector<std::vector<uint32_t>> merged;
  merged.reserve(lines.size());
  for (const RoadLine& line : lines) {
    std::vector<uint32_t> ids;
    for (const PlanePoint& p : line.points) {
      const uint32_t id = merger.Find(p);
      // Consecutive points that merge are kept once, so a line can shrink to a single vertex.
      if (ids.empty() || ids.back() != id) ids.push_back(id);
    }
    merged.push_back(std::move(ids));
  }
  return merged;
}

// A vertex is a junction when it ends a line or is used more than once.
std::vector<bool> Junctions(const std::vector<std::vector<uint32_t>>& lines, size_t vertices) {
  std::vector<uint8_t> uses(vertices, 0);
  std::vector<bool> junction(vertices, false);
  for (const std::vector<uint32_t>& ids : lines) {
    if (ids.size() < 2) continue;
    junction[ids.front()] = junction[ids.back()] = true;
    // Uses stop at 2 so that they fit a byte, since the test needs no more. A vertex used twice,
    // by two lines or twice by one, becomes a junction and splits every line through it.
    for (uint32_t id : ids) uses[id] = static_cast<uint8_t>(std::min(uses[id] + 1, 2));
  }
  for (size_t v = 0; v < vertices; ++v)
    if (uses[v] >= 2) junction[v] = true;
  return junction;
}

struct UnionFind {
  explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
  uint32_t Root(uint32_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  }
  void Join(uint32_t a, uint32_t b) { parent[Root(a)] = Root(b); }
  std::vector<uint32_t> parent;
};

}  // namespace

double Measure::Metres(PlanePoint a, PlanePoint b) const {
  // Planar distances are scaled by metresPerUnit; geographic ones are geodesics on the WGS 84
  // ellipsoid, taking y as latitude and x as longitude.
  if (!geographic) return std::hypot(b.x - a.x, b.y - a.y) * metresPerUnit;
  double metres = 0;
  geod_inverse(&Wgs84Ellipsoid(), a.y, a.x, b.y, b.x, &metres, nullptr, nullptr);
  return metres;
}

RoadNetwork BuildRoadNetwork(const std::vector<RoadLine>& lines, const Measure& measure, double tolerance) {
  VertexMerger merger(tolerance);
  const std::vector<std::vector<uint32_t>> merged = MergedLines(lines, merger);
  const std::vector<PlanePoint>& vertices = merger.points();
  const std::vector<bool> junction = Junctions(merged, vertices.size());
  RoadNetwork network;
  network.measure = measure;
  // Junction numbers are handed out on first use, so only vertices that end an edge get one; other
  // vertices remain only as shape points.
  std::vector<uint32_t> junctionNumber(vertices.size(), UINT32_MAX);
  auto junctionOf = [&](uint32_t v) {
    if (junctionNumber[v] == UINT32_MAX) {
      junctionNumber[v] = static_cast<uint32_t>(network.junctions.size());
      network.junctions.push_back(vertices[v]);
    }
    return junctionNumber[v];
  };
  for (size_t l = 0; l < merged.size(); ++l) {
    const std::vector<uint32_t>& ids = merged[l];
    size_t start = 0;
    // Each junction met closes an edge from the previous one. Example: A, B, C with B not a
    // junction give one edge from A to C, with three shape points and along values 0, |AB| and
    // |AB|+|BC|.
    for (size_t k = 1; k < ids.size(); ++k) {
      if (!junction[ids[k]]) continue;
      RoadEdge edge;
      edge.from = junctionOf(ids[start]);
      edge.to = junctionOf(ids[k]);
      edge.firstPoint = static_cast<uint32_t>(network.shape.size());
      // Both end points are stored with each edge, so a junction's point repeats in the shape of
      // every edge it ends.
      edge.pointCount = static_cast<uint32_t>(k - start + 1);
      edge.speed = lines[l].speed;
      edge.travel = lines[l].travel;
      // along restarts at 0 on each edge: it holds metres from the edge's start.
      double metres = 0;
      for (size_t p = start; p <= k; ++p) {
        if (p > start) metres += measure.Metres(vertices[ids[p - 1]], vertices[ids[p]]);
        network.shape.push_back(vertices[ids[p]]);
        network.along.push_back(metres);
      }
      network.edges.push_back(edge);
      start = k;
    }
  }
  return network;
}

std::vector<bool> LargestConnectedPart(const RoadNetwork& network) {
  UnionFind parts(network.junctions.size());
  for (const RoadEdge& edge : network.edges) parts.Join(edge.from, edge.to);
  // Parts are sized by their edges, not their junctions; a root takes the lead only by passing the
  // current best, so ties go to the part that reached the count first.
  std::vector<uint32_t> edgesIn(network.junctions.size(), 0);
  uint32_t largest = 0;
  for (const RoadEdge& edge : network.edges) {
    const uint32_t root = parts.Root(edge.from);
    if (++edgesIn[root] > edgesIn[largest]) largest = root;
  }
  std::vector<bool> chosen(network.edges.size());
  for (size_t e = 0; e < network.edges.size(); ++e) chosen[e] = parts.Root(network.edges[e].from) == largest;
  return chosen;
}

// ---- snapping ----

SnapIndex::SnapIndex(const RoadNetwork& network, const std::vector<bool>& chosen,
                     const std::vector<PlanePoint>& queries)
    : network_(network) {
  constexpr double MetresPerDegree = 111319.49079327357;
  // Distances are compared in a local plane in metres. Geographic coordinates use one scale per
  // axis, taken at the mean latitude of all shape points: at a mean of 60 degrees, x gets about
  // 55,660 metres per degree and y 111,319. The true distance is measured later with the network's
  // measure.
  if (network.measure.geographic) {
    double sum = 0;
    for (const PlanePoint& p : network.shape) sum += p.y;
    const double meanLatitude = network.shape.empty() ? 0 : sum / static_cast<double>(network.shape.size());
    scaleY_ = MetresPerDegree;
    scaleX_ = MetresPerDegree * std::cos(meanLatitude * M_PI / 180);
  } else {
    scaleX_ = scaleY_ = network.measure.metresPerUnit;
  }
  local_.reserve(network.shape.size());
  for (const PlanePoint& p : network.shape) local_.push_back(Local(p));
  double minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  auto extend = [&](PlanePoint p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  };
  for (size_t e = 0; e < network.edges.size(); ++e) {
    if (!chosen[e]) continue;
    const RoadEdge& edge = network.edges[e];
    for (uint32_t k = 0; k + 1 < edge.pointCount; ++k) {
      segments_.push_back({static_cast<uint32_t>(e), edge.firstPoint + k});
      extend(local_[edge.firstPoint + k]);
      extend(local_[edge.firstPoint + k + 1]);
    }
  }
  if (segments_.empty()) return;
  // The box covers the chosen segments and the queries, so the given queries fall inside the grid.
  for (const PlanePoint& q : queries) extend(Local(q));
  const double width = maxX - minX, height = maxY - minY;
  const double area = std::max(width, 1e-9) * std::max(height, 1e-9);
  // The cell aims at about one segment per cell, but the longer side never has more than 4097
  // cells, and 1e-9 keeps a flat box from giving a zero cell. Example: a 1,000 by 1,000 m box with
  // 10,000 segments gives 10 m cells, 101 by 101.
  cell_ = std::max({std::sqrt(area / static_cast<double>(segments_.size())), std::max(width, height) / 4096, 1e-9});
  originX_ = minX;
  originY_ = minY;
  columns_ = static_cast<int>(width / cell_) + 1;
  rows_ = static_cast<int>(height / cell_) + 1;
  // Each segment in every cell its bounding box touches: counted, then placed.
  auto forEachCell = [&](const Segment& s, auto&& visit) {
    const PlanePoint a = local_[s.point], b = local_[s.point + 1];
    for (int cx = CellX(std::min(a.x, b.x)); cx <= CellX(std::max(a.x, b.x)); ++cx)
      for (int cy = CellY(std::min(a.y, b.y)); cy <= CellY(std::max(a.y, b.y)); ++cy) visit(cy * columns_ + cx);
  };
  // Two passes build a packed cell list: counts go into the slot after each cell, a running sum
  // turns them into starts, and fill advances one cursor per cell.
  cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
  for (const Segment& s : segments_) forEachCell(s, [&](int cell) { ++cellStart_[cell + 1]; });
  std::partial_sum(cellStart_.begin(), cellStart_.end(), cellStart_.begin());
  cellItems_.resize(cellStart_.back());
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t k = 0; k < segments_.size(); ++k)
    forEachCell(segments_[k], [&](int cell) { cellItems_[fill[cell]++] = k; });
}

PlanePoint SnapIndex::Local(PlanePoint p) const { return {p.x * scaleX_, p.y * scaleY_}; }
int SnapIndex::CellX(double x) const { return std::clamp(static_cast<int>((x - originX_) / cell_), 0, columns_ - 1); }
int SnapIndex::CellY(double y) const { return std::clamp(static_cast<int>((y - originY_) / cell_), 0, rows_ - 1); }

void SnapIndex::Consider(const Segment& segment, PlanePoint q, double& best, Snap& snap) const {
  const PlanePoint a = local_[segment.point], b = local_[segment.point + 1];
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  // t is the projection of q onto the segment, clamped to its ends; a zero-length segment takes
  // its first point.
  const double t = length2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  const double d = std::hypot(a.x + t * dx - q.x, a.y + t * dy - q.y);
  if (d >= best) return;
  best = d;
  snap.edge = segment.edge;
  const double from = network_.along[segment.point], to = network_.along[segment.point + 1];
  snap.along = from + t * (to - from);
  // The distance itself is measured once the nearest segment is known.
  const PlanePoint pa = network_.shape[segment.point], pb = network_.shape[segment.point + 1];
  snap.onRoad = {pa.x + t * (pb.x - pa.x), pa.y + t * (pb.y - pa.y)};
}

Snap SnapIndex::Nearest(PlanePoint point) const {
  Snap snap;
  snap.distance = Infinity;
  if (segments_.empty()) return snap;
  double best = Infinity;
  const PlanePoint q = Local(point);
  const int cx = CellX(q.x), cy = CellY(q.y);
  // Rings of cells at growing Chebyshev distance r from the query's cell are scanned, and cells on
  // earlier rings are skipped. For a query inside the grid, any segment nearer than r cells lies
  // within ring r, so once best is within r cells the search ends.
  for (int r = 0; r <= std::max(columns_, rows_); ++r) {
    for (int x = cx - r; x <= cx + r; ++x)
      for (int y = cy - r; y <= cy + r; ++y) {
        if (std::max(std::abs(x - cx), std::abs(y - cy)) != r) continue;
        if (x < 0 || y < 0 || x >= columns_ || y >= rows_) continue;
        const int cell = y * columns_ + x;
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
          Consider(segments_[cellItems_[k]], q, best, snap);
      }
    if (best <= r * cell_) break;
  }
  // The distance reported is the measure's, from the point to its spot on the road; with no chosen
  // segments it stays infinite.
  if (best < Infinity) snap.distance = network_.measure.Metres(point, snap.onRoad);
  else snap.distance = Infinity;
  return snap;
}

// ---- the routing graph ----

RoutingGraph BuildRoutingGraph(const RoadNetwork& network, const std::vector<bool>& chosen,
                               const std::vector<Snap>& snaps, Cost cost) {
  RoutingGraph graph;
  const uint32_t junctions = static_cast<uint32_t>(network.junctions.size());
  // Vertices 0 to junctions-1 are the network's junctions; each spot inside an edge where points
  // snap adds one more vertex after them.
  uint32_t vertices = junctions;
  // The snapped points of each edge in order along it, each with its vertex.
  std::vector<uint32_t> order(snaps.size());
  std::iota(order.begin(), order.end(), 0u);
  // Sorting by edge and metres puts each edge's cuts in increasing order, which the arc loop below
  // relies on, and brings points on the same spot together.
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return std::tie(snaps[a].edge, snaps[a].along) < std::tie(snaps[b].edge, snaps[b].along);
  });
  graph.pointVertex.assign(snaps.size(), 0);
  graph.pointAccess.assign(snaps.size(), 0);
  std::unordered_map<uint32_t, std::vector<std::pair<double, uint32_t>>> cuts;
  for (size_t k = 0; k < order.size(); ++k) {
    const Snap& snap = snaps[order[k]];
    const RoadEdge& edge = network.edges[snap.edge];
    uint32_t vertex;
    // A spot at or beyond an end uses that end's junction, and a spot equal to the previous one
    // shares its vertex. Example: points at 0, 120 and 120 m on a 300 m edge get its start
    // junction, then one new vertex twice; the edge splits into 0–120 and 120–300.
    if (snap.along <= 0) {
      vertex = edge.from;
    } else if (snap.along >= network.Length(edge)) {
      vertex = edge.to;
    } else if (k > 0 && snaps[order[k - 1]].edge == snap.edge && snaps[order[k - 1]].along == snap.along) {
      vertex = graph.pointVertex[order[k - 1]];
    } else {
      vertex = vertices++;
      cuts[snap.edge].push_back({snap.along, vertex});
    }
    graph.pointVertex[order[k]] = vertex;
    // Access from the point to its spot is costed as length, or divided by the edge's speed for
    // any other cost.
    graph.pointAccess[order[k]] = cost == Cost::Length ? snap.distance : snap.distance / edge.speed;
  }
  struct Arc {
    uint32_t from, to;
    double cost;
    ArcPiece piece;
  };
  std::vector<Arc> arcs;
  // The piece of edge e from metres `begin` to `end` between vertices a and b, in the directions allowed.
  auto addArcs = [&](uint32_t a, uint32_t b, uint32_t e, double begin, double end) {
    if (a == b) return;
    const RoadEdge& edge = network.edges[e];
    const double c = cost == Cost::Length ? end - begin : (end - begin) / edge.speed;
    // Backward edges get only b to a, Forward ones only a to b, and any other travel both; the
    // reverse arc's piece runs from end to begin.
    if (edge.travel != Travel::Backward) arcs.push_back({a, b, c, {e, begin, end}});
    if (edge.travel != Travel::Forward) arcs.push_back({b, a, c, {e, end, begin}});
  };
  for (uint32_t e = 0; e < network.edges.size(); ++e) {
    if (!chosen[e]) continue;
    const RoadEdge& edge = network.edges[e];
    double at = 0;
    uint32_t vertex = edge.from;
    if (const auto found = cuts.find(e); found != cuts.end())
      for (const auto& [along, cut] : found->second) {
        addArcs(vertex, cut, e, at, along);
        at = along;
        vertex = cut;
      }
    addArcs(vertex, edge.to, e, at, network.Length(edge));
  }
  // Arcs are packed by source vertex with the same counting passes as the snap cells: the arcs of
  // v are arcStart[v] up to arcStart[v+1].
  graph.arcStart.assign(vertices + 1, 0);
  for (const Arc& arc : arcs) ++graph.arcStart[arc.from + 1];
  std::partial_sum(graph.arcStart.begin(), graph.arcStart.end(), graph.arcStart.begin());
  graph.arcTarget.resize(arcs.size());
  graph.arcCost.resize(arcs.size());
  graph.arcPiece.resize(arcs.size());
  std::vector<uint32_t> fill(graph.arcStart.begin(), graph.arcStart.end() - 1);
  for (const Arc& arc : arcs) {
    const uint32_t slot = fill[arc.from]++;
    graph.arcTarget[slot] = arc.to;
    graph.arcCost[slot] = arc.cost;
    graph.arcPiece[slot] = arc.piece;
  }
  return graph;
}

std::vector<bool> PointsOutsideMainPart(const RoutingGraph& graph) {
  // Tarjan's strongly connected components, without recursion.
  const uint32_t n = graph.VertexCount();
  constexpr uint32_t Unseen = UINT32_MAX;
  // callVertex and callArc stand in for the recursion: the top pair is the vertex being explored
  // and the next of its arcs to scan.
  std::vector<uint32_t> index(n, Unseen), low(n, 0), part(n, Unseen), stack, callVertex, callArc;
  std::vector<bool> onStack(n, false);
  uint32_t counter = 0, parts = 0;
  for (uint32_t root = 0; root < n; ++root) {
    if (index[root] != Unseen) continue;
    callVertex.push_back(root);
    callArc.push_back(graph.arcStart[root]);
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!callVertex.empty()) {
      const uint32_t v = callVertex.back();
      uint32_t& arc = callArc.back();
      if (arc < graph.arcStart[v + 1]) {
        const uint32_t w = graph.arcTarget[arc++];
        if (index[w] == Unseen) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          onStack[w] = true;
          callVertex.push_back(w);
          callArc.push_back(graph.arcStart[w]);
        } else if (onStack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // v roots a component: everything above it on the stack, v included, forms one part.
      if (low[v] == index[v]) {
        uint32_t w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          part[w] = parts;
        } while (w != v);
        ++parts;
      }
      callVertex.pop_back();
      callArc.pop_back();
      // Returning from v passes its low link up to the vertex that reached it.
      if (!callVertex.empty()) low[callVertex.back()] = std::min(low[callVertex.back()], low[v]);
    }
  }
  // The main part is the one holding most points, each point counted even when several share a
  // vertex; with one-way arcs, only points in one strongly connected part all reach each other.
  // Ties go to the part met first in point order.
  std::vector<uint32_t> pointsIn(parts, 0);
  for (uint32_t vertex : graph.pointVertex) ++pointsIn[part[vertex]];
  uint32_t main = 0, most = 0;
  for (uint32_t vertex : graph.pointVertex)
    if (pointsIn[part[vertex]] > most) most = pointsIn[main = part[vertex]];
  std::vector<bool> outside(graph.pointVertex.size());
  for (size_t k = 0; k < outside.size(); ++k) outside[k] = part[graph.pointVertex[k]] != main;
  return outside;
}

// ---- shortest paths ----

namespace {

// One Dijkstra at a time over the graph, with its own labels; stops once every
// target vertex is settled (targets = 0: never early).
class Dijkstra {
 public:
  // With `recordArcs`, the arc by which each vertex was last reached is kept (ReachedBy).
  explicit Dijkstra(const RoutingGraph& graph, bool recordArcs = false)
      : graph_(graph), cost_(graph.VertexCount(), Infinity) {
    if (recordArcs) reachedBy_.assign(graph.VertexCount(), UINT32_MAX);
  }
  uint32_t ReachedBy(uint32_t vertex) const { return reachedBy_[vertex]; }

  const std::vector<double>& Run(uint32_t source, const std::vector<bool>* target, uint32_t targets) {
    // Only labels set by the previous run are reset, so a run costs in proportion to what it
    // explores, not to the graph's size.
    for (uint32_t v : touched_) cost_[v] = Infinity;
    touched_.clear();
    using Entry = std::pair<double, uint32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
    cost_[source] = 0;
    touched_.push_back(source);
    heap.push({0, source});
    uint32_t settled = 0;
    while (!heap.empty()) {
      const auto [c, v] = heap.top();
      heap.pop();
      if (c > cost_[v]) continue;
      // The run stops when the targets-th target vertex is settled; other vertices' costs may then
      // be unfinished, so callers read only targets. A null target never stops early.
      if (target && (*target)[v] && ++settled == targets) break;
      for (uint32_t a = graph_.arcStart[v]; a < graph_.arcStart[v + 1]; ++a) {
        const uint32_t w = graph_.arcTarget[a];
        const double next = c + graph_.arcCost[a];
        if (next >= cost_[w]) continue;
        if (cost_[w] == Infinity) touched_.push_back(w);
        cost_[w] = next;
        if (!reachedBy_.empty()) reachedBy_[w] = a;
        heap.push({next, w});
      }
    }
    // The labels are returned by reference and change with the next run.
    return cost_;
  }

 private:
  const RoutingGraph& graph_;
  std::vector<double> cost_;
  std::vector<uint32_t> touched_;
  std::vector<uint32_t> reachedBy_;
};

// The graph with every arc turned round; forwardArc[a] is arc a's arc in `graph`.
RoutingGraph Reversed(const RoutingGraph& graph, std::vector<uint32_t>& forwardArc) {
  RoutingGraph reversed;
  const uint32_t n = graph.VertexCount();
  reversed.arcStart.assign(n + 1, 0);
  // Counted by target, so in the reversed graph each vertex lists the arcs that entered it; costs
  // are copied but pieces are not.
  for (uint32_t target : graph.arcTarget) ++reversed.arcStart[target + 1];
  std::partial_sum(reversed.arcStart.begin(), reversed.arcStart.end(), reversed.arcStart.begin());
  reversed.arcTarget.resize(graph.arcTarget.size());
  reversed.arcCost.resize(graph.arcCost.size());
  forwardArc.resize(graph.arcTarget.size());
  std::vector<uint32_t> fill(reversed.arcStart.begin(), reversed.arcStart.end() - 1);
  for (uint32_t v = 0; v < n; ++v)
    for (uint32_t a = graph.arcStart[v]; a < graph.arcStart[v + 1]; ++a) {
      const uint32_t slot = fill[graph.arcTarget[a]]++;
      reversed.arcTarget[slot] = v;
      reversed.arcCost[slot] = graph.arcCost[a];
      forwardArc[slot] = a;
    }
  return reversed;
}

// Where metres `along` of the edge lie, between the shape points around them.
PlanePoint PointAlong(const RoadNetwork& network, const RoadEdge& edge, double along) {
  const double* first = network.along.data() + edge.firstPoint;
  const double* last = first + edge.pointCount - 1;
  // upper_bound finds the first shape point past along, and clamping keeps k a valid segment start
  // even at or beyond the edge's ends. Example: along values 0, 50 and 120 with along 80 give the
  // segment 50–120 and t = 30/70.
  const double* after = std::clamp(std::upper_bound(first, last + 1, along), first + 1, last);
  const size_t k = static_cast<size_t>(after - 1 - network.along.data());
  const double length = network.along[k + 1] - network.along[k];
  const double t = length > 0 ? std::clamp((along - network.along[k]) / length, 0.0, 1.0) : 0.0;
  const PlanePoint a = network.shape[k], b = network.shape[k + 1];
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The costs from point `from` to every point, given the search's vertex costs.
void RowOfCosts(const RoutingGraph& graph, const std::vector<double>& cost, size_t from, std::vector<double>& row) {
  const size_t n = graph.pointVertex.size();
  row.resize(n);
  for (size_t to = 0; to < n; ++to)
    row[to] = from == to ? 0 : graph.pointAccess[from] + cost[graph.pointVertex[to]] + graph.pointAccess[to];
}

}  // namespace

bool AllPairsCosts(const RoutingGraph& graph, int threads, const CostRowSink& onRow,
                   const std::function<bool(int, int)>& onProgress) {
  const size_t n = graph.pointVertex.size();
  // One search per vertex holding points; it serves every point there.
  std::vector<bool> target(graph.VertexCount(), false);
  std::vector<uint32_t> sources;
  std::vector<std::vector<uint32_t>> pointsAt(graph.VertexCount());
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t v = graph.pointVertex[k];
    // Every vertex holding points is a target, so each search stops once all of them are settled,
    // whatever its source.
    if (!target[v]) sources.push_back(v);
    target[v] = true;
    pointsAt[v].push_back(k);
  }
  const int total = static_cast<int>(sources.size());
  std::atomic<size_t> next{0}, done{0};
  std::atomic<bool> stop{false};
  auto work = [&](bool reports) {
    Dijkstra search(graph);
    std::vector<double> row;
    // Sources are handed out through the shared counter. Each thread keeps its own search and row,
    // but onRow is called from several threads at once and in no fixed order.
    for (size_t s; !stop && (s = next++) < sources.size();) {
      const std::vector<double>& cost = search.Run(sources[s], &target, static_cast<uint32_t>(sources.size()));
      for (uint32_t point : pointsAt[sources[s]]) {
        RowOfCosts(graph, cost, point, row);
        onRow(point, row);
      }
      const int finished = static_cast<int>(++done);
      // Only the calling thread reports; a false from onProgress stops every thread after its
      // current source. finished counts sources done by all threads.
      if (reports && !onProgress(finished, total)) stop = true;
    }
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
  work(true);
  for (std::thread& helper : helpers) helper.join();
  // False when stopped or when the last progress call declines.
  return !stop && onProgress(total, total);
}

void AllPairsCostsPlain(const RoutingGraph& graph, const CostRowSink& onRow) {
  Dijkstra search(graph);
  std::vector<double> row;
  // One full search per point, in point order on the calling thread, with no early stop; points
  // sharing a vertex search it again.
  for (size_t from = 0; from < graph.pointVertex.size(); ++from) {
    RowOfCosts(graph, search.Run(graph.pointVertex[from], nullptr, 0), from, row);
    onRow(from, row);
  }
}

std::vector<std::vector<uint32_t>> ShortestWays(const RoutingGraph& graph,
                                                const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
  std::vector<std::vector<uint32_t>> ways(pairs.size());
  std::vector<uint32_t> forwardArc;
  // Searching the reversed graph from an end gives every vertex's cost to that end, and the arcs
  // it records lead forward towards the end.
  const RoutingGraph reversed = Reversed(graph, forwardArc);
  Dijkstra search(reversed, true);
  // The pairs by their end, each end searched once towards every start.
  std::vector<uint32_t> order(pairs.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return pairs[a].second < pairs[b].second; });
  std::vector<bool> start(graph.VertexCount(), false);
  for (size_t first = 0; first < order.size();) {
    const uint32_t end = pairs[order[first]].second;
    size_t last = first;
    uint32_t starts = 0;
    for (; last < order.size() && pairs[order[last]].second == end; ++last)
      if (!start[pairs[order[last]].first]) start[pairs[order[last]].first] = true, ++starts;
    const std::vector<double>& cost = search.Run(end, &start, starts);
    for (size_t k = first; k < last; ++k) {
      const uint32_t from = pairs[order[k]].first;
      // Flags are cleared as the group is read, so the next group counts from nothing.
      start[from] = false;
      // An unreachable start leaves its way empty, as does a start equal to its end.
      if (cost[from] == Infinity) continue;
      for (uint32_t v = from; v != end;) {
        // Following the arc that last improved each vertex walks from start to end, listing arcs
        // of the given graph.
        const uint32_t arc = forwardArc[search.ReachedBy(v)];
        ways[order[k]].push_back(arc);
        v = graph.arcTarget[arc];
      }
    }
    first = last;
  }
  return ways;
}

void AppendPiece(const RoadNetwork& network, const ArcPiece& piece, bool withStart, std::vector<PlanePoint>& out) {
  const RoadEdge& edge = network.edges[piece.edge];
  // The start point is added only on request, so pieces chained along a way can skip the joint the
  // previous piece already ended with.
  if (withStart) out.push_back(PointAlong(network, edge, piece.begin));
  const bool forward = piece.begin <= piece.end;
  const double low = std::min(piece.begin, piece.end), high = std::max(piece.begin, piece.end);
  const size_t size = out.size();
  for (uint32_t k = 0; k < edge.pointCount; ++k) {
    const double along = network.along[edge.firstPoint + k];
    // Only shape points strictly inside the piece are kept, in the edge's order, then reversed for
    // a piece running backwards. Example: along values 0, 50 and 120 and a piece from 120 to 0 add
    // the point at 50 between its ends.
    if (along > low && along < high) out.push_back(network.shape[edge.firstPoint + k]);
  }
  if (!forward) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(size), out.end());
  out.push_back(PointAlong(network, edge, piece.end));
}

}  // namespace korvelan::gis
