#!/usr/bin/env bash
# The client's sounds under Wine against the table server, heard through
# the stand-in music player's log: the client starts the player from its
# folder, sends the start, wall, deal and tile sounds of a hand the server
# plays for it, goes on with the hand while it does, and the player ends
# once the client has closed.
#   sound_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform

player_log="$work/player.log"
export KEL_QVMUSIC_LOG="Z:${player_log//\//\\}"

heard() { grep -c "^play flags=0x0000 .* file=ok text=.*\\\\sound\\\\sound0[01]\\\\$1" "$player_log" 2>/dev/null; }

# Music players of this Wine prefix (other build trees run their own).
prefix=$(cd "${KEL_WINEPREFIX:-$root/build/wineprefix}" 2>/dev/null && pwd -P)
our_players() {
    local pid p
    for pid in $(pgrep -f 'QVMusic\.exe'); do
        p=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | sed -n 's/^WINEPREFIX=//p')
        [ -n "$p" ] && [ "$(cd "$p" 2>/dev/null && pwd -P)" = "$prefix" ] && echo "$pid"
    done
}

# The Wine prefix is shared: a player another client started ends with it.
for _ in $(seq 1 400); do
    [ -z "$(our_players)" ] && break
    sleep 0.1
done
[ -n "$(our_players)" ] && fail "a music player is running before the test"

echo "== a hand the server plays for the client, with sound"
# The client sounds only while its window is in front: the hand begins
# once the player, with the window in front, presses the start button, so
# the walls that come first are heard whatever the server sends before
# them.
e2e_server sound --trustee --no-auto-ready --seed 5 --idle 60
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
read -r ox oy <<<"$(wintool where Kelmora 10)"
IFS=, read -r l t r b <<<"$(e2e_theme rcMainButton0)"
for _ in $(seq 1 120); do
    wintool active Kelmora 2>/dev/null | grep -q '^foreground=1' && break
    sleep 0.5
done
wintool active Kelmora | grep -q '^foreground=1' || fail "the table window never came in front"
# A click before the button shows does nothing: it is pressed again.
started=no
for _ in $(seq 1 10); do
    e2e_pointer click $((ox + (l + r) / 2)) $((oy + (t + b) / 2))
    e2e_wait_event recv 0x35103 3 && started=yes && break
done
[ "$started" = yes ] || fail "the start button sent no ready 0x35103"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement 0x80035112"
e2e_wait_event send 0x35116 30 || fail "no discard in the hand"
# The player hears each sound as the client reaches it, which a busy machine
# does late: the close waits until the player has heard the opening's
# sounds and a tile's.
tile_heard() { grep -q 'text=.*\\sound\\sound0[01]\\t[0-9A-F]\{3\}\(_1\)\?\.wav' "$player_log" 2>/dev/null; }
all_heard() {
    local sound
    for sound in table_start.wav wall_frame.wav walls_built.wav deal.wav; do
        [ "$(heard "$sound")" -gt 0 ] || return 1
    done
    tile_heard
}
e2e_until 15 all_heard
# Answer the client's notices (the server plays the seat) and close the
# frame with its own close message: no question in the middle of the hand.
e2e_close_client
e2e_no_process
e2e_stop_server

[ -s "$player_log" ] || fail "the music player never started or heard nothing"
head -1 "$player_log" | grep -q '^ready' || fail "the player's log does not start with ready"
[ "$(grep -c '^ready' "$player_log")" -eq 1 ] || fail "more than one player was started"
grep -q 'file=missing' "$player_log" && fail "a sound named a missing file: $(grep -m1 'file=missing' "$player_log")"
for sound in table_start.wav wall_frame.wav walls_built.wav deal.wav; do
    [ "$(heard "$sound")" -gt 0 ] || fail "never heard $sound (the player's log $player_log)"
done
tile_heard || fail "no tile sound in $player_log"
for _ in $(seq 1 50); do
    grep -q '^end: ' "$player_log" && break
    sleep 0.1
done
grep -q '^end: the client.s window is gone' "$player_log" || fail "the player did not end with the client"
echo "heard $(grep -c '^play' "$player_log") sounds"
cut -d" " -f5- "$player_log" | sed "s/.*\\\\//" | sort | uniq -c | sort -rn | head -20
echo "PASS"
