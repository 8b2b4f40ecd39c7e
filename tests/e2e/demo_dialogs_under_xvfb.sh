#!/usr/bin/env bash
# Runs sizorama-demo in its own Xvfb server, optionally under a window manager, and opens the
# program's five dialogs with the demo's "Dialogs" button by real input (XTEST through xdotool).
# Each dialog is photographed, checked at a few pixels and against its template's size, and
# closed by Esc, Enter or its close box; the demo must then end with status 0 after its own
# close box.
# Usage: demo_dialogs_under_xvfb.sh DEMO_BINARY RESOURCE_SCRIPT WINDOW_MANAGER(none|openbox) SCREENSHOT_DIR
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
demo=$1
script=$2
manager=$3
shots=$4
begin_x_session demo_pid
fail() { echo "FAIL: $*" >&2; [ -f "$work/demo.log" ] && cat "$work/demo.log" >&2; exit 1; }

require_tools Xvfb xdotool convert import compare xdpyinfo
if [ "$manager" != none ] && ! command -v "$manager" >/dev/null; then
  echo "SKIP: $manager is not installed"; exit 77
fi
mkdir -p "$shots" || fail "cannot make $shots"

start_xvfb

start_window_manager "$manager"

"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
main=$(timeout 10 xdotool search --sync --name '^Sizorama demo$' | head -n1)
[ -n "$main" ] || fail "the demo window did not appear"

geometry() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2,$3) is $got, expected $4"
}
click() { move_pointer "$1" "$2"; xdotool click 1; }
wait_for_line() { wait_for_line_in "$work/demo.log" "$1"; }

# Frame of a captioned window with a fixed frame: 3 pixels each side, the caption 19 more on top.
frame=3
caption=19
# Template sizes in dialog units, from the program's resource script.
template_size() { sed -n "s/^[A-Z_]* DIALOG\(EX\)\? *[0-9]*, *[0-9]*, *\([0-9]*\), *\([0-9]*\)$/\2 \3/p" "$script" | sed -n "$1p"; }
# Dialog units to pixels, rounded as MulDiv does.
to_pixels() { echo $(( ($1 * $2 * 2 + $3) / ($3 * 2) )); }

# The Dialogs button's face shows once the demo window is painted.
shot_until "$main" "$work/main.png" pixel_is $((frame + 280 + 4)) $((frame + caption + 230 + 4)) C0C0C0 ||
  fail "the demo window was not painted: its Dialogs button is $(convert "$work/main.png" -format "%[hex:p{$((frame + 280 + 4)),$((frame + caption + 230 + 4))}] in a picture of %wx%h" info:)"
mx=$(geometry "$main" X); my=$(geometry "$main" Y); mw=$(geometry "$main" WIDTH)
button_x=$((mx + frame + 280 + 45)); button_y=$((my + frame + caption + 230 + 13))
# Whether picture $1 of the dialog shows it painted, where its place has settled: an active
# caption and the button face.
dialog_painted() {
  local width height
  width=$(geometry "$dialog" WIDTH); height=$(geometry "$dialog" HEIGHT)
  pixel_is $((width - 40)) 10 000080 "$1" && pixel_is $((frame + 2)) $((height - frame - 3)) C0C0C0 "$1"
}

# id, title, place of its template in the script, how it is closed, the result that gives.
dialogs=(
  "103|Choose drive|1|Escape|2"
  "104|Data|2|Return|1"
  "105|Misc\\. info|3|close|2"
  "107|Slack Space|4|Return|1"
  "108|Graph range|5|close|2"
)
for entry in "${dialogs[@]}"; do
  IFS='|' read -r id title place closing result <<<"$entry"
  # The X server now and then loses a press that follows the end of a modal dialog: one more
  # click is allowed, and said.
  for attempt in 1 2 3; do
    click "$button_x" "$button_y"
    for _ in $(seq 40); do grep -q "^dialog $id open" "$work/demo.log" && break 2; sleep 0.05; done
    echo "note: the click on Dialogs for dialog $id (attempt $attempt) opened nothing" >&2
  done
  wait_for_line "^dialog $id open"
  dialog=$(timeout 10 xdotool search --sync --name "^$title\$" | head -n1)
  [ -n "$dialog" ] || fail "dialog $id did not appear"
  picture="$shots/dialog-$id.png"
  shot_until "$dialog" "$picture" dialog_painted || echo "note: dialog $id's pixels did not come as expected" >&2
  dx=$(geometry "$dialog" X); dy=$(geometry "$dialog" Y)
  dw=$(geometry "$dialog" WIDTH); dh=$(geometry "$dialog" HEIGHT)

  # Its size is the template's, in the base units of its own font, plus the frame.
  read -r bx by <<<"$(grep "^dialog $id open" "$work/demo.log" | tail -n1 | cut -d' ' -f5,6)"
  read -r cx cy <<<"$(template_size "$place")"
  [ -n "$cx" ] && [ -n "$bx" ] || fail "no template size or base units for dialog $id"
  want_w=$(( $(to_pixels "$cx" "$bx" 4) + 2 * frame ))
  want_h=$(( $(to_pixels "$cy" "$by" 8) + 2 * frame + caption ))
  [ "$dw" -eq "$want_w" ] && [ "$dh" -eq "$want_h" ] ||
    fail "dialog $id is ${dw}x$dh, its template ${cx}x$cy at base units $bx,$by makes ${want_w}x$want_h"

  expect_pixel "$picture" $((dw - 40)) 10 000080 "dialog $id's active caption"
  expect_pixel "$picture" $((frame + 2)) $((dh - frame - 3)) C0C0C0 "dialog $id's button-face background"

  if [ "$id" = 104 ]; then
    # A click in the list gives it the focus and selects a line; the wheel then scrolls it.
    read -r lx ly <<<"$(grep "^dialog 104 open" "$work/demo.log" | tail -n1 | cut -d' ' -f8,9)"
    click "$lx" "$ly"
    shot_when_still "$dialog" "$shots/dialog-104-selected.png" "$picture" || fail "the click selected nothing"
    xdotool click --repeat 5 5
    shot_when_still "$dialog" "$shots/dialog-104-scrolled.png" "$shots/dialog-104-selected.png" ||
      fail "the wheel did not scroll the Data list"
  fi

  case $closing in
    close)
      # The close box: the X server now and then loses a press that follows a click elsewhere.
      for _ in 1 2 3; do
        click $((dx + dw - frame - 2 - 8)) $((dy + frame + 9))
        for _ in $(seq 40); do grep -q "^dialog $id result" "$work/demo.log" && break 2; sleep 0.05; done
      done ;;
    *) xdotool key "$closing" ;;
  esac
  wait_for_line "^dialog $id result"
  grep -q "^dialog $id result $result$" "$work/demo.log" ||
    fail "dialog $id ended with $(grep "^dialog $id result" "$work/demo.log"), expected $result after $closing"
  window_gone() { ! xdotool search --name "^$title\$" >/dev/null 2>&1; }
  wait_until window_gone || fail "dialog $id's window stayed"
  # The demo window repaints where the dialog stood before the next click.
  shot_when_still "$main" "$work/main-after-$id.png" || fail "the demo window did not come to rest"
done

# The close box of the main window ends the program with status 0.
click $((mx + mw - frame - 2 - 8)) $((my + frame + 9))
wait_until_ended "$demo_pid" 5 || fail "the demo did not end after its close box"
wait "$demo_pid"
status=$?
demo_pid=
[ "$status" -eq 0 ] || fail "the demo ended with status $status"
echo "PASS ($manager)"
