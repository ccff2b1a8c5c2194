#!/usr/bin/env bash
# The login's wait under Wine: the client's wait dialog shows while it
# connects and closes once it has said the login goes out, before the
# login is sent; while the table server holds its answer for a few seconds
# the splash stays (a picture of the screen is kept), and the table window
# shows once the answer has come.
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

echo "== the login goes out with the wait dialog gone"
e2e_wait_event recv 0x200 30 || fail "the client did not log in"
e2e_wait_event send 0x80000200 0.1 && fail "the login was answered before the wait was seen"
# The dialog closes before the login is sent: none is left to wait for.
[ -z "$(wintool holding $wait_text 0)" ] || fail "the wait dialog is still up while the login is unanswered"
e2e_client_log | grep -q '\[login\] the wait dialog shows' || fail "the client's log has no wait dialog"
e2e_client_log | grep -q '\[login\] the wait dialog closes' || fail "the client's log does not close the wait dialog"
# Under it the start-up splash, centred on the screen: its picture with the
# first stretch of the bar (5 %) over the dark trough the picture draws.
# A busy machine may paint it a moment later: pictures until it shows.
splash_shown() {
    import -display "$DISPLAY" -window root "$shots/login-wait.png" 2>/dev/null || fail "no picture of the splash"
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
e2e_until 3 splash_shown || fail "the splash does not show its picture and bar ($shots/login-wait.png)"

e2e_wait_event send 0x80000200 0.1 && fail "the login was answered before the splash was seen"

echo "== the answer brings the table"
e2e_wait_event send 0x80000200 $((delay + 10)) || fail "the server never answered the login"
wintool find Kelmora 60 >/dev/null || fail "no table window after the login"
echo "the wait dialog closed before the login went out"

e2e_close_client
e2e_no_process
e2e_stop_server
echo "PASS"
