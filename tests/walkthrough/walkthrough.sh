#!/usr/bin/env bash
# Starts Xvfb and the real veltrix on a copy of a model, drives it with real input events
# (menus, palette clicks, wheel, keys), saves a screenshot after each step and fails when the
# program dies, the model does not open, a step has no visible effect or a screenshot is blank.
#
#   walkthrough.sh PROGRAM MODEL ICON_DIR OUT_DIR [--open-only]
# With --open-only the program is only started on the model and ended again.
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
# window's background, which the empty part of the menu bar shows).
palette_button() {
    local icon=$1 result
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop 320x320+0+0 +repage "$work/top.png"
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
read -r lx ly < <(palette_button entity)
((lx < 40 && ly > py)) || fail "the palette did not move to the left edge (entity tool at $lx,$ly)"

# Saving clears the mark and changes the file; then the program ends on Ctrl+Q. Without a window
# manager nobody gives the focus back after a dialog.
xdotool windowfocus --sync "$window"
xdotool key ctrl+s
wait_title "shop.vtx - Veltrix" "saving"
cmp -s "$work/shop.vtx" "$work/original.vtx" && fail "saving did not change the model file"
[[ -f $work/shop.bak ]] || fail "saving left no backup of the previous file"
shot 09-saved
quit
grep -qx 'toolbarpos=3' "$work/config/veltrix/trivane.ini" || fail "the palette position was not kept in the settings"
echo "walkthrough: passed; screenshots in $out"
