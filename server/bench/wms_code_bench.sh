#!/usr/bin/env bash
# The warehouse-code search after the throttle: wrong codes one caller can
# have checked per hour (the server's throttle on a simulated clock; target:
# fewer than 1,000), then 10 s of wrong codes from one session against a
# running server, counting the codes it checked (403) and the calls it
# refused at once (429).
#
#   server/bench/wms_code_bench.sh [BUILD_DIR]    (default: build)
set -euo pipefail

build=${1:-build}
simulator="$build/korvant-bench-wrong-codes"
[[ -x $simulator ]] || { echo "wms_code_bench: $simulator not built" >&2; exit 1; }
command -v python3 >/dev/null || { echo "wms_code_bench: python3 is needed" >&2; exit 1; }
"$simulator" 4

source "$(dirname "$0")/bench_server.sh"
bench_setup "$build/korvant-server"
# The server's code is one the search below never tries.
bench_server_args=(--wms-code 99999)
start_bench_server
bench_sign_in

python3 - "$port" "$cookie" <<'PY'
import collections, http.client, sys, time
port, cookie = int(sys.argv[1]), sys.argv[2]
connection = http.client.HTTPConnection("127.0.0.1", port)
answers = collections.Counter()
start = time.monotonic()
tried = 0
while time.monotonic() - start < 10:
    connection.request("GET", "/api/Wms/racks", headers={"Cookie": cookie, "X-WMS-Auth": "%05d" % (tried % 99999)})
    reply = connection.getresponse()
    reply.read()
    answers[reply.status] += 1
    tried += 1
print(f"10 s of wrong codes from one session: {answers[403]} checked (403), {answers[429]} refused at once (429)"
      + "".join(f", {count} answered {status}" for status, count in answers.items() if status not in (403, 429)))
PY
