#!/usr/bin/env bash
# Starts Xvfb and the real veltrix on a copy of a model, drives it with real input events
# (menus, palette clicks, wheel, keys), saves a screenshot after each step and fails when the
# program dies, the model does not open, a step has no visible effect or a screenshot is blank.
#
#   walkthrough.sh PROGRAM MODEL ICON_DIR OUT_DIR [--open-only]
# With --open-only the program is only started on the model and ended again. The command-line
# program beside PROGRAM reads back the model the walkthrough draws from nothing.
set -euo pipefail

program=$1
model=$2
icons=$3
out=$4
open_only=${5:-}

for tool in Xvfb xdotool import convert compare; do
    command -v "$tool" >/dev/null || { echo "walkthrough: $tool is not installed" >&2; exit 77; }
done

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
xvfb=
app=

cleanup() {
    [[ -n $app ]] && kill "$app" 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "walkthrough: $*" >&2
    [[ -n ${DISPLAY:-} ]] && import -window root "$out/failed.png" 2>/dev/null || true
    echo "walkthrough: screenshots and the program's output are in $out" >&2
    exit 1
}

alive() {
    kill -0 "$app" 2>/dev/null || fail "the program died during: $1 (see $out/veltrix.log)"
}

# A screenshot of the whole screen after the step has settled; blank ones fail.
shot() {
    local name=$1
    sleep 0.7
    alive "$name"
    import -window root "$out/$name.png"
    local colours
    colours=$(convert "$out/$name.png" -format '%k' info:)
    ((colours > 64)) || fail "screenshot $name is blank ($colours colours)"
    echo "walkthrough: $name ($colours colours)"
}

# Pixels that differ between two screenshots.
changed() {
    compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 | cut -d' ' -f1 || true
}

# A screenshot that must differ from an earlier one; a busy machine gets a few seconds to repaint.
shot_changed() {
    local name=$1 before=$2 what=$3 pixels
    for _ in $(seq 10); do
        shot "$name"
        pixels=$(changed "$before" "$name")
        ((${pixels%.*} > 50)) && return 0
    done
    fail "$what: the screen did not change ($pixels pixels)"
}

title() { xdotool getwindowname "$window"; }

wait_title() {
    local wanted=$1 what=$2
    for _ in $(seq 50); do
        [[ $(title) == "$wanted" ]] && return 0
        alive "$what"
        sleep 0.2
    done
    fail "$what: the title is \"$(title)\", not \"$wanted\""
}

# The centre of a palette button, found by its icon in the top left of the screen (over the
# window's background, which the empty part of the menu bar shows); the area searched is kept
# small, the search is slow.
palette_button() {
    local icon=$1 area=${2:-320x110} result
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$area+0+0" +repage "$work/top.png"
    # The icon as the button shows it: over the palette's background.
    local background
    background=$(convert "$work/screen.png" -format '%[pixel:p{900,8}]' info:)
    convert "$icons/$icon.png" -background "$background" -flatten "$work/icon.png"
    result=$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$work/top.png" "$work/icon.png" \
        null: 2>&1 || true)
    # "12.3 (0.0002) @ 40,60"
    local at=${result##*@ } score
    score=$(echo "$result" | sed -E 's/^[^(]*\(([0-9.e-]+)\).*/\1/')
    awk -v s="$score" 'BEGIN { exit !(s < 0.2) }' || fail "palette button $icon not found ($result)"
    echo "$((${at%,*} + 12)) $((${at#*,} + 12))"
}

mkdir -p "$work/config/veltrix" "$work/runtime"
chmod 700 "$work/runtime"
cp "$model" "$work/shop.vtx"
cp "$model" "$work/original.vtx"
printf '[Tf_mdimain]\nLeft=0\nTop=0\nWidth=1400\nHeight=860\n' >"$work/config/veltrix/trivane.ini"

Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$work/display" 2>"$out/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start (see $out/xvfb.log)"
export DISPLAY=:$(head -1 "$work/display")
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

"$program" "$work/shop.vtx" >"$out/veltrix.log" 2>&1 &
app=$!

window=$(timeout 20 xdotool search --sync --name '^shop\.vtx - Veltrix$' | head -1) || true
alive "start"
[[ -n $window ]] || fail "the model did not open: no window titled \"shop.vtx - Veltrix\""
xdotool windowfocus --sync "$window"
shot 01-model-opened

quit() {
    xdotool windowfocus --sync "$window"
    xdotool key ctrl+q
    for _ in $(seq 50); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$app" 2>/dev/null && fail "the program did not end on Ctrl+Q"
    local status=0
    wait "$app" || status=$?
    app=
    ((status == 0)) || fail "the program ended with status $status"
}

if [[ $open_only == --open-only ]]; then
    quit
    echo "walkthrough: the model opened; screenshot in $out"
    exit 0
fi

# The file menu, by its mnemonic.
xdotool key alt+f
shot_changed 02-file-menu 01-model-opened "File menu"
xdotool key Escape
sleep 0.3

# Two entities placed with the entity tool chosen by Shift+click, so that it stays chosen.
read -r ex ey < <(palette_button entity)
xdotool mousemove "$ex" "$ey" keydown shift click 1 keyup shift
sleep 0.3
xdotool mousemove 760 380 click 1
sleep 0.3
xdotool mousemove 760 560 click 1
wait_title "shop.vtx* - Veltrix" "placing entities"
read -r px py < <(palette_button pointer)
xdotool mousemove "$px" "$py" click 1
shot_changed 03-entities-placed 01-model-opened "placing entities"

# Ctrl and the wheel over the diagram zoom in; the wheel alone scrolls.
xdotool mousemove 600 500 keydown ctrl click 4 click 4 keyup ctrl
shot_changed 04-zoomed-in 03-entities-placed "Ctrl+wheel"
xdotool mousemove 600 500 click 5 click 5
shot_changed 05-scrolled 04-zoomed-in "wheel"

xdotool mousemove 600 500 keydown ctrl click 5 click 5 keyup ctrl

# The settings window and the about box, through the menus.
xdotool key alt+f e
timeout 10 xdotool search --sync --name '^Settings$' >/dev/null || fail "the settings window did not open"
shot 06-settings
xdotool key Escape
sleep 0.3
xdotool windowfocus --sync "$window"
xdotool key alt+h a
timeout 10 xdotool search --sync --name '^About Veltrix$' >/dev/null || fail "the about box did not open"
shot 07-about
xdotool key Return
sleep 0.3

# The palette's own menu moves it to the left edge, laid out vertically.
read -r px py < <(palette_button pointer)
xdotool mousemove "$px" "$py" click 3
sleep 0.4
xdotool key l
shot_changed 08-palette-left 07-about "moving the palette"
read -r lx ly < <(palette_button entity 64x320)
((lx < 40 && ly > py)) || fail "the palette did not move to the left edge (entity tool at $lx,$ly)"

# Saving clears the mark and changes the file; then the program ends on Ctrl+Q. Without a window
# manager nobody gives the focus back after a dialog.
xdotool windowfocus --sync "$window"
xdotool key ctrl+s
wait_title "shop.vtx - Veltrix" "saving"
cmp -s "$work/shop.vtx" "$work/original.vtx" && fail "saving did not change the model file"
[[ -f $work/shop.bak ]] || fail "saving left no backup of the previous file"
shot 09-saved

# A model from nothing, by mouse: three entities, a key given in the entity editor, an identifying
# and a non-identifying relation, a box moved, undo and redo, saved under a new name.
xdotool key alt+f c
wait_title "Veltrix" "closing the model"
xdotool windowfocus --sync "$window"
xdotool key ctrl+n
dialog=$(timeout 10 xdotool search --sync --name '^New model$' | head -1) || true
[[ -n $dialog ]] || fail "the new-model window did not open"
# PostgreSQL, the sixth target database of the list.
xdotool windowfocus --sync "$dialog"
xdotool key --delay 50 Down Down Down Down Down Down
sleep 0.2
xdotool key Return
wait_title "(untitled) - Veltrix" "starting a new model"
shot 10-new-model

# The palette stands at the left edge now.
tool() { palette_button "$1" 64x320; }
read -r ex ey < <(tool entity)
xdotool mousemove "$ex" "$ey" keydown shift click 1 keyup shift
sleep 0.3
for at in "260 220" "700 220" "700 560"; do
    xdotool mousemove $at click 1
    sleep 0.3
done
read -r px py < <(tool pointer)
xdotool mousemove "$px" "$py" click 1
wait_title "(untitled)* - Veltrix" "placing three entities"
shot_changed 11-three-entities 10-new-model "placing three entities"

# The first entity's key: double click opens the editor; a quick-added attribute becomes the key
# by a double click on its key cell.
xdotool mousemove 275 232 click --repeat 2 --delay 80 1
editor=$(timeout 10 xdotool search --sync --name '^Entity$' | head -1) || true
[[ -n $editor ]] || fail "the entity editor did not open on a double click"
eval "$(xdotool getwindowgeometry --shell "$editor")"
shot 12-entity-editor
# The editor's layout is fixed under this X server: the new-attribute field and the first row's
# key cell, from its top left corner.
xdotool mousemove $((X + 152)) $((Y + 522)) click 1
xdotool type --delay 20 "code"
xdotool key Return
sleep 0.3
xdotool mousemove $((X + 86)) $((Y + 129)) click --repeat 2 --delay 80 1
sleep 0.3
shot 13-key-given
xdotool key Return
for _ in $(seq 25); do
    xdotool search --name '^Entity$' >/dev/null 2>&1 || break
    sleep 0.2
done
xdotool search --name '^Entity$' >/dev/null 2>&1 && fail "the entity editor did not close on Return"
shot_changed 14-key-shown 11-three-entities "the entity editor"

draw() {
    read -r tx ty < <(tool "$1")
    xdotool mousemove "$tx" "$ty" click 1
    sleep 0.3
    xdotool mousemove $2 mousedown 1
    sleep 0.2
    xdotool mousemove $3
    sleep 0.2
    xdotool mousemove $4 mouseup 1
    sleep 0.3
}
draw rel_id "280 235" "480 230" "720 235"
shot_changed 15-identifying 14-key-shown "drawing the identifying relation"
draw rel_nid "720 240" "715 400" "720 575"
shot_changed 16-non-identifying 15-identifying "drawing the non-identifying relation"

# The third box moves to the left with the pointer.
xdotool mousemove "$px" "$py" click 1
sleep 0.3
xdotool mousemove 715 575 mousedown 1
sleep 0.2
xdotool mousemove 500 580
sleep 0.2
xdotool mousemove 300 585 mouseup 1
shot_changed 17-moved 16-non-identifying "moving a box"
xdotool key ctrl+z
shot_changed 18-undone 17-moved "undo"
xdotool key ctrl+shift+z
shot_changed 19-redone 18-undone "redo"

xdotool key ctrl+s
timeout 10 xdotool search --sync --name '^Save As$' >/dev/null || fail "saving a new model asked for no file name"
sleep 0.3
xdotool type --delay 20 "$work/drawn.vtx"
xdotool key Return
wait_title "drawn.vtx - Veltrix" "saving the drawn model"
shot 20-drawn-saved

cli=$(dirname "$program")/veltrix-cli
"$cli" dump "$work/drawn.vtx" >"$out/drawn-dump.txt" || fail "veltrix-cli dump failed on the drawn model"
cp "$work/drawn.vtx" "$out/drawn.vtx"
# A new model generates nothing until its choices are made; these make tables and keys.
"$cli" generate "$work/drawn.vtx" -o "$out/drawn.sql" --set LTABLEGENER=1 --set LPKGENER=1 \
    --set LPKASCONSTRAINT=1 --set LREFINTEGGENER=1 --set LFKASCONSTRAINT=1 >"$out/generate.log" 2>&1 || fail "veltrix-cli generate failed on the drawn model"
# One line per listed object, "field=value;" without blanks.
records=$(awk '/^\($/ { r = ""; next } /^\)$/ { print r; next } { gsub(/ /, ""); r = r $0 ";" }' "$out/drawn-dump.txt")
expect_record() {
    grep -q "$1" <<<"$records" || fail "the drawn model's listing has no $2 (see $out/drawn-dump.txt)"
}
(($(grep -c 'IDClass=103;' <<<"$records") == 3)) || fail "the drawn model does not list three entities"
(($(grep -c 'IDClass=107;' <<<"$records") == 2)) || fail "the drawn model does not list two relations"
expect_record 'IDClass=104;AtrName=code;ColName=code;Id_Entita=1;Key=1;.*FkId=0;' "key of Entity1"
expect_record 'IDClass=104;AtrName=code;ColName=code;Id_Entita=2;Key=1;.*FkId=1;RelId=1;' \
    "key of Entity1 migrated into the key of Entity2 (identifying)"
expect_record 'IDClass=104;AtrName=code;ColName=code;Id_Entita=3;Key=0;.*FkId=2;RelId=2;' \
    "key of Entity2 migrated as a plain column of Entity3 (non-identifying)"
for wanted in 'CREATE TABLE Entity1 (' 'CREATE TABLE Entity2 (' 'CREATE TABLE Entity3 (' \
    'CONSTRAINT PK_Entity1 PRIMARY KEY (code)' 'CONSTRAINT PK_Entity2 PRIMARY KEY (code)' \
    'ALTER TABLE Entity2 ADD CONSTRAINT FK_Entity2_Entity1 FOREIGN KEY (code) REFERENCES Entity1 (code);' \
    'ALTER TABLE Entity3 ADD CONSTRAINT FK_Entity3_Entity2 FOREIGN KEY (code) REFERENCES Entity2 (code);'; do
    grep -qF "$wanted" "$out/drawn.sql" || fail "the drawn model's script lacks: $wanted (see $out/drawn.sql)"
done
grep -q 'PK_Entity3' "$out/drawn.sql" && fail "Entity3 got a primary key from a non-identifying relation"

quit
grep -qx 'toolbarpos=3' "$work/config/veltrix/trivane.ini" || fail "the palette position was not kept in the settings"
echo "walkthrough: passed; screenshots in $out"
