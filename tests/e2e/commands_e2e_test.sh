#!/usr/bin/env bash
# The frame's commands in the real client under Wine against the table
# server. Screen recording, pressed with real pointer clicks on the record
# button:
# - the first press starts the recorder and tells the server (0x35121 with
#   20 and the own seat);
# - the second press stops it: the program's Video folder holds a complete
#   AVI file of the window's size, with its frames indexed.
# (The window's top-most state while recording is checked by the portable
# test of the record command: Wine under Xvfb does not report it.)
# Then, through the frame's command routing: the fan help and the study
# film shown and hidden again by their commands, and the commands that
# reach the server: watching allowed (0x35107) and the seat handed to the
# server (0x21B), with the trustee button given back by the server's answer.
# The table's web address from the server brings out its button (187),
# hidden until then.
#   commands_e2e_test.sh <bin dir>
set -u
bin=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$root/tests/e2e/e2e_lib.sh"

e2e_display
e2e_platform
[ -f "$bin/ScreenRecord.dll" ] || fail "no recorder beside the client"

click() { e2e_pointer click "$1" "$2"; }
# The centre of command button $1 (0..21) in screen coordinates.
button_centre() {
    local r l t rr b
    r=$(e2e_theme "rcMainButton$1")
    IFS=, read -r l t rr b <<<"$r"
    echo $((ox + (l + rr) / 2)) $((oy + (t + b) / 2))
}
recordings() { ls "$bin/Video"/*.avi 2>/dev/null | sort; }

before=$(recordings)
e2e_server record --seed 5 --idle 90 --game-address "http://table.example/today.html"
e2e_client Kelmora.exe $(e2e_fields 1)
wintool find Kelmora 90 >/dev/null || fail "no table window"
read -r ox oy <<<"$(wintool where Kelmora 10)"
e2e_wait_event recv 0x80035112 60 || fail "no deal acknowledgement"

echo "== web address"
e2e_wait_event send 0x35121 10 || fail "the server sent no game-UI command"
shown=$(wintool child Kelmora 187 5 | tr -d '\r')
[ "$shown" = 1 ] || fail "the table's web address did not bring out its button 187 ($shown)"

echo "== start"
# Button 12 records (command 181).
click $(button_centre 12)
e2e_wait_event recv 0x35121 10 || fail "the server never heard of the recording"
python3 - "$events" <<'PY' || fail "the recording notice is not {20, own seat}"
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == 0x35121:
        body = bytes.fromhex(e["hex"])
        print("0x35121 body", body.hex())
        sys.exit(0 if body == bytes([20, 0, 0, 0, 0, 0, 0, 0]) else 1)
sys.exit(1)
PY
# The recorder writes each frame as it takes it: the stop comes once the new
# file holds enough frames for a recording.
frames_written() {
    local file
    file=$(comm -13 <(echo "$before") <(recordings) | head -1)
    [ -n "$file" ] && python3 - "$file" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"movi")
frames = 0
if at > 0:
    at += 4
    while at + 8 <= len(data) and data[at:at + 4] == b"00db":
        size = struct.unpack_from("<I", data, at + 4)[0]
        if at + 8 + size > len(data):
            break
        frames += 1
        at += 8 + size + (size & 1)
sys.exit(0 if frames >= 6 else 1)
PY
}
e2e_until 10 frames_written || fail "the recording in $bin/Video did not grow to six frames before the stop"

echo "== stop"
e2e_mark_log
click $(button_centre 12)
# The recorder completes the file as it handles the press, which a busy
# machine does late: the checks below wait until they hold. The client's log
# tells which side a missing file comes from: the press, or the recorder.
logged() { e2e_client_log | grep -q -- "$1"; }
if ! e2e_until 10 logged "the recording stops"; then
    # A press the client never saw is the pointer's, not the recorder's: a
    # player presses again, and so does this check, saying so.
    echo "the stop press was not taken (no 'the recording stops' in the client's log): pressing again"
    read -r bx by <<<"$(button_centre 12)"
    e2e_pointer move $((bx + 40)) "$by"
    click "$bx" "$by"
    e2e_until 10 logged "the recording stops" ||
        fail "the client did not take the stop press twice: no 'the recording stops' in its log"
fi
e2e_until 10 logged "the recorder is done" ||
    fail "the recorder did not report its end: no 'the recorder is done' in the client's log"
e2e_client_log | grep "the recorder is done"
file=""
avi_checked() {
    file=$(comm -13 <(echo "$before") <(recordings) | head -1)
    [ -n "$file" ] && check_avi "$file" >/dev/null 2>&1
}
check_avi() {
    python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:4] == b"RIFF" and data[8:12] == b"AVI ", "not a RIFF AVI"
assert struct.unpack_from("<I", data, 4)[0] + 8 == len(data), "RIFF size"
frames = struct.unpack_from("<I", data, 48)[0]
width, height = struct.unpack_from("<II", data, 64)
movi = data.find(b"movi")
idx = data.find(b"idx1")
assert movi > 0 and idx > movi, "no movie list or index"
entries = struct.unpack_from("<I", data, idx + 4)[0] // 16
print("%dx%d, %d frames, %d index entries" % (width, height, frames, entries))
assert (width, height) == (1024, 740), "not the window's size"
assert frames >= 4 and entries == frames, "frames and index disagree"
PY
}
e2e_until 10 avi_checked
[ -n "$file" ] || fail "no new recording in $bin/Video"
echo "recording: $file"
check_avi "$file" || fail "the recording $file is not a complete AVI file"
rm -f "$file"

# The body of the last 0x%X frame the client sent, as hex.
last_body() {
    python3 - "$events" "$1" <<'PY'
import json, sys
found = ""
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line) if line.strip() else {}
    if e.get("dir") == "recv" and e.get("id") == int(sys.argv[2], 0):
        found = e["hex"]
print(found)
PY
}

echo "== watching"
wintool command Kelmora 177 >/dev/null || fail "no command to the frame"
e2e_wait_event recv 0x35107 10 || fail "the watch setting never reached the server"
body=$(last_body 0x35107)
echo "0x35107 $body"
case "$body" in
    0000000000000000 | 0000000001000000) ;;
    *) fail "0x35107 is not {own seat, 0 or 1}: $body" ;;
esac

echo "== fan help and study film"
# Each command shows its hidden window, and the same command hides it again.
for pair in "173 HelpWnd" "176 PlayFlashWnd"; do
    read -r id name <<<"$pair"
    wintool command Kelmora "$id" >/dev/null || fail "no command to the frame"
    wintool find "$name" 10 >/dev/null || fail "command $id did not show $name"
    wintool command Kelmora "$id" >/dev/null || fail "no command to the frame"
    wintool gone "$name" 10 || fail "command $id did not hide $name again"
done

echo "== trustee"
wintool command Kelmora 183 >/dev/null || fail "no command to the frame"
e2e_wait_event recv 0x21B 10 || fail "the trustee request never reached the server"
body=$(last_body 0x21B)
echo "0x21B $body"
[ "${body:0:8}" = 01000000 ] || fail "the trustee request does not enter trustee: $body"
[ "${body:8:10}" = "$(printf alice | xxd -p)" ] || fail "the trustee request does not name the user: $body"
e2e_close_client
e2e_no_process
echo "PASS"
