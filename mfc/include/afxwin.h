// Windows classes of the MFC-compatible layer: the application, windows,
// frames, dialogs, controls, menus and GDI.
#pragma once
#include "afx.h"
#include "afxcoll.h"
#include "kelmfc/CCmdTarget.h"
#include "kelmfc/CWnd.h"
#include "kelmfc/CGdiObject.h"
#include "kelmfc/CDC.h"
#include "kelmfc/CMenu.h"
#include "kelmfc/CWinApp.h"
#include "kelmfc/CFrameWnd.h"
#include "kelmfc/CDialog.h"
#include "kelmfc/CView.h"
#include "kelmfc/AfxModuleState.h"
#include "kelmfc/CControls.h"
#include "kelmfc/CDataExchange.h"
#include "kelmfc/AfxMsgMap.h"
#include "kelmfc/AfxEventSink.h"
