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
server="$build/korvant-server"
filler="$build/korvant-bench-fill"
for tool in "$server" "$filler"; do
  [[ -x $tool ]] || { echo "materials_bench: $tool not built" >&2; exit 1; }
done
command -v wrk >/dev/null || { echo "materials_bench: wrk is not installed" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cleanup() {
  if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

password="bench-$RANDOM-$RANDOM"
mkdir -p "$work/client"
echo "$password" | "$server" add-user bench --role Директор --data "$work/data" >/dev/null
"$filler" --data "$work/data" --materials 5000 --dies 2000

"$server" --listen 127.0.0.1:0 --data "$work/data" --client "$work/client" >"$work/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/server.log")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n $port ]] || { echo "materials_bench: server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
base="http://127.0.0.1:$port"

cookie=$(curl -s -D - -o /dev/null -H 'Content-Type: application/json' \
  -d "{\"Username\":\"bench\",\"Password\":\"$password\"}" "$base/api/Login" |
  sed -n 's/^[Ss]et-[Cc]ookie: \([^;]*\);.*/\1/p')
[[ -n $cookie ]] || { echo "materials_bench: sign-in failed" >&2; exit 1; }

# measure PATH ENCODING: ENCODING is "gzip" or "identity".
measure() {
  local path=$1 encoding=$2 count bytes out rps p99 non2xx
  count=$(curl -s -H "Cookie: $cookie" "$base$path" | grep -o '"id":' | wc -l)
  bytes=$(curl -s -H "Cookie: $cookie" -H "Accept-Encoding: $encoding" "$base$path" | wc -c)
  out=$(wrk -t2 -c16 -d10s --latency -H "Cookie: $cookie" -H "Accept-Encoding: $encoding" "$base$path")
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
