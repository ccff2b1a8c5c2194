// The per-class theme loaders of the owner-draw library, run in a fixed
// order every time the skin is loaded. Each control class registers its
// static loader for its step when its code is linked in, so the start-up
// works before every class exists.
#pragma once

enum class ODLoaderStep : int
{
    Edit = 0,        // "ODEdit"
    Progress,        // "ODProgress"
    Static,          // "ODStatic" (+ "ODTxtMov")
    Dialog,          // "ODDialog" (+ "ODTxtMov")
    MsgDlg,          // "ODMsgDlg"
    WaitDlg,         // "ODWaitDlg"
    Menu,            // "ODMenu"
    NcMgrWnd,        // "ODNcMgrWnd"
    Button,          // "ODButton"
    ListBox,         // "ODListBox"
    ToolTip,         // "ODToolTip"
    ListCtrl,        // "ODListCtrl"
    ComboBox,        // "ODComboBox"
    SBContainer,     // "SBContainer"
    HeaderCtrl,      // "ODHeaderCtrl"
    TabCtrl,         // "ODTabCtrl"
    ScrollBarEx,     // "ScrollBarEx"
    ComboList,       // "ODComboBox" again, for the combo list
    Count
};

using ODThemeLoader = void (*)();

// Puts a class loader in its step; a later call for the same step replaces
// it. Returns true so it can initialise a static.
bool ODRegisterThemeLoader(ODLoaderStep step, ODThemeLoader loader);
ODThemeLoader ODGetThemeLoader(ODLoaderStep step);
// The ini section each step reads.
const char* ODLoaderSection(ODLoaderStep step);
// Runs the registered loaders in step order; steps without one are skipped.
void ODRunThemeLoaders();
