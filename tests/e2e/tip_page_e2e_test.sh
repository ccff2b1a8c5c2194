#!/usr/bin/env bash
# A server's tip page under Wine without any HTML engine in the prefix: the
# table server sends a tip 0x249 once the table is set up, the client opens
# the tip window over its frame at the asked size (its browser is the
# system's, which has nothing to render with), and the hand the server
# plays for the client goes on: no prompt for an engine, nothing blocks.
# Then a server that closes the connection right after its tip: the tip
# window goes with the connection, while the frame still tells the player
# the connection is lost.
#   tip_page_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform
# The setup turned the HTML engine off for whoever starts a program here.
"$run" reg query 'HKCU\Software\Wine\DllOverrides' /v mshtml 2>/dev/null | tr -d '\r' | grep -q 'mshtml' ||
    fail "the prefix does not turn the HTML engine off"

# Waits up to 15 s for a 432 x 286 tip window among the popups of window $1.
tip_up() {
    local _
    for _ in $(seq 1 30); do
        wintool popups "$1" 2 | grep -q ' 432 286$' && return 0
        sleep 0.5
    done
    return 1
}

echo "== a tip page from the server during a hand"
e2e_server tippage --trustee --seed 5 --idle 60 --tip "活动" "http://tips.example/today.html" 432 286
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
e2e_wait_event send 0x249 60 || fail "the server sent no tip"
tip_up Kelmora || fail "no 432 x 286 tip window over the frame: $(wintool popups Kelmora 1 | tr '\n' ';')"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement after the tip"
e2e_wait_event send 0x35116 60 || fail "the hand did not go on after the tip"
e2e_close_client
e2e_no_process
e2e_stop_server

echo "== the tip page closes with the connection"
# The server closes once the first turn is dealt, with the tip page up.
e2e_server tipclose --seed 5 --idle 60 --tip "活动" "http://tips.example/today.html" 432 286 --fault disconnect:0x35114
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
# The frame is the window that holds the watch button (177): the box about
# the lost connection is titled Kelmora too.
tip_up '#177' || fail "no tip window before the close"
e2e_wait_event send 0x35114 60 || fail "the server never dealt the first turn"
text=$(wintool boxtext "对话框提示" 30 | iconv -f gbk -t utf-8 -c)
case $text in
    *连接*) ;;
    *) fail "expected the lost-connection notice, got '$text'" ;;
esac
popups=$(wintool popups '#177' 5) || fail "the frame owns no popup under the lost-connection notice"
echo "the frame's popups: $(echo "$popups" | tr '\n' ';')"
echo "$popups" | grep -q ' 432 286$' && fail "the tip window outlived the connection"
wintool close Kelmora 5
e2e_wait_client 20 || fail "the frame stayed open after the lost-connection notice"
e2e_no_process
e2e_stop_server
echo "PASS"
