// Coverage maps beyond 300 nodes: the links kept compactly, and summarised for a
// plot that cannot show them one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "data/Distances.h"
#include "map/CoverageLinks.h"
#include "map/MapGeometry.h"
#include "map/MapViews.h"
#include "model/CoverageLists.h"
#include "solve/Evaluation.h"

using namespace korvelan;

namespace {

// n nodes at random places of a side x side square, all with demand, rounded
// Euclidean distances and the coverage lists of `coverage`.
void RandomSquare(ModelState& m, int n, double side, int coverage, unsigned seed) {
  // A fixed seed gives the same square on every run, so the counts and bundles the tests check are
  // reproducible.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(0, side);
  SetNodeCount(m, n);
  m.NumDemandNodes = static_cast<uint16_t>(n);
  m.MetricCode = 'E';
  for (int i = 1; i <= n; ++i) {
    // Coordinates are rounded to two decimals, and the distances below are rounded again to whole
    // units.
    m.Node(i).XCoord = std::round(place(random) * 100) / 100;
    m.Node(i).YCoord = std::round(place(random) * 100) / 100;
    m.Node(i).Demand = m.Node(i).LoadedDemand = 1;
  }
  // Each node's demand is 1, so the total demand is just the node count.
  m.TotalDemand = n;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      m.DistanceMatrix.at(i, j) = static_cast<int32_t>(std::llrint(
          std::hypot(m.Node(i).XCoord - m.Node(j).XCoord, m.Node(i).YCoord - m.Node(j).YCoord)));
  m.MaxDistance = LargestDistance(m.DistanceMatrix, n);
  BuildNearestOrder(m);
  // The coverage distance is given in whole units and scaled by FixedPointScale, which is how the
  // model stores it.
  m.CoverageDistance = static_cast<int64_t>(coverage) * FixedPointScale;
  BuildCoverageLists(m);
}

// Every (site, demand node) pair within the coverage distance, from the distances.
std::multiset<std::pair<int, int>> PairsWithinCoverage(const ModelState& m) {
  // A multiset rather than a set, so comparing against PairsOf also catches a link that is kept
  // twice.
  std::multiset<std::pair<int, int>> pairs;
  for (int j = 1; j <= m.Numbnodes; ++j)
    for (int d = 1; d <= m.NumDemandNodes; ++d)
      if (WithinCoverage(m.CoverageDistance, m.DistanceMatrix.at(d, j))) pairs.insert({j, d});
  return pairs;
}

std::multiset<std::pair<int, int>> PairsOf(const CoverageLinkSet& links) {
  std::multiset<std::pair<int, int>> pairs;
  // first holds offsets: the targets of site j run from first[j] up to first[j+1] - 1. The last
  // entry only closes the range before it, so the loop stops one short of it. For example,
  // first[1] = 0 and first[2] = 2 give site 1 the targets at k = 0 and 1.
  for (int j = 1; j + 1 < static_cast<int>(links.first.size()); ++j)
    for (std::uint32_t k = links.first[j]; k < links.first[j + 1]; ++k) pairs.insert({j, links.target[k]});
  return pairs;
}

}  // namespace

TEST(MapCoverageLinks, ALargeMapKeepsEveryLinkOnceInItsLinkSet) {
  auto model = std::make_unique<ModelState>();
  ModelState& m = *model;
  // 400 nodes within 90 units on a 100-unit square give enough covered pairs to pass
  // MapArrowLimit, which the next assertion makes sure of.
  RandomSquare(m, 400, 100, 90, 7);
  const std::multiset<std::pair<int, int>> truth = PairsWithinCoverage(m);
  ASSERT_GT(static_cast<long long>(truth.size()), MapArrowLimit);
  const MapScene scene = CoverageMap(m, BorderState{}, MapSettings{});
  ASSERT_TRUE(scene.linkSet);
  // Above the limit no arrow lines are drawn; the link set carries every link instead.
  EXPECT_TRUE(scene[AssignmentSeries].lines.empty());
  EXPECT_FALSE(scene.Empty());
  EXPECT_EQ(scene.coverageLinks, static_cast<long long>(truth.size()));
  EXPECT_EQ(scene.summary.back(), std::to_string(truth.size()) + " 1-way Coverage Links");
  // Equal multisets mean every covered pair appears in the link set exactly once and nothing else
  // does.
  EXPECT_EQ(PairsOf(*scene.linkSet), truth);
  ASSERT_EQ(scene.linkSet->Nodes(), 400);
  // The link set keeps each node's plotted position, indexed 1 to 400.
  for (int n = 1; n <= 400; ++n) {
    const MapPoint at = PlottedPosition(m, n, MapXSign(m, false));
    EXPECT_EQ(scene.linkSet->x[n], at.x);
    EXPECT_EQ(scene.linkSet->y[n], at.y);
  }
}

TEST(MapCoverageLinks, UpToEveryPairOf300NodesTheLinksStayArrows) {
  auto model = std::make_unique<ModelState>();
  ModelState& m = *model;
  // 1000 is far beyond the square's diagonal of about 141, so each of the 300 sites covers all 300
  // nodes, itself included: 300 x 300 = 90,000.
  RandomSquare(m, 300, 100, 1000, 3);  // every site covers every node: 90,000 links
  const MapScene scene = CoverageMap(m, BorderState{}, MapSettings{});
  EXPECT_FALSE(scene.linkSet);
  // At this count the links are still drawn one line each.
  EXPECT_EQ(scene[AssignmentSeries].lines.size(), 90000u);
  EXPECT_EQ(scene.summary.back(), "90000 1-way Coverage Links");
}

TEST(MapCoverageLinks, SegmentMeetsThePlotWhenSomePartIsInside) {
  const struct {
    double x0, y0, x1, y1;
    bool meets;
  } cases[] = {
      {10, 10, 20, 20, true},     // inside
      {-10, 50, 110, 50, true},   // across, both ends outside
      {50, -5, 50, 5, true},      // from above into the plot
      {-10, -10, -1, 90, false},  // left of it
      {-20, 10, 10, -20, false},  // past the top left corner
      {-10, 20, 0, 20, true},     // touches the left edge
      {120, 120, 120, 120, false},
      {100, 80, 100, 80, true},   // a point on the corner
  };
  // The plot is 100 wide and 80 high, and its edges count as inside, so a segment touching an edge
  // or a point on the corner meets it.
  for (const auto& c : cases)
    EXPECT_EQ(SegmentMeetsPlot(c.x0, c.y0, c.x1, c.y1, 100, 80), c.meets) << c.x0 << "," << c.y0 << " " << c.x1
                                                                          << "," << c.y1;
}

TEST(MapCoverageLinks, SummaryBundlesExactlyTheLinksBetweenTwoSquares) {
  auto model = std::make_unique<ModelState>();
  ModelState& m = *model;
  RandomSquare(m, 400, 100, 60, 11);
  const MapScene scene = CoverageMap(m, BorderState{}, MapSettings{});
  ASSERT_TRUE(scene.linkSet);
  const CoverageLinkSet& links = *scene.linkSet;
  // Pixels: 3 per unit, shifted so a strip of nodes lies beyond each side of a 240 x 210 plot.
  std::vector<double> px(links.x.size()), py(links.y.size());
  // At 3 pixels per unit the nodes span -30 to 270 in x and -45 to 255 in y. Against the 240 x 210
  // plot this leaves nodes below 10 or above 90 units in x, and below 15 or above 85 units in y,
  // outside it.
  for (std::size_t n = 1; n < px.size(); ++n) px[n] = links.x[n] * 3 - 30, py[n] = links.y[n] * 3 - 45;
  const double width = 240, height = 210;
  // Squares are clamped so everything before the plot folds into square -1 and everything past it
  // into one square beyond the edge. With size 8 and width 240, v = -30 gives -1 and v = 270 gives
  // 31.
  const auto square = [](double v, double extent, int size) {
    return static_cast<int>(std::clamp(std::floor(v / size), -1.0, std::floor(extent / size) + 1));
  };
  struct Sum {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    long long links = 0;
  };
  // The bundles by brute force: every link in view summed by its two squares.
  const auto bruteForce = [&](int size) {
    std::map<std::tuple<int, int, int, int>, Sum> bundles;
    for (const auto& [j, d] : PairsOf(links)) {
      if (!SegmentMeetsPlot(px[j], py[j], px[d], py[d], width, height)) continue;
      Sum& s = bundles[{square(px[j], width, size), square(py[j], height, size), square(px[d], width, size),
                        square(py[d], height, size)}];
      s.x0 += px[j], s.y0 += py[j], s.x1 += px[d], s.y1 += py[d], ++s.links;
    }
    return bundles;
  };
  long long inView = 0;
  for (const auto& [j, d] : PairsOf(links)) inView += SegmentMeetsPlot(px[j], py[j], px[d], py[d], width, height);
  // Some links must miss the plot, or the in-view filter would go untested.
  ASSERT_LT(inView, links.Count());  // some links miss the plot

  for (const std::size_t budget : {std::size_t(1500), std::size_t(6000)}) {
    const LinkSummary summary = SummariseLinks(links, px, py, width, height, budget);
    EXPECT_EQ(summary.linksInView, inView);
    ASSERT_GE(summary.cellSize, 2);
    const auto truth = bruteForce(summary.cellSize);
    EXPECT_LE(summary.bundles.size(), budget);
    // The cell size must be the smallest that fits: halving it would give more bundles than the
    // budget allows.
    if (summary.cellSize > 2) {
      EXPECT_GT(bruteForce(summary.cellSize / 2).size(), budget) << "squares larger than needed";
    }
    ASSERT_EQ(summary.bundles.size(), truth.size());
    std::map<std::tuple<int, int, int, int>, const LinkBundle*> found;
    for (const LinkBundle& b : summary.bundles) {
      const auto key = std::make_tuple(square(b.x0, width, summary.cellSize), square(b.y0, height, summary.cellSize),
                                       square(b.x1, width, summary.cellSize), square(b.y1, height, summary.cellSize));
      EXPECT_TRUE(found.emplace(key, &b).second) << "two bundles for one pair of squares";
    }
    for (const auto& [key, s] : truth) {
      ASSERT_TRUE(found.count(key));
      const LinkBundle& b = *found[key];
      EXPECT_EQ(b.links, s.links);
      // A bundle's ends are the averages of the ends of the links it holds.
      EXPECT_NEAR(b.x0, s.x0 / s.links, 1e-9);
      EXPECT_NEAR(b.y1, s.y1 / s.links, 1e-9);
    }
  }

  // A budget the links in view fit: each link is drawn by itself, with its real ends.
  const LinkSummary every = SummariseLinks(links, px, py, width, height, static_cast<std::size_t>(inView));
  EXPECT_EQ(every.cellSize, 0);
  ASSERT_EQ(static_cast<long long>(every.bundles.size()), inView);
  std::size_t k = 0;
  for (const auto& [j, d] : PairsOf(links)) {
    if (!SegmentMeetsPlot(px[j], py[j], px[d], py[d], width, height)) continue;
    const LinkBundle& b = every.bundles[k++];
    EXPECT_EQ(std::make_tuple(b.x0, b.y0, b.x1, b.y1, b.links), std::make_tuple(px[j], py[j], px[d], py[d], 1LL));
  }
  // Links drawn one by one need no note.
  EXPECT_EQ(LinkSummaryNote(every), "");
}

TEST(MapCoverageLinks, TheNoteSaysHowTheLinksAreDrawn) {
  LinkSummary summary;
  // The note writes its counts with thousands separators and names the cell size in pixels.
  summary.linksInView = 2886720;
  summary.cellSize = 8;
  summary.bundles.resize(41204);
  EXPECT_EQ(LinkSummaryNote(summary),
            "2,886,720 coverage links in view, drawn as 41,204 lines: one for the links from one 8-pixel square to "
            "another (zoom in to see single links)");
}
