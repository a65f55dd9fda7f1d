/*
 * Checks that LoadDataSet reads demand files, optional candidate-site files, circle points and
 * distance files into a ModelState, and that ApplyLoadFormRules screens a LoadRequest before any
 * load. Each test writes small text files into a TempFolder, builds a LoadRequest and calls
 * LoadDataSet, then checks the node table, TotalDemand, DistanceMatrix, MaxDistance and
 * NearestOrder, all indexed from 1. An empty returned string means success; any other string is
 * the exact error text expected. The failure tests also check that a model loaded earlier keeps
 * its nodes, matrix and metric.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "DataTestSupport.h"
#include "data/DataLoad.h"
#include "data/Distances.h"

using namespace korvelan;

namespace {

// Three demand nodes with names, on a 3-4-5 triangle.
constexpr const char* Triangle = "1 0 0 10 30 100 <Alpha>\n2 3 0 20 20 200 <Beta>\n3 0 4 30 10 300 <Gamma>\n";

// Sets only the metric code and the demand file; every other request field keeps its default, so
// tests that need sites, weights or a distance file set them afterwards.
LoadRequest Euclidean(const std::string& demand) {
  LoadRequest r;
  r.MetricCode = 'E';
  r.DemandFileName = demand;
  return r;
}

}  // namespace

// Each triangle line gives a node two demand fields (fields 4 and 5) and a fixed cost (field 6). A
// successful load returns an empty string and fills every model field checked here.
TEST(DataLoad, ComputedLoadFillsTheModel) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("t.euc", Triangle));
  // With weight 0.5 the two demand fields count equally: node 1 gets 0.5 × 10 + 0.5 × 30 = 20, and
  // nodes 2 and 3 also get 20, so TotalDemand is 60.
  r.DemandWeight = 0.5;
  ModelState m;
  // Both flags are raised before loading so the test can show that a successful load clears them.
  m.CoverageDistanceSet = m.CostPerMileSet = 1;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 3);
  EXPECT_EQ(m.NumDemandNodes, 3);
  EXPECT_EQ(m.TotalDemand, 60);
  EXPECT_EQ(m.Node(1).Demand, 20);
  EXPECT_EQ(m.Node(1).LoadedDemand, 20);
  EXPECT_EQ(m.Node(3).FixedCost, 300);
  EXPECT_EQ(m.Node(2).NodeName, "Beta");
  EXPECT_TRUE(m.NamesPresent);
  // Node 2 at (3, 0) and node 3 at (0, 4) are 5 apart. That is the largest pair, so it is also
  // MaxDistance.
  EXPECT_EQ(m.DistanceMatrix.at(2, 3), 5);
  EXPECT_EQ(m.MaxDistance, 5);
  // Row 1 of NearestOrder lists node 1 itself (distance 0), then node 2 (distance 3), then node 3
  // (distance 4).
  EXPECT_EQ(m.NearestOrder.at(1, 1), 1);
  EXPECT_EQ(m.NearestOrder.at(1, 2), 2);
  EXPECT_EQ(m.NearestOrder.at(1, 3), 3);
  EXPECT_TRUE(m.DataLoaded);
  EXPECT_FALSE(m.CoverageDistanceSet);
  EXPECT_FALSE(m.CostPerMileSet);
  // Computed distances come from no file, so DistanceFileName stays empty.
  EXPECT_EQ(m.DistanceFileName, "");
}

TEST(DataLoad, SixFieldFirstLineMeansNoNames) {
  TempFolder folder;
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, Euclidean(folder.Write("n.euc", "1 0 0 1 1 0\n2 1 0 1 1 0 Named\n"))), "");
  EXPECT_FALSE(m.NamesPresent);
  EXPECT_EQ(m.Node(2).NodeName, "");
}

// Site lines are appended after the demand nodes, so the site file's first line becomes node 4
// whatever its own first field says. Its demand fields ("x x") are not read, and its demand is 0.
// Node 1 at (0, 0) and the site at (6, 8) are 10 apart.
TEST(DataLoad, CandidateSitesFollowTheDemandNodes) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("t.euc", Triangle));
  r.ExtraSitesFileName = folder.Write("s.euc", "9 6 8 x x 55 <Depot>\n");
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 4);
  EXPECT_EQ(m.NumDemandNodes, 3);
  EXPECT_EQ(m.Node(4).Demand, 0);
  EXPECT_EQ(m.Node(4).FixedCost, 55);
  EXPECT_EQ(m.Node(4).NodeName, "Depot");
  EXPECT_TRUE(m.NamesPresent);
  EXPECT_TRUE(m.ExtraNamesPresent);
  EXPECT_EQ(m.DistanceMatrix.at(1, 4), 10);
  EXPECT_EQ(m.TotalDemand, 60);  // demand nodes only
}

// NamesPresent and ExtraNamesPresent are kept per file, so ShowsName still shows the site's name
// at node 2 although the demand file has none.
TEST(DataLoad, NamesOfEachFileAreKeptWhenOnlyOneHasThem) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("t.euc", "1 0 0 1 1 0\n"));
  r.ExtraSitesFileName = folder.Write("s.euc", "9 6 8 x x 55 <Depot>\n");
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_FALSE(m.NamesPresent);
  EXPECT_TRUE(m.ExtraNamesPresent);
  EXPECT_TRUE(ShowsName(m, 2));
  EXPECT_EQ(m.Node(2).NodeName, "Depot");  // the candidate site is shown by a real name
}

// With CircleSites on, the three demand nodes are followed by three added points, six nodes in
// all. AnnouncedNodeCount gives that count from the request alone. The 3.54 in node 5's name
// equals half of the 7.07 between nodes 1 and 3.
TEST(DataLoad, CirclePointsJoinAsNamedSites) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("c.euc", "1 0 0 1 1 0\n2 2 2 1 1 0\n3 5 5 1 1 0\n"));
  r.CircleSites = true;
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 6);
  EXPECT_EQ(m.NumDemandNodes, 3);
  EXPECT_EQ(m.Node(5).NodeName, "P   1  3 D 3.54");
  EXPECT_TRUE(ShowsName(m, 5));
  EXPECT_EQ(AnnouncedNodeCount(r), 6);
}

TEST(DataLoad, ReadMatrixForNetworkData) {
  TempFolder folder;
  LoadRequest r;
  r.MetricCode = 'N';
  r.DemandFileName = folder.Write("n.net", "1 0 0 1 1 0\n2 0 0 1 1 0\n");
  r.DistanceFileName = folder.Write("n.ned", "0\n8\n3\n0\n");
  r.ComputeDistances = true;  // a network is never computed
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.DistanceMatrix.at(2, 1), 8);
  EXPECT_EQ(m.DistanceMatrix.at(1, 2), 3);
  EXPECT_EQ(m.ComputeDistances, 0);
  EXPECT_EQ(m.DistanceFileName, r.DistanceFileName);
  EXPECT_EQ(m.MaxDistance, 8);
}

// The triangle is loaded first. Each failing request must then return its exact message, set
// FatalError and leave the triangle's nodes, matrix and metric as they were.
TEST(DataLoad, FailedLoadLeavesThePreviousModelWhole) {
  TempFolder folder;
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, Euclidean(folder.Write("t.euc", Triangle))), "");
  const struct {
    LoadRequest request;
    std::string error;
  } failures[] = {
      {Euclidean(folder.Write("bad.euc", "1 0 0 1 1 0\n2 0 0 1 one 0\n")),
       "File [" + folder.Path("bad.euc") + "], line 2: field 5 (demand 2) \"one\" is not a number"},
      {Euclidean(folder.Path("missing.euc")), "Cannot read file [" + folder.Path("missing.euc") + "]"},
      {Euclidean(folder.Write("empty.euc", "\n")), "File [" + folder.Path("empty.euc") + "] holds no nodes"},
      {[&] {
         LoadRequest r = Euclidean(folder.Write("two.net", "1 0 0 1 1 0\n2 0 0 1 1 0\n"));
         r.MetricCode = 'N';
         r.DistanceFileName = folder.Write("short.ned", "0\n8\nz\n0\n");
         return r;
       }(),
       "Number of Distances Incompatible with Input Files\nFile [" + folder.Path("short.ned") +
           "], line 3: the distance \"z\" is not a whole number"},
  };
  for (const auto& failure : failures) {
    // FatalError is reset each round so every case proves that it sets the flag itself.
    m.FatalError = 0;
    EXPECT_EQ(LoadDataSet(m, failure.request), failure.error);
    EXPECT_TRUE(m.FatalError);
    EXPECT_EQ(m.Numbnodes, 3);
    EXPECT_EQ(m.Node(3).NodeName, "Gamma");
    EXPECT_EQ(m.DistanceMatrix.at(2, 3), 5);
    EXPECT_EQ(m.MetricCode, 'E');
  }
}

// Loads the pmed1 instance when the benchmark folder exists and skips otherwise. CheckDistanceFile
// with AnnouncedNodeCount checks the line count before the load. The loaded matrix must be
// symmetric with a zero diagonal, and each node must be first in its own nearest order.
TEST(DataLoad, BenchmarkPMedianInstanceLoads) {
  const std::string data = std::string(KORVELAN_BENCHMARKS) + "/data/";
  if (!std::filesystem::exists(data + "pmed1.net")) GTEST_SKIP() << "benchmark folder absent";
  LoadRequest r;
  r.MetricCode = 'N';
  r.DemandFileName = data + "pmed1.net";
  r.DistanceFileName = data + "pmed1.ned";
  EXPECT_EQ(CheckDistanceFile(r.DistanceFileName, AnnouncedNodeCount(r)), "");
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 100);
  EXPECT_EQ(m.TotalDemand, 100);
  for (int i = 1; i <= 100; ++i) {
    EXPECT_EQ(m.DistanceMatrix.at(i, i), 0);
    EXPECT_EQ(m.NearestOrder.at(i, 1), i);
    for (int j = 1; j <= 100; ++j) ASSERT_EQ(m.DistanceMatrix.at(i, j), m.DistanceMatrix.at(j, i));
  }
}

namespace {

// Line k puts node k at (k, 0) with demand fields 1 and 1 and fixed cost 0, so nodes j and k are
// |j − k| apart.
std::string NodeLines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += std::to_string(k) + " " + std::to_string(k) + " 0 1 1 0\n";
  return text;
}

}  // namespace

// CoordinateScaleFor gives the factor applied to coordinate units before distances are computed:
// 1/1609.344 turns metres into miles and 1/1000 turns them into kilometres. KilometresApply tells
// whether the kilometre choice takes effect.
TEST(DataLoad, ProjectedCoordinatesAreMeasuredInMilesOrKilometres) {
  struct Case {
    char metric;
    double metres;  // per coordinate unit; 0 for text data
    bool km, compute;
    double scale;
    bool kilometres;
  };
  // Worked cases: 'M' with metres 1 and kilometres asked gives 1/1000 and kilometres. The same
  // plane data with ComputeDistances off keeps the miles factor and turns kilometres off. 'G'
  // keeps factor 1 and honours kilometres. Metres 0 means factor 1 and no kilometres.
  const Case cases[] = {
      {'E', 0, false, true, 1, false},  // text data: coordinate units
      {'E', 0, true, true, 1, false},   // kilometres only where a unit is known
      {'E', 1, false, true, 1 / 1609.344, false},
      {'M', 1, true, true, 1 / 1000.0, true},
      {'E', 0.3048006096, false, true, 0.3048006096 / 1609.344, false},  // US survey feet
      {'E', 1, true, false, 1 / 1609.344, false},  // read distances keep the file's units
      {'G', 1, true, true, 1, true},
  };
  for (const Case& c : cases) {
    LoadRequest request;
    request.MetricCode = c.metric;
    request.CoordinateMetres = c.metres;
    request.UseKilometers = c.km;
    request.ComputeDistances = c.compute;
    EXPECT_DOUBLE_EQ(CoordinateScaleFor(request), c.scale) << c.metric << " " << c.metres;
    EXPECT_EQ(KilometresApply(request) && c.km, c.kilometres) << c.metric << " " << c.metres;
  }
}

// 10,001 lines are one over the 10,000-node limit. ApplyLoadFormRules and LoadDataSet both refuse
// them with the same message, and the fresh model stays empty rather than holding the first 10,000
// nodes.
TEST(LoadFormRules, DemandFileAboveTheNodeLimitIsRefusedNotCut) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("big.euc", NodeLines(10001)));
  const std::string error = "Too Many Nodes in the file ... Try a different file.\nFile [" + r.DemandFileName +
                            "] holds 10001 lines; at most 10000 nodes can be loaded.";
  EXPECT_EQ(ApplyLoadFormRules(r).error, error);
  ModelState m;
  EXPECT_EQ(LoadDataSet(m, r), error);
  EXPECT_EQ(m.Numbnodes, 0);
  // Exactly the limit loads, with every distance and the nearest order of the last node.
  r.DemandFileName = folder.Write("full.euc", NodeLines(10000));
  EXPECT_EQ(ApplyLoadFormRules(r).error, "");
  EXPECT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 10000);
  // Node 1 at (1, 0) and node 10000 at (10000, 0) are 9999 apart, the largest distance in the
  // matrix.
  EXPECT_EQ(m.DistanceMatrix.at(1, 10000), 9999);  // node k lies at (k, 0)
  EXPECT_EQ(m.DistanceMatrix.at(10000, 2), 9998);
  EXPECT_EQ(m.MaxDistance, 9999);
  // Node 10000 is nearest to itself and farthest from node 1, which ends its row.
  EXPECT_EQ(m.NearestOrder.at(10000, 1), 10000);
  EXPECT_EQ(m.NearestOrder.at(10000, 10000), 1);
}

// 9950 demand nodes plus 51 sites make 10,001. LoadDataSet alone refuses the request with the
// form's message. ApplyLoadFormRules instead clears ExtraSitesFileName and returns that message as
// a notice, after which the load keeps the 9950 demand nodes.
TEST(LoadFormRules, CandidateSitesBeyondTheLimitAreDroppedWithTheFormsMessage) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("d.euc", NodeLines(9950)));
  r.ExtraSitesFileName = folder.Write("s.euc", NodeLines(51));
  const std::string sites = r.ExtraSitesFileName;
  // Read as it stands, the load refuses the file rather than cut it.
  ModelState m;
  EXPECT_EQ(LoadDataSet(m, r), "Too Many Total Nodes ... Extra Sites Ignored.");
  const LoadRulesOutcome outcome = ApplyLoadFormRules(r);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.notice, "Too Many Total Nodes ... Extra Sites Ignored.\n9950 demand nodes of [" +
                                r.DemandFileName + "] are used; the 51 lines of [" + sites + "] are not.");
  EXPECT_EQ(r.ExtraSitesFileName, "");
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 9950);
  EXPECT_EQ(m.ExtraSitesFileName, "");
  // 9950 + 50 fit.
  r.ExtraSitesFileName = folder.Write("s50.euc", NodeLines(50));
  EXPECT_EQ(ApplyLoadFormRules(r).notice, "");
  // A total of exactly 10,000 keeps the sites file in the request.
  EXPECT_EQ(r.ExtraSitesFileName, folder.Path("s50.euc"));
}

// Circle points need room for every added point, and 40 demand nodes exceed the 39 allowed. They
// are also refused for metric 'G'. The same three-node file loads 3 + 3 + 1 nodes under 'E', while
// the triangle earlier got three added points, so the number of added points depends on the data.
TEST(LoadFormRules, CirclePointsOnlyWhereTheFormOffersThem) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("d40.euc", NodeLines(40)));
  r.CircleSites = true;
  const std::string tooMany =
      "Circle points are offered only when every point fits in the node table: 40 demand nodes are too many "
      "(at most 39)";
  EXPECT_EQ(ApplyLoadFormRules(r).error, tooMany);
  ModelState m;
  EXPECT_EQ(LoadDataSet(m, r), tooMany);
  r.DemandFileName = folder.Write("d4.grt", "1 0 0 1 1 0\n2 10 0 1 1 0\n3 0 10 1 1 0\n");
  r.MetricCode = 'G';
  EXPECT_EQ(ApplyLoadFormRules(r).error, "Circle points are offered for Euclidean data only");
  EXPECT_EQ(LoadDataSet(m, r), "Circle points are offered for Euclidean data only");
  r.MetricCode = 'E';
  EXPECT_EQ(ApplyLoadFormRules(r).error, "");
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 3 + 3 + 1);
}

// The distance file must match all announced nodes: 2 demand nodes and 1 site make 3, so its 9
// lines fit.
TEST(LoadFormRules, DistanceFileMustFitTheAnnouncedNodesExactly) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("d.net", NodeLines(2)));
  r.MetricCode = 'N';
  r.ExtraSitesFileName = folder.Write("s.net", "s 5 5 x x 0\n");
  r.DistanceFileName = folder.Write("three.ned", "0\n1\n2\n1\n0\n3\n2\n3\n0\n");
  EXPECT_EQ(ApplyLoadFormRules(r).error, "");
  // The same matrix with the site file left out is for another node count.
  LoadRequest withoutSites = r;
  withoutSites.ExtraSitesFileName.clear();
  const std::string mismatch = "Number of Distances Incompatible with Input Files\nFile [" + r.DistanceFileName +
                               "] holds 9 lines; 2 nodes need 4.";
  EXPECT_EQ(ApplyLoadFormRules(withoutSites).error, mismatch);
  ModelState m;
  EXPECT_EQ(LoadDataSet(m, withoutSites), mismatch);
  // One line too many is refused when read, as when chosen.
  r.DistanceFileName = folder.Write("ten.ned", "0\n1\n2\n1\n0\n3\n2\n3\n0\n4\n");
  // Ten lines against the 9 that 3 nodes need are refused at load time, not read with the extra
  // line ignored.
  EXPECT_EQ(LoadDataSet(m, r), "Number of Distances Incompatible with Input Files\nFile [" + r.DistanceFileName +
                                   "] holds 10 lines; 3 nodes need 9.");
}

// A lone CR ends a line just as LF does, so the file holds three nodes and nodes 2 and 3 are 5
// apart.
TEST(LoadFormRules, LoneCarriageReturnsEndLines) {
  TempFolder folder;
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, Euclidean(folder.Write("cr.euc", "1 0 0 1 1 0\r2 3 0 1 1 0\r3 0 4 1 1 0\r"))), "");
  EXPECT_EQ(m.Numbnodes, 3);
  EXPECT_EQ(m.DistanceMatrix.at(2, 3), 5);
}

// Each refusal names the file, line, field and bound. For 'G' the second coordinate is a latitude,
// so 95 fails. In heavy.euc the default weight counts field 4 only, as the 1,200-node test shows,
// so a demand above 1e24 times a distance of 1000 exceeds 1e26. A fixed cost of 1.797e308 exceeds
// the 1e26 total, and a negative fixed cost is refused outright. The model is never loaded here,
// so it stays at 0 nodes.
TEST(LoadFormRules, ValuesThatCannotStandAreRefusedWithFileAndLine) {
  TempFolder folder;
  LoadRequest r = Euclidean(folder.Write("globe.grt", "1 -122.4 37.8 1 1 0\n2 10 95 1 1 0\n"));
  r.MetricCode = 'G';
  ModelState m;
  EXPECT_EQ(LoadDataSet(m, r), "File [" + r.DemandFileName +
                                   "], line 2: field 3 (second coordinate) \"95\" is not a latitude; great-circle "
                                   "data need -90 <= Y <= 90");
  r = Euclidean(folder.Write("heavy.euc", "1 0 0 1e24 0 0\n2 1000 0 1 1 0\n"));
  EXPECT_EQ(LoadDataSet(m, r),
            "The demands are too large for the distances: the total demand times the largest distance must stay "
            "below 1e+26");
  EXPECT_EQ(m.Numbnodes, 0);
  r = Euclidean(folder.Write("costly.euc", "1 0 0 1 1 1.797e308\n2 1000 0 1 1 0\n"));
  EXPECT_EQ(LoadDataSet(m, r), "The fixed costs are too large: their total must stay below 1e+26");
  EXPECT_EQ(m.Numbnodes, 0);
  r = Euclidean(folder.Write("subsidy.euc", "1 0 0 1 1 -500\n2 10 0 1 1 0\n"));
  EXPECT_EQ(LoadDataSet(m, r), "File [" + r.DemandFileName +
                                   "], line 1: field 6 (fixed cost) \"-500\" is negative; a fixed cost cannot be "
                                   "below 0");
  EXPECT_EQ(m.Numbnodes, 0);
}

// Files above 300 lines: 1,200 named demand nodes with 800 candidate sites after
// them, every field of the last line of each file where it belongs.
TEST(DataLoad, DemandAndSiteFilesAboveThreeHundredNodes) {
  TempFolder folder;
  std::string demand, sites;
  // Demand node k lies at (k mod 97, k / 97) with demand fields k and 1, fixed cost 2k and the
  // name "Town k". Node 1200 is therefore at (36, 12).
  for (int k = 1; k <= 1200; ++k)
    demand += std::to_string(k) + " " + std::to_string(k % 97) + " " + std::to_string(k / 97) + " " +
              std::to_string(k) + " 1 " + std::to_string(2 * k) + " <Town " + std::to_string(k) + ">\n";
  // Site k lies at (k mod 89 + 0.5, k / 89) with fixed cost 3k and no name. Site 800, which is
  // node 2000, is at (88.5, 8) with cost 2400, the same cost as node 1200.
  for (int k = 1; k <= 800; ++k)
    sites += std::to_string(k) + " " + std::to_string(k % 89) + ".5 " + std::to_string(k / 89) + " 0 0 " +
             std::to_string(3 * k) + "\n";
  LoadRequest r = Euclidean(folder.Write("towns.euc", demand));
  r.ExtraSitesFileName = folder.Write("sites.euc", sites);
  ModelState m;
  ASSERT_EQ(LoadDataSet(m, r), "");
  EXPECT_EQ(m.Numbnodes, 2000);
  EXPECT_EQ(m.NumDemandNodes, 1200);
  EXPECT_TRUE(m.NamesPresent == 0 && m.ExtraNamesPresent == 0);  // the sites have no names
  EXPECT_EQ(m.Node(1200).NodeName, "Town 1200");
  EXPECT_EQ(m.Node(1200).XCoord, 1200 % 97);
  EXPECT_EQ(m.Node(1200).Demand, 1200);
  EXPECT_EQ(m.Node(1200).FixedCost, 2400);
  EXPECT_EQ(m.Node(2000).XCoord, 800 % 89 + 0.5);
  EXPECT_EQ(m.Node(2000).YCoord, 800 / 89);
  EXPECT_EQ(m.Node(2000).Demand, 0);
  EXPECT_EQ(m.Node(2000).FixedCost, 2400);
  // With the default weight only field 4 counts, so TotalDemand is 1 + 2 + ... + 1200 = 720,600.
  EXPECT_EQ(m.TotalDemand, 1200.0L * 1201 / 2);
  // Node 1 at (1, 0) to node 2000 at (88.5, 8), rounded as llrint rounds.
  EXPECT_EQ(m.DistanceMatrix.at(1, 2000), std::llrint(std::hypot(1 - (800 % 89 + 0.5), 0 - 800 / 89)));
  EXPECT_EQ(m.NearestOrder.Nodes(), 2000);
}
