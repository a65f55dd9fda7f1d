#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "DataTestSupport.h"
#include "data/Distances.h"
#include "solve/QuickSortIndex.h"

using namespace korvelan;

namespace {

int32_t Computed(char metric, LoadedNode a, LoadedNode b, Extended diameter = EarthDiameterMiles) {
  NodeMatrix matrix;
  EXPECT_EQ(ComputeDistanceMatrix({a, b}, metric, diameter, matrix), "");
  EXPECT_EQ(matrix.at(1, 2), matrix.at(2, 1));
  EXPECT_EQ(matrix.at(1, 1), 0);
  return matrix.at(1, 2);
}

}  // namespace

TEST(Distances, HalvesRoundToEven) {
  EXPECT_EQ(Computed('E', At(0, 0), At(2.5, 0)), 2);
  EXPECT_EQ(Computed('E', At(0, 0), At(3.5, 0)), 4);
  EXPECT_EQ(Computed('E', At(0, 0), At(3, 4)), 5);
  EXPECT_EQ(Computed('M', At(1, 1), At(-0.25, 2.25)), 2);  // 1.25 + 1.25 = 2.5
  EXPECT_EQ(Computed('M', At(0, 0), At(3, -4)), 7);
}

TEST(Distances, GreatCircleWithItsOwnConstants) {
  EXPECT_NEAR(static_cast<double>(PointDistance('G', EarthDiameterMiles, 0, 0, 90, 0)), 6218.78, 0.01);
  EXPECT_EQ(Computed('G', At(0, 0), At(90, 0)), 6219);
  EXPECT_NEAR(static_cast<double>(PointDistance('G', EarthDiameterMiles, 0, 0, 180, 0)), 12437.565, 0.001);
  EXPECT_EQ(Computed('G', At(0, 0), At(180, 0)), 12438);
  EXPECT_EQ(Computed('G', At(0, 0), At(90, 0), EarthDiameterKilometres), 10008);  // 1.5707963268 x 6371.41
}

TEST(Distances, CoordinateScaleConvertsPlaneUnitsButNotGreatCircles) {
  constexpr double MetresToMiles = 1 / 1609.344;
  NodeMatrix matrix;
  ASSERT_EQ(ComputeDistanceMatrix({At(0, 0), At(3000, 4000)}, 'E', EarthDiameterMiles, matrix, MetresToMiles),
            "");
  EXPECT_EQ(matrix.at(1, 2), 3);  // 5000 m = 3.107 miles
  ASSERT_EQ(ComputeDistanceMatrix({At(0, 0), At(3000, 4000)}, 'M', EarthDiameterMiles, matrix, 1 / 1000.0),
            "");
  EXPECT_EQ(matrix.at(1, 2), 7);  // 7000 m = 7 km
  ASSERT_EQ(ComputeDistanceMatrix({At(0, 0), At(90, 0)}, 'G', EarthDiameterMiles, matrix, MetresToMiles), "");
  EXPECT_EQ(matrix.at(1, 2), 6219);
}

TEST(Distances, ArcCosBranches) {
  EXPECT_EQ(ArcCos(0), 1.5707963268);
  EXPECT_EQ(ArcCos(1), 0);
  EXPECT_EQ(ArcCos(1.0000001), 0);
  EXPECT_EQ(ArcCos(-1), 3.1415926536);
  EXPECT_NEAR(ArcCos(0.5), std::acos(0.5), 1e-12);
  EXPECT_NEAR(ArcCos(-0.5), std::acos(-0.5) + (3.1415926536 - M_PI), 1e-12);
}

TEST(Distances, SamePlaceIsZeroInEveryMetric) {
  for (char metric : {'E', 'G', 'M'})
    EXPECT_EQ(Computed(metric, At(12.3, 45.6), At(12.3, 45.6)), 0) << metric;
}

TEST(Distances, TooLargeForThirtyTwoBits) {
  NodeMatrix matrix;
  EXPECT_EQ(ComputeDistanceMatrix({At(0, 0), At(3e9, 0)}, 'E', EarthDiameterMiles, matrix),
            "The distance from node 1 to node 2 is too large to be stored as a whole number");
  EXPECT_EQ(ComputeDistanceMatrix({At(-1e308, 0), At(1e308, 0)}, 'M', EarthDiameterMiles, matrix),
            "The distance from node 1 to node 2 is too large to be stored as a whole number");
}

TEST(Distances, FileIsReadColumnByColumn) {
  // d(r,c) = 10 r + c: the file lists column 1 first: 11, 21, 31, then 12, 22, 32, ...
  NodeMatrix matrix;
  ASSERT_EQ(ReadDistanceText("11\n21\n31\r\n12\n22\n32\n13\n23\n 33 \n\n", "a.ned", 3, matrix), "");
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(matrix.at(r, c), 10 * r + c);
  NearestOrderMatrix order;
  BuildNearestOrder(matrix, 3, order);
  EXPECT_EQ(order.at(3, 1), 1);  // row 3 holds 31, 32, 33
  EXPECT_EQ(LargestDistance(matrix, 3), 33);
}

TEST(Distances, BadDistanceFilesStopWithTheCountMessage) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"0\n1\n1\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned] holds 3 lines; 2 nodes need 4."},
      {"0\n1\nx\n0\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned], line 3: the distance \"x\" is not a "
       "whole number"},
      {"0\n1\n1.5\n0\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned], line 3: the distance \"1.5\" is not "
       "a whole number"},
      {"0\n1\n\n0\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned], line 3: the distance is missing"},
      {"0\n4294967296\n1\n0\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned], line 2: the distance \"4294967296\" "
       "is out of range"},
      // One line too many, or a matrix for another node count, is never read misaligned.
      {"0\n1\n1\n0\n5\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned] holds 5 lines; 2 nodes need 4."},
      {"0\n1\n2\n1\n0\n3\n2\n3\n0\n",
       "Number of Distances Incompatible with Input Files\nFile [d.ned] holds 9 lines; 2 nodes need 4."},
      {"0\n-1\n1\n0\n", "File [d.ned], line 2: the distance \"-1\" is negative; distances cannot be below 0"},
      // A file with lone CR line ends has four lines, not one.
      {"0\r-7\r1\r0\r", "File [d.ned], line 2: the distance \"-7\" is negative; distances cannot be below 0"},
  };
  for (const Case& c : cases) {
    NodeMatrix matrix;
    EXPECT_EQ(ReadDistanceText(c.text, "d.ned", 2, matrix), c.error);
  }
}

TEST(Distances, ChoosingAFileChecksItsLineCount) {
  TempFolder folder;
  const std::string four = folder.Write("four.ned", "0\n1\n1\n0\n");
  const std::string five = folder.Write("five.ned", "0\n1\n1\n0\n7\n");
  EXPECT_EQ(CheckDistanceFile(four, 2), "");
  EXPECT_EQ(CheckDistanceFile(five, 2), "Number of Distances Incompatible with Input Files\nFile [" + five +
                                            "] holds 5 lines; 2 nodes need 4.");
  EXPECT_NE(CheckDistanceFile(folder.Path("none.ned"), 2), "");
}

TEST(Distances, NearestOrderSortsEveryRow) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> value(0, 6);  // many ties
  for (int trial = 0; trial < 20; ++trial) {
    const int n = 1 + trial % 12;
    NodeMatrix matrix(n);
    NearestOrderMatrix order;
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) matrix.at(i, j) = value(random);
    BuildNearestOrder(matrix, n, order);
    EXPECT_EQ(order.Nodes(), n);  // sized by the nodes, every row within it
    for (int i = 1; i <= n; ++i) {
      std::vector<int> seen(n + 1, 0);
      for (int k = 1; k <= n; ++k) ++seen[order.at(i, k)];
      for (int j = 1; j <= n; ++j) EXPECT_EQ(seen[j], 1);
      for (int k = 2; k <= n; ++k) EXPECT_LE(matrix.at(i, order.at(i, k - 1)), matrix.at(i, order.at(i, k)));
    }
  }
}

// A matrix of one-way streets is not symmetric: the saved file must read back as
// the same matrix, not its transpose.
TEST(Distances, SavedFileReadsBackAndReplacesAtomically) {
  TempFolder folder;
  ModelState m;
  SetNodeCount(m, 3);
  const int32_t oneWay[3][3] = {{0, 7, 4}, {9, 0, 5}, {2, 8, 0}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m.DistanceMatrix.at(i, j) = oneWay[i - 1][j - 1];
  const std::string path = folder.Write("saved.ned", "old contents\n");
  ASSERT_EQ(SaveDistanceFile(m, path), "");
  EXPECT_EQ(TempFolder::Read(path), "0\n9\n2\n7\n0\n8\n4\n5\n0\n");  // column by column, the reading order
  NodeMatrix back;
  ASSERT_EQ(ReadDistanceFile(path, 3, back), "");
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(back.at(i, j), oneWay[i - 1][j - 1]) << i << " " << j;
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST(Distances, FailedSaveKeepsNothingHalfWritten) {
  TempFolder folder;
  ModelState m;
  SetNodeCount(m, 1);
  const std::string missingFolder = folder.Path("no/such/folder/d.eud");
  EXPECT_NE(SaveDistanceFile(m, missingFolder), "");
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
  EXPECT_EQ(SaveDistanceFile(m, folder.Path("")),
            "Error writing file [" + folder.Path("") + "]: it is a folder");
}

namespace {

std::vector<LoadedNode> RandomPoints(unsigned seed, int n, double low, double high) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(low, high);
  std::vector<LoadedNode> nodes;
  for (int k = 0; k < n; ++k) nodes.push_back(At(coordinate(random), coordinate(random) * 0.5));
  return nodes;
}

}  // namespace

// Above 300 nodes the matrix is computed on two threads for the pairs i < j and
// mirrored: every ordered pair must still be the point distance of that pair,
// rounded as one pair alone is (the truth: PointDistance for each pair).
TEST(Distances, LargeMatricesHoldEveryPairsOwnDistance) {
  constexpr int N = 700;
  struct Case {
    char metric;
    double low, high, scale;
  };
  const Case cases[] = {{'G', -179, 179, 1}, {'E', 0, 5000, 1}, {'E', 0, 9e6, 1 / 1609.344}, {'M', -50, 50, 1}};
  for (const Case& c : cases) {
    const std::vector<LoadedNode> nodes = RandomPoints(7, N, c.low, c.high);
    NodeMatrix matrix;
    ASSERT_EQ(ComputeDistanceMatrix(nodes, c.metric, EarthDiameterKilometres, matrix, c.scale), "");
    ASSERT_EQ(matrix.Nodes(), N);
    int wrong = 0;
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= N; ++j) {
        const LoadedNode &a = nodes[i - 1], &b = nodes[j - 1];
        const Extended scale = c.metric == 'G' ? 1 : c.scale;
        const Extended d =
            PointDistance(c.metric, EarthDiameterKilometres, a.XCoord, a.YCoord, b.XCoord, b.YCoord) * scale;
        wrong += matrix.at(i, j) != std::llrint(d);
      }
    EXPECT_EQ(wrong, 0) << c.metric;
  }
}

TEST(Distances, LargeMatricesNameTheFirstPairTooLarge) {
  std::vector<LoadedNode> nodes = RandomPoints(3, 800, 0, 100);
  nodes[419] = At(4e9, 0);  // node 420: too far from every other node
  nodes[600] = At(-4e9, 0);
  NodeMatrix matrix;
  EXPECT_EQ(ComputeDistanceMatrix(nodes, 'E', EarthDiameterMiles, matrix),
            "The distance from node 1 to node 420 is too large to be stored as a whole number");
  // Nodes 2 and 601 lie 3e9 from node 3, 1.5e9 from the others: the rows of both
  // threads meet a pair too far, (2, 3) and (3, 601), and the first in row order is named.
  nodes = RandomPoints(3, 800, 0, 100);
  nodes[1] = nodes[600] = At(-1.5e9, 0);
  nodes[2] = At(1.5e9, 0);
  EXPECT_EQ(ComputeDistanceMatrix(nodes, 'E', EarthDiameterMiles, matrix),
            "The distance from node 2 to node 3 is too large to be stored as a whole number");
}

// The nearest order sorts each row as the index quicksort on real keys does, ties
// in the same order (results of every solver depend on them).
TEST(Distances, NearestRowsBreakTiesAsTheIndexQuicksort) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 30; ++trial) {
    const int n = 1 + static_cast<int>(random() % 900);
    std::uniform_int_distribution<int32_t> value(0, trial % 3 == 0 ? 3 : 2000000000);
    std::vector<int32_t> distances(static_cast<size_t>(n) + 1);
    std::vector<Extended> keys(static_cast<size_t>(n) + 1);
    for (int j = 1; j <= n; ++j) keys[j] = distances[j] = value(random);
    std::vector<int> expected(static_cast<size_t>(n) + 1);
    QuickSortIndex(1, n, keys.data(), expected.data());
    std::vector<uint16_t> order(static_cast<size_t>(n) + 1);
    SortNearestRow(distances.data(), n, order.data());
    for (int k = 1; k <= n; ++k) ASSERT_EQ(order[k], expected[k]) << "trial " << trial << ", place " << k;
  }
}

// A distance file of 400 x 400 lines (column by column, CR LF line ends, blanks
// around numbers, blank lines at its end) reads back the matrix that wrote it; a
// bad line deep in it is named, and so is a count one line short.
TEST(Distances, LargeDistanceFilesReadBackAndNameTheirFaults) {
  constexpr int N = 400;
  TempFolder folder;
  NodeMatrix written;
  ASSERT_EQ(ComputeDistanceMatrix(RandomPoints(9, N, 0, 3000), 'E', EarthDiameterMiles, written), "");
  written.at(N, 1) = 7;  // not symmetric: rows and columns must not be mixed up
  std::string text;
  for (int c = 1; c <= N; ++c)
    for (int r = 1; r <= N; ++r) text += (r % 7 == 0 ? " " : "") + std::to_string(written.at(r, c)) + "\r\n";
  const std::string path = folder.Write("big.eud", text + "\r\n \r\n");
  EXPECT_EQ(CheckDistanceFile(path, N), "");
  NodeMatrix read;
  ASSERT_EQ(ReadDistanceFile(path, N, read), "");
  int wrong = 0;
  for (int i = 1; i <= N; ++i)
    for (int j = 1; j <= N; ++j) wrong += read.at(i, j) != written.at(i, j);
  EXPECT_EQ(wrong, 0);

  std::string bad = text;
  const int line = 123457;  // d(257, 309); it starts after 123,456 line ends
  size_t at = 0;
  for (int k = 1; k < line; ++k) at = bad.find('\n', at) + 1;
  bad.insert(at, "x");
  const std::string badPath = folder.Write("bad.eud", bad);
  EXPECT_EQ(ReadDistanceFile(badPath, N, read), std::string(DistanceCountMessage) + "\nFile [" + badPath +
                                                    "], line 123457: the distance \"x" +
                                                    std::to_string(written.at(257, 309)) + "\" is not a whole number");
  const std::string shortPath = folder.Write("short.eud", text.substr(0, text.rfind('\n', text.size() - 2) + 1));
  const std::string shortMessage = std::string(DistanceCountMessage) + "\nFile [" + shortPath +
                                   "] holds 159999 lines; 400 nodes need 160000.";
  EXPECT_EQ(ReadDistanceFile(shortPath, N, read), shortMessage);
  EXPECT_EQ(CheckDistanceFile(shortPath, N), shortMessage);
}
