#!/bin/bash
# P-median by Lagrangian relaxation with branch and bound on the larger published
# instances pmed16..pmed40 (400 to 900 nodes) through the batch program: objective
# beside the published optimum, the run's status, processor seconds and peak memory.
# usage: bench/pmed_large.sh BUILD_DIR DATA_DIR
#   BUILD_DIR  a Release build with korvelan-cli
#   DATA_DIR   pmedK.net / pmedK.ned written by ../shared/benchmarks/convert.py DATA_DIR
set -u
cli="$1/korvelan-cli"
data="$2"
orlib="$(dirname "$0")/../../shared/benchmarks/orlib"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-7s %4s %4s %9s %9s %-10s %7s %7s\n' case n p objective published status cpu_s peak_MB
total=0
for k in $(seq 16 40); do
  name=pmed$k
  [ -f "$data/$name.ned" ] || continue
  n=$(wc -l < "$data/$name.net")
  p=$(awk 'NR == 1 { print $3 }' "$orlib/$name.txt")
  published=$(awk -v i="$name" '$1 == i { print $2 }' "$orlib/pmedopt.txt")
  /usr/bin/time -f '%U %S %M' -o "$work/time" "$cli" solve --demand "$data/$name.net" \
    --distances "$data/$name.ned" --coverage 1 --cost-per-mile 1 --problem p-median \
    --algorithm lagrangian --locate "$p" --json "$work/run.json" --report "$work/report.txt" 2> /dev/null
  objective=$(sed -n 's/^ *"total_cost": \([0-9.e+]*\).*/\1/p' "$work/run.json")
  status=$(sed -n 's/^ *"status": "\([a-z]*\)".*/\1/p' "$work/run.json")
  read -r user system peak < "$work/time"
  cpu=$(awk -v a="$user" -v b="$system" 'BEGIN { printf "%.2f", a + b }')
  total=$(awk -v a="$total" -v b="$cpu" 'BEGIN { printf "%.2f", a + b }')
  printf '%-7s %4s %4s %9s %9s %-10s %7s %7d\n' "$name" "$n" "$p" "$objective" "$published" "$status" "$cpu" \
    $((peak / 1024))
done
echo "total processor seconds: $total"
