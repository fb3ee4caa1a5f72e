#!/usr/bin/env bash
# What the permission check costs: GET /api/Login with a session and GET
# /api/Materials with 5,000 materials (gzip, as the client asks), 16
# connections, on this build and on a build without the check
# (BASE_BUILD_DIR). Both servers run at once on copies of the same data and
# are measured in turns, 5 s each, five times, so that both see the same load;
# the figure is the median of each. Goal: within 5 % of the base.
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

# start NAME BINARY: a server of its own on a copy of the data; sets origin and cookie.
declare -A origins=() cookies=()
start() {
  local name=$1 _
  cp -a "$work/data" "$work/data-$name"
  "$2" --listen 127.0.0.1:0 --data "$work/data-$name" --client "$work/client" >"$work/$name.out" 2>&1 &
  bench_extra_pids+=($!)
  for _ in $(seq 100); do
    grep -q 'listening on' "$work/$name.out" && break
    sleep 0.1
  done
  origin=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/$name.out" | tail -1)
  [[ -n $origin ]] || { echo "permission_check_bench: $name did not start" >&2; cat "$work/$name.out" >&2; exit 1; }
  bench_sign_in
  origins[$name]=$origin
  cookies[$name]=$cookie
}

builds=("this build")
start "this build" "$build/korvant-server"
if [[ -n $base ]]; then
  builds=("base" "this build")
  start "base" "$base/korvant-server"
fi

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
declare -A runs=()
for _ in 1 2 3 4 5; do
  for name in "${builds[@]}"; do
    for path in /api/Login /api/Materials; do
      rps=$(wrk -t2 -c16 -d5s -H "Cookie: ${cookies[$name]}" -H "Accept-Encoding: gzip" "${origins[$name]}$path" |
        awk '/^Requests\/sec:/ {print $2}')
      runs[$name $path]+="$rps "
    done
  done
done
for path in /api/Login /api/Materials; do
  line="GET $path:"
  for name in "${builds[@]}"; do
    line+=" $name $(tr ' ' '\n' <<<"${runs[$name $path]}" | grep . | median) requests/s (runs: ${runs[$name $path]% })"
  done
  if [[ -n $base ]]; then
    thisMedian=$(tr ' ' '\n' <<<"${runs[this build $path]}" | grep . | median)
    baseMedian=$(tr ' ' '\n' <<<"${runs[base $path]}" | grep . | median)
    line+=$(awk -v t="$thisMedian" -v b="$baseMedian" 'BEGIN {printf "; this build %+.1f %%", (t - b) / b * 100}')
  fi
  echo "$line"
done
[[ -n $base ]] || echo "(no base build given: set KORVANT_BASE_BUILD to a build without the check to compare)"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
