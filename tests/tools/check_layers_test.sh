#!/usr/bin/env bash
# tools/check-layers: a tree with an include that reaches up, one that
# reaches sideways, an MFC header (angle brackets, by its MFC name or its
# library path) included below the mfc layer, a project header in angle
# brackets, a bare quoted name from another folder, and includes that go
# down, name system headers or name a header of their own folder bare fails
# on the upward, sideways, MFC, angle and bare ones only.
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
printf '#include "Local.h"\n#include "Handle.h"\n#include <graphics/AnimTimeline.h>\n' > "$tree/table/Sprite.cpp"
: > "$tree/table/Local.h"

out=$(python3 "$check" "$tree" 2>/dev/null)
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; fail=1; }
grep -q '^windows/win32/Popup.cpp:1: includes client/win32/MainFrame.h' <<<"$out" || { echo "upward include not reported"; fail=1; }
grep -q '^ui/Dialog.cpp:1: includes odctrls/ODButton.h' <<<"$out" || { echo "sibling include not reported"; fail=1; }
grep -q '^base/win32/Handle.h:2: includes afxwin.h from a higher area (mfc over base)' <<<"$out" || { echo "an MFC header below the mfc layer not reported"; fail=1; }
grep -q '^table/Sprite.cpp:2: includes "Handle.h" by a bare name from another folder' <<<"$out" || { echo "bare include from another folder not reported"; fail=1; }
grep -q '^table/Sprite.cpp:3: includes <graphics/AnimTimeline.h> in angle brackets' <<<"$out" || { echo "angle include of a project path not reported"; fail=1; }
[ "$(grep -c . <<<"$out")" -eq 5 ] || { echo "expected exactly five reports:"; echo "$out"; fail=1; }
exit $fail
