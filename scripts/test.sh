#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  1. the window-free libraries under AddressSanitizer and UBSan (build-asan/),
#  2. a bounded run of the INI fuzzer (build-fuzz/, clang's libFuzzer),
#  3. all tests of the normal build (build/), the engine tests included.
# Tests run in a network namespace that has only loopback, so no page can
# reach beyond 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_CORE_ONLY=ON -DBW_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_CORE_ONLY=ON -DBW_FUZZ=ON \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_privateprofile

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

# Runs a command with loopback as the only network. As root a new network
# namespace is made directly; otherwise through a user namespace when the
# kernel allows it.
isolated() {
    local inner='ip link set lo up 2>/dev/null || true; exec "$@"'
    if [ "$(id -u)" -eq 0 ]; then
        unshare --net -- bash -c "$inner" bash "$@"
    elif unshare --user --map-root-user --net -- true 2>/dev/null; then
        unshare --user --map-root-user --net -- bash -c "$inner" bash "$@"
    else
        echo "warning: no network namespace available; running with the host network" >&2
        "$@"
    fi
}

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
isolated ctest --test-dir build-asan --output-on-failure -j "$jobs"
# The fuzzer adds inputs to its corpus: it works on a copy, so the seed
# corpus in the repository stays as it is. A failing input is kept.
fuzz_dir=$(mktemp -d)
cp -r tests/data/fuzz/privateprofile "$fuzz_dir/corpus"
if ! isolated build-fuzz/fuzz/fuzz_privateprofile -max_total_time=20 -max_len=65536 \
        -artifact_prefix="$fuzz_dir/" "$fuzz_dir/corpus" >"$fuzz_dir/log" 2>&1; then
    tail -n 30 "$fuzz_dir/log"
    echo "fuzz_privateprofile failed; the input is kept in $fuzz_dir" >&2
    exit 1
fi
tail -n 3 "$fuzz_dir/log"
rm -rf "$fuzz_dir"
unset ASAN_OPTIONS UBSAN_OPTIONS
isolated ctest --test-dir build --output-on-failure -j "$jobs"
