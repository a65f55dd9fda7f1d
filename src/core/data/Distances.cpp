#include "data/Distances.h"

#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include "data/AtomicFile.h"
#include "data/TextLines.h"
#include "solve/TextFormat.h"

namespace korvelan {

namespace {

constexpr double RightAngle = 1.5707963268;
constexpr double StraightAngle = 3.1415926536;

// A point of great-circle data with the terms every distance from it needs.
struct SpherePoint {
  explicit SpherePoint(double x, double y)
      : longitude(x * DegreesToRadians), cosLatitude(std::cos(y * DegreesToRadians)),
        sinLatitude(std::sin(y * DegreesToRadians)) {}
  double longitude;  // radians
  double cosLatitude;
  double sinLatitude;
};

double GreatCircleAngle(const SpherePoint& a, const SpherePoint& b) {
  const double s =
      a.cosLatitude * b.cosLatitude * std::cos(a.longitude - b.longitude) + a.sinLatitude * b.sinLatitude;
  return ArcCos(s);
}

std::optional<int32_t> WholeDistance(Extended d) {
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<int32_t>::max()) return std::nullopt;
  const int64_t whole = RoundHalfEven(d);
  if (whole > std::numeric_limits<int32_t>::max() || whole < std::numeric_limits<int32_t>::min())
    return std::nullopt;
  return static_cast<int32_t>(whole);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The one line-count rule of a distance file: exactly n x n lines, whether the
// file is being chosen or read.
std::string LineCountProblem(const std::string& fileName, size_t lines, int n) {
  if (lines == static_cast<size_t>(n) * static_cast<size_t>(n)) return {};
  return std::string(DistanceCountMessage) + "\nFile [" + fileName + "] holds " + std::to_string(lines) +
         " lines; " + std::to_string(n) + " nodes need " + std::to_string(static_cast<long long>(n) * n) +
         ".";
}

}  // namespace

double ArcCos(double s) {
  if (s == 0) return RightAngle;
  if (s >= 1) return 0;
  if (s <= -1) return StraightAngle;
  const double angle = std::atan(std::sqrt(1 - s * s) / s);
  return s < 0 ? angle + StraightAngle : angle;
}

Extended PointDistance(char metric, Extended earthDiameter, double xi, double yi, double xj, double yj) {
  switch (metric) {
    case 'G':
      if (xi == xj && yi == yj) return 0;
      return GreatCircleAngle(SpherePoint(xi, yi), SpherePoint(xj, yj)) * (earthDiameter * Extended(0.5));
    case 'M':
      return std::fabs(xi - xj) + std::fabs(yi - yj);
    default:
      return std::sqrt((xi - xj) * (xi - xj) + (yi - yj) * (yi - yj));
  }
}

Extended PointDistance(const ModelState& m, int i, int j) {
  if (m.MetricCode == 'N') return m.DistanceMatrix.at(i, j);
  const NodeRecord &a = m.Node(i), &b = m.Node(j);
  const Extended scale = m.MetricCode == 'G' ? 1 : m.CoordinateScale;
  return PointDistance(m.MetricCode, m.EarthDiameter, a.XCoord, a.YCoord, b.XCoord, b.YCoord) * scale;
}

namespace {

// The whole distances of the pairs i < j, row by row: every metric is symmetric to
// the last bit (d(i, j) and d(j, i) take the same operations on the same values).
class UpperTriangle {
 public:
  UpperTriangle(const std::vector<LoadedNode>& nodes, char metric, Extended earthDiameter, double coordinateScale,
                NodeMatrix& matrix)
      : nodes_(nodes), metric_(metric), earthDiameter_(earthDiameter),
        scale_(metric == 'G' ? 1 : coordinateScale),  // great-circle distances come in miles or km
        matrix_(matrix) {
    if (metric_ == 'G')
      for (const LoadedNode& node : nodes) sphere_.emplace_back(node.XCoord, node.YCoord);
  }

  // Rows first, first + stride, ...; returns the first pair (in row order) whose
  // distance does not fit 32 bits, or {0, 0}.
  std::pair<int, int> FillRows(int first, int stride) const {
    const int n = static_cast<int>(nodes_.size());
    for (int i = first; i <= n; i += stride) {
      int32_t* row = matrix_.row(i);
      for (int j = i + 1; j <= n; ++j) {
        const std::optional<int32_t> d = WholeDistance(Distance(i, j) * scale_);
        if (!d) return {i, j};
        row[j] = *d;
      }
    }
    return {0, 0};
  }

 private:
  Extended Distance(int i, int j) const {
    const LoadedNode &a = nodes_[i - 1], &b = nodes_[j - 1];
    if (metric_ != 'G') return PointDistance(metric_, earthDiameter_, a.XCoord, a.YCoord, b.XCoord, b.YCoord);
    if (a.XCoord == b.XCoord && a.YCoord == b.YCoord) return 0;
    return GreatCircleAngle(sphere_[i - 1], sphere_[j - 1]) * (earthDiameter_ * Extended(0.5));
  }

  const std::vector<LoadedNode>& nodes_;
  const char metric_;
  const Extended earthDiameter_;
  const Extended scale_;
  NodeMatrix& matrix_;
  std::vector<SpherePoint> sphere_;
};

// Rows i of the lower triangle from the columns of the upper one, rows first, first + stride, ...
void MirrorRows(NodeMatrix& matrix, int n, int first, int stride) {
  for (int i = first; i <= n; i += stride) {
    int32_t* row = matrix.row(i);
    for (int j = 1; j < i; ++j) row[j] = matrix.at(j, i);
  }
}

// Runs work(first, stride) on both cores when the job is large enough to gain.
template <typename Work>
void OnBothCores(int n, Work work) {
  constexpr int SmallJob = 300;
  if (n <= SmallJob) return work(1, 1);
  std::thread second(work, 2, 2);
  work(1, 2);
  second.join();
}

}  // namespace

std::string ComputeDistanceMatrix(const std::vector<LoadedNode>& nodes, char metric, Extended earthDiameter,
                                  NodeMatrix& matrix, double coordinateScale) {
  const int n = static_cast<int>(nodes.size());
  matrix.Assign(n);
  const UpperTriangle triangle(nodes, metric, earthDiameter, coordinateScale, matrix);
  std::pair<int, int> tooLarge[2] = {{0, 0}, {0, 0}};
  OnBothCores(n, [&](int first, int stride) { tooLarge[first - 1] = triangle.FillRows(first, stride); });
  // The first pair that does not fit, in row order, is named.
  std::pair<int, int> first{0, 0};
  for (const std::pair<int, int>& pair : tooLarge)
    if (pair.first != 0 && (first.first == 0 || pair < first)) first = pair;
  if (first.first != 0)
    return "The distance from node " + std::to_string(first.first) + " to node " + std::to_string(first.second) +
           " is too large to be stored as a whole number";
  OnBothCores(n, [&](int firstRow, int stride) { MirrorRows(matrix, n, firstRow, stride); });
  return {};
}

namespace {

// Entries (i, j) and (j, i) exchanged, in tiles that stay in the cache.
void TransposeInPlace(NodeMatrix& matrix, int n) {
  constexpr int Tile = 64;
  for (int i0 = 1; i0 <= n; i0 += Tile)
    for (int j0 = i0; j0 <= n; j0 += Tile)
      for (int i = i0; i < std::min(i0 + Tile, n + 1); ++i)
        for (int j = std::max(j0, i + 1); j < std::min(j0 + Tile, n + 1); ++j)
          std::swap(matrix.at(i, j), matrix.at(j, i));
}

// The distances of a file, line by line in one pass: the line count is known only
// at the end (blank lines there are no lines), so the first bad line is kept until
// then, and the count, when wrong, is the fault reported.
class DistanceLines {
 public:
  DistanceLines(const std::string& fileName, int n, NodeMatrix& matrix)
      : fileName_(fileName), n_(n), cells_(static_cast<size_t>(n) * static_cast<size_t>(n)), matrix_(matrix) {
    matrix_.Assign(n);
  }

  void Add(std::string_view line) {
    ++lines_;
    if (IsBlankLine(line)) {
      if (blankRun_++ == 0) firstBlank_ = lines_;
      return;
    }
    if (blankRun_ > 0) Fault(firstBlank_, "the distance " + WholeProblem({}), true);
    blankRun_ = 0;
    if (lines_ > cells_ || !fault_.empty()) return;
    const std::string_view token = TrimBlanks(line);
    const std::optional<int32_t> d = ParseWhole32(token);
    if (!d) return Fault(lines_, "the distance " + WholeProblem(token), true);
    if (*d < 0)
      return Fault(lines_, "the distance " + QuotedToken(token) + " is negative; distances cannot be below 0", false);
    // The file lists the matrix column by column (d(1,1), d(2,1), ..., d(n,1), then
    // d(1,2), ...): each column goes into a row, in sequence, and the matrix is
    // transposed at the end.
    if (++row_ > n_) {
      row_ = 1;
      ++column_;
    }
    matrix_.at(column_, row_) = *d;
  }

  std::string Finish() {
    const std::string countProblem = LineCountProblem(fileName_, lines_ - blankRun_, n_);
    if (countProblem.empty() && fault_.empty()) TransposeInPlace(matrix_, n_);
    return countProblem.empty() ? fault_ : countProblem;
  }

 private:
  void Fault(size_t line, const std::string& what, bool countMessage) {
    if (!fault_.empty()) return;
    fault_ = LineMessage(fileName_, static_cast<int>(line), what);
    if (countMessage) fault_ = std::string(DistanceCountMessage) + "\n" + fault_;
  }

  const std::string& fileName_;
  const int n_;
  const size_t cells_;
  NodeMatrix& matrix_;
  size_t lines_ = 0;
  int row_ = 0;            // of the last distance read
  int column_ = 1;
  size_t blankRun_ = 0;    // blank lines since the last line with a number
  size_t firstBlank_ = 0;  // the first of them
  std::string fault_;      // the first bad line
};

std::string ReadDistanceLines(LineReader& reader, const std::string& fileName, int n, NodeMatrix& matrix) {
  DistanceLines distances(fileName, n, matrix);
  std::string_view line;
  while (reader.Next(line)) distances.Add(line);
  return distances.Finish();
}

}  // namespace

std::string ReadDistanceText(std::string_view text, const std::string& fileName, int n, NodeMatrix& matrix) {
  LineReader reader(text);
  return ReadDistanceLines(reader, fileName, n, matrix);
}

namespace {

// A file in another encoding is named as such; any other unreadable file holds
// no distances that fit.
std::string UnreadableDistanceFile(const std::string& path) {
  const std::string encoding = EncodingMessage(path);
  if (!encoding.empty()) return encoding;
  return std::string(DistanceCountMessage) + "\n" + UnreadableFileMessage(path, MaxDistanceFileBytes);
}

}  // namespace

std::string ReadDistanceFile(const std::string& path, int n, NodeMatrix& matrix) {
  LineReader reader(path, MaxDistanceFileBytes);
  if (!reader.Ok()) return UnreadableDistanceFile(path);
  const std::string problem = ReadDistanceLines(reader, path, n, matrix);
  return reader.Ok() ? problem : UnreadableDistanceFile(path);
}

std::string CheckDistanceFile(const std::string& path, int n) {
  const std::optional<long long> lines = CountFileLines(path, MaxDistanceFileBytes);
  if (!lines) return UnreadableDistanceFile(path);
  return LineCountProblem(path, static_cast<size_t>(*lines), n);
}

namespace {

struct NearestEntry {
  int32_t distance;
  uint16_t node;
};

// QuickSortRange on the distances, step for step: the same pivot (the mean of the
// two end keys, compared as twice the key against their sum, which is exact), the
// same exchanges; the entries carry their node, so no key is looked up indirectly.
void SortNearestRange(NearestEntry* entries, int lo, int hi) {
  int i = lo, j = hi;
  const int64_t pivotTwice = int64_t{entries[lo].distance} + entries[hi].distance;
  do {
    while (2 * int64_t{entries[i].distance} < pivotTwice) ++i;
    while (pivotTwice < 2 * int64_t{entries[j].distance}) --j;
    if (i <= j) {
      std::swap(entries[i], entries[j]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortNearestRange(entries, lo, j);
  if (i < hi) SortNearestRange(entries, i, hi);
}

void SortNearestRow(const int32_t* distances, int n, uint16_t* order, std::vector<NearestEntry>& scratch) {
  scratch.resize(static_cast<size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) scratch[j] = {distances[j], static_cast<uint16_t>(j)};
  if (n > 1) SortNearestRange(scratch.data(), 1, n);
  for (int k = 1; k <= n; ++k) order[k] = scratch[k].node;
}

}  // namespace

void SortNearestRow(const int32_t* distances, int n, uint16_t* order) {
  std::vector<NearestEntry> scratch;
  SortNearestRow(distances, n, order, scratch);
}

void BuildNearestOrder(const NodeMatrix& matrix, int n, NearestOrderMatrix& order) {
  order.Assign(n);
  OnBothCores(n, [&](int first, int stride) {
    std::vector<NearestEntry> scratch;
    for (int i = first; i <= n; i += stride) SortNearestRow(matrix.row(i), n, order.row(i), scratch);
  });
}

void BuildNearestOrder(ModelState& m) { BuildNearestOrder(m.DistanceMatrix, m.Numbnodes, m.NearestOrder); }

int32_t LargestDistance(const NodeMatrix& matrix, int n) {
  int32_t largest = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) largest = std::max(largest, matrix.at(i, j));
  return largest;
}

std::string DistanceFileText(const NodeMatrix& matrix, int n) {
  std::string text;
  text.reserve(static_cast<size_t>(n) * n * 8);
  for (int column = 1; column <= n; ++column)
    for (int row = 1; row <= n; ++row) {
      text += std::to_string(matrix.at(row, column));
      text += '\n';
    }
  return text;
}

std::string SavedDistanceText(const ModelState& m) { return DistanceFileText(m.DistanceMatrix, m.Numbnodes); }

std::string SaveDistanceFile(const ModelState& m, const std::string& path) {
  return WriteFileAtomically(path, SavedDistanceText(m));
}

std::string DistanceFileExtension(char metric) {
  switch (metric) {
    case 'G':
      return "grd";
    case 'M':
      return "mad";
    case 'N':
      return "ned";
    default:
      return "eud";
  }
}

std::string NodeFileExtension(char metric) {
  switch (metric) {
    case 'G':
      return "grt";
    case 'M':
      return "man";
    case 'N':
      return "net";
    default:
      return "euc";
  }
}

}  // namespace korvelan
