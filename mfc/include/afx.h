// Core classes of the MFC-compatible layer: CObject with its run-time class
// information, CString, and the geometry classes.
#pragma once
#include "kelmfc/AfxCore.h"
#include "kelmfc/CObject.h"
#include "kelmfc/CString.h"
#include "kelmfc/CGeometry.h"
#include "kelmfc/CException.h"
#include "kelmfc/CTime.h"

// Resource and application functions that CString needs.
HINSTANCE AfxGetResourceHandle();
