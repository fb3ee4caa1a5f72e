#!/usr/bin/env bash
# What a hostile client costs the reference back-end: the server's peak
# resident memory while 3 connections each stream 600 MB of chunk framing
# (goal: under 100 MB), and how long a correct sign-in takes while 150 wrong
# ones from another address run in parallel (goal: median of 10 under 500 ms).
#
#   server/bench/hostile_bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail

build=${1:-build}
tool="$build/korvant-bench-hostile"
[[ -x $tool ]] || { echo "hostile_bench: $tool not built" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"

echo "== 3 connections, each streaming 600 MB of chunk framing"
start_bench_server
"$tool" chunks "$port" "$server_pid" 3 600
stop_bench_server

echo "== correct sign-in during 150 parallel wrong ones from another address"
start_bench_server
"$tool" flood "$port" bench "$password" 10 150
