// Common controls and image lists.
#pragma once
#include "afxwin.h"
#include "kelmfc/CommonControls.h"
#include "kelmfc/ImageList.h"
#include "kelmfc/DragListBox.h"
#include "kelmfc/ToolBar.h"
