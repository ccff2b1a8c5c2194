// A call into a hosted control that may throw the dispatch layer's
// exceptions: they are logged and stay here, so a control's failure never
// unwinds through the UI thread's handlers.
#pragma once

#include <afxwin.h>

#include "platform/log/LogFile.h"

namespace kel {

// False when the window has no control or the call threw.
template <class F>
bool GuardedControlCall(const CWnd& control, const char* who, const char* what, F&& call)
{
    if (control.GetSafeHwnd() == nullptr)
        return false;
    try {
        call();
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    CLogFile::Log(nullptr, "[%s] %s failed", who, what);
    return false;
}

} // namespace kel
