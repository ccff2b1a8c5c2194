// The end-of-hand windows the frame fills and shows: the result window,
// the score sheet, the award popup, the multiple-score popup and the
// win/fail popup. The game windows' set is the one on screen; the frame
// keeps a stand-in that only logs while its table has no theme.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/net/QVMsgFrame.h"
#include "rules/RuleRecords.h"
#include "table/HandEnd.h"

class CHandEndWindows {
public:
    // Shows the stored result, or hides the window when null; returns the
    // value the acknowledgement carries.
    virtual std::uint32_t ShowResult(const HandEnd::HandResult* result) = 0;
    // The platform's advert message (0x205, head included) for the result
    // window's advert, when that window exists.
    virtual void SetResultData(const std::uint8_t* block, std::size_t length)
    {
        (void)block;
        (void)length;
    }
    virtual void AddHandScore(std::uint32_t handValue, const std::int32_t* scores, const FanResult* fan) = 0;
    virtual void RebuildScores() = 0;
    virtual void ShowScores() = 0;
    virtual void ResetAward() = 0;
    virtual void ShowAward(const QVMsgFrame* block) = 0;
    virtual void StartAwardTimer(const QVMsgFrame* block) = 0;
    virtual void ShowMultipleChoice(std::uint32_t offer, std::uint32_t seconds) = 0;
    // The hand's dice have all flown: the multiple-score choice goes to the
    // server now when its popup is hidden, else as soon as it is made.
    virtual void MultipleChoiceDue() = 0;
    virtual void ShowWinFail(std::int32_t seat, std::uint32_t seconds) = 0;
    // Whether the result window is on screen.
    virtual bool IsResultShown() const = 0;
    // Command 40008: the result window switches winners on a double win.
    virtual void RefreshResult() = 0;
    // After a theme change: the windows take the new look.
    virtual void RefreshLook() = 0;
    // The own seat and the spectator flag after a seat change.
    virtual void SetOwnRole(std::int32_t seat, bool spectator)
    {
        (void)seat;
        (void)spectator;
    }

protected:
    ~CHandEndWindows() = default;
};
