// The popup that tells the table about a bonus of the hand: a fan award
// (its name opens the fan help when clicked) or a tile or combination
// award, each with its amount, and short animations when seats collect.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "windows/AwardNotice.h"
#include "windows/win32/HandEndPopup.h"
#include "windows/win32/HandEndPaint.h"

class CDlgAward : public CHandEndPopup {
public:
    explicit CDlgAward(const HandEndHost& host) : CHandEndPopup(host, "Award", "CDlgAward") {}
    ~CDlgAward() override;

    // From the award message's body (u32 words).
    void ShowAward(const std::uint8_t* body, std::size_t length);
    void StartTimer(const std::uint8_t* body, std::size_t length);
    void Reset();

    const std::string& FirstText() const { return m_strFirst; }
    const std::string& SecondText() const { return m_strSecond; }
    std::uint32_t FirstAmount() const { return m_nFirstAmount; }
    std::uint32_t SecondAmount() const { return m_nSecondAmount; }
    std::int32_t FanId() const { return m_nFanId; }
    const RECT& HoverRect() const { return m_rcHover; }
    const AwardAnimation& Animation() const { return m_Anim; }

protected:
    // The frame closes in place of the popup.
    afx_msg void OnClose();
    // A click on the fan's name opens the fan's help.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate() override;
    // The notice of an award body; a short one is refused with a log line.
    static bool ReadNotice(const char* where, const std::uint8_t* body, std::size_t length, AwardNotice& out);
    void StartAnimation(std::int32_t kind);
    void Paint() override;
    std::string TileText(std::uint32_t code) const;
    void RoundLengths(std::int32_t& q1, std::int32_t& q2) const;
    // The fan's picture, shown by the shared tooltip over the fan's name;
    // without a picture the tooltip says that there is none.
    void SetFanTool(std::int32_t fanId);
    void RemoveTools();

    std::string m_strFirst;
    std::uint32_t m_nFirstAmount = 0;
    std::string m_strSecond;
    std::uint32_t m_nSecondAmount = 0;
    RECT m_rcHover{};
    std::int32_t m_nFanId = -1;
    AwardAnimation m_Anim;
    kel::BitmapHandle m_FanPicture;
};
