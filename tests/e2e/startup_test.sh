#!/usr/bin/env bash
# End-to-end start-up and shutdown of the client under Wine against the
# table server:
#   1. command-line start: login, the 1024 x 740 frame, the first request
#      0x208, the hand's popups made hidden with the frame, the watch
#      button of a table open to watchers; the frame
#      closes on 0x812C and no process is left;
#   2. the same from a start block in shared memory;
#   3. a spectator (seat 6, watching seat 1): nothing but the platform's own
#      requests and the seat-change request reaches the server; its frame
#      hides the own seat's ready, watch and trustee buttons and points to
#      the own mood mark with its tip as the game object is made;
#   4. a table closed to watchers (word 49 of its game information 0):
#      the player's frame hides the watch button and the sound button takes
#      a 66 px place from 94 px left of the watch button's right edge; the
#      table is kept in the build folder as closed-to-watchers.png;
#   5. a seat of 9 (above 7 zero-based) ends start-up with the start
#      parameter message and never logs in;
#   6. without the resource DLL start-up ends with its message;
#   7. with a theme image missing start-up ends after the login with the
#      theme's log line, and no frame is shown;
#   8. a skin that sets UseThemeResDll=1 has the client load Kelmora_thm.dll
#      as it starts;
#   9. without the owner-draw skin's resource module in the shared folder
#      start-up ends with its message, before the login;
#  10. without the owner-draw skin's ini the client says so once and goes
#      on with the skin's defaults to the login and its frame.
#   startup_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform


echo "== command-line start"
e2e_server cmdline
e2e_client Kelmora.exe $(e2e_fields 1)
size=$(wintool find Kelmora 60)
[ "$size" = "1024x740" ] || fail "expected the 1024x740 frame, got '$size'"
for popup in MultipleScore Award WinFail; do
    wintool owned Kelmora "$popup" || fail "the frame opened without its hidden $popup popup"
done
e2e_wait_event send 0x80000200 10 && e2e_wait_event recv 0x208 10 || fail "the login or 0x208 did not reach the server in time"
expect_events --recv 0x200,0x208 --sent 0x80000200
# The table takes watchers: the watch button stays.
e2e_wait_event send 0x35102 30 || fail "the server sent no table data"
# The client reads the server's messages in order: once it has acknowledged
# the deal, which came after the table data, it has handled that too.
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement after the table data"
[ "$(wintool child Kelmora 177 5)" = 1 ] || fail "a table open to watchers hides the watch button"
wintool post Kelmora 0x812C 5 || fail "could not post 0x812C"
e2e_wait_client 10 || fail "the frame did not close on 0x812C"
[ "$client_rc" -eq 0 ] || fail "exit code $client_rc after 0x812C"
e2e_no_process
e2e_stop_server

echo "== start block in shared memory"
e2e_server mapping
e2e_client startblock.exe Kelmora.exe 1 bob 127.0.0.1 "$port"
size=$(wintool find Kelmora 60)
[ "$size" = "1024x740" ] || fail "expected the 1024x740 frame, got '$size'"
e2e_wait_event recv 0x208 10 || fail "0x208 did not reach the server"
expect_events --recv 0x200,0x208
grep -q '"user": "bob"' "$events" || fail "the login does not carry the block's user"
# Once the hand runs a close asks first whether to leave it to the server,
# then offers the trustee exit; the server's answer ends the client.
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"
e2e_leave_running_hand
[ "$client_rc" -eq 0 ] || fail "exit code $client_rc"
e2e_no_process
e2e_stop_server

echo "== spectator"
# The server goes quiet after the first hand starts, so the table stays open.
# A spectator sends nothing once it has the table, so the server must not
# give up on the quiet client while the checks below run (on a busy machine
# they took more than the usual 30 s, and the frame then held the box that
# the server was gone); the run ends the server itself.
e2e_server spectator --fault silent:0x35110 --idle 300
# The mood tip shows for two seconds, less than a Wine program takes to
# start on a busy machine: the watch for it starts with the client.
wintool popups Kelmora 90 1 >"$work/spectator-popups" &
popups_watch=$!
e2e_client Kelmora.exe $(e2e_fields 6)
size=$(wintool find Kelmora 60)
[ "$size" = "1024x740" ] || fail "expected the 1024x740 frame, got '$size'"
e2e_until 5 grep -q 'as spectator of seat 1' "$events" || fail "the server did not log in a spectator of seat 1"
e2e_wait_event send 0x35102 30 || fail "the server sent no table data"
for id in 169 177 183; do
    shown=$(wintool child Kelmora "$id" 5 | tr -d '\r')
    [ "$shown" = 0 ] || fail "the spectator's frame shows the own seat's button $id ($shown)"
done
wait "$popups_watch"
IFS=, read -r ml mt _ _ <<<"$(e2e_theme rcMood3)"
tip_x=$((ml + 20))
awk -v x="$tip_x" -v y="$mt" '$1 <= x + 2 && $1 + $3 >= x - 2 && $2 <= y + 2 && $2 + $4 >= y - 2 {f=1} END {exit !f}' \
    "$work/spectator-popups" || fail "no mood tip at $tip_x,$mt: $(tr '\n' ';' <"$work/spectator-popups")"
ids=$(received_ids)
for id in ${ids//,/ }; do
    case $id in
        0x200|0x208|0x201|0x1AB) ;;
        *) fail "a spectator sent $id (received: $ids)" ;;
    esac
done
wintool post Kelmora 0x812C 5
e2e_wait_client 10 || fail "the spectator's frame did not close"
e2e_no_process
e2e_stop_server

echo "== a table closed to watchers"
e2e_server nowatch --no-watch-control
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 60 >/dev/null || fail "no frame"
e2e_wait_event send 0x35102 30 || fail "the server sent no table data"
for _ in $(seq 1 50); do
    [ "$(wintool child Kelmora 177 5)" = 0 ] && break
    sleep 0.2
done
[ "$(wintool child Kelmora 177 5)" = 0 ] || fail "a table closed to watchers shows the watch button"
IFS=, read -r _ wt wr wb <<<"$(e2e_theme rcMainButton8)"
place=$(wintool childrect Kelmora 178 5)
[ "$place" = "$((wr - 94)) $wt 66 $((wb - wt))" ] ||
    fail "the sound button stands at '$place', not 66 px wide from 94 px left of $wr"
PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, screenshots
screenshots.screenshot(sys.argv[1], sys.argv[2])" "$DISPLAY" "$PWD/closed-to-watchers.png" ||
    fail "no picture of the table"
wintool post Kelmora 0x812C 5
e2e_wait_client 10 || fail "the frame did not close"
e2e_no_process
e2e_stop_server

echo "== seat above 7"
e2e_server badseat
e2e_client Kelmora.exe $(e2e_fields 9)
text=$(wintool boxtext Kelmora 30 | iconv -f gbk -t utf-8)
case $text in
    *启动参数*) ;;
    *) fail "expected the start parameter message, got '$text'" ;;
esac
# The box's single button stands in the middle of its row.
read -r bx _ bw _ <<<"$(wintool childrect Kelmora 29714 5)"
size=$(wintool find Kelmora 5)
off=$((2 * bx + bw - ${size%x*}))
[ "$off" -ge -1 ] && [ "$off" -le 1 ] || fail "the box's button at x $bx, $bw wide, is not centred in $size"
wintool close Kelmora 5
e2e_wait_client 20 || fail "start-up did not end"
wintool gone Kelmora 1 >/dev/null || fail "a window is left"
grep -q '"LOGIN"' "$events" && fail "a seat above 7 logged in"
e2e_no_process
e2e_stop_server

echo "== no resource DLL"
alone="$work/alone"
mkdir -p "$alone"
cp "$bin/Kelmora.exe" "$bin/wintool.exe" "$alone/"
(cd "$alone" && exec "$run" Kelmora.exe 1 alice Alice t 0 g 127.0.0.1 1 "$token" 127.0.0.1 0 c 0 >/dev/null 2>&1) &
client_pid=$!
text=$(wintool boxtext Kelmora 30)
echo "$text" | iconv -f gbk -t utf-8 | grep -q 'Kelmora_Res.dll' || fail "expected the resource DLL message, got '$(echo "$text" | iconv -f gbk -t utf-8 2>/dev/null)'"
wintool close Kelmora 5
e2e_wait_client 20 || fail "start-up did not end without the resource DLL"
e2e_no_process

echo "== theme image missing"
# A private program folder: links to the build's files, without the theme's
# table background and with a log of its own.
notheme="$work/notheme"
mkdir -p "$notheme"
cp -rs "$(cd "$bin" && pwd)/." "$notheme/"
rm -f "$notheme/Kelmora.log"
# Files the client may write are real copies, so nothing writes through a
# link into the build.
for f in "$notheme"/*.ini "$notheme"/*.bak "$notheme"/*.log; do
    [ -L "$f" ] && cp --remove-destination "$(readlink "$f")" "$f"
done
theme=$(sed -n 's/^theme=//p' "$bin/Kelmora.ini" | tr -d '\r')
[ -n "$theme" ] && [ -d "$notheme/$theme" ] || fail "no theme folder in $bin"
find "$notheme/$theme" -iname '*mainback.bmp' -delete
e2e_server notheme
(cd "$notheme" && exec "$run" Kelmora.exe $(e2e_fields 1) >/dev/null 2>&1) &
client_pid=$!
e2e_wait_client 60 || fail "start-up did not end without the theme image"
# The application's own line, not the table's.
grep 'Theme initial failed!' "$notheme/Kelmora.log" 2>/dev/null | grep -vq 'CTableWindow' ||
    fail "no 'Theme initial failed!' of the start-up in the log"
grep -q '"LOGIN"' "$events" || fail "the client did not log in before loading the theme"
wintool gone Kelmora 1 >/dev/null || fail "a window is left"
e2e_no_process
e2e_stop_server

echo "== a skin that names its theme resource DLL"
# The platform's dialog skin set to UseThemeResDll=1 for one start: the
# client loads Kelmora_thm.dll beside it as it starts and says so; a seat
# above 7 then ends the start at its box, before any connection.
thm="$KEL_WINEPREFIX/drive_c/Quorvane/Share/skin/Kelmora.thm"
[ -f "$bin/Kelmora_thm.dll" ] || fail "no Kelmora_thm.dll in $bin"
cp "$thm" "$work/Kelmora.thm" || fail "no dialog skin in the platform folder"
sed -i 's/^UseThemeResDll=0/UseThemeResDll=1/' "$thm"
grep -q '^UseThemeResDll=1' "$thm" || fail "the skin has no UseThemeResDll setting"
e2e_mark_log
e2e_client Kelmora.exe $(e2e_fields 9)
wintool boxtext Kelmora 30 >/dev/null || fail "no start parameter box with the theme resource DLL"
e2e_client_log | grep -q 'take their pictures from .*Kelmora_thm.dll' ||
    fail "the client did not load the skin's theme resource DLL"
wintool close Kelmora 5
e2e_wait_client 20 || fail "start-up did not end"
e2e_no_process
mv -f "$work/Kelmora.thm" "$thm"

odskin="$KEL_WINEPREFIX/drive_c/Quorvane/Share/odctrls"
# Starts the client with the owner-draw skin's file $1 taken out of the
# platform folder (put back by odskin_restore) and expects the stop box
# with the text $2 (UTF-8), which it closes.
odskin_start_without() {
    mv "$odskin/$1" "$work/$1" || fail "no $1 in the platform folder"
    e2e_server "without-$1"
    e2e_client Kelmora.exe $(e2e_fields 1)
    local text
    text=$(wintool boxtext Kelmora 30 | iconv -f gbk -t utf-8 2>/dev/null)
    [ "$text" = "$2" ] || fail "without $1 expected the box '$2', got '$text'"
    wintool close Kelmora 5
}
odskin_restore() {
    e2e_no_process
    e2e_stop_server
    mv "$work/$1" "$odskin/$1"
}

echo "== no owner-draw resource module"
odskin_start_without ODCtrlRes.dll "无法找到资源文件，初始化自绘控件类库失败！"
e2e_wait_client 20 || fail "start-up did not end without the owner-draw resource module"
wintool gone Kelmora 1 >/dev/null || fail "a window is left"
grep -q '"LOGIN"' "$events" && fail "the client logged in without its owner-draw skin"
odskin_restore ODCtrlRes.dll

echo "== no owner-draw skin ini"
odskin_start_without Kelmora_skn.ini "无法找到配置文件，初始化自绘控件类库失败！"
# The box, of the same title, may still be up as it handles its close.
size=""
frame_shown() {
    size=$(wintool find Kelmora 5)
    [ "$size" = "1024x740" ]
}
e2e_until 30 frame_shown || fail "without the skin ini expected the 1024x740 frame, got '$size'"
e2e_wait_event recv 0x200 30 || fail "without the skin ini the client did not log in"
e2e_close_client
odskin_restore Kelmora_skn.ini

echo "start-up and shutdown: ok"
