// The program's message-box entry points: a modal message dialog for a
// text or a string id, run on the calling thread; skinned when the skin
// set-up asked for skinned boxes, plain otherwise.
#pragma once

#include <windows.h>

// In a namespace of their own: the socket layer has fallback boxes of the
// same names.
namespace kel {

int QVMsgBoxText(const char* text, UINT type, int seconds);
int QVMsgBoxResId(UINT stringId, UINT type, int seconds);
// With `input` non-null the box has an input field (type bit 31: the second
// one) and *input receives a new[] copy of what was typed, or null when
// nothing was. Returns the pressed button's result.
int QVMsgBoxEx(const char* text, UINT type, int seconds, char** input);

// Routes the platform's message boxes to these entry points.
void QVInstallMsgBoxes();

} // namespace kel
