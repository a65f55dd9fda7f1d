// Writes the large generated families in the program's formats:
//   bench_generate_large FOLDER [--distances]
// FOLDER/{uniform,clustered}_{euc,grt}_{1000,2000,5000,10000}.{euc,grt}, and with
// --distances the matching distance files (.eud, .grd: n x n lines, about 0.6 GB
// at 10,000 nodes).
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/AtomicFile.h"
#include "data/Distances.h"
#include "large_families.h"

using namespace korvelan;
using namespace korvelan::bench;

// Writes sixteen node files (four sizes, two metrics, uniform or clustered), all with seed 1, so
// every run produces the same files.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--distances]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // Only the second argument is checked, and only for an exact match.
  const bool distances = argc > 2 && std::string(argv[2]) == "--distances";
  std::filesystem::create_directories(folder);
  for (int n : {1000, 2000, 5000, 10000})
    for (char metric : {'E', 'G'})
      for (bool clustered : {false, true}) {
        const Family family{clustered, metric, n, 1};
        const std::vector<LoadedNode> nodes = GenerateNodes(family);
        const std::string base = (folder / family.Name()).string();
        std::string error = WriteFileAtomically(base + "." + family.Extension(), NodeFileText(nodes));
        // The distance file is computed only after its node file has been written.
        if (error.empty() && distances) {
          NodeMatrix matrix;
          // The Earth diameter is passed for the great-circle metric.
          error = ComputeDistanceMatrix(nodes, metric, EarthDiameterMiles, matrix);
          if (error.empty())
            error = WriteFileAtomically(base + "." + DistanceFileExtension(metric),
                                        DistanceFileText(matrix, n));
        }
        // The first error stops the whole run, so later families are not written.
        if (!error.empty()) {
          std::fprintf(stderr, "%s: %s\n", family.Name().c_str(), error.c_str());
          return 1;
        }
        std::printf("%s\n", family.Name().c_str());
      }
  return 0;
}
