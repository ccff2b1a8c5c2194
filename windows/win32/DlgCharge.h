// The charge notice of message 577: the player's balance, what is left to
// charge and what this charge needs, a link to the charge page and, when
// the server sends a picture, an input for the code it shows. OK answers
// with message 578.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/win32/QVMemBitmap.h"
#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"
#include "ui/win32/QVHyperLink.h"
#include "windows/ChargeRecord.h"

constexpr UINT kDlgChargeTemplate = 124;
constexpr int kChargeBalance = 1015;
constexpr int kChargeRemaining = 1016;
constexpr int kChargeNeeded = 1017;
constexpr int kChargeTotals = 1019;
constexpr int kChargeLink = 1020;
constexpr int kChargeCodeLabel = 1027;
constexpr int kChargeCode = 1028;

struct ChargeDlgHost
{
    std::function<std::int32_t()> balance;  // the own player's
    std::string linkText;                   // the program's charge link; empty: the resource text
    // Sends message 578 with this body.
    std::function<void(const std::vector<std::uint8_t>& body)> sendReply;
};

class CDlgCharge : public CQVDlg
{
public:
    explicit CDlgCharge(const ChargeDlgHost& host, CWnd* pParent = nullptr);

    // Keeps the notice and decodes its picture; false (nothing to show)
    // for a body the notice cannot be read from.
    bool SetData(const std::uint8_t* body, std::size_t length);
    bool HasPicture() const { return m_bHasPicture; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void SetFormatted(int id, UINT stringId, std::initializer_list<std::string> args);

    ChargeDlgHost m_Host;
    CQVHyperLink m_Link;
    CCoolButton m_BtnOk;
    CQVMemBitmap m_Picture;
    ChargeRecord m_Record;
    bool m_bHasPicture = false;
};
