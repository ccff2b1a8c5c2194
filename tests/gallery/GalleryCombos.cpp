// The drop-list combo box painting its chosen item on its own background,
// and an editable combo list beside it.
#include "odctrls/lists/win32/ODComboBox.h"
#include "odctrls/lists/win32/ODComboList.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

constexpr COLORREF kComboBack = RGB(250, 240, 200);
constexpr COLORREF kComboText = RGB(200, 0, 0);

std::vector<Sample> Build(GalleryPage& page)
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

    auto& list = page.Add<CODComboList>();
    list.Create(WS_CHILD | WS_VISIBLE, CRect(190, 10, 350, 30), &page, page.NextId());
    for (const char* text : {"Lin", "Chen", "Wang"})
        list.AddString(text);
    list.SetCurSel(2);
    return samples;
}

const bool g_registered = RegisterFamily(Family{"combos", SIZE{360, 60}, &Build});

} // namespace

} // namespace kel::gallery
