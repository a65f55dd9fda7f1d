#include "data/Distances.h"

#include <cmath>
#include <limits>
#include <optional>
#include <thread>
#include <utility>

#include "data/AtomicFile.h"
#include "data/TextLines.h"
#include "solve/QuickSortIndex.h"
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

std::string_view TrimBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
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
    const size_t k = lines_ - 1;
    if (k >= cells_ || !fault_.empty()) return;
    const std::string_view token = TrimBlanks(line);
    const std::optional<int32_t> d = ParseWhole32(token);
    if (!d) return Fault(lines_, "the distance " + WholeProblem(token), true);
    if (*d < 0)
      return Fault(lines_, "the distance " + QuotedToken(token) + " is negative; distances cannot be below 0", false);
    // Column by column: the first n lines are d(1,1), d(2,1), ..., d(n,1).
    matrix_.at(static_cast<int>(k % n_) + 1, static_cast<int>(k / n_) + 1) = *d;
  }

  std::string Finish() const {
    const std::string countProblem = LineCountProblem(fileName_, lines_ - blankRun_, n_);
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

void BuildNearestOrder(const NodeMatrix& matrix, int n, NearestOrderMatrix& order) {
  // Whole distances and their halves are exact in double precision, so the sort
  // orders (and breaks ties) as it would on extended keys.
  order.Assign(n);
  OnBothCores(n, [&](int first, int stride) {
    std::vector<double> keys(static_cast<size_t>(n) + 1);
    for (int i = first; i <= n; i += stride) {
      const int32_t* row = matrix.row(i);
      for (int j = 1; j <= n; ++j) keys[j] = row[j];
      QuickSortIndex(1, n, keys.data(), order.row(i));
    }
  });
}

void BuildNearestOrder(ModelState& m) { BuildNearestOrder(m.DistanceMatrix, m.Numbnodes, m.NearestOrder); }

int32_t LargestDistance(const NodeMatrix& matrix, int n) {
  int32_t largest = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) largest = std::max(largest, matrix.at(i, j));
  return largest;
}

std::string DistanceFileText(const NodeMatrix& matrix, int n, DistanceOrder order) {
  std::string text;
  text.reserve(static_cast<size_t>(n) * n * 8);
  for (int a = 1; a <= n; ++a)
    for (int b = 1; b <= n; ++b) {
      text += std::to_string(order == DistanceOrder::RowByRow ? matrix.at(a, b) : matrix.at(b, a));
      text += '\n';
    }
  return text;
}

std::string SaveDistanceFile(const ModelState& m, const std::string& path) {
  return WriteFileAtomically(path, DistanceFileText(m.DistanceMatrix, m.Numbnodes, DistanceOrder::RowByRow));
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
