#!/bin/bash
# Host benchmark, side by side with a minimal WebKitGTK program that opens one
# window on the same local page and nothing else (the physical limit):
#   - time from process start to the page's first script, median of RUNS starts;
#   - total PSS of the process and its web processes, median of RUNS starts;
#   - stripped binary size without and with the built-in client files;
#   - time to answer the client's script from the built-in table.
# Runs under its own Xvfb. usage: tests/host/bench.sh [BUILD_DIR]   (RUNS=10)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build-host}" && pwd)
runs=${RUNS:-10}
settle=${SETTLE_SECONDS:-3}

cmake --build "$build" -j2 --target korvant korvant_bench_host korvant_without_files minimal_webview table_bench >/dev/null

work=$(mktemp -d)
xvfb_pid= server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
python3 "$here/bench/bench_server.py" "$work/ready.log" >"$work/port" &
server_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && [ -s "$work/port" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")
port=$(head -1 "$work/port")

tree_pids() {  # the process and all its descendants
    local pids=("$1") i=0 child
    while [ "$i" -lt "${#pids[@]}" ]; do
        for child in $(ps -o pid= --ppid "${pids[$i]}" 2>/dev/null); do pids+=("$child"); done
        i=$((i + 1))
    done
    echo "${pids[@]}"
}

pss_kib() {
    local total=0 pid value
    for pid in $(tree_pids "$1"); do
        value=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup" 2>/dev/null || true)
        total=$((total + ${value:-0}))
    done
    echo "$total"
}

run_once() {  # name program index
    local name=$1 program=$2 run="$1-$3" home="$work/home-$1-$3" start pid ready pids
    mkdir -p "$home"
    start=$(date +%s%3N)
    # WebKit's DMA-BUF renderer paints nothing under Xvfb; both programs get
    # the same setting so that both really render the page.
    env HOME="$home" XDG_CACHE_HOME="$home/cache" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
        DISPLAY="$display" NO_AT_BRIDGE=1 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
        "$program" "http://localhost:$port/?run=$run" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 600); do grep -q "^$run " "$work/ready.log" 2>/dev/null && break; sleep 0.05; done
    ready=$(awk -v run="$run" '$1 == run {print $2}' "$work/ready.log")
    if [ -z "$ready" ]; then echo "bench: $name did not reach the page's script" >&2; exit 1; fi
    sleep "$settle"
    echo "$name $((ready - start)) $(pss_kib "$pid")" >>"$work/results"
    pids=$(tree_pids "$pid")
    kill $pids 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 $pids 2>/dev/null || break; sleep 0.05; done
}

for i in $(seq "$runs"); do
    run_once minimal "$build/tests/host/minimal_webview" "$i"
    run_once host "$build/tests/host/korvant_bench_host" "$i"
done

median() {  # name column
    awk -v name="$1" -v col="$2" '$1 == name {print $col}' "$work/results" | sort -n |
        awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ms_min=$(median minimal 2) ms_host=$(median host 2)
pss_min=$(median minimal 3) pss_host=$(median host 3)
strip -o "$work/with" "$build/korvant"
strip -o "$work/without" "$build/tests/host/korvant_without_files"

echo "Korvant host benchmark: $runs starts each, alternating, on http://localhost:$port/ under Xvfb"
printf '%-34s %12s %12s %8s\n' "" "minimal" "host" "ratio"
printf '%-34s %9s ms %9s ms %8s\n' "start to first script (median)" "$ms_min" "$ms_host" \
    "$(awk -v a="$ms_host" -v b="$ms_min" 'BEGIN {printf "%.2f", a / b}')"
printf '%-34s %8s KiB %8s KiB %8s\n' "PSS of the process tree (median)" "$pss_min" "$pss_host" \
    "$(awk -v a="$pss_host" -v b="$pss_min" 'BEGIN {printf "%.2f", a / b}')"
echo "stripped binary: $(stat -c %s "$work/without") bytes without the built-in files, $(stat -c %s "$work/with") bytes with them"
"$build/tests/host/table_bench"
