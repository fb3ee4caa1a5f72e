#!/usr/bin/env bash
# Booking speed of the stock back-end: POST /api/Stock/operation from 8
# concurrent clients on loopback for 10 s, receipts and write-offs of one
# demo material in turn (every booking is one write transaction, fsynced).
# Prints operations/s and p99, then checks that every acknowledged booking is
# in the history.
#
#   server/bench/stock_bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail

build=${1:-build}
command -v wrk >/dev/null || { echo "stock_bench: wrk is not installed" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "stock_bench: sqlite3 is not installed" >&2; exit 1; }
source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
start_bench_server
bench_sign_in

cat >"$work/operations.lua" <<'LUA'
-- Receipts and write-offs of material 1 in turn, so the balance stays put;
-- each thread counts the bookings the server acknowledged.
local threads = {}
function setup(thread) table.insert(threads, thread) end
function init()
  ok = 0; n = 0
  -- The -H headers (the session cookie) go with every request this script makes.
  headers = {["Content-Type"] = "application/json"}
  for name, value in pairs(wrk.headers) do headers[name] = value end
end
function request()
  n = n + 1
  local kind = (n % 2 == 0) and '"OUT","Quantity":1,"Price":0' or '"IN","Quantity":1,"Price":14.8'
  return wrk.format("POST", "/api/Stock/operation", headers,
    '{"MaterialId":1,"SupplierId":null,"OperationType":' .. kind ..
    ',"Width":0,"Comment":"bench","Manager":"bench","InvoiceNumber":null,"InvoiceDate":null}')
end
function response(status, headers, body)
  if status == 200 then ok = ok + 1 elseif not told then told = true; io.write("refused: " .. status .. " " .. body .. "\n") end
end
function done()
  local total = 0
  for _, thread in ipairs(threads) do total = total + thread:get("ok") end
  io.write("acknowledged: " .. total .. "\n")
end
LUA

history_count() { sqlite3 "$work/data/korvant.db" "SELECT count(*) FROM stock_history"; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
before=$(history_count)
out=$(wrk -t2 -c8 -d10s --latency -s "$work/operations.lua" -H "Cookie: $cookie" "$origin")
rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
grep -m1 "^refused" <<<"$out" >&2 || true
acknowledged=$(awk '/^acknowledged:/ {print $2}' <<<"$out")
echo "POST /api/Stock/operation, 8 clients, synchronous=FULL: ${rps} operations/s, p99 ${p99}${non2xx:+, NON-2xx: $non2xx}"
stop_bench_server
booked=$(($(history_count) - before))
if ((booked >= acknowledged)); then
  echo "acknowledged $acknowledged bookings, $booked in the history: none lost"
else
  echo "acknowledged $acknowledged bookings but only $booked in the history" >&2
  exit 1
fi
