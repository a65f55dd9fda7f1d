#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvelan::gis {

// The road network as a graph, and the shortest paths over it. Nothing here
// reads files: RoadLayer turns a line layer into RoadLines, and these build the
// graph, join the nodes to it and measure the paths.

struct PlanePoint {
  double x = 0, y = 0;
};

// Which way a road may be travelled, along its drawing or against it.
enum class Travel : uint8_t { Both, Forward, Backward };

// One line of a road layer, in the data's coordinates, with its speed (metres
// per second) and its direction.
struct RoadLine {
  std::vector<PlanePoint> points;
  double speed = 1;
  Travel travel = Travel::Both;
};

// How coordinates measure: longitude/latitude degrees (geodesic lengths on the
// WGS 84 ellipsoid) or plane coordinates of metresPerUnit metres each.
struct Measure {
  bool geographic = false;
  double metresPerUnit = 1;
  double Metres(PlanePoint a, PlanePoint b) const;
};

// An edge of the graph: a piece of road between two junctions, with its shape
// (shape points [firstPoint, firstPoint + pointCount)) and the metres from its
// start at each shape point.
struct RoadEdge {
  uint32_t from = 0, to = 0;
  uint32_t firstPoint = 0, pointCount = 0;
  double speed = 1;
  Travel travel = Travel::Both;
};

struct RoadNetwork {
  Measure measure;
  std::vector<PlanePoint> junctions;
  std::vector<PlanePoint> shape;
  std::vector<double> along;  // metres from the edge's start, per shape point
  std::vector<RoadEdge> edges;
  double Length(const RoadEdge& edge) const { return along[edge.firstPoint + edge.pointCount - 1]; }
};

// Splits the lines where they share a vertex (coordinates equal within
// `tolerance` coordinate units) into junctions and edges; a line's ends are
// always junctions. Repeated points and edges that start where they end are left out.
RoadNetwork BuildRoadNetwork(const std::vector<RoadLine>& lines, const Measure& measure, double tolerance);

// The edges of the largest connected part (the most edges; directions ignored).
std::vector<bool> LargestConnectedPart(const RoadNetwork& network);

// Where a point joins the network: the nearest point on the nearest edge of
// the chosen part, its metres along that edge and the metres to it.
struct Snap {
  uint32_t edge = 0;
  double along = 0;
  double distance = 0;
  PlanePoint onRoad;  // data coordinates
};

// A grid index over the segments of the chosen edges: nearest point queries.
class SnapIndex {
 public:
  SnapIndex(const RoadNetwork& network, const std::vector<bool>& chosen, const std::vector<PlanePoint>& queries);
  bool empty() const { return segments_.empty(); }
  Snap Nearest(PlanePoint point) const;

 private:
  struct Segment {
    uint32_t edge, point;  // shape points point and point + 1
  };
  PlanePoint Local(PlanePoint p) const;
  int CellX(double x) const;
  int CellY(double y) const;
  void Consider(const Segment& segment, PlanePoint local, double& best, Snap& snap) const;

  const RoadNetwork& network_;
  double originX_ = 0, originY_ = 0, cell_ = 1, scaleX_ = 1, scaleY_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<Segment> segments_;
  std::vector<uint32_t> cellStart_;  // CSR over cells
  std::vector<uint32_t> cellItems_;
  std::vector<PlanePoint> local_;  // shape points in the local metric plane
};

// What to measure: metres, or seconds at each edge's speed.
enum class Cost { Length, Time };

// The piece of road an arc runs over: from `begin` to `end` metres along
// edge `edge` (end < begin: against the edge's drawing).
struct ArcPiece {
  uint32_t edge = 0;
  double begin = 0, end = 0;
};

// The network with the snapped points made vertices of their own: a CSR
// graph of arcs with costs and the pieces of road they run over, and per
// snapped point its vertex and the cost of its way to the road (at the speed
// of the road it joins).
struct RoutingGraph {
  std::vector<uint32_t> arcStart;  // per vertex, CSR
  std::vector<uint32_t> arcTarget;
  std::vector<double> arcCost;
  std::vector<ArcPiece> arcPiece;
  std::vector<uint32_t> pointVertex;
  std::vector<double> pointAccess;
  uint32_t VertexCount() const { return static_cast<uint32_t>(arcStart.size() - 1); }
};
RoutingGraph BuildRoutingGraph(const RoadNetwork& network, const std::vector<bool>& chosen,
                               const std::vector<Snap>& snaps, Cost cost);

// The points that cannot reach, or be reached from, the strongly connected
// part holding the most points (ties: the one of the lowest point). Empty when
// every point reaches every other.
std::vector<bool> PointsOutsideMainPart(const RoutingGraph& graph);

// Receives the costs from point `from` to every point (infinity where no path
// leads); called on the worker threads, each row once.
using CostRowSink = std::function<void(size_t from, const std::vector<double>& row)>;

// Costs from every point to every other, by Dijkstra from each point's vertex
// over a binary heap (one search serves the points sharing a vertex, and stops
// once every point's vertex is settled), on `threads` threads. Memory: the
// graph and one row and one label array per thread. onProgress(done, total)
// is called on the calling thread; when it returns false the work stops and
// the result is false.
bool AllPairsCosts(const RoutingGraph& graph, int threads, const CostRowSink& onRow,
                   const std::function<bool(int, int)>& onProgress);

// The same by one plain Dijkstra per point on one thread, without the early
// stop or the shared searches: the bench's anchor.
void AllPairsCostsPlain(const RoutingGraph& graph, const CostRowSink& onRow);

// For each pair of vertices (from, to), the arcs of a shortest way from `from`
// to `to`, in order: none when they are one vertex or no way leads there. One
// search per distinct `to`, over the arcs reversed, so that p facilities cost
// p searches whatever the number of nodes they serve.
std::vector<std::vector<uint32_t>> ShortestWays(const RoutingGraph& graph,
                                                const std::vector<std::pair<uint32_t, uint32_t>>& pairs);

// The points of an arc's piece of road, from its start to its end, in the
// data's coordinates, appended to `out` (its first point left out when
// `withStart` is false).
void AppendPiece(const RoadNetwork& network, const ArcPiece& piece, bool withStart, std::vector<PlanePoint>& out);

}  // namespace korvelan::gis
