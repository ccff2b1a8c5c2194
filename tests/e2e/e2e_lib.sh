# Shared steps of the end-to-end scripts: an X display, the platform's
# folder in the Wine prefix, the table server and the client under Wine.
# Sourced; expects $root (the source tree) and $bin (the build's programs).

run="$root/tools/wine-run"
server_dir="$root/tests/server"
work=$(mktemp -d /tmp/kel_e2e.XXXXXX)
# A run ended from outside (CTest's time limit) leaves no client, Wine
# server, display or prefix copy behind.
"$root/tools/kel-reaper" $$ "$work"
# The run's python3 is the interpreter itself, looked up once (by the suite,
# as KEL_PYTHON, or here): a version manager's shim in front of it runs a
# chain of shell steps on every call, more work than the short helper it
# starts, and a run makes dozens.
kel_python=${KEL_PYTHON:-$(python3 -c 'import sys; print(sys.executable)' 2>/dev/null)}
if [ -x "$kel_python" ] && mkdir -p "$work/python" && ln -s "$kel_python" "$work/python/python3"; then
    PATH="$work/python:$PATH"
fi
# Marks this run's client command lines, so only our own processes count.
token="kel$$"
xvfb_pid=""
server_pid=""
client_pid=""

# The run plays from its own copy of the program folder and of the booted
# Wine prefix, so runs side by side share no client log, settings, registry
# or platform folder; $bin is the copy from here on.
"$root/tools/kel-sandbox" --platform "$bin" "$work/box" || { echo "FAIL: no private copy of $bin"; exit 1; }
bin=$work/box/bin
export KEL_WINEPREFIX=$work/box/prefix

# Every run has a display of its own, whatever display the suite was started
# with: clients of runs side by side on one display lie over each other, and
# a picture of the screen would show another run's table.
e2e_display() {
    local started
    started=$("$(dirname "${BASH_SOURCE[0]}")/../../tools/start-xvfb") || return 1
    export DISPLAY=":${started% *}"
    xvfb_pid=${started#* }
    "$root/tools/kel-reaper" --note "$work" "$xvfb_pid"
}

# Ends what the run started. A run that passed so far (exit status $1,
# default the status the script is leaving with) then has every win its
# servers recorded scored again by the client's judge, and fails when the
# judge and the server disagree. Returns the run's final status.
e2e_cleanup() {
    local status=${1:-$?}
    [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null
    # This run's own clients only: their command lines carry the token.
    local pid
    for pid in $(pgrep -f "Kelmora\\.exe.*$token" || true); do
        kill "$pid" 2>/dev/null
    done
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ "$status" -eq 0 ] && ! e2e_judge_wins; then
        echo "FAIL: the client's judge and the table server score a win differently"
        status=1
    fi
    if [ "$status" -ne 0 ] && [ -f "$bin/Kelmora.log" ]; then
        echo "== the client's last log lines"
        tail -n 40 "$bin/Kelmora.log" | iconv -f gbk -t utf-8 -c
    fi
    if [ "$status" -ne 0 ]; then
        # The pictures and logs a failed check names stay for a look, in a
        # folder the run's watcher (tools/kel-reaper) does not remove.
        cp "$bin/Kelmora.log" "$work/" 2>/dev/null
        kept="$work-failed"
        mkdir -p "$kept" &&
            find "$work" -maxdepth 1 -type f \( -name '*.png' -o -name '*.log' -o -name '*.jsonl' -o -name '*.out' \) \
                -exec cp -p -t "$kept" {} + 2>/dev/null
        echo "== the run's pictures and logs ($work/...) are kept in $kept"
    fi
    "$root/tools/kel-sandbox" --remove "$work/box"
    rm -rf "$work"
    return "$status"
}
trap 'e2e_cleanup; exit $?' EXIT

# Scores every win in this run's server event logs with the client's judge
# (tests/play/judge_check.py); false on a disagreement or when it cannot.
e2e_judge_wins() {
    local logs
    logs=$(grep -l '"win": {' "$work"/events*.jsonl 2>/dev/null)
    [ -n "$logs" ] || return 0
    # shellcheck disable=SC2086  # the logs' paths hold no blanks
    python3 "$root/tests/play/judge_check.py" "$bin" $logs
}

fail() {
    echo "FAIL: $*"
    exit 1
}

# The folder the platform would have installed (skin, LangRsc.ini, "Path").
# A Wine server started on demand ends, with Wine's services, a few seconds
# after the last program, and every set-up step, tool call and client start
# after that boots them all again; the run's prefix keeps one server until
# the run's cleanup ends it. The run's copy of the prefix has the platform
# laid out already (tools/kel-sandbox --platform) unless that failed.
e2e_platform() {
    # What the warm says goes to a file: a Wine process it starts may keep
    # a pipe open long after it ends.
    "$run" --warm >/dev/null 2>"$work/warm.err" </dev/null ||
        fail "no Wine server or desktop for the run's prefix: $(cat "$work/warm.err")"
    [ -f "$KEL_WINEPREFIX/.kel-platform" ] || "$root/tools/kel-platform-setup" "$bin" || fail "platform setup"
    wintool_serve
}

# Starts the table server; sets server_pid, port and events.
e2e_server() {
    events="$work/events$1.jsonl"
    shift
    # A second server of the run writes the same file: the first one's
    # "listening on" line must not be read as the new port before the new
    # server has emptied it (on a busy machine it starts late).
    rm -f "$work/server.out"
    (cd "$server_dir" && PYTHONPATH=. exec python3 -u -m tableserver --port 0 --seed 7 --idle 30 \
        --events "$events" "$@" >"$work/server.out" 2>&1) &
    server_pid=$!
    port=""
    for _ in $(seq 1 100); do
        port=$(grep -o '127.0.0.1:[0-9]*' "$work/server.out" 2>/dev/null | head -1 | cut -d: -f2)
        [ -n "$port" ] && return 0
        sleep 0.1
    done
    fail "the table server did not start"
}

e2e_stop_server() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=""
}

# Runs the client in the background from the program folder: client_pid.
e2e_client() {
    (cd "$bin" && exec "$run" "$@" >/dev/null 2>&1) &
    client_pid=$!
}

# The 13 command-line fields (14 with the start flag $4) for seat $1
# (one-based), user $2 with nickname $3.
e2e_seat_fields() {
    echo "$1" "$2" "$3" text 0 game 127.0.0.1 "$port" "$token" 127.0.0.1 0 chat 0 ${4:-}
}
# The same for the user alice, with the start flag $2.
e2e_fields() {
    e2e_seat_fields "$1" alice Alice "${2:-}"
}

# The client's log beside it ($bin/Kelmora.log), as UTF-8, from the point
# e2e_mark_log last marked.
e2e_mark_log() {
    log_mark=$(cat "$bin/Kelmora.log" 2>/dev/null | wc -l)
}
e2e_client_log() {
    tail -n +$((${log_mark:-0} + 1)) "$bin/Kelmora.log" 2>/dev/null | iconv -f gbk -t utf-8 2>/dev/null
}

# The value of key $1 of the generated theme beside the client ($bin).
e2e_theme() {
    sed -n "s/^$1=//p" "$bin/default.thm" | tr -d '\r'
}

# How many times the room of an idle machine the waits give: KEL_WAIT_SCALE
# (scripts/test sets it under --load or --cores), 1 without it.
e2e_wait_scale() {
    case ${KEL_WAIT_SCALE:-} in
        ''|*[!0-9]*|0) echo 1 ;;
        *) echo "$KEL_WAIT_SCALE" ;;
    esac
}

# Runs the command in $2... until it holds, for up to $1 seconds of a quiet
# machine (twice that, times the wait scale), a few times a second: a check
# of something that comes in its own time waits for it instead of looking
# once after a fixed sleep. The command's last status.
e2e_until() {
    local end=$((SECONDS + 2 * $1 * $(e2e_wait_scale)))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.3
    done
}

# Takes pictures of the screen into $2 until what $3 (a function of a
# picture's path) counts in one lies more than $5 below $4, its count while
# it showed: for a picture that goes on a timer, which a busy machine ends
# late. Up to $1 seconds of a quiet machine (e2e_until); the last count in
# faded_after, empty without a picture.
e2e_until_faded() {
    local limit=$1
    faded_picture=$2 faded_counter=$3 faded_during=$4 faded_margin=$5 faded_after=""
    e2e_until "$limit" e2e_faded
}
e2e_faded() {
    import -display "$DISPLAY" -window root "$faded_picture" 2>/dev/null || return 1
    faded_after=$("$faded_counter" "$faded_picture")
    [ "$faded_during" -gt $((faded_after + faded_margin)) ]
}

# Waits up to $1 seconds for the client to end; its exit code in client_rc.
e2e_wait_client() {
    local i
    for i in $(seq 1 $(($1 * 10 * $(e2e_wait_scale)))); do
        kill -0 "$client_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$client_pid" 2>/dev/null && return 1
    wait "$client_pid"
    client_rc=$?
    client_pid=""
    return 0
}

# Closes the running client as a player would during a hand the server
# plays or waits on: the window's close (its notices answered) and the
# frame's own close message, until it has exited.
e2e_close_client() {
    for _ in $(seq 1 20); do
        kill -0 "$client_pid" 2>/dev/null || break
        wintool close Kelmora 2 >/dev/null 2>&1
        sleep 0.3
        wintool post Kelmora 0x812C 2 >/dev/null 2>&1
        sleep 0.7
    done
    e2e_wait_client 20 || fail "the client did not exit"
}

# Closes the window in a running hand as a player who means it: the close
# asks first whether to leave the hand to the server (Yes: the first button
# of the program's message dialogs), then offers the trustee exit with its
# countdown (托管退出: IDOK of the dialog with the count, control 131); the
# server takes the seat over (0x21A, with no plain goodbye 0x202 before it)
# and its answer ends the client.
e2e_leave_running_hand() {
    local text
    wintool close Kelmora 5 || fail "could not close the window"
    text=$(wintool boxtext Kelmora 10 | iconv -f gbk -t utf-8 -c)
    case $text in
        *牌局还在进行中*) ;;
        *) fail "a close in the running hand did not ask first, got '$text'" ;;
    esac
    wintool command '#29714' 29714 5 || fail "could not answer the question"
    wintool command '#131' 1 10 || fail "no trustee exit countdown"
    e2e_wait_event recv 0x21A 10 || fail "the trustee exit did not reach the server"
    e2e_wait_client 20 || fail "the client did not exit after its seat went to the server"
    received_ids | grep -q '0x202,.*0x21A' && fail "the client said goodbye before it left its seat to the server"
    return 0
}

# No client process may be left behind.
e2e_no_process() {
    local left
    for _ in $(seq 1 30); do
        left=$(pgrep -f "Kelmora\\.exe.*$token" || true)
        [ -z "$left" ] && return 0
        sleep 0.1
    done
    fail "a Kelmora.exe process is still running: $left"
}

# Real pointer input on this run's display: e2e_pointer move|click <x> <y>,
# or e2e_pointer drag <x> <y> <to x> <to y>.
e2e_pointer() {
    PYTHONPATH="$root/tests/e2e" python3 -c "
import sys, xpointer
getattr(xpointer.Pointer(sys.argv[1]), sys.argv[2])(*map(int, sys.argv[3:]))" "$DISPLAY" "$@"
}

# Pixels in picture $1 of the screen that are the floating notices' yellow,
# however faded: red and green alike and well up, blue low. The felt is
# green, the dial brown, the tiles white: none of them counts. Only the band
# the notices float up through is read (from 55% of the frame's height to
# 25%, 300 pixels either side of its middle), for a frame whose client area
# lies at ($2, $3) on the screen.
e2e_notice_pixels() {
    convert "$1" -crop "600x300+$(($2 + 212))+$(($3 + 150))" +repage \
        -fx '(r>0.35 && g>0.31 && b<0.16 && abs(r-g)<0.12) ? 1 : 0' -format '%[fx:int(mean*w*h+0.5)]' info: ||
        echo 0
}

# wintool (tests/e2e/wintool.cpp) asks about and pokes the client's windows.
# Its questions go to one wintool of the run that serves them all (started
# by e2e_platform): each program's start under Wine took a second, and
# seconds on a busy machine, a good part of many waits. A question asked
# while that one is busy (from a job in the background) gets a wintool of
# its own, as do typing and timed starts, which want a program of their own.
# Its exit status is wintool's (1 when what it waits for does not come).
wintool_in="" wintool_out="" wintool_pid=""
wintool_serve() {
    coproc WINTOOL_SERVER { exec "$run" "$bin/wintool.exe" serve; }
    # Copies of its pipes: bash closes a co-process's own in the subshells
    # of pipelines and jobs, where questions are asked too.
    exec {wintool_in}>&"${WINTOOL_SERVER[1]}" {wintool_out}<&"${WINTOOL_SERVER[0]}"
    wintool_pid=$WINTOOL_SERVER_PID
}
wintool() {
    local lock line out rc=1
    case ${1:-} in
        type|startup) ;;
        *)
            if [ -n "$wintool_in" ] && exec {lock}>>"$work/wintool.lock" && flock -n "$lock" &&
                kill -0 "$wintool_pid" 2>/dev/null; then
                printf '%s' "$1" >&"$wintool_in"
                shift
                [ $# -eq 0 ] || printf '\t%s' "$@" >&"$wintool_in"
                printf '\n' >&"$wintool_in"
                # The whole answer is read before any of it is written: a
                # caller that stops reading early (`| grep -q`) must not
                # leave lines behind for the next question to take.
                out=""
                while IFS= read -r line <&"$wintool_out"; do
                    line=${line%$'\r'}
                    case $line in
                        $'\x04'*) rc=${line#?}; break ;;
                        *) out+="$line"$'\n' ;;
                    esac
                done
                exec {lock}>&-
                printf '%s' "$out"
                return "$rc"
            fi
            [ -n "${lock:-}" ] && exec {lock}>&- ;;
    esac
    wintool_own "$@"
}
# A wintool of its own whatever the served one is doing: for a command whose
# call returns only after what the served one is to watch for is gone (a
# modal box's caller waits until the box closes). Its start takes seconds
# on a busy machine: longer than a box that closes itself stays.
wintool_own() {
    "$run" "$bin/wintool.exe" "$@" | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

expect_events() {
    (cd "$server_dir" && PYTHONPATH=. python3 -m tableserver.expect "$events" "$@") || fail "server event log"
}

# The ids the server received, comma-separated, in order.
received_ids() {
    python3 - "$events" <<'PY'
import json, sys
ids = []
for line in open(sys.argv[1], encoding="utf-8"):
    if line.strip():
        e = json.loads(line)
        if e.get("dir") == "recv":
            ids.append("0x%X" % e["id"])
print(",".join(ids))
PY
}

# Waits for an event of direction $1 (send/recv) and id $2 in the server's
# event log: $3 seconds on a quiet machine.
e2e_wait_event() {
    python3 - "$events" "$1" "$2" "$3" <<'PY'
import json, os, sys, time
path, direction, mid, limit = sys.argv[1], sys.argv[2], int(sys.argv[3], 0), float(sys.argv[4])
# The limit is what the wait takes on a quiet machine; the suite runs
# several clients at once, each with its own Wine server, so twice that
# (and more under KEL_WAIT_SCALE).
scale = os.environ.get("KEL_WAIT_SCALE", "")
end = time.monotonic() + 2 * limit * (int(scale) if scale.isdigit() and int(scale) > 0 else 1)
while time.monotonic() < end:
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.strip():
                    e = json.loads(line)
                    if e.get("dir") == direction and e.get("id") == mid:
                        sys.exit(0)
    except FileNotFoundError:
        pass
    time.sleep(0.2)
sys.exit(1)
PY
}
