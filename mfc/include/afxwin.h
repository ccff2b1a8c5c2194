// Windows classes of the MFC-compatible layer: the application, windows,
// frames, dialogs, controls, menus and GDI.
#pragma once
#include "afx.h"
#include "afxcoll.h"
#include "kelmfc/CmdTarget.h"
#include "kelmfc/Wnd.h"
#include "kelmfc/GdiObject.h"
#include "kelmfc/DC.h"
#include "kelmfc/Menu.h"
#include "kelmfc/WinApp.h"
#include "kelmfc/FrameWnd.h"
#include "kelmfc/Dialog.h"
#include "kelmfc/View.h"
#include "kelmfc/AfxModuleState.h"
#include "kelmfc/Controls.h"
#include "kelmfc/DataExchange.h"
#include "kelmfc/AfxMsgMap.h"
#include "kelmfc/AfxEventSink.h"
