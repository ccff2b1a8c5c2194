// The emote picker: tabs of emote packages (two built-in sets of animated
// pictures and the packages of "face\Face.ini"), each a grid of 6 x 6
// picture buttons over several pages. Choosing an emote hides the window
// and hands the package's kind and the emote's index to the frame; an
// emote of a package the user has not bought opens the buy tip instead.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/win32/GdiHandles.h"
#include "ui/win32/BalloonTip.h"
#include "ui/win32/SkinButton.h"
#include "windows/FacePackages.h"
#include "windows/win32/HoverButton.h"
#include "windows/win32/ImageEx.h"

class CFaceWnd;

constexpr UINT kFaceBuyNowId = 1000;
constexpr UINT kFacePageUpId = 1001;
constexpr UINT kFacePageDownId = 1002;
constexpr UINT kFaceTabsLeftId = 1003;
constexpr UINT kFaceTabsRightId = 1004;
constexpr const char* kFaceBuyTipText = "亲，您还没有购买哦~是否立即拥有？";

// One package's grid of emote buttons, page by page.
class CFaceGridWnd : public CWnd {
public:
    explicit CFaceGridWnd(CFaceWnd* pOwner) : m_pOwner(pOwner) {}
    ~CFaceGridWnd() override;

    BOOL Create(CWnd* pParent, UINT id);
    // The pictures (null where one did not load) and their tooltips; the
    // grid's cells take the first loaded picture's size.
    void Build(std::vector<std::unique_ptr<CImageEx>> images, const std::vector<std::string>& tips,
               const std::vector<std::string>& previews);
    bool TurnPage(std::int32_t delta);
    // Back to the first page, as a package is chosen anew.
    void ResetPage();
    std::int32_t Page() const { return m_nPage; }
    std::int32_t PageCount() const { return m_nPages; }
    CHoverButton* Button(std::int32_t index);

protected:
    virtual void OnEmoteClicked(std::int32_t index);
    afx_msg LRESULT OnHoverClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CFaceWnd* m_pOwner;

private:
    void ShowPage(std::int32_t page, bool show);

    std::vector<std::unique_ptr<CImageEx>> m_Images;
    std::vector<std::unique_ptr<CHoverButton>> m_Buttons;
    std::int32_t m_nPages = 0;
    std::int32_t m_nPage = 0;
};

// A package of the shop: emotes of an unbought package open the buy tip.
class CPaidFaceGridWnd : public CFaceGridWnd {
public:
    explicit CPaidFaceGridWnd(CFaceWnd* pOwner);
    ~CPaidFaceGridWnd() override;
    void SetBought(bool bought) { m_bBought = bought; }
    bool IsBought() const { return m_bBought; }
    // The balloon that previews the hovered emote's clip.
    const CBalloonTip& Preview() const { return m_Preview; }

protected:
    void OnEmoteClicked(std::int32_t index) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnHoverPreview(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHoverLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bBought = false;
    // The hovered emote's clip plays in it until the pointer leaves.
    CBalloonTip m_Preview;
    bool m_bPreviewCreated = false;
};

class CFaceWnd : public CWnd {
public:
    // Told the package's kind and the emote's index of a chosen emote.
    using Chooser = std::function<void(std::uint32_t kind, std::uint32_t index)>;

    CFaceWnd() = default;
    ~CFaceWnd() override;

    // The popup (class with CS_SAVEBITS, name "FaceWnd"), loading the
    // packages from the program folder.
    BOOL Create(CWnd* pOwner, const std::string& programFolder, Chooser chooser);

    // The user's face packages: bought ones move first and lose the buy
    // button.
    void RebuildPackages(const std::vector<std::uint32_t>& packageIds);
    void OnFaceChosen(std::int32_t index);

    const kel::FacePackageList& Packages() const { return m_List; }
    CFaceGridWnd* CurrentGrid() const;
    bool SelectPackage(std::int32_t index);
    CSkinButton& ButtonOf(UINT id);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnBuyNow();
    afx_msg void OnPageUp();
    afx_msg void OnPageDown();
    afx_msg void OnTabsLeft();
    afx_msg void OnTabsRight();
    DECLARE_MESSAGE_MAP()

private:
    void LoadPackages();
    void ShowCurrent(bool show);
    void UpdateBuyNow();
    std::int32_t TabAt(CPoint point) const;

    std::string m_strFolder;
    Chooser m_Chooser;
    kel::FacePackageList m_List;
    std::map<std::uint32_t, std::unique_ptr<CFaceGridWnd>> m_Grids;  // by package kind
    std::array<CSkinButton, 5> m_Buttons;
    std::array<kel::BitmapHandle, 5> m_ButtonStrips;
    kel::BitmapHandle m_Background;
    kel::FontHandle m_Font;
    RECT m_Tabs[kel::kVisibleTabs] = {};
    std::int32_t m_nPressedTab = -1;
};
