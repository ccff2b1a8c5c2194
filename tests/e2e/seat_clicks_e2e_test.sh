#!/usr/bin/env bash
# Clicks on the seats' plates of the real client under Wine, with real
# pointer events (XTest):
# - over a seated player's name the cursor becomes the hand (the client
#   logs each name it shows the hand over), and over the plate beside the
#   name it does not;
# - a left click on the name opens the shop's gift page, which a deployment
#   without a shop host refuses with its log line;
# - a right click on an occupied seat opens the gift and prop menu there,
#   and a left click on the table puts it away.
# Pictures of the hand's place and of the menu are kept.
#   seat_clicks_e2e_test.sh <bin dir> [picture dir]
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
shots=${2:-$work}
mkdir -p "$shots"

# A display of its own: the pointer must reach this client's window only.
e2e_display
e2e_platform

e2e_mark_log
# Waits up to 5 s for the client's log to hold the text $1.
wait_log() {
    for _ in $(seq 1 50); do
        e2e_client_log | grep -qF "$1" && return 0
        sleep 0.1
    done
    return 1
}
pointer() { e2e_pointer move "$1" "$2"; }
# Rests the pointer on client point ($1, $2): a move, then a small one.
rest_at() {
    pointer $((ox + $1)) $((oy + $2))
    sleep 0.2
    pointer $((ox + $1 + 1)) $((oy + $2))
    sleep 0.3
}
rect_of() { IFS=, read -r l t r b <<<"$(e2e_theme "$1")"; }

e2e_server clicks --seed 5 --idle 90
pointer 1270 1010
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
read -r ox oy <<<"$(wintool where Kelmora 10)"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"

echo "== the hand over a player's name"
# The seat across the table (view 1) is a computer player with a name.
rect_of rcNameArea1
rest_at $(((l + r) / 2)) $(((t + b) / 2))
wait_log "the hand cursor over the name of view 1" || fail "no hand over the name of view 1"
import -display "$DISPLAY" -window root "$shots/name-hand.png" 2>/dev/null || fail "no picture over the name"
# Above the name, on the same plate: no hand. The client logs when the
# pointer has left the names, and the hand is judged from then.
e2e_mark_log
rect_of rcSeatArea1
rest_at $(((l + r) / 2)) $((t + 5))
wait_log "the arrow cursor off the names" || fail "the client's log tells of no pointer off the names (Kelmora.log)"
e2e_client_log | grep -q "the hand cursor over the name" &&
    fail "the hand showed over the plate outside the name (Kelmora.log)"
echo "hand over the name, not beside it"

echo "== a click on the name opens the gift page"
rect_of rcNameArea1
e2e_pointer click $((ox + (l + r) / 2)) $((oy + (t + b) / 2))
wait_log "the name of view 1 clicked" || fail "the name click was not taken"
wait_log "page /gift.html not opened" || fail "the gift page was not asked for"
e2e_client_log | grep -F "/gift.html"

echo "== a right click on a seat opens the gift and prop menu"
rect_of rcSeatArea1
x=$(((l + r) / 2))
y=$((t + 10))
e2e_pointer right_click $((ox + x)) $((oy + y))
menu=""
for _ in $(seq 1 30); do
    menu=$(wintool popups Kelmora 1 | awk -v x="$x" -v y="$y" '$1 == x && $2 == y && $3 == 64 && $4 == 50')
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "no gift and prop menu at the right click ($(wintool popups Kelmora 1 | tr '\n' ';'))"
import -display "$DISPLAY" -window root "$shots/seat-menu.png" 2>/dev/null || fail "no picture of the menu"
echo "menu at $menu"
e2e_pointer click $((ox + 512)) $((oy + 300))
for _ in $(seq 1 30); do
    wintool popups Kelmora 1 | awk -v x="$x" -v y="$y" '$1 == x && $2 == y && $3 == 64 {f=1} END {exit !f}' || break
    sleep 0.1
done
wintool popups Kelmora 1 | awk -v x="$x" -v y="$y" '$1 == x && $2 == y && $3 == 64 {f=1} END {exit !f}' &&
    fail "a click on the table left the menu up"
echo "menu put away"

e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
