#!/usr/bin/env bash
# The back-end under a plant's mixed load: 16 connections for 60 s on a fresh
# demo database that the run itself grows (mixed_workload.lua: list reads,
# launches, sends to the print plan, stock bookings, shortage analysis, cover
# from stock, roll batches, rack reads). Prints requests/s, p50/p99, 5xx and
# the server's peak memory, then checks the books: balances equal the replay
# of history and every acknowledged write is present. Goal: at least 1,500
# requests/s with p99 under 50 ms and no 5xx.
#
# Then a small GET while the list of 10,000 orders is being rebuilt: reads
# run on their own connections, so it must not wait for the rebuild (goal:
# under 20 ms).
#
#   server/bench/mixed_bench.sh [BUILD_DIR] [SECONDS]    (default: build 60)
set -euo pipefail

build=${1:-build}
seconds=${2:-60}
for tool in wrk curl sqlite3; do
  command -v $tool >/dev/null || { echo "mixed_bench: $tool is not installed" >&2; exit 1; }
done
for tool in korvant-bench-fill korvant-bench-check; do
  [[ -x $build/$tool ]] || { echo "mixed_bench: $build/$tool not built" >&2; exit 1; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_server.sh"
bench_setup "$build/korvant-server"
wms_code=$(printf '%05d' $((RANDOM % 100000)))
bench_server_args=(--wms-code "$wms_code")

start_bench_server
bench_sign_in
materials=$(sqlite3 "$work/data/korvant.db" "SELECT group_concat(id) FROM materials")

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
out=$(MIX_MATERIALS=$materials MIX_WMS_CODE=$wms_code MIX_ACKNOWLEDGED="$work/acknowledged" \
  wrk -t2 -c16 -d"${seconds}s" --latency -s "$here/mixed_workload.lua" -H "Cookie: $cookie" "$origin")
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$server_pid/status")
rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
errors=$(awk '/^5xx:/ {print $2}' <<<"$out")
refused=$(awk '/^refused/ {print $3}' <<<"$out")
timeouts=$(grep -o 'timeout [0-9]*' <<<"$out" | awk '{print $2}' || true)
orders=$(sqlite3 "$work/data/korvant.db" "SELECT count(*) FROM calculated_orders")
history=$(sqlite3 "$work/data/korvant.db" "SELECT count(*) FROM stock_history")
echo "mixed load, 16 connections, ${seconds} s: ${rps} requests/s, p50 ${p50}, p99 ${p99}, 5xx ${errors}," \
  "timeouts ${timeouts:-0}, refused by a rule (409) ${refused}; peak memory $((peak_kb / 1024)) MB;" \
  "grown to ${orders} orders and ${history} stock history entries"
stop_bench_server
"$build/korvant-bench-check" --data "$work/data" --acknowledged "$work/acknowledged"
((errors == 0)) || { echo "mixed_bench: the back-end answered 5xx" >&2; exit 1; }

# A small GET during the rebuild of a large list.
rm -rf "$work/data"
printf '%s\n' "$password" | "$server" add-user bench --role "Адміністратор" --data "$work/data" >/dev/null
"$build/korvant-bench-fill" --data "$work/data" --materials 0 --dies 0 --orders 10000 >/dev/null
start_bench_server
bench_sign_in
list="$origin/api/CalculatedOrders"
id=$(curl -s -H "Cookie: $cookie" "$list" | sed -n 's/^\[{"id":\([0-9]*\),.*/\1/p')
statuses=(%D0%90%D1%80%D1%85%D1%96%D0%B2 %D0%9D%D0%BE%D0%B2%D0%B8%D0%B9)  # "Архів", "Новий"
: >"$work/small" && : >"$work/rebuild"
for i in $(seq 20); do
  curl -s -o /dev/null -X PUT -H "Cookie: $cookie" "$list/$id/status?status=${statuses[i % 2]}"
  curl -s -o /dev/null -w '%{time_total}\n' -H "Cookie: $cookie" -H 'Accept-Encoding: gzip' "$list" >>"$work/rebuild" &
  rebuild_pid=$!
  sleep 0.005
  curl -s -o /dev/null -w '%{time_total}\n' -H "Cookie: $cookie" "$origin/api/Stock/suppliers" >>"$work/small"
  wait "$rebuild_pid"  # not the server, which runs in the background too
done
median_ms() { sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] * 1000 }'; }
echo "GET /api/Stock/suppliers while the 10,000-order list is rebuilt: median $(median_ms "$work/small") ms" \
  "(the rebuild itself: median $(median_ms "$work/rebuild") ms, 20 runs)"
