/*
 * Shows a text bubble on an owner window, creating the bubble window on first use and reusing it
 * afterwards.
 */
#include "windows/win32/ItemTip.h"

#include "platform/log/LogFile.h"

bool CItemTip::Show(CWnd* pOwner, const char* text, int x, int y, int ms)
{
    // Opacity and margins are set once, at creation; the delay is set on each show.
    if (m_tip.GetSafeHwnd() == nullptr) {
        if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr || !m_tip.Create(pOwner)) {
            CLogFile::Log(nullptr, "【CItem::ShowTip】the item bubble could not be made");
            return false;
        }
        m_tip.SetTransparency(kOpacity);
        m_tip.SetMargins(kMarginX, kMarginY);
    }
    m_tip.SetHideDelay(ms);
    m_tip.ShowTip(text, x, y, x, y, 0);
    return true;
}
