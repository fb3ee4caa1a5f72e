#!/usr/bin/env bash
# List speed of the reference back-end: GET /api/Materials with 5,000
# materials and GET /api/WorkingDies with 2,000 working dies, 16 connections
# on loopback for 10 s each. Prints requests/s and the 99th percentile, once
# as the client asks (its web view always sends Accept-Encoding: gzip) and
# once uncompressed. Goal: at least 1,000 requests/s with p99 under 50 ms
# for the materials.
#
#   server/bench/materials_bench.sh [BUILD_DIR]    (default: build)
#
# BUILD_DIR holds korvant-server and korvant-bench-fill. The data lives in a
# temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
filler="$build/korvant-bench-fill"
[[ -x $filler ]] || { echo "materials_bench: $filler not built" >&2; exit 1; }
command -v wrk >/dev/null || { echo "materials_bench: wrk is not installed" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
"$filler" --data "$work/data" --materials 5000 --dies 2000
start_bench_server
bench_sign_in

# measure PATH ENCODING: ENCODING is "gzip" or "identity".
measure() {
  local path=$1 encoding=$2 count bytes out rps p99 non2xx
  count=$(curl -s -H "Cookie: $cookie" "$origin$path" | grep -o '"id":' | wc -l)
  bytes=$(curl -s -H "Cookie: $cookie" -H "Accept-Encoding: $encoding" "$origin$path" | wc -c)
  out=$(wrk -t2 -c16 -d10s --latency -H "Cookie: $cookie" -H "Accept-Encoding: $encoding" "$origin$path")
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  echo "GET $path, $count records, $encoding ($bytes bytes): ${rps} requests/s, p99 ${p99}${non2xx:+, NON-2xx: $non2xx}"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for encoding in gzip identity; do
  measure /api/Materials "$encoding"
  measure /api/WorkingDies "$encoding"
done
