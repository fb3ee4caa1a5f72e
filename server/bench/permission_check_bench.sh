#!/usr/bin/env bash
# What the permission check costs: GET /api/Login with a session and GET
# /api/Materials with 5,000 materials (gzip, as the client asks), 16
# connections for 10 s each, on this build and on a build without the check
# (BASE_BUILD_DIR), taken in turns (base, this, three times) on the same
# data, so that both see the same load. Goal: within 5 % of the base.
#
#   server/bench/permission_check_bench.sh [BUILD_DIR [BASE_BUILD_DIR]]
#
# Without BASE_BUILD_DIR (make bench takes it from KORVANT_BASE_BUILD) only
# this build is measured.
set -euo pipefail

build=${1:-build}
base=${2:-}
filler="$build/korvant-bench-fill"
[[ -x $filler ]] || { echo "permission_check_bench: $filler not built" >&2; exit 1; }
[[ -z $base || -x $base/korvant-server ]] || { echo "permission_check_bench: $base/korvant-server not built" >&2; exit 1; }
command -v wrk >/dev/null || { echo "permission_check_bench: wrk is not installed" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
"$filler" --data "$work/data" --materials 5000 --dies 0
cp -a "$work/data" "$work/template"

# requests_per_second PATH: 16 connections for 10 s with the session.
requests_per_second() {
  wrk -t2 -c16 -d10s -H "Cookie: $cookie" -H "Accept-Encoding: gzip" "$origin$1" |
    awk '/^Requests\/sec:/ {print $2}'
}

declare -A sums=()
measure() {
  local label=$1 login materials
  server=$2
  rm -rf "$work/data"
  cp -a "$work/template" "$work/data"
  start_bench_server
  bench_sign_in
  login=$(requests_per_second /api/Login)
  materials=$(requests_per_second /api/Materials)
  stop_bench_server
  echo "$label: GET /api/Login ${login} requests/s, GET /api/Materials ${materials} requests/s"
  sums[$label login]=$(awk -v a="${sums[$label login]:-0}" -v b="$login" 'BEGIN {print a + b}')
  sums[$label materials]=$(awk -v a="${sums[$label materials]:-0}" -v b="$materials" 'BEGIN {print a + b}')
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
this=$build/korvant-server
if [[ -z $base ]]; then
  measure "this build" "$this"
  echo "(no base build given: set KORVANT_BASE_BUILD to a build without the check to compare)"
  exit 0
fi
rounds=3
for _ in $(seq $rounds); do
  measure "base" "$base/korvant-server"
  measure "this build" "$this"
done
for list in login materials; do
  awk -v b="${sums[base $list]}" -v t="${sums[this build $list]}" -v l="$list" -v n=$rounds \
    'BEGIN {printf "%s: base %.0f, this build %.0f requests/s on average (%+.1f %%)\n", l, b / n, t / n, (t - b) / b * 100}'
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
