#!/usr/bin/env bash
# Takes the user guide's screenshots of the real main window under a virtual X server.
#
# Usage: tools/screenshots.sh [PROGRAM [OUTPUT_FOLDER]]
#   PROGRAM        default build/dorvane (built by ./run.sh); its samples/ folder must be beside it
#   OUTPUT_FOLDER  default docs/screenshots
# Needs: Xvfb, xdotool, ImageMagick (import, convert).
#
# It drives the typical task with keys and mouse: open a pattern, stack a second one, zoom,
# measure the 001 peak with Peak param, show a mineral's lines from Associated minerals, and
# open the BWA analysis on the 001 peak, then save the work into a scratch folder. A step whose
# window does not appear is skipped with a note; the script goes on with the next one.
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath -m "${1:-build/dorvane}")
out=$(realpath -m "${2:-docs/screenshots}")
samples="$(dirname "$program")/samples"
first="$samples/illite-smectite_air.uxd"
second="$samples/illite-smectite_EG.uxd"
# Both samples share this grid.
grid_min=2
grid_max=40

screen_w=1280
screen_h=800
win_w=1116
win_h=700

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is not installed" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshots.sh: no program at $program (run ./run.sh first)" >&2; exit 1; }
if [ ! -f "$first" ] || [ ! -f "$second" ]; then
    echo "screenshots.sh: samples missing in $samples" >&2
    exit 1
fi
mkdir -p "$out"
work=$(mktemp -d)

# SCREENSHOT_DISPLAY=:N uses that display number; otherwise the first free one from :90.
display="${SCREENSHOT_DISPLAY:-}"
[ -z "$display" ] && for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "screenshots.sh: no free display" >&2; exit 1; }

xvfb_pid=""
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "${screen_w}x${screen_h}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done

note() { echo "screenshots.sh: $*"; }

# The id of the visible window whose title matches the pattern, waiting up to $2 seconds.
wait_window() {
    local pattern=$1 seconds=${2:-10} id
    for _ in $(seq $((seconds * 5))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

wait_gone() {
    local pattern=$1
    for _ in $(seq 25); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}

# Geometry of a window as X Y WIDTH HEIGHT.
geometry() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Saves the screen's rectangle covering the given windows as $out/NAME.png.
shoot() {
    local name=$1
    shift
    local l=$screen_w t=$screen_h r=0 b=0 x y w h
    for id in "$@"; do
        read -r x y w h < <(geometry "$id")
        ((x < l)) && l=$x
        ((y < t)) && t=$y
        ((x + w > r)) && r=$((x + w))
        ((y + h > b)) && b=$((y + h))
    done
    sleep 0.5 # let the last repaint reach the screen
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$((r - l))x$((b - t))+$l+$t" +repage "$out/$name.png"
    note "wrote $out/$name.png"
}

# The chart's frame inside the main window, found as the rows and columns of the window's
# picture that are mostly dark: sets plot_l, plot_r, plot_t, plot_b (window coordinates).
find_plot_frame() {
    local x y w h
    read -r x y w h < <(geometry "$main")
    import -window root "$work/frame.png"
    convert "$work/frame.png" -crop "${w}x${h}+$x+$y" +repage -colorspace gray -threshold 50% \
        -negate "$work/dark.png"
    local rows cols
    rows=$(convert "$work/dark.png" -scale "1x$h!" -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { split($3, v, /[()]/); if (v[2] + 0 > 150) print $2 }')
    cols=$(convert "$work/dark.png" -scale "${w}x1!" -depth 8 txt:- |
        awk -F'[,:]' 'NR > 1 { split($3, v, /[()]/); if (v[2] + 0 > 150) print $1 }')
    plot_t=$(echo "$rows" | head -1)
    plot_b=$(echo "$rows" | tail -1)
    plot_l=$(echo "$cols" | head -1)
    plot_r=$(echo "$cols" | tail -1)
    if [ -z "$plot_t" ] || [ -z "$plot_l" ] || ((plot_r - plot_l < 100 || plot_b - plot_t < 100)); then
        note "chart frame not found; using estimates"
        plot_l=35 plot_r=$((w - 16)) plot_t=34 plot_b=$((h - 62))
    fi
}

# Window x of an angle within the visible range view_min..view_max.
angle_x() {
    awk -v a="$1" -v lo="$view_min" -v hi="$view_max" -v l="$plot_l" -v r="$plot_r" \
        'BEGIN { printf "%d", l + (a - lo) / (hi - lo) * (r - l) + 0.5 }'
}

# Window y at a fraction of the plot's height from its top.
height_y() {
    awk -v f="$1" -v t="$plot_t" -v b="$plot_b" 'BEGIN { printf "%d", t + f * (b - t) + 0.5 }'
}

# A left-button drag from (x1, y1) to (x2, y2) in window coordinates, in small moves so that the
# chart follows it; with "ctrl" as fifth argument Ctrl is held throughout.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 mod=${5:-}
    xdotool mousemove --window "$main" "$x1" "$y1"
    sleep 0.2
    [ -n "$mod" ] && xdotool keydown "$mod"
    xdotool mousedown 1
    for s in $(seq 1 10); do
        xdotool mousemove --window "$main" $((x1 + (x2 - x1) * s / 10)) $((y1 + (y2 - y1) * s / 10))
        sleep 0.05
    done
    xdotool mouseup 1
    [ -n "$mod" ] && xdotool keyup "$mod"
    sleep 0.5
}

click_at() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.2
    xdotool click 1
    sleep 0.5
}

focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    sleep 0.2
}

# A visible titled window other than the main one, if any.
other_window() {
    local w n
    for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
        [ "$w" = "$main" ] && continue
        n=$(xdotool getwindowname "$w" 2>/dev/null || true)
        if [ -n "$n" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Any message box or window left open by a step is closed with Escape so the next step starts
# from the main window.
back_to_main() {
    local id
    for _ in 1 2 3; do
        id=$(other_window || true)
        [ -z "$id" ] && return 0
        focus "$id"
        xdotool key Escape
        sleep 0.5
    done
}

# ---- the task -----------------------------------------------------------------------------

cd "$(dirname "$program")"
# Settings of its own: every run is a first start, and the user's settings stay untouched.
export XDG_CONFIG_HOME="$work/config"
"$program" "$first" >"$work/program.log" 2>&1 &
app_pid=$!

main=$(wait_window '^Dorvane - \[' 20) || { note "the main window did not appear"; exit 1; }
xdotool windowsize --sync "$main" "$win_w" "$win_h"
xdotool windowmove --sync "$main" 0 0 || true
focus "$main"
sleep 1
view_min=$grid_min
view_max=$grid_max

# 1. One pattern opened from the command line.
shoot 01-open "$main"

# 2. File › Open (Ctrl+O) with the second pattern: the two are stacked.
xdotool key ctrl+o
if dialog=$(wait_window '^Open$' 10); then
    focus "$dialog"
    xdotool type --delay 15 "$second"
    xdotool key Return
    if wait_gone '^Open$'; then
        sleep 1
        shoot 02-stacked "$main"
    else
        note "the open dialog stayed open; skipping the second pattern"
        back_to_main
    fi
else
    note "no open dialog appeared; skipping the second pattern"
fi
focus "$main"

# 3. Zoom: a plain drag from 2.2° to 28°, released near the top so the peaks stay inside.
find_plot_frame
zoom_min=2.2
zoom_max=28
drag "$(angle_x $zoom_min)" "$(height_y 0.5)" "$(angle_x $zoom_max)" "$(height_y 0.03)"
view_min=$zoom_min
view_max=$zoom_max
shoot 03-zoomed "$main"

# 4. Peak param (Ctrl+R), Ctrl-drag over the current (glycolated) pattern's 001 peak (17 Å,
#    about 5.2°), then a click places the peak's description beside it.
xdotool key ctrl+r
sleep 0.3
drag "$(angle_x 3.6)" "$(height_y 0.6)" "$(angle_x 7.0)" "$(height_y 0.6)" ctrl
click_at "$main" "$(angle_x 8.6)" "$(height_y 0.1)"
shoot 04-peak-param "$main"

# 5. Tools › Associated minerals: the list beside the chart; Stick keeps the selected mineral's
#    lines on the chart as a phase.
focus "$main"
xdotool key alt+t
sleep 0.4
xdotool key a
if assoc=$(wait_window 'Associated Minerals' 5); then
    sleep 0.5
    read -r _ _ aw ah < <(geometry "$assoc")
    # The list takes the top of the window and starts with quartz, which the samples hold:
    # choose it and Stick it (the left button below the list).
    click_at "$assoc" 30 10
    click_at "$assoc" $((aw / 4)) $((ah - 60))
    shoot 05-associated-minerals "$main" "$assoc"
    # Close is the lower button.
    click_at "$assoc" $((aw / 2)) $((ah - 24))
    wait_gone 'Associated Minerals' || back_to_main
else
    note "Tools › Associated minerals opened no window; skipping"
    xdotool key Escape
fi
focus "$main"

# 6. Methods › BWA analysis with the glycolated 001 peak selected from below half its angle (the
#    band must reach the position of d = 2 × d001, 2.6°): the LpG2 window opens on it.
xdotool key alt+m
sleep 0.4
xdotool key b
sleep 0.3
drag "$(angle_x 2.5)" "$(height_y 0.6)" "$(angle_x 7.8)" "$(height_y 0.6)" ctrl
if lpg2=$(wait_window 'LpG2 correction' 5); then
    sleep 0.5
    shoot 06-lp-factor "$lpg2"
    # The tabs are 120 pixels wide from the left edge; BWA is the fourth.
    click_at "$lpg2" $((8 + 3 * 120 + 60)) 18
    sleep 1.5
    shoot 07-bwa "$lpg2"
    # Close, centred at the window's bottom, gives the main window back.
    read -r _ _ lw lh < <(geometry "$lpg2")
    click_at "$lpg2" $((lw / 2)) $((lh - 22))
    wait_gone 'LpG2 correction' || { focus "$lpg2"; xdotool key Escape; }
else
    note "Methods › BWA analysis opened no window; skipping"
fi
back_to_main

# 7. File › Save work (Ctrl+S) into a scratch folder: checks that the state can be saved.
focus "$main"
xdotool key ctrl+s
if save=$(wait_window '^Save' 5); then
    focus "$save"
    xdotool type --delay 15 "$work/task.dvw"
    xdotool key Return
    wait_gone '^Save' || back_to_main
    sleep 0.5
    if [ -s "$work/task.dvw" ]; then note "Save work wrote a work file"; else note "Save work wrote nothing"; fi
else
    note "File › Save work opened no dialog; skipping"
fi

# 8. Close all, Options › Coloured curves, then both patterns again from File › Recent files
#    (1 is the work file just saved, 2 the second pattern, 3 the first; opening the first puts
#    it in front, so the second one is third then).
focus "$main"
xdotool key alt+f
sleep 0.4
xdotool key a
sleep 0.5
xdotool key alt+o
sleep 0.4
xdotool key c
sleep 0.3
xdotool key alt+f
sleep 0.4
xdotool key r
sleep 0.6
shoot 08-recent-files "$main"
xdotool key 3
sleep 1
if main=$(wait_window '^Dorvane - \[' 5); then
    xdotool key alt+f
    sleep 0.4
    xdotool key r
    sleep 0.4
    xdotool key 3
    sleep 1
    shoot 09-coloured-curves "$main"
    # 9. Three notches of the mouse wheel over the quartz line at 26.6° zoom in about it, and
    #    Shift with two notches back pans towards higher angles.
    view_min=$grid_min
    view_max=$grid_max
    find_plot_frame
    xdotool mousemove --window "$main" "$(angle_x 26.6)" "$(height_y 0.5)"
    sleep 0.2
    xdotool click --repeat 3 --delay 150 4
    xdotool keydown shift
    xdotool click --repeat 2 --delay 150 5
    xdotool keyup shift
    sleep 0.5
    shoot 10-wheel-zoom "$main"
else
    note "the recent file did not open; skipping"
    back_to_main
fi

note "done"
