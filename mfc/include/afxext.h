#pragma once
// Extension classes: control bars and drag lists live with the common controls.
#include "afxwin.h"
#include "afxcmn.h"
