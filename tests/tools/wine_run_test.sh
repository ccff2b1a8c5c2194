#!/usr/bin/env bash
# tools/wine-run: its caller is done when the program is. A process that
# the program leaves running (as Wine's desktop and service processes are)
# must not hold wine-run's output: here cmd starts a twenty-second ping in
# the background and ends, and the pipe from wine-run has to close long
# before the ping does. The exit code and the two streams come through.
set -u
run="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools/wine-run"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

start=$(date +%s%N)
"$run" cmd /c "start /b ping -n 21 127.0.0.1" | cat >/dev/null
took=$(( ($(date +%s%N) - start) / 1000000 ))
echo "wine-run with a child left running: ${took} ms"
[ "$took" -lt 15000 ] || fail "the output stayed open ${took} ms, as long as the program's child ran"

"$run" cmd /c "exit 7" >/dev/null 2>&1
rc=$?
[ "$rc" -eq 7 ] || fail "exit code $rc, not 7"

out=$("$run" cmd /c "echo to-out& echo to-err 1>&2" 2>/dev/null | tr -d '\r')
err=$("$run" cmd /c "echo to-out& echo to-err 1>&2" 2>&1 >/dev/null | tr -d '\r')
case "$out" in to-out*) ;; *) fail "stdout was '$out'" ;; esac
case "$err" in to-err*) ;; *) fail "stderr was '$err'" ;; esac

got=$(printf 'typed\n' | "$run" cmd /c "set /p x=& echo got %x%" 2>/dev/null | tr -d '\r')
case "$got" in *"got typed"*) ;; *) fail "standard input did not reach the program: '$got'" ;; esac

[ "$failed" -eq 0 ] && echo "wine-run passed"
exit "$failed"
