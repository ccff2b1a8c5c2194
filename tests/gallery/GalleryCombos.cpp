// The drop-list combo box painting its chosen item on its own background,
// one in the skin's own look under it, and an editable and a drop-list
// combo list beside them.
#include "odctrls/lists/win32/ODComboBox.h"
#include "odctrls/lists/win32/ODComboList.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

constexpr COLORREF kComboBack = RGB(250, 240, 200);
constexpr COLORREF kComboText = RGB(200, 0, 0);
constexpr COLORREF kSkinDropButton = RGB(70, 110, 170);
constexpr COLORREF kSkinComboBack = RGB(255, 255, 255);
constexpr COLORREF kComboListBack = RGB(200, 230, 250);

std::vector<Sample> BuildCombos(GalleryPage& page)
{
    std::vector<Sample> samples;
    auto& combo = page.Add<CODComboBox>();
    combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 170, 30), &page, page.NextId());
    for (const char* text : {"East wind", "South wind", "West wind"})
        combo.AddString(text);
    combo.SetBkColor(kComboBack, TRUE);
    combo.GetDropList()->GetListBox()->SetNormalTextColor(kComboText, FALSE);
    combo.SetCurSel(1);
    samples.push_back(At(140, 20, kComboBack, 0, "drop-list combo background"));
    samples.push_back(Somewhere(RECT{10, 10, 90, 30}, kComboText, "drop-list combo's chosen item"));

    // A combo left to the skin: its drop button shows the skin's picture
    // (a blue face; 16-bit, so near) and its face the skin's white from
    // the first paint, with no theme message sent.
    auto& skinned = page.Add<CODComboBox>();
    skinned.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 170, 60), &page, page.NextId());
    skinned.AddString("North wind");
    skinned.SetCurSel(0);
    samples.push_back(Somewhere(RECT{140, 42, 168, 58}, kSkinDropButton, "skinned combo's drop button picture", 8));
    samples.push_back(Somewhere(RECT{90, 42, 140, 58}, kSkinComboBack, "skinned combo's background"));

    auto& list = page.Add<CODComboList>();
    list.Create(WS_CHILD | WS_VISIBLE, CRect(190, 10, 350, 30), &page, page.NextId());
    for (const char* text : {"Lin", "Chen", "Wang"})
        list.AddString(text);
    list.SetCurSel(2);

    // A drop-list combo list shows its chosen row nowhere: its face is only
    // its background, even over a row of filled squares.
    auto& plain = page.Add<CODComboList>();
    plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(190, 40, 350, 60), &page, page.NextId());
    plain.AddString("■■■■■■■■■■");
    plain.SetBkColor(kComboListBack, TRUE);
    plain.SetCurSel(0);
    for (int x : {196, 202, 214, 226})
        samples.push_back(At(x, 50, kComboListBack, 0, "drop-list combo list's face"));
    return samples;
}

const bool g_combosRegistered = RegisterFamily(Family{"combos", SIZE{360, 80}, &BuildCombos});

} // namespace

} // namespace kel::gallery
