/*
 * Floats queued texts over the parent window. AddText puts a text into the pending ring,
 * TryStartNext moves it into one of ten items used in rotation, and the timer steps the running
 * items and invalidates the part of the parent they cover. The parent's painting then has to call
 * Draw for them to appear. A text queued before the window exists waits for an AddText made
 * afterwards, which starts the timer.
 */
#include "ui/win32/QVFloatNotice.h"

#include "platform/log/LogFile.h"

#include "ui/win32/QVMsgBoxDlg.h"

#include <cstring>
#include <string>

BEGIN_MESSAGE_MAP(CQVFloatNotice, CStatic)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CQVFloatNotice::AddText(const char* text)
{
    if (text == nullptr || !m_Pending.Add(text))
        return FALSE;
    TryStartNext();
    if (GetSafeHwnd() != nullptr)
        SetTimer(kStepTimer, 100);
    return TRUE;
}

BOOL CQVFloatNotice::AddText(UINT stringId)
{
    return AddText(QVLoadResString(stringId));
}

void CQVFloatNotice::SetStartParams(int topPercent, int startPercent, int centreX, int durationMs,
                                    COLORREF textColor, COLORREF outlineColor)
{
    m_nTop = topPercent;
    m_nStart = startPercent;
    m_nCentreX = centreX;
    // A duration of zero or less falls back to 7000 ms. Texts already floating keep their old
    // values, since Start receives these once.
    m_nDuration = durationMs > 0 ? durationMs : 7000;
    m_crText = textColor;
    m_crOutline = outlineColor;
}

// A font set from outside wins. Otherwise one is built from the parent's font on first use and
// kept, so a later change of the parent's font has no effect.
HFONT CQVFloatNotice::NoticeFont()
{
    if (m_hFont != nullptr)
        return m_hFont;
    if (!m_OwnFont) {
        LOGFONTA lf = {};
        CWnd* parent = GetParent();
        HFONT base = parent ? reinterpret_cast<HFONT>(parent->SendMessage(WM_GETFONT, 0, 0)) : nullptr;
        if (base == nullptr || ::GetObjectA(base, sizeof lf, &lf) == 0)
            lf = LOGFONTA{};
        lf.lfHeight = -20;
        lf.lfWeight = 1000;
        std::strncpy(lf.lfFaceName, "楷体_GB2312", LF_FACESIZE - 1);
        m_OwnFont.Reset(::CreateFontIndirectA(&lf));
    }
    return m_OwnFont.Get();
}

void CQVFloatNotice::TryStartNext()
{
    if (m_Pending.Empty() || GetSafeHwnd() == nullptr)
        return;
    // One text at a time leaves the start; the next item must be idle.
    if (m_nLast >= 0 && !m_Items[m_nLast].IsDone() && !m_Items[m_nLast].IsClearOfStart())
        return;
    if (!m_Items[m_nNext].IsDone())
        return;
    std::string text;
    if (!m_Pending.Take(&text))
        return;
    CWnd* parent = GetParent();
    m_Items[m_nNext].Start(text.c_str(), parent ? parent->GetSafeHwnd() : nullptr, m_nTop, m_nStart, m_nCentreX,
                           m_nDuration, NoticeFont(), m_crText, m_crOutline);
    m_nLast = m_nNext;
    // After item 9 comes (9 + 1) % 10 = 0, so the slot tried next is the one started longest ago.
    m_nNext = (m_nNext + 1) % kItems;
    // The log says when a notice starts to float: it shows for seconds only,
    // and whoever looks for it (a tester, a player's report) needs the moment.
    CLogFile::Log(nullptr, "【CQVFloatNotice】floats up: %s", text.c_str());
}

int CQVFloatNotice::ActiveCount() const
{
    int n = 0;
    for (const CQVFloatText& item : m_Items)
        n += item.IsDone() ? 0 : 1;
    return n;
}

void CQVFloatNotice::Draw(HDC parentDC)
{
    for (CQVFloatText& item : m_Items)
        if (!item.IsDone())
            item.Draw(parentDC);
}

void CQVFloatNotice::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStepTimer) {
        CStatic::OnTimer(nIDEvent);
        return;
    }
    TryStartNext();
    RECT dirty = {};
    bool any = false;
    for (CQVFloatText& item : m_Items) {
        if (item.IsDone())
            continue;
        // The old and new places are joined so that the parent also repaints what the text has
        // just left.
        RECT before = item.GetCurrentRect();
        item.Step();
        RECT after = item.GetCurrentRect();
        ::UnionRect(&before, &before, &after);
        ::UnionRect(&dirty, &dirty, &before);
        any = true;
    }
    CWnd* parent = GetParent();
    if (parent != nullptr && !::IsRectEmpty(&dirty))
        parent->InvalidateRect(&dirty, FALSE);
    // A text that ends in this step still counted as running, so the timer stops one tick later at
    // the earliest; waiting texts keep it going.
    if (!any && m_Pending.Empty())
        KillTimer(kStepTimer);
}

void CQVFloatNotice::OnDestroy()
{
    KillTimer(kStepTimer);
    CStatic::OnDestroy();
}
