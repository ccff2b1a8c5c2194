// Core classes of the MFC-compatible layer: CObject with its run-time class
// information, CString, and the geometry classes.
#pragma once
#include "kelmfc/AfxCore.h"
#include "kelmfc/Object.h"
#include "kelmfc/String.h"
#include "kelmfc/Geometry.h"
#include "kelmfc/Exception.h"
#include "kelmfc/Time.h"

// Resource and application functions that CString needs.
HINSTANCE AfxGetResourceHandle();
