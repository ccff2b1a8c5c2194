#!/usr/bin/env bash
# Whole hands of the client under Wine against the table server.
#   play_hand_test.sh <bin dir> <out dir> lost|bodies|drawn|won|timeout|watched|returned|proxied|trustee_exit
#
# lost: the server disconnects in the middle (the player is told, the frame
#   closes by itself), takes the seat over and tells the client to quit (the
#   frame closes by itself), or stops answering (the client stays up and its
#   window closes).
# bodies: the server sends every game message with a truncated or a garbled
#   body; the client must not crash, and its window must close.
# drawn: the server plays the client's seat from the deal on (time-out
#   trustee) and the wall runs out (seed 31). The hand must reach its result
#   (0x35108) and the client acknowledge it (0x80035108), with each seat's
#   score shown in the bubble over the seat; the seat comes back as the hand
#   ends, so the result's countdown asks for the next hand; screenshots of
#   the table are saved and sampled.
# won: the same with seed 47, where the client's seat wins by itself (a
#   青龙 hand of 20 points): the win show (0x8003511C) and the result naming
#   seat 0.
# timeout: the seat is the player's, with a 2-second countdown that nobody
#   answers: the server puts it in time-out trustee and plays the hand out.
# watched, returned: a watcher, or a player back at the seat the server
#   played meanwhile, joins a running hand and gets the table snapshot (a
#   watcher also the watched hand); its table shows every seat's river and
#   the own or watched hand face up (screenshot samples).
# proxied: whole hands played for the client through real SOCKS servers.
# trustee_exit: the server plays the client's seat and removes it with a
#   notice right after the deal: the player is told only once the hand's
#   result is on screen, and the frame then closes by itself.
set -u
bin=$1
outdir=$2
what=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"
mkdir -p "$outdir"

# A client that ignored its end is ended for sure: only this run's, by the
# token on its command line.
play_cleanup() {
    local status=${1:-$?} pids
    pids=$(pgrep -f "Kelmora\\.exe.*$token" || true)
    e2e_cleanup "$status"
    status=$?
    if [ -n "$pids" ]; then
        sleep 1
        for pid in $pids; do kill -9 "$pid" 2>/dev/null; done
    fi
    return "$status"
}
trap 'play_cleanup; exit $?' EXIT

log="$bin/Kelmora.log"

# Lines the client has logged since the mark.
log_mark() { mark=$(stat -c %s "$log" 2>/dev/null || echo 0); }
log_since() { tail -c +"$((mark + 1))" "$log" 2>/dev/null | iconv -f gbk -t utf-8 -c; }

playtool() {
    "$run" "$bin/playtool.exe" "$@" | tr -d '\r'
}

# The text of the next box, answered, past the notice that a seat in
# trustee is back ("托管状态已改变…"), which the server sends as it gives
# the seat back at the hand's end.
box_past_seat_back() { # <seconds>
    local text
    text=$(playtool box Kelmora "$1" | iconv -f gbk -t utf-8 -c)
    case $text in
        *托管状态已改变*) text=$(playtool box Kelmora "$1" | iconv -f gbk -t utf-8 -c) ;;
    esac
    printf '%s' "$text"
}
client_alive() { kill -0 "$client_pid" 2>/dev/null; }

# Closes the window as the player would and expects the client to leave.
# In a running hand the client asks first and then offers the trustee
# exit, which hands the seat to the server: both are answered as they come.
close_client() {
    [ -n "$client_pid" ] || return 0   # it has left already
    local i
    for i in 1 2 3; do
        client_alive || break
        playtool close Kelmora 5 >/dev/null || true
        playtool box Kelmora 3 >/dev/null || true
        playtool box Kelmora 3 >/dev/null || true
    done
    e2e_wait_client 20 || fail "$1: the client did not exit after its window was closed"
    e2e_no_process
}

shot() {
    import -display "$DISPLAY" -window root "$outdir/$1.png" 2>/dev/null || fail "screenshot $1"
    echo "screenshot: $outdir/$1.png"
}

# The colour of a pixel of a screenshot, as "r,g,b".
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

e2e_display
e2e_platform

case $what in
lost)
    # The player is told, and the frame closes by itself once the box is
    # answered: the connection is gone, nobody is left to ask. Mid-deal the
    # client holds reading for the deal's animation while its keep-alive
    # fails into the dead connection; the close must still be seen.
    lost_case() { # <name> <frame after which the server closes>
        echo "== the server disconnects after $2 ($1)"
        log_mark
        e2e_server "disconnect-$1" --fault "disconnect:$2"
        e2e_client Kelmora.exe $(e2e_fields 1)
        playtool find Kelmora 90 >/dev/null || fail "disconnect $1: no table window"
        local text
        text=$(playtool box Kelmora 20 | iconv -f gbk -t utf-8 -c)
        case $text in
            *连接*) ;;
            *) fail "disconnect $1: expected the lost-connection message within 20 s, got '$text'" ;;
        esac
        e2e_wait_client 15 || fail "disconnect $1: the frame stayed open after the connection was lost"
        e2e_no_process
        e2e_stop_server
    }
    lost_case info 0x35102
    lost_case mid-deal 0x35112
    lost_case to-move 0x35114

    # The seat taken over right after the game information: the server
    # sends its order to quit and closes at once, so the order is still
    # unread when the close is reported; it is read first.
    echo "== the server takes the seat over and tells the client to quit"
    log_mark
    e2e_server removed --fault remove:0x35102
    e2e_client Kelmora.exe $(e2e_fields 1)
    playtool find Kelmora 90 >/dev/null || fail "removed: no table window"
    # The frame closes through the close request by itself.
    e2e_wait_client 20 || fail "removed: the frame stayed open after the server took the seat over"
    [ "$client_rc" -eq 0 ] || fail "removed: exit code $client_rc"
    log_since | grep -q 'took this seat over' || fail "removed: the order to quit was not read"
    e2e_no_process
    e2e_stop_server

    echo "== the server stops answering"
    log_mark
    e2e_server silent --fault silent:0x35102 --idle 20
    e2e_client Kelmora.exe $(e2e_fields 1)
    playtool find Kelmora 90 >/dev/null || fail "silent: no table window"
    # Silent seconds (the server reads nothing meanwhile): the watchdog
    # re-arms reading at second 6, which the client logs, and the client
    # stays up, then closes.
    rearmed() { log_since | grep -q 'reading re-armed after\|silent seconds while reading is held'; }
    e2e_until 15 rearmed || fail "silent: the client's log tells of no re-armed reading (Kelmora.log)"
    client_alive || fail "silent: the client ended by itself"
    close_client silent
    e2e_stop_server
    echo "lost connection: ok"
    ;;

bodies)
    for kind in truncate garble; do
        echo "== every game message with a ${kind}d body"
        faults=()
        for id in 0x35101 0x35102 0x35104 0x35105 0x35106 0x35108 0x35110 0x35111 0x35112 0x35113 \
                  0x35114 0x35115 0x35116 0x35117 0x35119 0x3511A 0x3511B 0x35121 0x35168 0x35169 \
                  0x3516A 0x80035103 0x8003511C 0x8000021B 0x8000021A 0x22D; do
            faults+=(--fault "$kind:$id")
        done
        log_mark
        e2e_server "$kind" --trustee --seed 31 "${faults[@]}"
        e2e_client Kelmora.exe $(e2e_fields 1)
        playtool find Kelmora 90 >/dev/null || fail "$kind: no table window"
        # The malformed bodies come through the whole hand, each refused in
        # its own way or not at all: no one event shows the client has read
        # them all, so a fixed wait is the judge of its surviving them.
        sleep 6
        if client_alive; then
            close_client "$kind"
        else
            # A game object that cannot be made from the body ends the
            # client on purpose, with its log line; anything else is a crash.
            e2e_wait_client 5 || true
            [ "${client_rc:-99}" -le 1 ] || fail "$kind: the client died on malformed bodies (exit $client_rc)"
            log_since | grep -q 'OnReqBaseInfo】obj' || fail "$kind: the client ended without saying why"
            echo "$kind: the client ended itself on the malformed game object message"
        fi
        e2e_stop_server
    done
    echo "malformed bodies: ok"
    ;;

drawn|won|timeout)
    # Seed 31 runs the wall out; with seed 47 the client's own seat (played by
    # the server) wins by itself. timeout: seed 31 again, but the seat is the
    # player's until the countdown of its first turn runs out untouched.
    case $what in
        drawn) seed=31; mode=(--trustee) ;;
        won) seed=47; mode=(--trustee) ;;
        timeout) seed=31; mode=(--turn-seconds 2) ;;
    esac
    echo "== a $what hand played by the server for the client (seed $seed)"
    log_mark
    e2e_server "$what" "${mode[@]}" --seed "$seed" --idle 60
    e2e_client Kelmora.exe $(e2e_fields 1)
    playtool find Kelmora 90 >/dev/null || fail "$what: no table window"
    e2e_wait_event recv 0x35103 15 || fail "$what: the client never reported ready (0x35103)"
    e2e_wait_event recv 0x80035112 30 || fail "$what: no deal acknowledgement 0x80035112"
    sleep 1
    shot "$what-deal"
    # The server's notice that it plays the seat. Told by text, the player
    # reads and answers it; the answer to the client's own time-out request
    # comes by string id, which the game's hooks leave unshown.
    text=$(playtool box Kelmora 15 | iconv -f gbk -t utf-8 -c)
    case $text in
        *托管*) ;;
        *) log_since | grep -q 'QVSocketmsgBoxID.* 2994[0-2],' ||
               fail "$what: expected the trustee notice, got '$text'" ;;
    esac
    e2e_wait_event send 0x35116 20 || fail "$what: no discard in the hand"
    shot "$what-discard"
    if [ "$what" = won ]; then
        e2e_wait_event send 0x8003511C 90 || { shot "$what-stuck"; fail "won: no win show"; }
        sleep 1
        shot won-win
    fi
    if ! e2e_wait_event send 0x35108 90; then
        shot "$what-stuck"
        fail "$what: the hand never reached its result"
    fi
    # The server plays the seats at once; the client shows every turn at
    # the pace of its animations, so it reaches the result a good while
    # after the server has sent it.
    if ! e2e_wait_event recv 0x80035108 150; then
        shot "$what-stuck"
        fail "$what: the result was not acknowledged"
    fi
    shot "$what-result"
    if [ "$what" = drawn ]; then
        # The result is shown at once, and with it each seat's score in the
        # bubble by the seat: a shown popup of the frame reaches each view's
        # bubble tail.
        wintool popups Kelmora 2 | tr -d '\r' | python3 -c '
import re, sys
tails = [tuple(map(int, m.groups())) for m in
         (re.match(r"ptTail(\d)=(\d+),(\d+)", l.strip()) for l in open(sys.argv[1], encoding="utf-8", errors="replace"))
         if m]
shown = [tuple(map(int, l.split())) for l in sys.stdin if l.strip()]
print("tails", tails, "popups", shown)
# A bubble whose tail points sideways is as tall as its body alone.
def hangs_from(p, x, y):
    return p[0] - 6 <= x <= p[0] + p[2] + 6 and p[1] - 6 <= y <= p[1] + p[3] + 6 and p[3] >= 50
ok = all(any(hangs_from(p, x, y) for p in shown) for _, x, y in tails)
sys.exit(0 if len(tails) == 4 and ok else 1)' "$bin/default.thm" || fail "drawn: the seats' score bubbles did not show"
    fi
    expect_events --no-errors --recv 0x80035112,0x80035108 --sent 0x8000021B,0x35108
    python3 - "$events" "$what" <<'PY' || fail "$what: the result is not the expected one"
import json, struct, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    if e.get("dir") == "send" and e.get("id") == 0x35108:
        drawn, winner = struct.unpack_from("<II", bytes.fromhex(e["hex"]), 0)
        ok = (drawn == 0 and winner == 0) if sys.argv[2] == "won" else (drawn == 1)
        sys.exit(0 if ok else 1)
sys.exit(1)
PY
    if [ "$what" = timeout ]; then
        # Either countdown may end first: the client's own asks for time-out
        # trustee (0x21B with state 2), the server's takes the seat over.
        grep -q 'seat 0 let its countdown run out' "$events" ||
            grep -q '"name": "TRUSTEE_REQUEST".*"state": 2' "$events" ||
            fail "timeout: the seat was not taken over by its countdown"
    fi
    # The table is drawn: the frame's middle is not one flat colour.
    centre=$(pixel "$outdir/$what-discard.png" 640 512)
    corner=$(pixel "$outdir/$what-discard.png" 5 5)
    [ "$centre" != "$corner" ] || fail "$what: the table window shows nothing ($centre)"
    if [ "$what" = drawn ]; then
        # The server gave the seat back as the hand ended, its allowance
        # not used up: the result window's countdown asks for the next hand
        # and nobody is asked to leave. The table then ends (the server's
        # close box), and the frame closes by itself once it is answered.
        # First the notice that the seat is back tells the times left.
        text=$(playtool box Kelmora 40 | iconv -f gbk -t utf-8 -c)
        case $text in
            *托管状态已改变*还可以托管*) text=$(playtool box Kelmora 40 | iconv -f gbk -t utf-8 -c) ;;
            *) fail "drawn: no notice that the seat is back: '$text'" ;;
        esac
        case $text in
            *托管*) fail "drawn: asked to leave after a hand in trustee with its allowance left: '$text'" ;;
        esac
        # The seat given back before the result, and the ready after it.
        expect_events --sent 0x8000021B,0x8000021B,0x35108 --recv 0x80035108,0x35103
        e2e_wait_client 20 || fail "drawn: the frame stayed open after the table ended"
        [ "$client_rc" -eq 0 ] || fail "drawn: exit code $client_rc"
        e2e_no_process
    fi
    close_client "$what"
    e2e_stop_server
    echo "$what hand: ok"
    ;;
trustee_exit)
    echo "== the seat in trustee removed at the hand's end (seed 31)"
    log_mark
    e2e_server trustee-exit --trustee --seed 31 --idle 60 --box-after-deal "您长时间托管,系统请您退出!"
    e2e_client Kelmora.exe $(e2e_fields 1)
    playtool find Kelmora 90 >/dev/null || fail "trustee exit: no table window"
    e2e_wait_event recv 0x80035112 30 || fail "trustee exit: no deal acknowledgement 0x80035112"
    # The trustee notice at the deal, when it comes as a box, is answered.
    text=$(playtool box Kelmora 15 | iconv -f gbk -t utf-8 -c)
    case $text in
        *托管中*|'') ;;
        *) fail "trustee exit: expected the trustee notice, got '$text'" ;;
    esac
    e2e_wait_event send 0x234 30 || fail "trustee exit: the server sent no removal notice"
    # The removal waits for the result on screen: its box comes after the
    # result's acknowledgement, the whole hand after the notice.
    text=$(box_past_seat_back 150)
    case $text in
        *由于托管了游戏,系统请您退出!*) ;;
        *) shot trustee-exit-stuck; fail "trustee exit: expected the request to leave, got '$text'" ;;
    esac
    e2e_wait_event recv 0x80035108 0.5 ||
        fail "trustee exit: the request to leave showed before the hand's result"
    e2e_wait_client 20 || fail "trustee exit: the frame stayed open after the request to leave"
    [ "$client_rc" -eq 0 ] || fail "trustee exit: exit code $client_rc"
    log_since | grep -q 'QVSocketMsgMoxStr.*系统请您退出' || fail "trustee exit: the removal notice was not read"
    ! log_since | grep -q 'the own seat is in trustee: leaving' ||
        fail "trustee exit: the frame left by the next hand's start, not by the removal"
    e2e_no_process
    e2e_stop_server
    echo "trustee exit: ok"
    ;;
watched|returned)
    # A watcher of seat 0 (watched), or the player of seat 0 coming back to
    # a seat the server played meanwhile (returned), joins a running hand:
    # the server plays the seats with nothing sent until eight discards
    # nobody claimed, then sends the table snapshot (and a watcher the
    # watched hand), and goes quiet so the table stays as the client drew it.
    echo "== $what: the client joins a running hand"
    if [ "$what" = watched ]; then
        seat=5 last=0x80035107
    else
        seat=1 last=0x3511D
    fi
    e2e_server "$what" --snapshot 8 --seed 9 --idle 60 --fault "silent:$last"
    e2e_client Kelmora.exe $(e2e_fields $seat)
    playtool find Kelmora 90 >/dev/null || fail "$what: no table window"
    e2e_wait_event send "$last" 60 || fail "$what: the server sent no snapshot"
    # Tile faces are near white, the felt and the tile backs are not: each
    # seat that has discarded shows tiles in its river, and the own or
    # watched hand lies face up at the bottom.
    IFS=', x' read -r ox oy _ _ <<<"$(playtool where Kelmora 10)"
    white() {
        local l t r b
        IFS=, read -r l t r b <<<"$1"
        convert "$outdir/$what.png" -crop "$((r - l))x$((b - t))+$((ox + l))+$((oy + t))" +repage \
            -channel RGB -separate -evaluate-sequence min -threshold 78% -format '%[fx:mean>0.002]' info:
    }
    seats=$(python3 - "$events" <<'PY'
import json, struct, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "send" and e.get("id") == 0x3511D:
        counts = struct.unpack_from("<4I", bytes.fromhex(e["hex"]), 4 * 273)
        print("discards per seat %s" % (counts,), file=sys.stderr)
        print(sum(1 for n in counts if n))
PY
)
    # On a busy machine the client may take a few seconds to draw the
    # snapshot, and a last discard may still be in flight over the felt:
    # the picture is taken again until the rivers show and the middle of
    # the table is clear.
    rivers=0
    snapshot_drawn() {
        local v
        shot "$what" >/dev/null
        rivers=0
        for v in 0 1 2 3; do
            rivers=$((rivers + $(white "$(e2e_theme "rcDiscardTile$v")")))
        done
        [ "$rivers" -eq "$seats" ] && [ "$(white 400,300,600,420)" = 0 ]
    }
    e2e_until 8 snapshot_drawn
    echo "rivers with tiles: $rivers of $seats seats that discarded (screenshot: $outdir/$what.png)"
    [ "$seats" -ge 2 ] && [ "$rivers" -eq "$seats" ] ||
        fail "$what: the rivers do not show the snapshot's discards ($outdir/$what.png)"
    IFS=, read -r hx hy <<<"$(e2e_theme ptHandFirstTile3)"
    [ "$(white "$hx,$hy,$((hx + 13 * 32)),$((hy + 44))")" = 1 ] || fail "$what: the hand at the bottom is not face up"
    [ "$(white 400,300,600,420)" = 0 ] || fail "$what: tile faces where the felt should be"
    close_client "$what"
    e2e_stop_server
    echo "$what hand: ok"
    ;;
proxied)
    # Whole hands through real SOCKS servers (tests/support/socks_servers.py
    # runs this script with their ports): microsocks with a user name and
    # password (SOCKS 5), and dante (SOCKS 4) where it could be started. The
    # proxy settings go where the platform keeps them, and are removed after.
    [ -n "${KEL_SOCKS_MICRO_AUTH_PORT:-}" ] || fail "proxied: run through tests/support/socks_servers.py"
    proxy_key='HKCU\Software\Quorvane\Game\Share\Proxy'
    reg() { "$run" reg "$@" >/dev/null 2>&1; }
    trap 'status=$?; reg delete "$proxy_key" /f; play_cleanup "$status"; exit $?' EXIT
    play_proxied() { # <name> <proxy port> <version>
        echo "== a whole hand through $1"
        reg add "$proxy_key" /v ProxyEnable /t REG_DWORD /d 1 /f &&
            reg add "$proxy_key" /v SocksServer /t REG_SZ /d 127.0.0.1 /f &&
            reg add "$proxy_key" /v SocksPort /t REG_DWORD /d "$2" /f &&
            reg add "$proxy_key" /v SocksVersion /t REG_DWORD /d "$3" /f &&
            reg add "$proxy_key" /v UserName /t REG_SZ /d "$KEL_SOCKS_USER" /f &&
            reg add "$proxy_key" /v Password /t REG_SZ /d "$KEL_SOCKS_PASSWORD" /f ||
            fail "$1: could not write the proxy settings"
        log_mark
        # The result's countdown, which only leads to the table's end here,
        # runs out in 2 s.
        e2e_server "proxy-$1" --trustee --seed 31 --idle 60 --result-seconds 2
        e2e_client Kelmora.exe $(e2e_fields 1)
        playtool find Kelmora 90 >/dev/null || fail "$1: no table window"
        e2e_wait_event recv 0x80035112 60 || fail "$1: no deal acknowledgement 0x80035112"
        log_since | grep -q "connecting to 127.0.0.1:$2 (proxy)" || fail "$1: the client did not go through the proxy"
        # The notice that the server plays the seat, then the whole hand.
        playtool box Kelmora 30 >/dev/null || fail "$1: no trustee notice"
        e2e_wait_event recv 0x80035108 150 || fail "$1: the hand's result was not acknowledged"
        # Asked to leave after a hand in trustee; the frame then closes.
        [ -n "$(box_past_seat_back 40)" ] || fail "$1: no request to leave"
        e2e_wait_client 20 || fail "$1: the frame stayed open after the request to leave"
        e2e_no_process
        e2e_stop_server
        echo "$1: ok"
    }
    play_proxied microsocks "$KEL_SOCKS_MICRO_AUTH_PORT" 5
    if [ -n "${KEL_SOCKS_DANTE_PORT:-}" ]; then
        play_proxied dante "$KEL_SOCKS_DANTE_PORT" 4
    else
        echo "dante skipped: it needs root for its throw-away user"
    fi
    ;;
*)
    echo "usage: play_hand_test.sh <bin dir> <out dir> lost|bodies|drawn|won|timeout|watched|returned|proxied|trustee_exit" >&2
    exit 2
    ;;
esac
