#!/usr/bin/env bash
# The platform's notices under Wine: once the table is set up the server
# tells of a seat gone offline and back, and both notices float up over the
# table in yellow, then go.
#   notices_e2e_test.sh <bin dir> [picture dir]
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
shots=${2:-$work}
mkdir -p "$shots"

e2e_display
e2e_platform

# Pixels of the frame's client area in a picture of the screen that are the
# notices' yellow, however faded: red and green alike and well up, blue low.
# The felt is green, the dial brown, the tiles white: none of them counts.
yellow_pixels() {
    local x y
    read -r x y < <(wintool where Kelmora 5 | tr -d '\r')
    convert "$1" -crop "1024x740+$x+$y" +repage -fx '(r>0.35 && g>0.31 && b<0.16 && abs(r-g)<0.12) ? 1 : 0' \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

e2e_server notices --trustee --seed 5 --idle 60 --notices
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 60 >/dev/null || fail "no table window"

echo "== the platform's notices float over the table"
e2e_wait_event send 0x22A 30 || fail "the server sent no seat notices"
sleep 1.5
import -display "$DISPLAY" -window root "$shots/float-notice.png" 2>/dev/null || fail "no picture of the notices"
during=$(yellow_pixels "$shots/float-notice.png")
# Each floats for 7 s, the second once the first is clear of the start.
sleep 14
import -display "$DISPLAY" -window root "$shots/float-notice-gone.png" 2>/dev/null || fail "no picture after the notices"
after=$(yellow_pixels "$shots/float-notice-gone.png")
echo "notice pixels: $during while floating, $after after"
[ "$during" -gt $((after + 500)) ] || fail "no floating notice over the table ($during notice pixels, $after after)"

e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
