#!/usr/bin/env bash
# Runs sizorama-demo in its own Xvfb server, optionally under a window manager, drives it with
# real input (XTEST through xdotool), checks pixels of screenshots and its exit status.
# Usage: demo_under_xvfb.sh DEMO_BINARY WINDOW_MANAGER(none|openbox) [SCREENSHOT_DIR]
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
demo=$1
manager=$2
shots=${3:-}
begin_x_session demo_pid
fail() { echo "FAIL: $*" >&2; exit 1; }

require_tools Xvfb xdotool convert import compare xdpyinfo
if [ "$manager" != none ] && ! command -v "$manager" >/dev/null; then
  echo "SKIP: $manager is not installed"; exit 77
fi

start_xvfb

start_window_manager "$manager"

"$demo" >"$work/demo.log" 2>&1 &
demo_pid=$!
main=$(timeout 10 xdotool search --sync --name '^Sizorama demo$' | head -n1)
popup=$(timeout 10 xdotool search --sync --name '^Sizorama demo popup$' | head -n1)
[ -n "$main" ] && [ -n "$popup" ] || fail "the demo windows did not appear: $(cat "$work/demo.log")"

# Window positions as the server has them (a window manager may have placed them itself).
geometry() { xdotool getwindowgeometry --shell "$1" | sed -n "s/^$2=//p"; }
mx=$(geometry "$main" X); my=$(geometry "$main" Y); mw=$(geometry "$main" WIDTH)
px=$(geometry "$popup" X); py=$(geometry "$popup" Y); pw=$(geometry "$popup" WIDTH); ph=$(geometry "$popup" HEIGHT)
# The main window: caption and fixed frame; its client area starts 3 pixels in and 22 down.
cx=$((mx + 3)); cy=$((my + 22))

pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: pixel ($2,$3) is $got, expected $4"
}
# Whether picture $1 shows both windows painted and the main one active: the popup's face, the
# ellipse's and the active caption.
both_painted() {
  pixel_is $((px + pw / 2)) $((py + ph / 2 + 20)) 00A000 "$1" && pixel_is $((cx + 100)) $((cy + 90)) FFFF00 "$1" &&
    pixel_is $((mx + mw - 40)) $((my + 10)) 000080 "$1"
}

shot_until root "$work/before.png" both_painted
expect_pixel "$work/before.png" $((mx + mw - 40)) $((my + 10)) 000080 "active caption"
expect_pixel "$work/before.png" $((cx + 100)) $((cy + 90)) FFFF00 "the ellipse's yellow face"
expect_pixel "$work/before.png" $((cx + 300)) $((cy + 200)) FFFFFF "the white client area"
expect_pixel "$work/before.png" $((px + pw / 2)) $((py + ph / 2 + 20)) 00A000 "the popup's green face"
# The popup is shaped: its corner shows the screen behind it.
expect_pixel "$work/before.png" $((px + 3)) $((py + 3)) 000000 "outside the popup's ellipse"

# A click in the client area leaves a red mark; a key changes the status line.
move_pointer $((cx + 200)) $((cy + 200))
xdotool click 1
shot_until root "$work/clicked.png" pixel_is $((cx + 200)) $((cy + 200)) FF0000
xdotool key a
status_line="200x16+$((cx + 200))+$((cy + 80))"
shot_until root "$work/typed.png" differs_from "$work/clicked.png" "$status_line" ||
  fail "the status line did not change after the key"
expect_pixel "$work/typed.png" $((cx + 200)) $((cy + 200)) FF0000 "the click mark"
convert "$work/before.png" -crop 200x16+$((cx + 200))+$((cy + 80)) "$work/status-before.png"
convert "$work/typed.png" -crop 200x16+$((cx + 200))+$((cy + 80)) "$work/status-typed.png"
cmp -s "$work/status-before.png" "$work/status-typed.png" && fail "the status line did not change after a click and a key"

# A click on the popup turns it blue.
move_pointer $((px + pw / 2)) $((py + ph / 2 + 20))
xdotool click 1
shot_until root "$work/after.png" pixel_is $((px + pw / 2)) $((py + ph / 2 + 20)) 0000C8
expect_pixel "$work/after.png" $((px + pw / 2)) $((py + ph / 2 + 20)) 0000C8 "the clicked popup"
[ -n "$shots" ] && cp "$work/after.png" "$shots/demo-$manager.png"

# Dragging the caption moves the window (the window manager's move where it offers one).
move_pointer $((mx + 80)) $((my + 10))
xdotool mousedown 1
move_pointer $((mx + 100)) $((my + 25))
move_pointer $((mx + 120)) $((my + 40))
xdotool mouseup 1
moved_to() { [ "$(geometry "$main" X)" -eq "$1" ] && [ "$(geometry "$main" Y)" -eq "$2" ]; }
wait_until moved_to $((mx + 40)) $((my + 30))
nx=$(geometry "$main" X); ny=$(geometry "$main" Y)
[ "$nx" -eq $((mx + 40)) ] && [ "$ny" -eq $((my + 30)) ] || fail "the caption drag left the window at $nx,$ny, expected $((mx + 40)),$((my + 30))"
mx=$nx; my=$ny

# The close box ends the program with status 0. On a loaded machine a click sent right after the
# drag has been seen to go astray once in some hundred runs, so it is sent again, at most three
# times, while the demo still runs.
move_pointer $((mx + mw - 3 - 2 - 8)) $((my + 3 + 9))
for _ in 1 2 3; do
  xdotool click 1
  wait_until_ended "$demo_pid" 3 && break
done
running "$demo_pid" && fail "the demo did not end after the close box"
wait "$demo_pid"
status=$?
demo_pid=
[ "$status" -eq 0 ] || fail "the demo ended with status $status"
echo "PASS ($manager)"
