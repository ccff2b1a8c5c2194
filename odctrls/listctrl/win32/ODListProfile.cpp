/*
 * Passes the column layout as one string between the list model and the MFC application profile,
 * returning 0 when the application object, section or key is null.
 */
#include "odctrls/listctrl/win32/ODListProfile.h"

#include <afxwin.h>

int ODSaveColumnState(const CODListModel& list, const char* section, const char* key)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || section == nullptr || key == nullptr) {
        return 0;
    }
    return app->WriteProfileString(section, key, list.SaveColumnState().c_str()) ? 1 : 0;
}

int ODLoadColumnState(CODListModel& list, const char* section, const char* key)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || section == nullptr || key == nullptr) {
        return 0;
    }
    const CString stored = app->GetProfileString(section, key);
    // A missing entry reads as empty too, and returning here leaves the layout untouched.
    if (stored.GetLength() == 0) {
        return 0;
    }
    return list.LoadColumnState(stored.GetString());
}
