#!/bin/sh
# Sets up the machine, builds Veltrix and runs it on the bundled example.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRIX_TESTS=OFF -DVELTRIX_BENCH=OFF
cmake --build build -j "$(nproc)" --target veltrix-cli veltrix_typesets

CLI=build/bin/veltrix-cli
mkdir -p build/example
$CLI --version
$CLI --settings "$PWD/examples/veltrix.ini" settings
$CLI --settings "$PWD/examples/veltrix.ini" typesets list
