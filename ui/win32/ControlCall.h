// One call into a hosted ActiveX control. A control that fails raises a COM
// error (an MFC exception object); the call site logs it and goes on, so
// the failure never unwinds through a window procedure.
#pragma once

#include <afxdisp.h>

#include <string>

#include "platform/log/LogFile.h"

namespace kel {

// False when the call threw; what it threw is logged under `where`.
template <typename Call>
bool GuardControlCall(const char* where, Call&& call)
{
    try {
        call();
        return true;
    } catch (COleDispatchException* e) {
        CLogFile::Log(nullptr, "【%s】the control failed: %s", where, static_cast<LPCTSTR>(e->m_strDescription));
        e->Delete();
    } catch (COleException* e) {
        CLogFile::Log(nullptr, "【%s】the control failed (0x%08lX)", where, static_cast<unsigned long>(e->m_Sc));
        e->Delete();
    } catch (CException* e) {
        CLogFile::Log(nullptr, "【%s】the control failed", where);
        e->Delete();
    } catch (...) {
        CLogFile::Log(nullptr, "【%s】the control failed", where);
    }
    return false;
}

// The same for a control hosted in `control`: false as well when the window
// holds no control.
template <class F>
bool GuardedControlCall(const CWnd& control, const char* who, const char* what, F&& call)
{
    if (control.GetSafeHwnd() == nullptr)
        return false;
    const std::string where = std::string(who) + " " + what;
    return GuardControlCall(where.c_str(), std::forward<F>(call));
}

}  // namespace kel
