#!/usr/bin/env bash
# tools/wine-run: its caller is done when the program is. A process that
# the program leaves running (as Wine's desktop and service processes are)
# must not hold wine-run's output: here cmd starts a batch in the
# background, which inherits the output and runs until told to stop (or a
# minute has passed), and ends; the pipe from wine-run has to close while
# the batch still runs. The exit code and the two streams come through.
set -u
run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/wine-run"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

scratch=$(mktemp -d)
win=$(echo "Z:$scratch" | tr / '\\')
# Whether the batch has started, been told to stop, or ended, by its files.
printf '%s\r\n' '@echo off' "echo on> $win\\running" ':next' "if exist $win\\stop goto done" \
    'set /a n+=1' 'if %n% geq 60 goto done' 'ping -n 2 127.0.0.1 >nul' 'goto next' \
    ':done' "echo off> $win\\ended" >"$scratch/child.bat"
# Waits up to $2 seconds for the file $1 of the batch.
batch_file() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        [ -f "$scratch/$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# However the test ends, the batch is told to stop.
stop_batch() {
    touch "$scratch/stop"
    batch_file ended 20
    rm -rf "$scratch"
}
trap stop_batch EXIT

start=$(date +%s%N)
"$run" cmd /c start /b "$win\\child.bat" | cat >/dev/null
took=$(( ($(date +%s%N) - start) / 1000000 ))
echo "wine-run with a child left running: ${took} ms"
batch_file running 60 || fail "the batch left running never started"
[ -f "$scratch/ended" ] && fail "the output stayed open ${took} ms, as long as the program's child ran"

"$run" cmd /c "exit 7" >/dev/null 2>&1
rc=$?
[ "$rc" -eq 7 ] || fail "exit code $rc, not 7"

out=$("$run" cmd /c "echo to-out& echo to-err 1>&2" 2>/dev/null | tr -d '\r')
err=$("$run" cmd /c "echo to-out& echo to-err 1>&2" 2>&1 >/dev/null | tr -d '\r')
case "$out" in to-out*) ;; *) fail "stdout was '$out'" ;; esac
case "$err" in to-err*) ;; *) fail "stderr was '$err'" ;; esac

got=$(printf 'typed\n' | "$run" cmd /c "set /p x=& echo got %x%" 2>/dev/null | tr -d '\r')
case "$got" in *"got typed"*) ;; *) fail "standard input did not reach the program: '$got'" ;; esac

# Warmed at a display, the prefix's desktop is up and stays up while no
# program runs, held by one holder whatever warmed the prefix before:
# Wine closes a desktop nobody uses within a second, and the next program
# then waited for a new one, failing on a busy machine when that took
# longer than Wine's own ten seconds.
prefix_pids() { # <command pattern>: the pids of this prefix's processes
    local pid want
    want=$(cd "${KEL_WINEPREFIX:-$(dirname "$run")/../build/wineprefix}" && pwd -P)
    for pid in $(pgrep -f "$1"); do
        [ "$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | sed -n 's/^WINEPREFIX=//p' |
            xargs -r realpath 2>/dev/null)" = "$want" ] && echo "$pid"
    done
}
if [ -n "${DISPLAY:-}" ] && [ -f "$(dirname "$run")/../build/win64/bin/deskhold.exe" ]; then
    "$run" --warm >/dev/null 2>&1 || fail "the prefix was not warmed"
    holders=$(prefix_pids 'deskhold\.exe' | wc -l)
    [ "$holders" -eq 1 ] || fail "$holders desktop holders after the warm, not 1"
    desktop=$(prefix_pids 'explorer\.exe /desktop')
    [ -n "$desktop" ] || fail "no desktop process after the warm"
    # Watched past Wine's one-second close of an unused desktop.
    for _ in $(seq 1 30); do
        [ "$(prefix_pids 'explorer\.exe /desktop')" = "$desktop" ] || { fail "the desktop went while nothing ran"; break; }
        sleep 0.1
    done
else
    echo "the desktop holder is not checked: no display or no build"
fi

[ "$failed" -eq 0 ] && echo "wine-run passed"
exit "$failed"
