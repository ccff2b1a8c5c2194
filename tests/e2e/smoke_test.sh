#!/usr/bin/env bash
# End-to-end smoke test: start the client under Wine, check that its
# 1024 x 740 "Kelmora" window shows, save a screenshot, close it cleanly.
#   smoke_test.sh <Kelmora.exe> <wintool.exe> <screenshot.png>
set -u
exe=$1 wintool=$2 shot=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run="$here/../../tools/wine-run"

xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
    for n in $(seq 150 199); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
        break
    done
fi
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT

"$run" "$exe" >/dev/null 2>&1 &
app=$!

size=$("$run" "$wintool" find Kelmora 60 | tr -d '\r')
if [ "$size" != "1024x740" ]; then
    echo "FAIL: expected a 1024x740 window titled Kelmora, got '${size}'"
    kill "$app" 2>/dev/null
    exit 1
fi
echo "window Kelmora is $size"

sleep 0.5
import -display "$DISPLAY" -window root "$shot" 2>/dev/null && echo "screenshot: $shot"

"$run" "$wintool" close Kelmora 5 || { echo "FAIL: could not close the window"; kill "$app"; exit 1; }
for _ in $(seq 1 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "FAIL: the client did not exit after WM_CLOSE"
    kill "$app"
    exit 1
fi
wait "$app"
rc=$?
[ $rc -eq 0 ] || { echo "FAIL: the client exited with code $rc"; exit 1; }
echo "closed cleanly"
