#!/usr/bin/env bash
# Throughput and latency of GET /api/Login with a session, and the time a new
# request takes while 200 stalled connections are held open.
# Usage: server/bench/login_bench.sh [path/to/korvant-server]   (default: build/korvant-server)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/bench_server.sh"
for tool in wrk curl python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
bench_setup "${1:-$here/../../build/korvant-server}"
start_bench_server
bench_sign_in

echo "== GET /api/Login with a session: wrk -t2 -c16 -d10s"
wrk -t2 -c16 -d10s --latency -H "Cookie: $cookie" "$origin/api/Login" >"$work/wrk.out"
rps="$(awk '/^Requests\/sec:/ {print $2}' "$work/wrk.out")"
p99="$(awk '$1 == "99%" {print $2}' "$work/wrk.out")"
non2xx="$(awk '/Non-2xx/ {print $NF}' "$work/wrk.out")"
echo "requests/s: $rps"
echo "p99 latency: $p99"
[[ -n "$non2xx" ]] && echo "non-2xx answers: $non2xx"

echo "== one request while 200 connections are stalled"
python3 - "$port" >"$work/staller.out" <<'PY' &
import socket, sys, time
socks = []
for _ in range(200):
    s = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
    s.sendall(b"GET /korvant-web/ HT")   # half a request line, then silence
    socks.append(s)
print("stalled", len(socks), flush=True)
time.sleep(60)
PY
bench_extra_pids+=($!)
for _ in $(seq 100); do
  grep -q stalled "$work/staller.out" && break
  sleep 0.1
done
grep -q stalled "$work/staller.out" || { echo "could not open the stalled connections" >&2; exit 1; }
times=()
for _ in 1 2 3 4 5; do
  times+=("$(curl -s -o /dev/null -w '%{time_total}' -H "Cookie: $cookie" "$origin/api/Login")")
done
echo "stalled connections: 200"
echo "new request time (s), 5 tries: ${times[*]}"
worst="$(printf '%s\n' "${times[@]}" | sort -g | tail -1)"
echo "worst: $(awk -v t="$worst" 'BEGIN {printf "%.1f ms", t * 1000}')"
