/*
 * Keeps one loader slot per step and runs the filled ones. Loaders are registered first;
 * ODRunThemeLoaders then calls them in step order, whatever order they were registered in.
 */
#include "odctrls/ODThemeLoaders.h"

namespace {

constexpr int kSteps = static_cast<int>(ODLoaderStep::Count);

ODThemeLoader* Table()
{
    // Being a local static, the table is ready even for a registration made during static
    // initialisation.
    static ODThemeLoader table[kSteps] = {};
    return table;
}

} // namespace

bool ODRegisterThemeLoader(ODLoaderStep step, ODThemeLoader loader)
{
    const int i = static_cast<int>(step);
    if (i < 0 || i >= kSteps)
        return false;
    // A later loader replaces the earlier one; null empties the slot.
    Table()[i] = loader;
    return true;
}

ODThemeLoader ODGetThemeLoader(ODLoaderStep step)
{
    const int i = static_cast<int>(step);
    return i >= 0 && i < kSteps ? Table()[i] : nullptr;
}

const char* ODLoaderSection(ODLoaderStep step)
{
    // Indexed by step value, so the order must match ODLoaderStep; 12 and 17 share ODComboBox.
    static const char* const sections[kSteps] = {
        "ODEdit",    "ODProgress", "ODStatic",   "ODDialog",     "ODMsgDlg",  "ODWaitDlg",
        "ODMenu",    "ODNcMgrWnd", "ODButton",   "ODListBox",    "ODToolTip", "ODListCtrl",
        "ODComboBox", "SBContainer", "ODHeaderCtrl", "ODTabCtrl", "ScrollBarEx", "ODComboBox",
    };
    const int i = static_cast<int>(step);
    return i >= 0 && i < kSteps ? sections[i] : "";
}

void ODRunThemeLoaders()
{
    for (int i = 0; i < kSteps; ++i)
        if (ODThemeLoader loader = Table()[i])
            loader();
}
