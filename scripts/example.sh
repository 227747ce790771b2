#!/bin/sh
# Sets up the machine, builds Veltrix and runs it on the bundled example: the order-processing
# model, built by the project's own code, is listed, checked, reported and drawn.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target veltrix-cli veltrix_typesets veltrix_example

CLI=build/bin/veltrix-cli
MODEL=build/examples/shop.vtx
OUT=build/examples
SETTINGS="$PWD/examples/veltrix.ini"

$CLI --version
$CLI --settings "$SETTINGS" typesets list
$CLI --settings "$SETTINGS" dump "$MODEL" | head -n 20
$CLI --settings "$SETTINGS" check "$MODEL"
$CLI --settings "$SETTINGS" report "$MODEL" -o "$OUT/report.txt" --sections entsum,atrsum,relsum,dictsum
$CLI --settings "$SETTINGS" render "$MODEL" -o "$OUT/shop.png"
echo "Example outputs are in $OUT: report.txt and shop.png"
