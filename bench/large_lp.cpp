// Writes one case on a data file as a mixed-integer program in LP format, for timing
// a general MIP solver on the same costs as the program (bench/large_exact.sh):
//   bench_large_lp DATA PROBLEM LOCATE COST_PER_MILE COVERAGE OUT.lp [FRACTION]
// DATA is a node file (.euc, .grt, .man) loaded as the load form loads it (distances
// computed); PROBLEM is a problem code (S & C P M F); LOCATE is P (-1 leaves the
// number of fixed-charge sites free); FRACTION the partial-covering share (0.9).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/DataLoad.h"
#include "exact_families_lp.h"
#include "model/CoverageLists.h"

using namespace korvelan;

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s DATA PROBLEM LOCATE COST_PER_MILE COVERAGE OUT.lp [FRACTION]\n", argv[0]);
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
  m.CostPerMile = std::strtold(argv[4], nullptr);
  m.CostPerMileSet = 1;
  m.CoverageDistance = static_cast<int64_t>(std::atof(argv[5]) * FixedPointScale);
  m.CoverageDistanceSet = 1;
  const char problem = argv[2][0];
  if (problem != 'M' && problem != 'F') BuildCoverageLists(m);
  const double fraction = argc > 7 ? std::atof(argv[7]) : 0.9;
  return bench::WriteCaseLp(m, problem, std::atoi(argv[3]), fraction, argv[6]) ? 0 : 1;
}
