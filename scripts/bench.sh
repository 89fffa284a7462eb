#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (release build), loopback only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Loopback only, as in the tests.
isolated() {
    if [ "$(id -u)" -eq 0 ]; then
        unshare --net -- bash -c 'ip link set lo up; exec "$@"' bash "$@"
    else
        "$@"
    fi
}

for b in build-bench/bench/bench_*; do
    [ -x "$b" ] || continue
    case "$(basename "$b")" in
        bench_enginebaseline) continue ;; # driven by compare.py below
    esac
    echo "== $(basename "$b")"
    isolated "$b"
done

# Both page counts: twenty pages hide the start-up behind their loading,
# one page shows it.
for pages in 20 1; do
    echo "== start-up against a bare engine ($pages local pages)"
    isolated python3 bench/enginebaseline/compare.py --pages "$pages" build-bench/bench/bench_enginebaseline build-bench/brambleway
done
