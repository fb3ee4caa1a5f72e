#!/usr/bin/env bash
# Speed of the shortage analysis: POST /api/Procurement/predictive-scan over
# 10,000 active orders of 5 material lines each on 5,000 materials. Goal: an
# answer within 300 ms. Each timed run starts from the same filled database,
# so every run finds the same shortfalls and minimums to request; then the
# same analysis is timed again on a database where it finds nothing new.
#
#   server/bench/procurement_bench.sh [BUILD_DIR] [RUNS]    (defaults: build, 5)
#
# BUILD_DIR holds korvant-server and korvant-bench-fill. The data lives in a
# temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
runs=${2:-5}
filler="$build/korvant-bench-fill"
[[ -x $filler ]] || { echo "procurement_bench: $filler not built" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
"$filler" --data "$work/data" --materials 5000 --dies 0 --active-orders 10000 --order-lines 5
cp -a "$work/data" "$work/filled"

# scan: one analysis, printing "milliseconds created".
scan() {
  local out
  out=$(curl -s -X POST -H "Cookie: $cookie" -w ' %{time_total}' "$origin/api/Procurement/predictive-scan")
  local created=${out%% *} seconds=${out##* }
  created=$(sed -n 's/.*"CreatedRequests":\([0-9]*\).*/\1/p' <<<"$created")
  awk -v s="$seconds" -v c="$created" 'BEGIN { printf "%.1f %s\n", s * 1000, c }'
}

# summary LABEL FILE: median and worst of the milliseconds in FILE.
summary() {
  sort -n -k1,1 "$2" | awk -v label="$1" '
    { ms[NR] = $1; created = $2 }
    END { printf "%s: median %.1f ms, worst %.1f ms over %d runs (%s requests created each)\n",
                 label, ms[int((NR + 1) / 2)], ms[NR], NR, created }'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
: >"$work/fresh"
for _ in $(seq "$runs"); do
  rm -rf "$work/data"
  cp -a "$work/filled" "$work/data"
  start_bench_server
  bench_sign_in
  scan >>"$work/fresh"
  stop_bench_server
done
summary "predictive-scan with shortfalls to request" "$work/fresh"

start_bench_server
bench_sign_in
scan >/dev/null
: >"$work/again"
for _ in $(seq "$runs"); do scan >>"$work/again"; done
summary "predictive-scan with every shortfall already requested" "$work/again"
