#pragma once
// Large generated data sets for the benchmarks: uniform or clustered random points,
// Euclidean (a 10,000 x 10,000 square) or great circle (longitudes and latitudes of
// a continent-sized box), whole-number demands and fixed costs, written in the
// program's node-file format.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/DataLoad.h"
#include "data/NodeDataFile.h"

namespace korvelan::bench {

struct Family {
  bool clustered = false;
  char metric = 'E';  // 'E' or 'G'
  int nodes = 1000;
  unsigned seed = 1;

  std::string Name() const {
    return std::string(clustered ? "clustered" : "uniform") + "_" + (metric == 'G' ? "grt" : "euc") + "_" +
           std::to_string(nodes);
  }
  std::string Extension() const { return metric == 'G' ? "grt" : "euc"; }
};

inline std::vector<LoadedNode> GenerateNodes(const Family& family) {
  std::mt19937 random(family.seed * 7919u + static_cast<unsigned>(family.nodes));
  // Euclidean: 0..10,000 in both directions; great circle: longitudes -125..-67 and
  // latitudes 25..49 (about the size of a continent).
  const bool sphere = family.metric == 'G';
  const double x0 = sphere ? -125 : 0, x1 = sphere ? -67 : 10000;
  const double y0 = sphere ? 25 : 0, y1 = sphere ? 49 : 10000;
  std::uniform_real_distribution<double> x(x0, x1), y(y0, y1), unit(0, 1);
  std::uniform_int_distribution<int> demand(1, 1000), fixed(1000, 20000);
  // Clusters: 1 per 100 nodes, normal spread of 2 % of the box around random centres.
  std::vector<std::pair<double, double>> centres(static_cast<size_t>(std::max(1, family.nodes / 100)));
  for (auto& centre : centres) centre = {x(random), y(random)};
  std::normal_distribution<double> spreadX(0, 0.02 * (x1 - x0)), spreadY(0, 0.02 * (y1 - y0));
  std::uniform_int_distribution<size_t> pick(0, centres.size() - 1);
  std::vector<LoadedNode> nodes(static_cast<size_t>(family.nodes));
  for (LoadedNode& node : nodes) {
    if (family.clustered) {
      const auto& centre = centres[pick(random)];
      node.XCoord = std::clamp(centre.first + spreadX(random), x0, x1);
      node.YCoord = std::clamp(centre.second + spreadY(random), y0, y1);
    } else {
      node.XCoord = x(random);
      node.YCoord = y(random);
    }
    // Coordinates with four decimals, as a file holds them.
    node.XCoord = std::round(node.XCoord * 10000) / 10000;
    node.YCoord = std::round(node.YCoord * 10000) / 10000;
    node.Demand = demand(random);
    node.FixedCost = fixed(random);
  }
  return nodes;
}

// "label x y demand1 demand2 fixedcost" per node (demand 2 = demand 1).
inline std::string NodeFileText(const std::vector<LoadedNode>& nodes) {
  std::string text;
  char line[160];
  for (size_t k = 0; k < nodes.size(); ++k) {
    const LoadedNode& node = nodes[k];
    std::snprintf(line, sizeof line, "%zu %.4f %.4f %.0Lf %.0Lf %.0Lf\n", k + 1, node.XCoord, node.YCoord,
                  node.Demand, node.Demand, node.FixedCost);
    text += line;
  }
  return text;
}

// Loads a node file (.euc, .grt, .man by its extension) as the load form does, distances
// computed. Prints the refusal and returns false when the file is refused.
inline bool LoadNodeFile(ModelState& m, const std::string& path) {
  LoadRequest request;
  request.MetricCode = static_cast<char>(std::toupper(static_cast<unsigned char>(path[path.size() - 3])));
  request.DemandFileName = path;
  const std::string error = LoadDataSet(m, request);
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  return error.empty();
}

}  // namespace korvelan::bench
