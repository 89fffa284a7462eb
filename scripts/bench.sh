#!/usr/bin/env bash
# Builds and runs every benchmark in bench/ (release build), loopback only.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
for b in build-bench/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    if [ "$(id -u)" -eq 0 ]; then
        unshare --net -- bash -c 'ip link set lo up; exec "$@"' bash "$b"
    else
        "$b"
    fi
done
