#!/bin/sh
# Serves 20 generated pages from a temporary folder on 127.0.0.1 and runs the
# engine baseline over them. Usage: compare.sh [build folder] (default: build-engine)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-engine}
bench=$build/bench/bench_enginebaseline
[ -x "$bench" ] || { echo "missing $bench (build with -DBW_BENCH=ON)" >&2; exit 1; }

pages=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$pages"' EXIT INT TERM
i=1
while [ $i -le 20 ]; do
    {
        echo "<!doctype html><html><head><meta charset=utf-8><title>Page $i</title></head><body>"
        echo "<h1>Page $i</h1>"
        j=1
        while [ $j -le 50 ]; do
            echo "<p>Paragraph $j of page $i with <a href=\"page$(( (i % 20) + 1 )).html\">a link</a>.</p>"
            j=$((j + 1))
        done
        echo "</body></html>"
    } > "$pages/page$i.html"
    i=$((i + 1))
done

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$pages" >/dev/null 2>&1 &
server=$!
# Wait until the server answers.
n=0
until python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/page1.html')" 2>/dev/null; do
    n=$((n + 1))
    [ $n -lt 50 ] || { echo "server did not start" >&2; exit 1; }
    sleep 0.1
done

set --
i=1
while [ $i -le 20 ]; do
    set -- "$@" "http://127.0.0.1:$port/page$i.html"
    i=$((i + 1))
done
"$bench" "$@"
