#!/usr/bin/env bash
# tools/check-layers: a tree with an include that reaches up, one that
# reaches sideways, an MFC header (angle brackets, by its MFC name or its
# library path) included below the mfc layer, and includes that go down or
# name system headers fails on the upward, sideways and MFC ones only.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=$here/../../tools/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/windows/win32" "$tree/table" "$tree/ui" "$tree/tests" "$tree/base/win32" "$tree/platform/net/win32"
printf '#include "client/win32/MainFrame.h"\n#include "table/TileSprite.h"\n' > "$tree/windows/win32/Popup.cpp"
printf '#include "odctrls/ODButton.h"\n#include "graphics/AnimTimeline.h"\n' > "$tree/ui/Dialog.cpp"
printf '#include "windows/win32/Popup.h"\n' > "$tree/tests/PopupTest.cpp"
printf '#include <windows.h>\n#include <afxwin.h>\n' > "$tree/base/win32/Handle.h"
printf '#include <kelmfc/Wnd.h>\n#include <afxsock.h>\n#include <vector>\n' > "$tree/platform/net/win32/Socket.cpp"

out=$(python3 "$check" "$tree" 2>/dev/null)
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; fail=1; }
grep -q '^windows/win32/Popup.cpp:1: includes client/win32/MainFrame.h' <<<"$out" || { echo "upward include not reported"; fail=1; }
grep -q '^ui/Dialog.cpp:1: includes odctrls/ODButton.h' <<<"$out" || { echo "sibling include not reported"; fail=1; }
grep -q '^base/win32/Handle.h:2: includes afxwin.h from a higher area (mfc over base)' <<<"$out" || { echo "an MFC header below the mfc layer not reported"; fail=1; }
[ "$(grep -c . <<<"$out")" -eq 3 ] || { echo "expected exactly three reports:"; echo "$out"; fail=1; }
exit $fail
