#!/usr/bin/env bash
# List speed of the orders register's back-end: GET /api/CalculatedOrders
# with 10,000 orders, 16 connections on loopback for 10 s, as the client asks
# (gzip) and uncompressed. Goal: at least 1,000 requests/s with p99 under
# 50 ms. Then checks that a status change to one order shows in the very next
# list, and times that first rebuild.
#
#   server/bench/orders_bench.sh [BUILD_DIR]    (default: build)
#
# BUILD_DIR holds korvant-server and korvant-bench-fill. The data lives in a
# temporary folder that is removed at the end.
set -euo pipefail

build=${1:-build}
filler="$build/korvant-bench-fill"
[[ -x $filler ]] || { echo "orders_bench: $filler not built" >&2; exit 1; }
command -v wrk >/dev/null || { echo "orders_bench: wrk is not installed" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
"$filler" --data "$work/data" --materials 0 --dies 0 --orders 10000
start_bench_server
bench_sign_in
list="$origin/api/CalculatedOrders"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
measure_list /api/CalculatedOrders gzip
measure_list /api/CalculatedOrders identity

# One order changes; the next list must show it. The order is the newest, the
# first in the list (launched without a status); "Архів" is
# %D0%90%D1%80%D1%85%D1%96%D0%B2.
id=$(curl -s -H "Cookie: $cookie" "$list" | sed -n 's/^\[{"id":\([0-9]*\),.*/\1/p')
curl -s -o /dev/null -X PUT -H "Cookie: $cookie" "$list/$id/status?status=%D0%90%D1%80%D1%85%D1%96%D0%B2"
seconds=$(curl -s -o "$work/after.json.gz" -w '%{time_total}' -H "Cookie: $cookie" -H 'Accept-Encoding: gzip' "$list")
if gzip -dc "$work/after.json.gz" | grep -q "{\"id\":$id,[^}]*\"orderStatus\":\"Архів\""; then
  echo "after a status change to order $id: the next list shows it (first rebuild ${seconds}s)"
else
  echo "after a status change to order $id: the next list DOES NOT show it" >&2
  exit 1
fi
