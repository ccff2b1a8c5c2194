/*
 * Keeps one process-wide state record and refreshes its instance and resource handles on each
 * call.
 */
#include <afxwin.h>

namespace {
AFX_MODULE_STATE g_moduleState{};
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    g_moduleState.m_hCurrentInstanceHandle = AfxGetInstanceHandle();
    g_moduleState.m_hCurrentResourceHandle = AfxGetResourceHandle();
    return &g_moduleState;
}
