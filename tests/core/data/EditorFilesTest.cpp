/*
 * Checks that the editor's demand-data text and saved files come back through the loader
 * unchanged. NamedModel loads two named demand nodes and one unnamed candidate site with demand
 * weight 0.25, which gives a three-node model. Each test edits that model with EditNodeField or
 * EditDistance, renders or saves it, and where a file is written, reads it back with LoadDataSet
 * or ReadDistanceFile. The tests cover the fixed-width demand layout, whole numbers too long for
 * their field, the warning given before fractional values are rounded, and the column-by-column
 * order of a saved distance matrix.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "data/DataEdits.h"
#include "data/DataLoad.h"
#include "data/Distances.h"
#include "data/EditorFiles.h"

using namespace korvelan;

namespace {

// Two named demand nodes and one candidate-only site without a name.
ModelState NamedModel(const TempFolder& folder) {
  LoadRequest r;
  r.MetricCode = 'E';
  // Node 1's two demand fields are combined with weight 0.25, giving 100 x 0.25 + 20 x 0.75 = 40,
  // which is why the layout test expects 40 in both of its demand columns.
  r.DemandFileName = folder.Write("d.euc", "1 -87.6298 41.8781 100 20 5000 <Chicago>\n2 3 4 8 8 60 <Beta>\n");
  // The site line's demand fields are 0 placeholders and its fixed cost is 70; it becomes node 3,
  // with no name.
  r.ExtraSitesFileName = folder.Write("s.euc", "1 0 4 0 0 70\n");
  r.DemandWeight = 0.25;
  ModelState m;
  EXPECT_EQ(LoadDataSet(m, r), "");
  return m;
}

// Only a demand file is given, so every node written by SaveDemandData reloads as a demand node.
LoadRequest Reload(const std::string& demand, char metric = 'E') {
  LoadRequest r;
  r.MetricCode = metric;
  r.DemandFileName = demand;
  return r;
}

}  // namespace

// Each number is right-aligned: the label in 10 characters, and the coordinates (5 decimals), both
// demands and the fixed cost in 15 each, followed by the name in "< >".
TEST(EditorFiles, DemandDataLayout) {
  TempFolder folder;
  ModelState m = NamedModel(folder);
  EXPECT_EQ(DemandDataText(m),
            "         1      -87.62980       41.87810             40             40           5000 < Chicago >\n"
            "         2        3.00000        4.00000              8              8             60 < Beta >\n"
            "         3        0.00000        4.00000              0              0             70 <  >\n");
  // With no names, the first line holds 10 + 5 x 15 = 85 characters plus its newline, so 86
  // characters end exactly at the line break.
  m.Node(1).NodeName = m.Node(2).NodeName = "";
  m.NamesPresent = 0;
  EXPECT_EQ(DemandDataText(m).substr(0, 86),
            "         1      -87.62980       41.87810             40             40           5000\n");
}

TEST(EditorFiles, SavedDemandDataReloadsAsDemandNodesWithTheSameValues) {
  // The file holds one demand value in both demand columns, so any weight w reloads it unchanged:
  // d x w + d x (1 - w) = d.
  for (double weight : {1.0, 0.25, 0.0}) {
    SCOPED_TRACE(weight);
    TempFolder folder;
    ModelState m = NamedModel(folder);
    ASSERT_EQ(EditNodeField(m, 2, NodeField::Demand, "123456789012345"), "");  // fills its 15 characters
    ASSERT_EQ(EditNodeField(m, 3, NodeField::FixedCost, "999999999999999"), "");
    const std::string path = folder.Path("saved.euc");
    ASSERT_EQ(SaveDemandData(m, path), "");
    ModelState back;
    LoadRequest r = Reload(path);
    r.DemandWeight = weight;
    ASSERT_EQ(LoadDataSet(back, r), "");
    // The candidate site was saved as an ordinary line, so it now counts among the demand nodes.
    EXPECT_EQ(back.Numbnodes, 3);
    EXPECT_EQ(back.NumDemandNodes, 3);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(back.Node(k).Demand, m.Node(k).Demand) << k;
      EXPECT_EQ(back.Node(k).FixedCost, m.Node(k).FixedCost) << k;
      EXPECT_DOUBLE_EQ(back.Node(k).XCoord, m.Node(k).XCoord) << k;
      EXPECT_DOUBLE_EQ(back.Node(k).YCoord, m.Node(k).YCoord) << k;
      EXPECT_EQ(back.Node(k).NodeName, m.Node(k).NodeName) << k;
    }
    EXPECT_TRUE(back.NamesPresent);
  }
}

// What the editor takes, its file holds: a whole number too long for its field
// is written as the shortest text that reads back as the same value.
TEST(EditorFiles, ValuesTooLongForTheirFieldKeepTheirValue) {
  TempFolder folder;
  ModelState m = NamedModel(folder);
  // Twenty digits exceed the 15-character field, so the value is written as 1e+20, as the expected
  // text shows.
  ASSERT_EQ(EditNodeField(m, 1, NodeField::Demand, "99999999999999999999"), "");
  ASSERT_EQ(EditNodeField(m, 2, NodeField::FixedCost, "123456789012345678"), "");
  const std::string text = DemandDataText(m);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "         1      -87.62980       41.87810          1e+20          1e+20           5000 < Chicago >");
  // Eighteen digits are written in full and widen the line rather than being cut.
  EXPECT_NE(text.find("             8              8 123456789012345678 < Beta >\n"), std::string::npos);
  const std::string path = folder.Path("saved.euc");
  ASSERT_EQ(SaveDemandData(m, path), "");
  ModelState back;
  ASSERT_EQ(LoadDataSet(back, Reload(path)), "");
  EXPECT_EQ(back.Node(1).Demand, 1e20L);
  EXPECT_EQ(back.Node(2).FixedCost, 123456789012345678.0L);
}

TEST(EditorFiles, FractionalValuesAreNamedBeforeTheyAreRounded) {
  TempFolder folder;
  ModelState m = NamedModel(folder);
  EXPECT_EQ(FractionalValuesWarning(m), "");
  // One fractional demand produces the three-line question, with its lines separated by '\r'; the
  // warning counts the nodes and names the first one.
  ASSERT_EQ(EditNodeField(m, 2, NodeField::Demand, "2.5"), "");
  EXPECT_EQ(FractionalValuesWarning(m),
            "The demand data file holds demand and fixed cost as whole numbers.\r"
            "1 node has a fractional demand or fixed cost (the first is node 2), which will be rounded.\r"
            "Do you want to save the rounded values?");
  ASSERT_EQ(EditNodeField(m, 3, NodeField::FixedCost, "0.1"), "");
  EXPECT_NE(FractionalValuesWarning(m).find("2 nodes have a fractional demand or fixed cost (the first is node 2)"),
            std::string::npos);
  EXPECT_NE(DemandDataText(m).find("\n         2        3.00000        4.00000              2              2"),
            std::string::npos);  // 2.5 is rounded to the even neighbour
}

TEST(EditorFiles, AsymmetricMatrixReadsBackEntryForEntry) {
  TempFolder folder;
  ModelState m = NamedModel(folder);
  // Only one direction of each pair is set, which makes the matrix asymmetric.
  ASSERT_EQ(EditDistance(m, 1, 3, "17"), "");
  ASSERT_EQ(EditDistance(m, 3, 2, "123456"), "");
  const std::string path = folder.Path("saved.eud");
  ASSERT_EQ(SaveEditedDistances(m, path), "");
  // Column by column: d(1,1), d(2,1), d(3,1), d(1,2), d(2,2), d(3,2), d(1,3), ...
  const std::string text = TempFolder::Read(path);
  // In column order, d(2,2) = 0, d(3,2) = 123456 and d(1,3) = 17 follow one another, which proves
  // the matrix is not written row by row.
  EXPECT_NE(text.find("\n0\n123456\n17\n"), std::string::npos);
  NodeMatrix back;
  ASSERT_EQ(ReadDistanceFile(path, 3, back), "");
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(back.at(i, j), m.DistanceMatrix.at(i, j)) << i << ", " << j;
}
