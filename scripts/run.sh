#!/usr/bin/env bash
# Installs what is missing, builds Brambleway and starts it with the given
# arguments (addresses or local files).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_BENCH=OFF >/dev/null
cmake --build build --target brambleway
exec build/brambleway "$@"
