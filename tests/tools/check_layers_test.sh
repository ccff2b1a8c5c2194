#!/usr/bin/env bash
# tools/check-layers: a tree with an include that reaches up, one that
# reaches sideways and one that goes down fails on the first two only.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=$here/../../tools/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/windows/win32" "$tree/client/game" "$tree/ui" "$tree/tests"
printf '#include "client/win32/MainFrame.h"\n#include "client/game/TileSprite.h"\n' > "$tree/windows/win32/Popup.cpp"
printf '#include "odctrls/ODButton.h"\n#include "graphics/AnimTimeline.h"\n' > "$tree/ui/Dialog.cpp"
printf '#include "windows/win32/Popup.h"\n' > "$tree/tests/PopupTest.cpp"

out=$(python3 "$check" "$tree" 2>/dev/null)
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; fail=1; }
grep -q '^windows/win32/Popup.cpp:1: includes client/win32/MainFrame.h' <<<"$out" || { echo "upward include not reported"; fail=1; }
grep -q '^ui/Dialog.cpp:1: includes odctrls/ODButton.h' <<<"$out" || { echo "sibling include not reported"; fail=1; }
[ "$(grep -c . <<<"$out")" -eq 2 ] || { echo "expected exactly two reports:"; echo "$out"; fail=1; }
exit $fail
