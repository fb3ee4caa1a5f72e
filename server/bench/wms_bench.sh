#!/usr/bin/env bash
# List speed of the warehouse: GET /api/Wms/rolls with 20,000 rolls (5,000
# materials, 50,000 stock history entries beside them), 16 connections on
# loopback for 10 s, as the client asks (gzip) and uncompressed. Goal: at
# least 1,000 requests/s with p99 under 50 ms for the gzip answer.
#
#   server/bench/wms_bench.sh [BUILD_DIR]    (default: build)
#
# BUILD_DIR holds korvant-server and korvant-bench-fill. The data lives in a
# temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
filler="$build/korvant-bench-fill"
[[ -x $filler ]] || { echo "wms_bench: $filler not built" >&2; exit 1; }
command -v wrk >/dev/null || { echo "wms_bench: wrk is not installed" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
"$filler" --data "$work/data" --materials 5000 --dies 0 --history 50000 --racks 400 --rolls 20000
# A code of the bench's own, so the built-in default is not needed here.
wms_code=$(printf '%05d' $((RANDOM % 100000)))
bench_server_args=(--wms-code "$wms_code")
start_bench_server
bench_sign_in

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for encoding in gzip identity; do
  measure_list /api/Wms/rolls "$encoding" -H "X-WMS-Auth: $wms_code"
done
