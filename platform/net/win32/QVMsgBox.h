// The plain message boxes that the socket layer falls back on when the
// application registered no hooks. Each returns the id of the button that
// closed the box (IDOK, IDYES, ...).
//
// type: a MessageBoxA type; bit 31 asks for an extra option of the skinned
// dialog and is cleared here. countdown: seconds after which the box closes
// itself with its default button; 0 (or less) means none.
#pragma once

#include <cstdint>

int QVMsgBoxText(const char* text, std::uint32_t type, int countdown);
// The text comes from the resource string `stringId`.
int QVMsgBoxResId(std::uint32_t stringId, std::uint32_t type, int countdown);
// With `input` given, the box offers a text field (with type bit 31 a
// hidden-text one, for a password); on return *input is a
// malloc'ed copy of the text entered (free() it), or null when nothing was
// entered.
int QVMsgBoxEx(const char* text, std::uint32_t type, int countdown, char** input);
