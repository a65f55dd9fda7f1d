#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvelan {

// The links of a coverage map held compactly, for maps with more links than
// arrows are worth keeping one by one: the plotted position of every node and,
// for every site j, the demand nodes of its coverage list in list order
// (target[first[j]] .. target[first[j + 1] - 1]). Two bytes a link instead of an
// arrow record, so 10,000 nodes with millions of links stay small.
struct CoverageLinkSet {
  std::vector<double> x, y;          // by node number; entry 0 unused
  std::vector<std::uint32_t> first;  // by site number, one past the last site
  std::vector<std::uint16_t> target;

  int Nodes() const { return x.empty() ? 0 : static_cast<int>(x.size()) - 1; }
  long long Count() const { return static_cast<long long>(target.size()); }
};

// One drawn line of a link summary: the links from one square of the plot to
// another, from the mean of their starts to the mean of their ends (pixels).
struct LinkBundle {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  long long links = 0;
};

// What a drawing of the links shows. With cellSize 0 every link in view is a
// bundle of its own with its real ends (in link order); otherwise the plot is cut
// into squares of cellSize pixels, square (floor(x / cellSize), floor(y /
// cellSize)), a point beyond the plot counting in the ring of squares just around
// it, and the links from one square to another are one bundle.
struct LinkSummary {
  long long linksInView = 0;  // links with some part inside the plot
  int cellSize = 0;
  std::vector<LinkBundle> bundles;
};

// The links as a plot of width x height pixels shows them, `pixelX/Y` being the
// node positions in pixels (by node number). Links that miss the plot are left
// out. When more than `budget` links are in view, the squares start at 2 pixels
// and double until at most `budget` bundles remain.
LinkSummary SummariseLinks(const CoverageLinkSet& links, const std::vector<double>& pixelX,
                           const std::vector<double>& pixelY, double width, double height, std::size_t budget);

// The square a pixel coordinate falls in along one axis of `extent` pixels:
// floor(pixel / cellSize), held within -1 .. the last square + 1.
int SquareOf(double pixel, double extent, int cellSize);

// True when the segment from (x0, y0) to (x1, y1) has a point inside
// [0, width] x [0, height].
bool SegmentMeetsPlot(double x0, double y0, double x1, double y1, double width, double height);

// The line under a summarised drawing, e.g. "2,886,720 coverage links in view,
// drawn as 41,204 lines: one for the links from each 8-pixel square to another
// (zoom in to see single links)". Empty when every link is drawn by itself.
std::string LinkSummaryNote(const LinkSummary& summary);

}  // namespace korvelan
