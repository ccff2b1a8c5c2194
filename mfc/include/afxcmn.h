// Common controls and image lists.
#pragma once
#include "afxwin.h"
#include "kelmfc/CCommonControls.h"
#include "kelmfc/CImageList.h"
#include "kelmfc/CDragListBox.h"
#include "kelmfc/CToolBar.h"
