// The prompt shown when the player picks an emote that was not bought: a
// picture box with the text and two buttons; OK opens the shop's buy page.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>

#include "base/win32/GdiHandles.h"
#include "ui/win32/SkinButton.h"

constexpr UINT kDlgBuyTipTemplate = 161;
constexpr UINT kBuyTipOk = 137;
constexpr UINT kBuyTipCancel = 1025;
// The shop page OK opens.
constexpr char kBuyTipShopPage[] = "/brow.html";

class CDlgBuyTip : public CDialog
{
public:
    // `openShop` opens a page of the shop (the frame's shop).
    explicit CDlgBuyTip(std::function<void(const char* page)> openShop, CWnd* pParent = nullptr);

    void SetText(const char* text) { m_szText = text != nullptr ? text : ""; }
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnBuy();
    afx_msg void OnLater();
    DECLARE_MESSAGE_MAP()

private:
    std::function<void(const char*)> m_OpenShop;
    std::string m_szText;
    kel::FontHandle m_Font;
    kel::BitmapHandle m_hBackground;
    kel::BitmapHandle m_hOkStrip;
    kel::BitmapHandle m_hCancelStrip;
    CSkinButton m_BtnOk;
    CSkinButton m_BtnCancel;
};
