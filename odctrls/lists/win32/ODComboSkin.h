// What the combo box and the combo list share of the skin: both read their
// class-wide settings from the ODComboBox section, and both tag their
// windows as the one combo kind.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "odctrls/win32/ODInit.h"

// Reads the combo settings over the values given, which stay where the
// skin has none.
inline void ODReadComboSkin(COLORREF& crBk, int& nImageDropBtnIn, int& nImageDropBtnOut)
{
    constexpr const char* kComboSection = "ODComboBox";
    crBk = ODGetColor(kComboSection, "ColorBk", crBk);
    nImageDropBtnIn = ODGetInt(kComboSection, "ImageDropBtnIn", nImageDropBtnIn);
    nImageDropBtnOut = ODGetInt(kComboSection, "ImageDropBtnOut", nImageDropBtnOut);
}

inline void ODTagComboWindow(HWND wnd)
{
    constexpr std::uintptr_t kComboTag = 0x100A;
    ODTagWindow(wnd, "ODComboBox", kComboTag);
}
