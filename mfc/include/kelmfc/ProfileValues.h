// A profile value read from an open section key, as CWinApp's profile
// functions read it: a caller that reads many values of one section opens
// the key once.
#pragma once
#include "AfxCore.h"
#include "String.h"

namespace kelmfc {

// A REG_DWORD value, else nDefault.
UINT ReadProfileInt(HKEY section, LPCTSTR lpszEntry, int nDefault);
// A REG_SZ value, else the default (empty for none).
CString ReadProfileString(HKEY section, LPCTSTR lpszEntry, LPCTSTR lpszDefault);

}  // namespace kelmfc
