#!/usr/bin/env bash
# The clipboard served to another X client: clipboard-probe puts a text with non-ASCII letters
# on the CLIPBOARD selection; xclip must read it as UTF8_STRING, as STRING (ISO 8859-1, with '?'
# for what that cannot hold) and find both among the TARGETS, also after a while; once another
# client takes the selection, that client's text is what is read.
# Usage: clipboard.sh PROBE_BINARY
set -uo pipefail
source "$(dirname "$0")/../support/x_server.sh"
probe=$1
begin_x_session probe_pid other_pid
fail() { echo "FAIL: $*" >&2; [ -f "$work/probe.log" ] && cat "$work/probe.log" >&2; exit 1; }

require_tools Xvfb xdpyinfo xclip iconv

start_xvfb

text=$'Gr\u00f6\u00dfe: 62% < 4 KB\tok \u2014 done\nline 2'
"$probe" "$text" >"$work/probe.log" 2>&1 &
probe_pid=$!
for _ in $(seq 200); do grep -q '^ready' "$work/probe.log" && break; sleep 0.05; done
grep -q '^ready' "$work/probe.log" || fail "the probe did not put its text on the clipboard"

read_clipboard() { timeout 5 xclip -o -selection clipboard "$@"; }

got=$(read_clipboard -t UTF8_STRING) || fail "no UTF8_STRING from the clipboard"
[ "$got" = "$text" ] || fail "UTF8_STRING was '$got', expected '$text'"
got=$(read_clipboard) || fail "no text from the clipboard by xclip's default"
[ "$got" = "$text" ] || fail "the default target gave '$got'"
want_latin1=$(printf '%s' "${text//$'\u2014'/?}" | iconv -f UTF-8 -t ISO-8859-1)
got=$(read_clipboard -t STRING) || fail "no STRING from the clipboard"
[ "$got" = "$want_latin1" ] || fail "STRING was '$(printf '%s' "$got" | od -c | head -3)'"
targets=$(read_clipboard -t TARGETS) || fail "no TARGETS"
for target in UTF8_STRING STRING TARGETS; do
  grep -qx "$target" <<<"$targets" || fail "TARGETS lacks $target: $targets"
done

# Still served after the probe has slept in its message loop for a while. The idle second is
# what is tested here, not a wait for something to happen.
sleep 1
got=$(read_clipboard -t UTF8_STRING) || fail "the clipboard was not served after a pause"
[ "$got" = "$text" ] || fail "after a pause the clipboard held '$got'"

# Another client takes the selection: its text is read from then on, and the probe lives on.
printf 'other' | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
other_pid=$!
for _ in $(seq 100); do [ "$(read_clipboard 2>/dev/null)" = other ] && break; sleep 0.05; done
[ "$(read_clipboard)" = other ] || fail "the other client's text is not on the clipboard"
running "$probe_pid" || fail "the probe ended when it lost the clipboard"
echo PASS
