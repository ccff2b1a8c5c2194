// The spin control over its native arrows, and tab controls: one whose
// tabs overflow, so its arrows show the skin's flip images, one without
// tabs and one with upright tabs.
#include "odctrls/controls/win32/ODSpinCtrl.h"
#include "odctrls/controls/win32/ODTabCtrl.h"
#include "tests/gallery/GalleryFamily.h"
#include "base/win32/GdiHandles.h"

#include <cstring>

namespace kel::gallery {

namespace {

constexpr COLORREF kBackTab = RGB(226, 209, 181);
constexpr COLORREF kSelTab = RGB(255, 243, 220);
constexpr COLORREF kFlipOut = RGB(70, 110, 170);
constexpr COLORREF kBackTabText = RGB(64, 64, 64);
// The skin's push button: a face under a lighter band, a dark edge.
constexpr COLORREF kButtonFace = RGB(70, 110, 170);
constexpr COLORREF kButtonBand = RGB(110, 150, 210);
constexpr COLORREF kButtonEdge = RGB(30, 50, 90);

// The library's tab control leaves the tabs to a derived class: this one
// draws them in the skin's colours, the way a program would.
class CGalleryTab : public CODTabCtrl
{
protected:
    void DrawPage(DRAWITEMSTRUCT* pItem) override { Box(pItem->hDC, pItem->rcItem, GetSelTabColor()); }
    void DrawItem(DRAWITEMSTRUCT* pItem) override
    {
        RECT rect = pItem->rcItem;
        if (pItem->itemState & ODS_SELECTED)
            rect.bottom += 2; // joins the page
        Box(pItem->hDC, rect, (pItem->itemState & ODS_SELECTED) ? GetSelTabColor() : GetBackTabColor());
    }
    void DrawItemText(DRAWITEMSTRUCT* pItem) override
    {
        char text[64] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        GetItem(static_cast<int>(pItem->itemID), &item);
        const bool selected = (pItem->itemState & ODS_SELECTED) != 0;
        ::SetTextColor(pItem->hDC, selected ? GetTabTextColor() : GetBackTabTextColor());
        ::SetBkMode(pItem->hDC, TRANSPARENT);
        RECT rect = pItem->rcItem;
        if (GetStyle() & TCS_VERTICAL) {
            // The control hands over its font turned upright and aligned on
            // the text's end, so the text reads upward from the tab's top.
            ::TextOutA(pItem->hDC, rect.left + 3, rect.top + 4, text, static_cast<int>(std::strlen(text)));
            return;
        }
        ::DrawTextA(pItem->hDC, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }

private:
    void Box(HDC dc, const RECT& rect, COLORREF face)
    {
        ::SetBkColor(dc, face);
        ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
        kel::BrushHandle edge(::CreateSolidBrush(GetBorderColor()));
        ::FrameRect(dc, &rect, edge.Get());
    }
};

std::vector<Sample> BuildSpinTab(GalleryPage& page)
{
    std::vector<Sample> samples;
    auto& tabs = page.Add<CGalleryTab>();
    tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 250, 130), &page, page.NextId());
    for (int i = 0; i < 8; ++i) {
        CString name;
        name.Format("Table %d", i + 1);
        tabs.InsertItem(i, name);
    }
    tabs.SetCurSel(1);
    samples.push_back(At(120, 100, kSelTab, 0, "page"));
    // The arrows: where the native ones stand, covered by the flip images.
    const RECT arrow = tabs.IsSpinSubclassed() ? PlaceOf(page, *tabs.Spin().GetButton(1)) : RECT{0, 0, 1, 1};
    samples.push_back(At(arrow.left + 2, arrow.top + 2, kFlipOut, 0, "flip image of the arrow"));
    samples.push_back(Somewhere(arrow, RGB(255, 255, 255), "arrow of the flip image"));

    auto& empty = page.Add<CODTabCtrl>();
    empty.Create(WS_CHILD | WS_VISIBLE, CRect(270, 10, 370, 130), &page, page.NextId());
    samples.push_back(At(320, 70, kBackTab, 0, "tab control without tabs"));

    auto& upright = page.Add<CGalleryTab>();
    upright.Create(WS_CHILD | WS_VISIBLE | TCS_VERTICAL | TCS_MULTILINE, CRect(460, 10, 560, 130), &page,
                   page.NextId());
    upright.InsertItem(0, "East");
    upright.InsertItem(1, "West");
    upright.SetCurSel(0);
    RECT side{};
    upright.GetItemRect(1, &side);
    ::MapWindowPoints(upright.GetSafeHwnd(), page.GetSafeHwnd(), reinterpret_cast<POINT*>(&side), 2);
    // Below the height of one line of text: inked only when the text runs
    // down the tab from its top.
    side.top += 22;
    samples.push_back(Somewhere(side, kBackTabText, "upright text of a back tab"));

    auto& across = page.Add<CODSpinCtrl>();
    across.Create(WS_CHILD | WS_VISIBLE | UDS_HORZ, CRect(390, 10, 440, 34), &page, page.NextId());
    across.SetRange32(0, 10);
    auto& standing = page.Add<CODSpinCtrl>();
    standing.Create(WS_CHILD | WS_VISIBLE, CRect(390, 50, 414, 100), &page, page.NextId());
    standing.SetRange32(0, 10);
    // Each spin is covered by two skinned buttons, split at half its width
    // (across) or height (upright); the native arrows do not show.
    samples.push_back(At(400, 22, kButtonFace, 0, "first button of the spin across"));
    samples.push_back(At(415, 22, kButtonEdge, 0, "second button's edge at half the width"));
    samples.push_back(Somewhere(RECT{416, 12, 439, 32}, RGB(255, 255, 255), "second button's \">\""));
    samples.push_back(At(395, 65, kButtonFace, 0, "upper button of the upright spin"));
    samples.push_back(At(395, 75, kButtonEdge, 0, "lower button's edge at half the height"));
    samples.push_back(At(395, 77, kButtonBand, 0, "lower button's top band"));
    return samples;
}

const bool g_spinTabRegistered = RegisterFamily(Family{"spin_tab", SIZE{570, 140}, &BuildSpinTab});

} // namespace

} // namespace kel::gallery
