// Module state: this program is one module, so switching module state is a
// no-op kept for code written with the framework's macro.
#pragma once
#include "AfxCore.h"

struct AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;
};

AFX_MODULE_STATE* AfxGetModuleState();

#define AFX_MANAGE_STATE(p) ((void)(p))
