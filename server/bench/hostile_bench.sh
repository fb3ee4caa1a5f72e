#!/usr/bin/env bash
# What a hostile client costs the reference back-end: the server's peak
# resident memory while 3 connections each stream 600 MB of chunk framing
# (goal: under 100 MB), and how long a correct sign-in takes while 150 wrong
# ones from another address run in parallel (goal: median of 10 under 500 ms).
#
#   server/bench/hostile_bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail

build=${1:-build}
server="$build/korvant-server"
tool="$build/korvant-bench-hostile"
for binary in "$server" "$tool"; do
  [[ -x $binary ]] || { echo "hostile_bench: $binary not built" >&2; exit 1; }
done

work=$(mktemp -d)
server_pid=
cleanup() {
  if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/client"
echo '<!doctype html><title>bench</title>' >"$work/client/index.html"
password="bench-$RANDOM-$RANDOM"
printf '%s\n' "$password" | "$server" add-user bench --role "Менеджер" --data "$work/data" >/dev/null

start_server() {
  "$server" --listen 127.0.0.1:0 --data "$work/data" --client "$work/client" >"$work/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q 'listening on' "$work/server.out" && break
    sleep 0.1
  done
  port=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out" | tail -1)
  port=${port##*:}
  [[ -n $port ]] || { echo "hostile_bench: server did not start" >&2; cat "$work/server.out" >&2; exit 1; }
}
stop_server() {
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=
}

echo "== 3 connections, each streaming 600 MB of chunk framing"
start_server
"$tool" chunks "$port" "$server_pid" 3 600
stop_server

echo "== correct sign-in during 150 parallel wrong ones from another address"
start_server
"$tool" flood "$port" bench "$password" 10 150
