#!/bin/sh
# Sets up the machine, checks the formatting, builds everything with warnings as errors and runs
# every test; then builds the memory-fault tests under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them, and runs each fuzz target briefly.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup.sh
JOBS=$(nproc)
start=$(date +%s)
stage() { echo "== test.sh: $1 ($(($(date +%s) - start)) s)"; }

stage "format"
./scripts/check_format.sh

stage "plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRIX_WERROR=ON
cmake --build build -j "$JOBS"
stage "plain tests"
(cd build && ctest --output-on-failure -j "$JOBS")

# The sanitized build takes the tests labelled "memory", those that exercise our own memory
# handling: readers of outside input, the model core, the generator, the command-line library
# and the diagram code. The window, engine and script tests run the same logic through Qt or a
# database and are left to the plain build.
stage "sanitized build"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRIX_SANITIZE=ON -DVELTRIX_BENCH=OFF
cmake --build build-san -j "$JOBS" --target veltrix_memory_tests
stage "sanitized tests"
(cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$JOBS" -L '^memory$')

stage "fuzz"
./scripts/fuzz.sh "${VELTRIX_FUZZ_SECONDS:-10}"
stage "done"
