#!/bin/bash
# Exact methods on the large generated families (bench_generate_large) through the batch
# program, and, unless CBC=none, the same case as a mixed-integer program solved by `cbc`
# (one thread) beside it. Times are processor seconds (user + system) of the whole run,
# reading included; peak memory is the largest resident set (/usr/bin/time).
# usage: bench/large_exact.sh BUILD_DIR DATA_DIR CASES_FILE
#   BUILD_DIR   a Release build with korvelan-cli and bench_large_lp built
#   DATA_DIR    the folder written by bench_generate_large
#   CASES_FILE  one case a line: FAMILY PROBLEM ALGORITHM LOCATE COST_PER_MILE COVERAGE [CLI OPTIONS...]
#               e.g. "uniform_euc_1000 fixed-charge lagrangian -1 1 1"; "#" starts a comment
# Environment: CBC=none skips the MIP solver; CBC_SECONDS its limit (600); CBC_LOGS a folder
# that keeps its output; LIMIT the processor-second limit of our run (600).
set -u
build="$1"
data="$2"
cases="$3"
cbc_limit="${CBC_SECONDS:-600}"
limit="${LIMIT:-600}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

code_of() {
  case "$1" in
    fixed-charge) echo F ;; p-median) echo M ;; set-covering) echo S ;; partial-set-covering) echo '&' ;;
    p-center) echo P ;; max-covering) echo C ;; *) echo - ;;
  esac
}

# "cpu_s peak_MB" of the time file (its last line: a killed command has a line before it).
usage_of() { tail -1 "$1" | awk '{ printf "%.2f %d", $1 + $2, $3 / 1024 }'; }

json_field() { sed -n "s/^ *\"$1\": \\([^,]*\\),*\$/\\1/p" "$work/run.json" | tr -d '"' | head -1; }

printf '%-20s %-22s %6s %5s %14s %14s %-10s %6s %9s %7s | %9s %14s %10s %-9s %7s\n' family problem locate cpm \
  objective bound status nodes cpu_s peak_MB cbc_cpu_s cbc_objective cbc_gap cbc_state cbc_MB
grep -v '^ *#' "$cases" | grep -v '^ *$' | while read -r family problem algorithm locate cpm coverage options; do
  file=$(ls "$data/$family".* 2> /dev/null | grep -v -e '\.eud$' -e '\.grd$' | head -1)
  [ -n "$file" ] || { echo "$family: no data file in $data" >&2; continue; }
  rm -f "$work/run.json"
  # shellcheck disable=SC2086
  ( ulimit -t "$limit"; /usr/bin/time -f '%U %S %M' -o "$work/time" "$build/korvelan-cli" solve --demand "$file" \
      --coverage "$coverage" --cost-per-mile "$cpm" --problem "$problem" --algorithm "$algorithm" \
      --locate "$locate" $options --json "$work/run.json" --report "$work/report.txt" 2> "$work/err" < /dev/null )
  read -r cpu peak <<< "$(usage_of "$work/time")"
  if [ -s "$work/run.json" ]; then
    objective=$(json_field total_cost)
    case "$problem" in set-covering|partial-set-covering) objective=$(json_field num_located) ;;
                       p-center|partial-p-center) objective=$(json_field coverage_distance) ;;
                       max-covering) objective=$(json_field covered_demand) ;; esac
    bound=$(json_field lower_bound)
    [ "$problem" = max-covering ] && bound=$(json_field upper_bound)
    [ "$bound" = null ] && bound=-
    status=$(json_field status)
    nodes=$(json_field branch_nodes)
  else
    objective=- bound=- status=">${limit}s" nodes=-
  fi
  cbc_time=n/a cbc_obj=- cbc_gap=- cbc_state=- cbc_peak=-
  code=$(code_of "$problem")
  if [ "${CBC:-cbc}" != none ] && [ "$code" != - ] && command -v cbc > /dev/null 2>&1 &&
     "$build/bench/bench_large_lp" "$file" "$code" "$locate" "$cpm" "$coverage" "$work/case.lp"; then
    ( ulimit -t $((cbc_limit + 120)); /usr/bin/time -f '%U %S %M' -o "$work/cbc_time" cbc "$work/case.lp" \
        -sec "$cbc_limit" -threads 1 -solve -quit > "$work/cbc.out" 2>&1 < /dev/null )
    read -r cbc_time cbc_peak <<< "$(usage_of "$work/cbc_time")"
    cbc_obj=$(sed -n 's/^Objective value: *//p' "$work/cbc.out" | head -1)
    cbc_gap=$(sed -n 's/^Gap: *//p' "$work/cbc.out" | head -1)
    cbc_state=$(sed -n 's/^Result - //p' "$work/cbc.out" | head -1 | awk '{ print $1 }')
    [ -n "$cbc_state" ] || cbc_state=killed
    [ "$cbc_state" = Optimal ] || cbc_time=">$cbc_time"
    rm -f "$work/case.lp"
    [ -n "${CBC_LOGS:-}" ] && cp "$work/cbc.out" "$CBC_LOGS/$family-$code-$locate-$cpm-$coverage.cbc.txt"
  fi
  printf '%-20s %-22s %6s %5s %14s %14s %-10s %6s %9s %7s | %9s %14s %10s %-9s %7s\n' "$family" "$problem" \
    "$locate" "$cpm" "$objective" "$bound" "$status" "$nodes" "$cpu" "$peak" "$cbc_time" "${cbc_obj:--}" \
    "${cbc_gap:--}" "$cbc_state" "$cbc_peak"
done
