#include "map/CoverageLinks.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "solve/TextFormat.h"

namespace korvelan {

namespace {

// The squares of one size over the plot, the ring around it included, numbered
// row by row.
struct SquareGrid {
  int cellSize;
  double width, height;
  int columns, rows;

  SquareGrid(int size, double w, double h)
      : cellSize(size), width(w), height(h), columns(SquareOf(w, w, size) + 3), rows(SquareOf(h, h, size) + 3) {}
  int At(double x, double y) const {
    return (SquareOf(y, height, cellSize) + 1) * columns + SquareOf(x, width, cellSize) + 1;
  }
  std::size_t Count() const { return static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows); }
};

// Calls visit(x0, y0, x1, y1) for every link of site j that meets the plot.
template <typename Visit>
void ForSiteLinksInView(const CoverageLinkSet& links, int j, const std::vector<double>& px,
                        const std::vector<double>& py, double width, double height, Visit visit) {
  for (std::uint32_t k = links.first[j]; k < links.first[j + 1]; ++k) {
    const int d = links.target[k];
    if (SegmentMeetsPlot(px[j], py[j], px[d], py[d], width, height)) visit(px[j], py[j], px[d], py[d]);
  }
}

int Sites(const CoverageLinkSet& links) { return std::max(0, static_cast<int>(links.first.size()) - 2); }

// Bundles the links square by square of their starts: the sites of one start
// square are taken together and their links summed by end square in a dense
// array, so each link costs one look-up in a table that stays in the cache.
// Fails (empty) once more than `budget` bundles would be needed.
bool BundleBySquares(const CoverageLinkSet& links, const std::vector<double>& px, const std::vector<double>& py,
                     const SquareGrid& grid, std::size_t budget, std::vector<LinkBundle>& bundles) {
  std::vector<int> sites(static_cast<std::size_t>(Sites(links)));
  std::iota(sites.begin(), sites.end(), 1);
  std::vector<int> square(sites.size() + 1);
  for (int j : sites) square[j] = grid.At(px[j], py[j]);
  std::stable_sort(sites.begin(), sites.end(), [&](int a, int b) { return square[a] < square[b]; });
  std::vector<LinkBundle> sum(grid.Count());
  std::vector<int> touched;
  bundles.clear();
  for (std::size_t from = 0; from < sites.size();) {
    std::size_t to = from;
    while (to < sites.size() && square[sites[to]] == square[sites[from]]) ++to;
    for (std::size_t k = from; k < to; ++k)
      ForSiteLinksInView(links, sites[k], px, py, grid.width, grid.height,
                         [&](double x0, double y0, double x1, double y1) {
                           const int end = grid.At(x1, y1);
                           LinkBundle& b = sum[end];
                           if (b.links == 0) touched.push_back(end);
                           b.x0 += x0, b.y0 += y0, b.x1 += x1, b.y1 += y1;
                           ++b.links;
                         });
    for (int end : touched) {
      LinkBundle b = sum[end];
      const double n = static_cast<double>(b.links);
      bundles.push_back({b.x0 / n, b.y0 / n, b.x1 / n, b.y1 / n, b.links});
      sum[end] = {};
    }
    touched.clear();
    if (bundles.size() > budget) return false;
    from = to;
  }
  return true;
}

}  // namespace

int SquareOf(double pixel, double extent, int cellSize) {
  const double last = std::floor(extent / cellSize);
  return static_cast<int>(std::clamp(std::floor(pixel / cellSize), -1.0, last + 1));
}

bool SegmentMeetsPlot(double x0, double y0, double x1, double y1, double width, double height) {
  if (x0 >= 0 && x0 <= width && y0 >= 0 && y0 <= height) return true;  // a start inside: most links
  // Liang-Barsky: what is left of the segment inside the rectangle.
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0, width - x0, y0, height - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

LinkSummary SummariseLinks(const CoverageLinkSet& links, const std::vector<double>& pixelX,
                           const std::vector<double>& pixelY, double width, double height, std::size_t budget) {
  LinkSummary summary;
  for (int j = 1; j <= Sites(links); ++j)
    ForSiteLinksInView(links, j, pixelX, pixelY, width, height,
                       [&](double, double, double, double) { ++summary.linksInView; });
  if (static_cast<std::size_t>(summary.linksInView) <= budget) {
    summary.bundles.reserve(static_cast<std::size_t>(summary.linksInView));
    for (int j = 1; j <= Sites(links); ++j)
      ForSiteLinksInView(links, j, pixelX, pixelY, width, height, [&](double x0, double y0, double x1, double y1) {
        summary.bundles.push_back({x0, y0, x1, y1, 1});
      });
    return summary;
  }
  // Squares as large as the plot leave at most the nine squares of the plot and
  // its ring, so the doubling ends.
  for (int cellSize = 2;; cellSize *= 2) {
    const bool last = cellSize >= std::max(width, height);
    if (BundleBySquares(links, pixelX, pixelY, SquareGrid(cellSize, width, height), last ? SIZE_MAX : budget,
                        summary.bundles) ||
        last) {
      summary.cellSize = cellSize;
      return summary;
    }
  }
}

std::string LinkSummaryNote(const LinkSummary& summary) {
  if (summary.cellSize == 0) return {};
  return FormatNumber(static_cast<Extended>(summary.linksInView), 15, 0) + " coverage links in view, drawn as " +
         FormatNumber(static_cast<Extended>(summary.bundles.size()), 15, 0) +
         " lines: one for the links from one " + std::to_string(summary.cellSize) +
         "-pixel square to another (zoom in to see single links)";
}

}  // namespace korvelan
