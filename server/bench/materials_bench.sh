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

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for encoding in gzip identity; do
  measure_list /api/Materials "$encoding"
  measure_list /api/WorkingDies "$encoding"
done
