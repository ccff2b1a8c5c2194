// The end-of-hand windows as the frame reaches them: the result window,
// the score sheet, the award, multiple-score and win/fail popups, each
// created hidden over the frame on first use and owned here.
#pragma once

#include <memory>

#include "windows/HandEndWindows.h"
#include "windows/win32/HandEndHost.h"

class CResultWnd;
class CScoreWnd;
class CDlgAward;
class CDlgMultipleScore;
class CDlgWinFail;

class CHandEndWindowSet : public CHandEndWindows {
public:
    explicit CHandEndWindowSet(const HandEndHost& host);
    ~CHandEndWindowSet();
    CHandEndWindowSet(const CHandEndWindowSet&) = delete;
    CHandEndWindowSet& operator=(const CHandEndWindowSet&) = delete;

    std::uint32_t ShowResult(const HandEnd::HandResult* result) override;
    void AddHandScore(std::uint32_t handValue, const std::int32_t* scores, const FanResult* fan) override;
    void RebuildScores() override;
    void ShowScores() override;
    void ResetAward() override;
    void ShowAward(const QVMsgFrame* block) override;
    void StartAwardTimer(const QVMsgFrame* block) override;
    void ShowMultipleChoice(std::uint32_t offer, std::uint32_t seconds) override;
    void MultipleChoiceDue() override;
    void ShowWinFail(std::int32_t seat, std::uint32_t seconds) override;
    bool IsResultShown() const override;
    void RefreshResult() override;
    void SetResultData(const std::uint8_t* block, std::size_t length) override;
    void RefreshLook() override;
    void SetOwnRole(std::int32_t seat, bool spectator) override;

    // The windows, made when first asked for; null when one cannot be made
    // (the reason is in the program log).
    CResultWnd* Result();
    CScoreWnd* Score();
    CDlgAward* Award();
    CDlgMultipleScore* MultipleScore();
    CDlgWinFail* WinFail();
    // A window only when it is already made: the layout and the look of a
    // new frame width leave the others to be made when first asked for.
    enum class Popup { Result, Score, Award, MultipleScore, WinFail };
    CWnd* Made(Popup which) const;

private:
    template <class W>
    W* Make(std::unique_ptr<W>& slot, bool& failed, const char* name);

    HandEndHost m_Host;
    std::unique_ptr<CResultWnd> m_pResult;
    std::unique_ptr<CScoreWnd> m_pScore;
    std::unique_ptr<CDlgAward> m_pAward;
    std::unique_ptr<CDlgMultipleScore> m_pMultiple;
    std::unique_ptr<CDlgWinFail> m_pWinFail;
    bool m_bFailed[5] = {};
};
