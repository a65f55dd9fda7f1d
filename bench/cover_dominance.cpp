// Processor seconds of the covering dominance marks (ComputeDominance) on a data file,
// beside the coverage lists it reads:
//   bench_cover_dominance DATA COVERAGE [REQUIRED_EVERY]
// DATA is a node file (.euc, .grt, .man; distances computed as the load form does);
// REQUIRED_EVERY > 0 requires every k-th site. Prints the count of dominated sites, so
// that two builds can be compared.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "covering/Coverage.h"
#include "data/DataLoad.h"
#include "model/CoverageLists.h"

using namespace korvelan;

namespace {
double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DATA COVERAGE [REQUIRED_EVERY]\n", argv[0]);
    return 2;
  }
  const std::string data = argv[1];
  LoadRequest request;
  request.MetricCode = static_cast<char>(std::toupper(static_cast<unsigned char>(data[data.size() - 3])));
  request.DemandFileName = data;
  ModelState m;
  const std::string error = LoadDataSet(m, request);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  m.CoverageDistance = static_cast<int64_t>(std::atof(argv[2]) * FixedPointScale);
  const int every = argc > 3 ? std::atoi(argv[3]) : 0;
  if (every > 0)
    for (int j = every; j <= m.Numbnodes; j += every) m.Node(j).SiteStatus = StatusRequired;
  const double listsStart = CpuSeconds();
  BuildCoverageLists(m);
  const double dominanceStart = CpuSeconds();
  ComputeDominance(m);
  const double end = CpuSeconds();
  int dominated = 0;
  long checksum = 0;
  for (int j = 1; j <= m.Numbnodes; ++j)
    if (m.Node(j).Dominated) {
      ++dominated;
      checksum = (checksum * 31 + j) % 1000000007;
    }
  std::printf("%-28s n %5d coverage %8s cover entries %10lld lists %6.2f s dominance %7.2f s dominated %5d (%ld)\n",
              data.substr(data.find_last_of('/') + 1).c_str(), m.Numbnodes, argv[2],
              static_cast<long long>(m.CoverListLength), dominanceStart - listsStart, end - dominanceStart, dominated,
              checksum);
  return 0;
}
