#!/usr/bin/env bash
# The login's wait dialog under Wine: the table server holds its login
# answer for a few seconds, the client shows its wait dialog all the while
# (a picture of the screen is kept), and the dialog closes once the answer
# has come, before the table window shows.
#   login_wait_e2e_test.sh <bin dir> [picture dir]
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
shots=${2:-$work}
mkdir -p "$shots"

e2e_display
e2e_platform

# The wait dialog's text control.
wait_text=29803
# Long enough for the checks below, each of which starts a Wine process,
# on a busy machine too.
delay=20
e2e_mark_log

e2e_server wait --seed 5 --idle 60 --login-delay "$delay"
e2e_client Kelmora.exe $(e2e_fields 1)

echo "== the wait dialog while the server holds its answer"
e2e_wait_event recv 0x200 30 || fail "the client did not log in"
shown=$(wintool holding $wait_text 10)
[ -n "$shown" ] || fail "no wait dialog while the login is unanswered"
echo "wait dialog at: $shown"
# Under it the start-up splash, centred on the screen: its picture with the
# first stretch of the bar (5 %) over the dark trough the picture draws.
# A busy machine may paint it a moment later: up to five pictures are taken.
splash_shown() {
    import -display "$DISPLAY" -window root "$shots/login-wait.png" 2>/dev/null || fail "no picture of the wait dialog"
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
path = sys.argv[1]
w, h = screenshots.load(path).width, screenshots.load(path).height
x0, y0 = (w - 250) // 2, (h - 90) // 2
bar = screenshots.pixel(path, x0 + 8, y0 + 77)
trough = screenshots.pixel(path, x0 + 100, y0 + 77)
felt = screenshots.pixel(path, x0 + 125, y0 + 6)
print('splash bar', bar, 'trough', trough, 'felt', felt)
ok = bar[0] > 200 and bar[1] > 200 and bar[2] < 80
ok = ok and all(abs(a - b) <= 8 for a, b in zip(trough, (18, 40, 28)))
ok = ok and felt[1] > felt[0] + 30 and felt[1] > felt[2] + 15
sys.exit(0 if ok else 1)" "$shots/login-wait.png"
}
splash=0
for _ in 1 2 3 4 5; do
    splash_shown && { splash=1; break; }
    sleep 0.5
done
[ "$splash" = 1 ] || fail "the splash does not show its picture and bar"
e2e_wait_event send 0x80000200 0.1 && fail "the login was answered before the dialog was seen"
# Still up a second later: it waits for the answer, not for a timer. (Gone
# is right only once the answer has come, which a busy machine may reach.)
sleep 1
if [ -z "$(wintool holding $wait_text 0)" ]; then
    e2e_wait_event send 0x80000200 0.1 || fail "the wait dialog went before the login answer"
fi

echo "== the answer closes it"
e2e_wait_event send 0x80000200 $((delay + 10)) || fail "the server never answered the login"
gone=""
for _ in $(seq 1 50); do
    if [ -z "$(wintool holding $wait_text 0)" ]; then
        gone=1
        break
    fi
    sleep 0.1
done
[ -n "$gone" ] || fail "the wait dialog stayed after the login answer"
wintool find Kelmora 60 >/dev/null || fail "no table window after the login"
e2e_client_log | grep -q '\[login\] the wait dialog shows' || fail "the client's log has no wait dialog"
e2e_client_log | grep -q '\[login\] the wait dialog closes' || fail "the client's log does not close the wait dialog"
echo "the wait dialog closed with the login answer"

e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
