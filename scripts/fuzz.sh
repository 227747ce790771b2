#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for the given number of seconds
# (default 10), starting from its seed corpus in tests/fuzz/corpus/<target>/.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ not found, fuzzing skipped"
    exit 0
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTRIX_FUZZ=ON -DVELTRIX_TESTS=OFF -DVELTRIX_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)" --target veltrix_fuzzers

for target in build-fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    work="build-fuzz/corpus/$name"
    mkdir -p "$work"
    seeds="tests/fuzz/corpus/$name"
    [ -d "$seeds" ] || seeds=""
    echo "fuzz.sh: $name for ${SECONDS_EACH}s"
    "$target" -max_total_time="$SECONDS_EACH" -print_final_stats=0 "$work" $seeds
done
