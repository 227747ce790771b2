#!/bin/sh
# Sets up the machine, builds Veltrix and runs it on the bundled examples: the order-processing
# model is listed, checked, reported and drawn; the showcase model's script is generated for
# SQLite and for Firebird, applied to a fresh embedded database of each, and what the database
# then holds is printed.
set -eu
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target veltrix veltrix-cli veltrix_typesets veltrix_example veltrix_showcase \
    inspect_database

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
echo "Example outputs are in $OUT: report.txt and shop.png; open the model with build/bin/veltrix $MODEL"

SHOWCASE=$OUT/showcase.vtx
echo
echo "== The showcase model"
$CLI --settings "$SETTINGS" check "$SHOWCASE"
$CLI --settings "$SETTINGS" report "$SHOWCASE" -o "$OUT/showcase-report.txt" --sections entsum,relsum,dictsum
$CLI --settings "$SETTINGS" render "$SHOWCASE" -o "$OUT/showcase.png"

# Firebird: the model's own type set and stored choices.
$CLI --settings "$SETTINGS" generate "$SHOWCASE" -o "$OUT/showcase-firebird.sql"
# SQLite: a converted copy keeps indexes and referential actions (its Firebird user triggers go);
# a converted copy stores no script choices, so the script's parts are chosen here.
$CLI --settings "$SETTINGS" convert "$SHOWCASE" --to 110 --keep-indexes --keep-ri \
    -o "$OUT/showcase-sqlite.vtx" --report "$OUT/showcase-sqlite-conversion.txt"
$CLI --settings "$SETTINGS" generate "$OUT/showcase-sqlite.vtx" -o "$OUT/showcase-sqlite.sql" \
    --set LTABLEGENER=1 --set LPKGENER=1 --set LPKASCONSTRAINT=1 --set LFKASCONSTRAINT=1 \
    --set LREFINTEGGENER=1 --set LINDEXGENER=1 --set LTRIGGERSGENER=1 \
    --set LBEFORESCRIPT=1 --set LAFTERSCRIPT=1
echo "Scripts: $OUT/showcase-firebird.sql and $OUT/showcase-sqlite.sql"

INSPECT=build/bin/inspect_database
echo
echo "== SQLite: $OUT/showcase-sqlite.sql applied to a fresh database"
$INSPECT sqlite "$OUT/showcase-sqlite.sql"
echo
echo "== Firebird (embedded): $OUT/showcase-firebird.sql applied to a fresh database"
mkdir -p "$OUT/firebird-lock"
FIREBIRD_LOCK="$PWD/$OUT/firebird-lock" $INSPECT firebird "$OUT/showcase-firebird.sql"
