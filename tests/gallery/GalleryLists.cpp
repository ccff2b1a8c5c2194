// The list box with a multiple selection, a framed list box in the skin's
// border colour, the skinned header with a sorted column, the grid with
// grid lines, check boxes and a kept selection, the chooser of its hidden
// columns painted as header buttons, and a tree with its dotted lines.
#include "odctrls/lists/win32/ODHeaderCtrl.h"
#include "odctrls/lists/win32/ODListBox.h"
#include "odctrls/lists/win32/ODListColumnChooser.h"
#include "odctrls/lists/win32/ODListCtrl.h"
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
constexpr COLORREF kGrid = RGB(220, 220, 220);
constexpr COLORREF kSelectedNoFocus = RGB(160, 180, 200);
constexpr COLORREF kCross = RGB(255, 0, 0);
constexpr COLORREF kTreeLine = RGB(0, 0, 0);
constexpr COLORREF kSkinBorder = RGB(34, 58, 96);
// Shared by the grid and the tree, so that the row positions worked out from the grid's header
// serve for both.
constexpr int kGridTop = 140;

// The grid: names with check boxes, a kept selection on row 1, grid lines;
// a tree beside it with its dotted lines.
void BuildGrids(GalleryPage& page, std::vector<Sample>& samples)
{
    // Two columns of 110 from x = 10: the first covers 10..119 and the second 120..229. The
    // samples at 10 + 200 therefore fall in the second column, right of its short text.
    auto& grid = page.Add<CODListCtrl>();
    grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, kGridTop, 250, kGridTop + 110), &page, page.NextId());
    // ODLCS_SELNOFOCUS keeps the selection visible though nothing here gives the grid the focus;
    // the sample on row 1 depends on it.
    grid.SetOwnStyle(ODLCS_GRIDOFFSET | ODLCS_VGRID | ODLCS_SELNOFOCUS);
    for (const char* title : {"Player", "Score"}) {
        ODLCCOLUMNDESC desc{0, 110, 30, 0, -1, title};
        // Inserting alone leaves a column hidden, as with Seat and Wind below; ShowColumn is what
        // brings it into view.
        grid.ShowColumn(grid.InsertColumn(grid.GetDefinedColumnCount(), &desc), 9);
    }
    const char* rows[][2] = {{"Lin", "300"}, {"Chen", "100"}, {"Wang", "200"}};
    for (const auto& row : rows) {
        const int item = grid.InsertItem(row[0]);
        grid.SetItemText(item, 1, row[1]);
    }
    // These stay hidden so that the chooser has entries to offer. Two are needed, since the
    // samples look at entry 1.
    for (const char* title : {"Seat", "Wind"}) {
        ODLCCOLUMNDESC desc{0, 60, 30, 0, -1, title};
        grid.InsertColumn(grid.GetDefinedColumnCount(), &desc); // hidden
    }
    auto& chooser = page.Add<CODListColumnChooser>();
    chooser.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, CRect(190, 44, 330, 124),
                   &page, page.NextId());
    // A changed edge style takes effect only when the frame is recalculated, which
    // SWP_FRAMECHANGED asks for. It is done before the entry's rectangle is mapped, so that the
    // mapping counts the edge.
    chooser.ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    // The chooser takes its entries from the grid, so this comes after the hidden columns are
    // inserted and before an entry's rectangle is asked for.
    grid.AttachColumnChooser(&chooser);
    RECT entry{};
    chooser.GetItemRect(1, &entry);
    // GetItemRect answers in the chooser's client coordinates, while samples are in the page's.
    chooser.MapWindowPoints(&page, &entry);
    // The expected colours are asked of the grid, not fixed here, so these samples follow its
    // theme.
    samples.push_back(At(entry.left, entry.top, grid.GetThemeColor(kel::kLc3DHilight), 0, "chooser entry's light edge"));
    // A RECT's right and bottom lie just outside it, so the last pixel is one less each way.
    samples.push_back(
        At(entry.right - 1, entry.bottom - 1, grid.GetThemeColor(kel::kLc3DDarkShadow), 0, "chooser entry's dark edge"));
    samples.push_back(At(entry.right - 4, (entry.top + entry.bottom) / 2, grid.GetThemeColor(kel::kLc3DFace), 0,
                         "chooser entry's face"));
    samples.push_back(Somewhere(entry, ::GetSysColor(COLOR_WINDOWTEXT), "chooser entry's title"));
    // A grid without a header shows its rows from the top.
    auto& bare = page.Add<CODListCtrl>();
    bare.Create(WS_CHILD | WS_VISIBLE, CRect(340, 44, 450, 124), &page, page.NextId());
    // With no header, row 0 begins at the top of the control, so the sample two pixels down at y =
    // 46 must show the selected row.
    bare.ModifyStyle(0, ODLCS_NOHEADER | ODLCS_SELNOFOCUS);
    ODLCCOLUMNDESC only{0, 110, 30, 0, -1, "Seat"};
    bare.ShowColumn(bare.InsertColumn(0, &only), 0);
    bare.InsertItem("East");
    bare.InsertItem("South");
    bare.SetRowState(0, ODLCIS_SELECTED, ODLCIS_SELECTED);
    bare.SyncHeader();
    samples.push_back(At(340 + 100, 44 + 2, kSelectedNoFocus, 0, "first row of a grid without a header"));
    grid.SetItemStateImage(0, 0, 3); // checked, crossed out
    grid.SetItemStateImage(2, 0, 1);
    grid.SetRowState(1, ODLCIS_SELECTED, ODLCIS_SELECTED);
    grid.SyncHeader();
    RECT header{};
    // The header's height is measured, not assumed. The rectangle is in screen coordinates, so
    // only the difference of its edges is used.
    grid.GetHeader().GetWindowRect(&header);
    // Top of row 0 on the page. Were the header 20 high and the rows 16, it would be 160: row 1,
    // the selected one, would start at 176 and be sampled at 179, and the line closing row 0 would
    // lie at 175.
    const int rows0 = kGridTop + (header.bottom - header.top);
    const int rowHeight = grid.GetRowHeight();
    samples.push_back(At(10 + 200, rows0 + rowHeight + 3, kSelectedNoFocus, 0, "grid selection without focus"));
    samples.push_back(At(10 + 200, rows0 + rowHeight - 1, kGrid, 0, "horizontal grid line"));
    // x = 119 is the last pixel of the first column, where its line is drawn. The row is 2, which
    // is not selected.
    samples.push_back(At(10 + 109, rows0 + 2 * rowHeight + 3, kGrid, 0, "vertical grid line"));
    samples.push_back(Somewhere(RECT{16, rows0, 16 + grid.GetStateImageWidth(), rows0 + rowHeight}, kCross,
                                "crossed-out check box"));

    auto& tree = page.Add<CODListCtrl>();
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(260, kGridTop, 450, kGridTop + 110), &page, page.NextId());
    tree.SetOwnStyle(ODLCS_TREE);
    ODLCCOLUMNDESC desc{0, 180, 30, 0, -1, "Seats"};
    tree.ShowColumn(tree.InsertColumn(0, &desc), 0);
    // Markers in the form of node handles, not nodes of the tree: root as the parent puts an item
    // at the top level, and last adds it after its siblings.
    ODLCNODE* const root = ODNodeHandle(ODLC_HROOT);
    ODLCNODE* const last = ODNodeHandle(ODLC_HLAST);
    ODLCNODE* east = tree.InsertTreeItem("East", -1, -1, -1, root, last);
    tree.InsertTreeItem("Lin", -1, -1, -1, east, last);
    tree.InsertTreeItem("Chen", -1, -1, -1, east, last);
    tree.InsertTreeItem("South", -1, -1, -1, root, last);
    // Opens East so that its children take rows 1 and 2, the two rows in which the sample looks
    // for the lines.
    tree.Expand(east, 1);
    tree.SetColor(8, kTreeLine);
    tree.SetTreeLines(TRUE);
    tree.SyncHeader();
    samples.push_back(Somewhere(RECT{260, rows0 + rowHeight, 260 + 2 * rowHeight, rows0 + 3 * rowHeight}, kTreeLine,
                                "dotted tree lines"));
}

std::vector<Sample> BuildLists(GalleryPage& page)
{
    std::vector<Sample> samples;
    auto& list = page.Add<CODListBox>();
    // The multiple-selection style is required: SetSel fails on a single-selection list box.
    list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, CRect(10, 10, 170, 130), &page, page.NextId());
    for (const char* text : {"East wind", "South wind", "West wind", "North wind", "Red dragon"})
        list.AddString(text);
    list.SetSel(1, TRUE);
    list.SetSel(3, TRUE);
    // Rows are 12 high from y = 10, and + 6 aims at a row's middle. Row 1 covers 22..33 and row 3
    // covers 46..57, sampled at 52; the five rows end at 70, so y = 120 is bare background.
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
        // HDITEMA's text pointer is not const because the same structure also serves for reading
        // text back; inserting only reads it.
        item.pszText = const_cast<char*>(text);
        item.fmt = HDF_STRING | HDF_LEFT;
        header.InsertItem(index++, &item);
    }
    header.SetSortColumn(1, TRUE);
    // Three items of 80 from x = 190 end at 430, so x = 440 shows the bare header. The first two
    // items meet between 269 and 270, where the dark and the light divider pixels are expected.
    samples.push_back(At(190 + 250, 12, kHeaderBack, 0, "header background image"));
    samples.push_back(At(190 + 79, 22, kDividerDark, 0, "dark divider"));
    samples.push_back(At(190 + 80, 22, kDividerLight, 0, "light divider"));
    samples.push_back(Somewhere(RECT{196, 12, 260, 32}, kHeaderText, "header text"));
    // A framed list box, under the grids: its one-pixel frame in the skin's
    // border colour.
    auto& framed = page.Add<CODListBox>();
    // Right and bottom are exclusive, so the one-pixel frame lies at x = 169 and y = 319. The box
    // starts below the grids, which end at y = 250.
    framed.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 260, 170, 320), &page, page.NextId());
    for (const char* text : {"Lin", "Chen"})
        framed.AddString(text);
    samples.push_back(At(10, 260, kSkinBorder, 0, "framed list's top-left corner"));
    samples.push_back(At(169, 290, kSkinBorder, 0, "framed list's right edge"));
    samples.push_back(At(90, 319, kSkinBorder, 0, "framed list's bottom edge"));
    BuildGrids(page, samples);
    return samples;
}

// The controls reach x = 450 and y = 320; a control placed further out needs a larger size here.
const bool g_listsRegistered = RegisterFamily(Family{"lists", SIZE{460, 330}, &BuildLists});

} // namespace

} // namespace kel::gallery
