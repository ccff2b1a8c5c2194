#!/usr/bin/env bash
# The client at a server's edges, under Wine against the table server's
# faults on purpose, with a picture of each:
#   edges_e2e_test.sh <bin dir> longbox|stall|question [picture dir]
#
# longbox: a question box of 80 short lines with a field, on a 1024-line
#   screen: the box lies on the screen with its field and buttons, and its
#   answer goes back to the server.
# stall: after the deal the server sends the header and 6 body bytes of a
#   hand update, then nothing: once the idle interval has passed the
#   client logs it once and tells the player over the table, and stays up.
# question: a login the server does not answer in time: the client asks
#   whether to go on waiting, with Yes and No, while it still waits. Yes
#   keeps waiting (the answer then comes and the table shows); No, to a
#   login never answered, ends the start.
set -u
bin=$1
what=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
shots=${3:-$work}
mkdir -p "$shots"

# The message box's text, first button and second button.
box_text=29811
first_button=29714
second_button=29715
box_field=29852

shot() {
    import -display "$DISPLAY" -window root "$shots/$1.png" 2>/dev/null || fail "no picture $1"
    echo "picture: $shots/$1.png"
}

# Waits up to $2 seconds for a line of the client's log matching $1.
wait_log() {
    local end=$((SECONDS + $2))
    while [ $SECONDS -lt $end ]; do
        e2e_client_log | grep -q -- "$1" && return 0
        sleep 0.5
    done
    return 1
}

e2e_display
e2e_platform
e2e_mark_log

case $what in
longbox)
    e2e_server longbox --seed 5 --idle 90 --fault longbox:0x35102
    e2e_client Kelmora.exe $(e2e_fields 1)
    wintool find Kelmora 60 >/dev/null || fail "no table window"
    read -r x y w h < <(wintool holding $box_text 60)
    [ -n "${h:-}" ] || fail "no question box"
    echo "question box at $x,$y, $w x $h"
    shot long-question
    # The whole box on the 1280 x 1024 screen, its field and both buttons in it.
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] ||
        fail "the question box reaches off the screen"
    for id in $box_field $first_button $second_button; do
        read -r _ cy _ ch < <(wintool childrect "#$box_text" $id 5)
        [ -n "${ch:-}" ] && [ $((cy + ch)) -le "$h" ] || fail "control $id of the box lies off it"
        [ "$(wintool child "#$box_text" $id 5)" = 1 ] || fail "control $id of the box is hidden"
    done
    wintool command "#$box_text" $first_button 5 >/dev/null || fail "the box's OK could not be pressed"
    e2e_wait_event recv 0x80000230 20 || fail "the question's answer never reached the server"
    grep -q 'box answered with button 1' "$events" || fail "the answer is not OK"
    e2e_close_client
    ;;

stall)
    # A short idle interval, so the stall is told within seconds.
    "$run" reg add 'HKCU\Software\Quorvane\Game\Share' /v IdleSecond /t REG_DWORD /d 6 /f >/dev/null 2>&1 ||
        fail "the idle interval could not be set"
    e2e_server stall --seed 5 --idle 120 --fault stall:0x35114
    e2e_client Kelmora.exe $(e2e_fields 1)
    wintool find Kelmora 60 >/dev/null || fail "no table window"
    read -r frame_x frame_y < <(wintool where Kelmora 5 | tr -d '\r')
    [ -n "${frame_y:-}" ] || fail "the table window has no place on the screen"
    wait_log 'stalled' 60 || fail "the client never told of the stalled message"
    e2e_client_log | grep 'stalled'
    # The client logs when the notice starts to float; it floats for 7 s:
    # pictures from then until one shows the notice (the one with the most
    # notice pixels is kept).
    stall_floats() { e2e_client_log | sed -n '/stalled/,$p' | grep -q 'floats up'; }
    e2e_until 15 stall_floats || fail "the client's log tells of no notice floating up after the stall (Kelmora.log)"
    best=-1
    tries=0
    notice_seen() {
        local try="$shots/stall-try-$tries.png" n
        tries=$((tries + 1))
        import -display "$DISPLAY" -window root "$try" 2>/dev/null || return 1
        n=$(e2e_notice_pixels "$try" "$frame_x" "$frame_y")
        if [ "$n" -gt "$best" ]; then
            best=$n
            cp "$try" "$shots/stalled-frame.png"
        fi
        rm -f "$try"
        [ "$best" -gt 500 ]
    }
    e2e_until 5 notice_seen
    echo "picture: $shots/stalled-frame.png ($best notice pixels)"
    [ "$best" -gt 500 ] || fail "no notice over the table while the message stalls ($best notice pixels in $shots/stalled-frame.png)"
    # Told once, and the client stays up with the connection open: judged
    # once the watchdog has logged two more re-armings of the reading (one
    # each 6 silent seconds) after the stall was told, a whole interval in
    # which it ran on.
    rearmed_after_stall() { e2e_client_log | sed -n '/stalled/,$p' | grep -c 'reading re-armed after\|while reading is held'; }
    two_rearmed() { [ "$(rearmed_after_stall)" -ge 2 ]; }
    e2e_until 10 two_rearmed ||
        fail "the client's log tells of no two re-armed readings after the stall ($(rearmed_after_stall) in Kelmora.log)"
    [ "$(e2e_client_log | grep -c 'stalled')" = 1 ] || fail "the stall was told more than once (Kelmora.log)"
    kill -0 "$client_pid" 2>/dev/null || fail "the client ended while the message stalled"
    e2e_client_log | grep -q 'OnClose\|connection lost' && fail "the client dropped the stalled connection"
    e2e_close_client
    ;;

question)
    echo "== Yes keeps waiting: the answer comes at 40 s"
    e2e_server late --seed 5 --idle 120 --login-delay 40
    e2e_client Kelmora.exe $(e2e_fields 1)
    e2e_wait_event recv 0x200 30 || fail "the client did not log in"
    # The wait's time-out is 30 s.
    read -r _ _ _ h < <(wintool holding $second_button 45)
    [ -n "${h:-}" ] || fail "no question with two buttons while the login waits"
    text=$(wintool boxtext "#$box_text" 5 | iconv -f gbk -t utf-8 -c)
    echo "asked: $text"
    case $text in *继续等待*) ;; *) fail "the question is '$text'" ;; esac
    shot server-silent-question
    e2e_wait_event send 0x80000200 0.1 && fail "the login was answered before the question was seen"
    wintool command "#$box_text" $first_button 5 >/dev/null || fail "Yes could not be pressed"
    # The answer is logged as the box's call returns; until then the box,
    # titled as the table is, may still be up, so the table is looked for
    # after it.
    said_yes() { e2e_client_log | grep -q 'start-up question 29910 answered 6'; }
    e2e_until 10 said_yes || fail "the client's log has no Yes"
    wintool find Kelmora 60 >/dev/null || fail "no table window after waiting on"
    e2e_close_client
    e2e_no_process
    e2e_stop_server

    echo "== No to a login never answered ends the start"
    e2e_mark_log
    e2e_server unanswered --seed 5 --idle 120 --fault withhold:0x80000200
    e2e_client Kelmora.exe $(e2e_fields 1)
    e2e_wait_event recv 0x200 30 || fail "the client did not log in"
    [ -n "$(wintool holding $second_button 45)" ] || fail "no question while the login waits"
    wintool command "#$box_text" $second_button 5 >/dev/null || fail "No could not be pressed"
    e2e_wait_client 30 || fail "the client went on after No"
    e2e_client_log | grep -q 'start-up question 29910 answered 7' || fail "the client's log has no No"
    e2e_client_log | grep -q 'wait for 0x80000200 failed' || fail "the wait did not end on No"
    ;;

*)
    fail "unknown case $what"
    ;;
esac
e2e_no_process
e2e_stop_server
echo "PASS"
