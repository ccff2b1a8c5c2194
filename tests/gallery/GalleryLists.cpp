// The list box with a multiple selection and the skinned header with a
// sorted column.
#include "odctrls/lists/win32/ODHeaderCtrl.h"
#include "odctrls/lists/win32/ODListBox.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

constexpr COLORREF kListBack = RGB(255, 255, 255);
constexpr COLORREF kListSel = RGB(70, 110, 170);
constexpr COLORREF kListSelText = RGB(255, 255, 255);
constexpr COLORREF kHeaderBack = RGB(70, 110, 170);
constexpr COLORREF kHeaderText = RGB(212, 200, 175);
constexpr COLORREF kDividerLight = RGB(150, 128, 89);
constexpr COLORREF kDividerDark = RGB(10, 2, 0);

std::vector<Sample> Build(GalleryPage& page)
{
    std::vector<Sample> samples;
    auto& list = page.Add<CODListBox>();
    list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, CRect(10, 10, 170, 130), &page, page.NextId());
    for (const char* text : {"East wind", "South wind", "West wind", "North wind", "Red dragon"})
        list.AddString(text);
    list.SetSel(1, TRUE);
    list.SetSel(3, TRUE);
    samples.push_back(At(160, 10 + 6, kListBack, 0, "list item"));
    samples.push_back(At(160, 10 + 12 + 6, kListSel, 0, "selected list item"));
    samples.push_back(Somewhere(RECT{12, 22, 150, 34}, kListSelText, "selected item's text"));
    samples.push_back(At(160, 10 + 36 + 6, kListSel, 0, "second selected item"));
    samples.push_back(At(100, 120, kListBack, 0, "list below its items"));

    auto& header = page.Add<CODHeaderCtrl>();
    header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS | HDS_DRAGDROP, CRect(190, 10, 450, 34), &page,
                  page.NextId());
    int index = 0;
    for (const char* text : {"Player", "Score", "Seat"}) {
        HDITEMA item{};
        item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        item.cxy = 80;
        item.pszText = const_cast<char*>(text);
        item.fmt = HDF_STRING | HDF_LEFT;
        header.InsertItem(index++, &item);
    }
    header.SetSortColumn(1, TRUE);
    samples.push_back(At(190 + 250, 12, kHeaderBack, 0, "header background image"));
    samples.push_back(At(190 + 79, 22, kDividerDark, 0, "dark divider"));
    samples.push_back(At(190 + 80, 22, kDividerLight, 0, "light divider"));
    samples.push_back(Somewhere(RECT{196, 12, 260, 32}, kHeaderText, "header text"));
    return samples;
}

const bool g_registered = RegisterFamily(Family{"lists", SIZE{460, 140}, &Build});

} // namespace

} // namespace kel::gallery
