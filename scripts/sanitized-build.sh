#!/usr/bin/env bash
# Builds the logic that needs no widget, its unit tests and the fuzz targets with clang,
# libFuzzer and the address and undefined-behaviour sanitizers.
# Usage: scripts/sanitized-build.sh SOURCE-DIR BUILD-DIR
set -euo pipefail
cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVINTREL_CORE_ONLY=ON -DVINTREL_SANITIZE=ON -DVINTREL_FUZZ=ON >/dev/null
cmake --build "$2"
