#!/usr/bin/env bash
# End-to-end smoke test: start the client under Wine against the table
# server, check that its 1024 x 740 "Kelmora" window shows, save a
# screenshot, close it cleanly.
#   smoke_test.sh <bin dir> <screenshot.png>
set -u
bin=$1 shot=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform
e2e_server smoke
e2e_client Kelmora.exe $(e2e_fields 1)

size=$(wintool find Kelmora 60)
[ "$size" = "1024x740" ] || fail "expected a 1024x740 window titled Kelmora, got '${size}'"
echo "window Kelmora is $size"

# The borderless window is dragged by its top band; its left end is the
# system menu.
[ "$(wintool hittest Kelmora 200 6)" = 2 ] || fail "the top band does not drag the window"
[ "$(wintool hittest Kelmora 5 6)" = 3 ] || fail "the top band's left end is not the system menu"
[ "$(wintool hittest Kelmora 512 400)" = 1 ] || fail "the table is not client area"

sleep 0.5
import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "screenshot: $shot"

# Once the hand runs a close asks first whether to leave it to the server,
# then offers the trustee exit; the server's answer ends the client.
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"
e2e_leave_running_hand
[ "$client_rc" -eq 0 ] || fail "the client exited with code $client_rc"
echo "closed cleanly"
