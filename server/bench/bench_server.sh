# Shared by the back-end benchmarks (source it): a scratch data folder that
# is removed on exit, a user, the server on a free loopback port, a sign-in.
#
#   source "$(dirname "$0")/bench_server.sh"
#   bench_setup "$build/korvant-server"    # sets: server, work, password
#   start_bench_server                     # sets: server_pid, port, origin
#   bench_sign_in                          # sets: cookie
#   measure_list PATH ENCODING [-H HEADER]...  # wrk on a list, as the client asks for it
#   stop_bench_server

bench_setup() {
  server=$1
  [[ -x $server ]] || { echo "$(basename "$0"): $server not built" >&2; exit 1; }
  work=$(mktemp -d)
  server_pid=
  trap bench_cleanup EXIT
  mkdir -p "$work/client"
  echo '<!doctype html><title>bench</title>' >"$work/client/index.html"
  password="bench-$RANDOM-$RANDOM"
  # An administrator: the benchmarks book stock, scan for shortages and move
  # orders, which the permissions table gives to different roles.
  printf '%s\n' "$password" | "$server" add-user bench --role "Адміністратор" --data "$work/data" >/dev/null
}

# Extra processes a script starts can be stopped with it by adding their pids here.
bench_extra_pids=()

bench_cleanup() {
  local pid
  for pid in "${bench_extra_pids[@]}" $server_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}

# Options a script adds to the server's command line.
bench_server_args=()

# Port 0: the server picks a free port and prints it.
start_bench_server() {
  "$server" --listen 127.0.0.1:0 --data "$work/data" --client "$work/client" "${bench_server_args[@]}" \
    >"$work/server.out" 2>&1 &
  server_pid=$!
  local _
  for _ in $(seq 100); do
    grep -q 'listening on' "$work/server.out" && break
    sleep 0.1
  done
  origin=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/server.out" | tail -1)
  [[ -n $origin ]] || { echo "$(basename "$0"): server did not start" >&2; cat "$work/server.out" >&2; exit 1; }
  port=${origin##*:}
}

stop_bench_server() {
  kill "$server_pid"
  wait "$server_pid" 2>/dev/null || true
  server_pid=
}

bench_sign_in() {
  cookie=$(curl -s -o /dev/null -D - -H 'Content-Type: application/json' \
    --data "{\"Username\":\"bench\",\"Password\":\"$password\"}" "$origin/api/Login" |
    tr -d '\r' | sed -n 's/^[Ss]et-[Cc]ookie: \(korvant_session=[^;]*\).*/\1/p')
  [[ -n $cookie ]] || { echo "$(basename "$0"): sign-in failed" >&2; exit 1; }
}

# measure_list PATH ENCODING [-H HEADER]...: 16 connections for 10 s on one
# list; ENCODING is "gzip" (what the client's web view always asks for) or
# "identity"; the headers go with every request (curl's and wrk's -H).
measure_list() {
  local path=$1 encoding=$2 count bytes out rps p99 non2xx
  shift 2
  count=$(curl -s -H "Cookie: $cookie" "$@" "$origin$path" | grep -o '{"[Ii]d":' | wc -l)
  bytes=$(curl -s -H "Cookie: $cookie" -H "Accept-Encoding: $encoding" "$@" "$origin$path" | wc -c)
  out=$(wrk -t2 -c16 -d10s --latency -H "Cookie: $cookie" -H "Accept-Encoding: $encoding" "$@" "$origin$path")
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  non2xx=$(awk '/Non-2xx/ {print $NF}' <<<"$out")
  echo "GET $path, $count records, $encoding ($bytes bytes): ${rps} requests/s, p99 ${p99}${non2xx:+, NON-2xx: $non2xx}"
}
