/*
 * Places the drop list and keeps one flag, whether it is open, from which the notices follow.
 * Toggle, Choose and Escape all close through Close, so the flag and the closing pair change
 * together.
 */
#include "odctrls/controls/ODComboDrop.h"

namespace kel {

QVRect ODComboDropRect(const QVRect& combo, int dropWidth, int dropHeight, int screenWidth, int screenHeight)
{
    int y = combo.bottom;
    // With a screen height of 600, a combo bottom of 580 and a list of 100, the list goes above.
    if (y + dropHeight > screenHeight)
        y = combo.top - dropHeight;
    int x = combo.left;
    if (x + dropWidth > screenWidth)
        x = combo.right - dropWidth;
    return QVRect{x, y, x + dropWidth, y + dropHeight};
}

ODComboDropState::Notices ODComboDropState::Toggle(bool cancel)
{
    if (m_bDropped)
        return Close(cancel);
    Open();
    return {kCbnDropDown};
}

ODComboDropState::Notices ODComboDropState::Close(bool cancel)
{
    if (!m_bDropped)
        return {};
    m_bDropped = false;
    return {cancel ? kCbnSelEndCancel : kCbnSelEndOk, kCbnCloseUp};
}

ODComboDropState::Notices ODComboDropState::Choose()
{
    // The selection change comes before the closing notices; when the list is already closed it is
    // sent alone.
    Notices notices{kCbnSelChange};
    for (int notice : Close(false))
        notices.push_back(notice);
    return notices;
}

ODComboDropState::Notices ODComboDropState::SetCurSel(bool textEmpty)
{
    if (textEmpty)
        return {};
    return {kCbnSelChange};
}

} // namespace kel
