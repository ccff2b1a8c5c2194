/*
 * Owns the five end-of-hand windows and passes the frame's calls on to them. Calls that show a
 * window or fill the score sheet go through Make, which creates the window on first use; hiding,
 * resetting and refreshing touch only windows already made. Hand results are read into a record
 * and fan results sanitised before a window gets them. The host held here seeds windows made
 * later, so a change of role has to reach both it and the existing windows.
 */
#include "windows/win32/HandEndWindowSet.h"

#include <algorithm>
#include <iterator>

#include "windows/win32/DlgAward.h"
#include "windows/win32/DlgMultipleScore.h"
#include "windows/win32/DlgWinFail.h"
#include "platform/log/LogFile.h"
#include "windows/ResultRecord.h"
#include "windows/win32/ResultWnd.h"
#include "windows/win32/ScoreWnd.h"

CHandEndWindowSet::CHandEndWindowSet(const HandEndHost& host) : m_Host(host) {}

// Defaulted here and not in the header, because unique_ptr needs the complete window types to
// delete them and the header only declares their names.
CHandEndWindowSet::~CHandEndWindowSet() = default;

template <class W>
W* CHandEndWindowSet::Make(std::unique_ptr<W>& slot, bool& failed, const char* name)
{
    if (slot)
        return slot.get();
    // A failed creation is remembered and not tried again by this object. A null theme just gives
    // null and sets no flag.
    if (failed || m_Host.theme == nullptr)
        return nullptr;
    // Held locally until CreateHidden succeeds: on failure the object is deleted on return and the
    // slot stays empty, so a filled slot means the window was once created.
    std::unique_ptr<W> wnd(new W(m_Host));
    if (!wnd->CreateHidden()) {
        // Logged once; the hand goes on without this window.
        CLogFile::Log(nullptr, "【CHandEndWindowSet】create %s failed", name);
        failed = true;
        return nullptr;
    }
    slot = std::move(wnd);
    return slot.get();
}

CResultWnd* CHandEndWindowSet::Result()
{
    // Comparing the flag before and after limits this second log line to the call in which
    // creation failed; later calls return null without it.
    const bool failedBefore = m_bFailed[0];
    CResultWnd* wnd = Make(m_pResult, m_bFailed[0], "ResultWnd");
    if (wnd == nullptr && m_bFailed[0] && !failedBefore)
        CLogFile::Log(nullptr, "【CMainFrame::CreatForGameBase】create result wnd failed!");
    return wnd;
}
// Each window has its own index in m_bFailed; sharing one would let the failure of one window
// block another.
CScoreWnd* CHandEndWindowSet::Score() { return Make(m_pScore, m_bFailed[1], "ScoreWnd"); }
CDlgAward* CHandEndWindowSet::Award() { return Make(m_pAward, m_bFailed[2], "Award"); }
CDlgMultipleScore* CHandEndWindowSet::MultipleScore() { return Make(m_pMultiple, m_bFailed[3], "MultipleScore"); }
CDlgWinFail* CHandEndWindowSet::WinFail() { return Make(m_pWinFail, m_bFailed[4], "WinFail"); }

CWnd* CHandEndWindowSet::Made(Popup which) const
{
    CWnd* wnd = nullptr;
    switch (which) {
    case Popup::Result: wnd = m_pResult.get(); break;
    case Popup::Score: wnd = m_pScore.get(); break;
    case Popup::Award: wnd = m_pAward.get(); break;
    case Popup::MultipleScore: wnd = m_pMultiple.get(); break;
    case Popup::WinFail: wnd = m_pWinFail.get(); break;
    }
    // A window can be destroyed before its object, which leaves the slot filled but the handle
    // null. That counts as not made.
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr ? wnd : nullptr;
}

std::uint32_t CHandEndWindowSet::ShowResult(const HandEnd::HandResult* result)
{
    if (result == nullptr) {
        // Hiding needs no window that was never made.
        return m_pResult ? m_pResult->ShowResult(nullptr) : 0;
    }
    // Read before Result() is called, so a refused hand creates no window. The record lives only
    // for this call, so the window must not keep the pointer to it.
    ResultView::ResultRecord record;
    if (!result->IsValid() ||
        !ResultView::ReadResultRecord(result->Data(), result->Size(), result->HeaderSize(), record)) {
        CLogFile::Log(nullptr, "【CResultWnd::ShowResult】hand result refused: too short");
        return 0;
    }
    CResultWnd* wnd = Result();
    return wnd != nullptr ? wnd->ShowResult(&record) : 0;
}

void CHandEndWindowSet::AddHandScore(std::uint32_t handValue, const std::int32_t* scores, const FanResult* fan)
{
    if (CScoreWnd* wnd = Score()) {
        if (fan == nullptr) {
            wnd->AddHandScore(handValue, scores, nullptr);
            return;
        }
        // The caller's result is const, so a copy is sanitised. It too lives only until the call
        // returns.
        FanResult safe = *fan;
        ResultView::SanitizeFanResult(safe);
        wnd->AddHandScore(handValue, scores, &safe);
    }
}

void CHandEndWindowSet::RebuildScores()
{
    if (CScoreWnd* wnd = Score())
        wnd->RebuildList();
}

void CHandEndWindowSet::ShowScores()
{
    if (CScoreWnd* wnd = Score())
        wnd->ShowAt();
}

void CHandEndWindowSet::ResetAward()
{
    if (m_pAward)
        m_pAward->Reset();
}

void CHandEndWindowSet::ShowAward(const QVMsgFrame* block)
{
    // Tested before Award(), so a null block does not create the popup.
    if (block == nullptr)
        return;
    if (CDlgAward* wnd = Award())
        wnd->ShowAward(block->Body(), block->BodyLength());
}

void CHandEndWindowSet::StartAwardTimer(const QVMsgFrame* block)
{
    if (block == nullptr)
        return;
    if (CDlgAward* wnd = Award())
        wnd->StartTimer(block->Body(), block->BodyLength());
}

void CHandEndWindowSet::ShowMultipleChoice(std::uint32_t offer, std::uint32_t seconds)
{
    // Capped while still unsigned: 4294967295 becomes 3600, where a plain cast to a signed value
    // would give -1.
    if (CDlgMultipleScore* wnd = MultipleScore())
        wnd->ShowChoice(offer, std::int32_t(std::min<std::uint32_t>(seconds, 3600)));
}

void CHandEndWindowSet::MultipleChoiceDue()
{
    // Only a popup that was shown holds a choice to send.
    CDlgMultipleScore* wnd = m_pMultiple.get();
    if (wnd == nullptr || wnd->GetSafeHwnd() == nullptr)
        return;
    // While the popup is visible the choice is still open, so only the flag is set; once it is
    // hidden, SendChoice is called right away.
    if (wnd->IsWindowVisible())
        wnd->SetSendOnChoice(true);
    else
        wnd->SendChoice();
}

void CHandEndWindowSet::ShowWinFail(std::int32_t seat, std::uint32_t seconds)
{
    // The mask brings the own seat into 0 to 3, so an ownSeat of 6 matches seat 2. The seat passed
    // in is not masked, and a value outside 0 to 3 matches nothing.
    if (seat != (m_Host.ownSeat & 3) || !m_Host.ownWinResult)
        return;
    FanResult fan{};
    if (!m_Host.ownWinResult(fan))
        return;
    // A win the server declared for the seat (its trustee) was never judged
    // here: there are no fans to show, and an empty popup tells nothing.
    if (std::none_of(std::begin(fan.counts), std::end(fan.counts), [](std::int32_t n) { return n > 0; })) {
        CLogFile::Log(nullptr, "【CDlgWinFail::ShowResult】no judged fans for seat %d", seat);
        return;
    }
    // Sanitised in place, as this result is already a local copy.
    ResultView::SanitizeFanResult(fan);
    if (CDlgWinFail* wnd = WinFail())
        wnd->ShowResult(fan, std::int32_t(std::min<std::uint32_t>(seconds, 3600)));
}

bool CHandEndWindowSet::IsResultShown() const
{
    return m_pResult && m_pResult->GetSafeHwnd() != nullptr && m_pResult->IsWindowVisible();
}

void CHandEndWindowSet::SetResultData(const std::uint8_t* block, std::size_t length)
{
    // Without a result window the block is dropped; nothing is kept here for a window made later.
    if (m_pResult)
        m_pResult->SetResultData(block, length);
}

void CHandEndWindowSet::RefreshResult()
{
    if (m_pResult)
        m_pResult->Refresh();
}

void CHandEndWindowSet::RefreshLook()
{
    // Only windows already made: the others take the theme when first made.
    if (m_pResult)
        m_pResult->SetLayout();
    if (m_pScore)
        m_pScore->SetLayout();
    // The handle is tested because the popup frees its back buffer in WM_DESTROY, after which
    // Repaint would have nothing to draw into.
    if (m_pWinFail && m_pWinFail->GetSafeHwnd() != nullptr)
        m_pWinFail->Repaint();
    if (m_pAward && m_pAward->GetSafeHwnd() != nullptr)
        m_pAward->Repaint();
    if (m_pMultiple && m_pMultiple->GetSafeHwnd() != nullptr) {
        m_pMultiple->Refresh();
        m_pMultiple->Repaint();
    }
}

void CHandEndWindowSet::SetOwnRole(std::int32_t seat, bool spectator)
{
    // Windows made later take the role from the host.
    m_Host.ownSeat = seat;
    m_Host.spectator = spectator;
    // Every popup holds its own copy of the host, so each one already made has to be told. Empty
    // slots are null here and skipped, and nothing is repainted.
    CHandEndPopup* const made[] = {m_pResult.get(), m_pScore.get(), m_pAward.get(), m_pMultiple.get(),
                                   m_pWinFail.get()};
    for (CHandEndPopup* w : made)
        if (w != nullptr)
            w->SetOwnRole(seat, spectator);
}
