// The skinned dialog base, hosted as a child of the page so the screenshot
// holds it: the skin's frame, the caption bar's gradient and the client
// gradient; under it the please-wait window, likewise made a child, with
// a message of two lines holding a link.
#include "odctrls/dialog/win32/ODDialog.h"
#include "odctrls/dialog/win32/ODWaitDlg.h"
#include "tests/gallery/GalleryFamily.h"

namespace kel::gallery {

namespace {

// The skin keeps its pictures in 16 bits: near, not exact.
constexpr COLORREF kFrame = RGB(30, 50, 90);
constexpr COLORREF kTitleMid = RGB(50, 80, 130);
constexpr COLORREF kClientMid = RGB(215, 225, 240);
// The skin's moving-text colours: text and link.
constexpr COLORREF kDialogText = RGB(0, 0, 0);
constexpr COLORREF kDialogLink = RGB(0, 0, 255);
constexpr UINT kWaitTextId = 1012; // the skin's "TextID"
constexpr int kOneRowAtMost = 18;   // pixels of one row in the dialog's font

struct ChildTemplate
{
    DLGTEMPLATE head{};
    WORD menu = 0, cls = 0, title = 0;
};

void AddWaitDialog(GalleryPage& page, std::vector<Sample>& samples)
{
    auto& wait = page.Add<CODWaitDlg>();
    if (!wait.Create(&page)) {
        samples.push_back(At(0, 0, 0xFFFFFFFF, 0, "the wait dialog could not be made"));
        return;
    }
    wait.ModifyStyle(WS_POPUP, WS_CHILD);
    ::SetParent(wait.GetSafeHwnd(), page.GetSafeHwnd());
    wait.Show("Joining the table at www.example.com\nthe east seat is kept", nullptr, 0, "Please wait");
    wait.SetWindowPos(nullptr, 10, 185, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CWnd* message = wait.GetDlgItem(kWaitTextId);
    if (message == nullptr) {
        samples.push_back(At(0, 0, 0xFFFFFFFF, 0, "the wait dialog has no message"));
        return;
    }
    const RECT text = PlaceOf(page, *message);
    // Two rows of text at least; a message on one row stays one row high.
    if (text.bottom - text.top <= kOneRowAtMost)
        samples.push_back(At(0, 0, 0xFFFFFFFF, 0, "the wait message is not two rows high"));
    const int mid = (text.top + text.bottom) / 2;
    samples.push_back(Somewhere(RECT{text.left, text.top, text.right, mid}, kDialogLink, "wait message's link", 8));
    samples.push_back(Somewhere(RECT{text.left, mid, text.right, text.bottom}, kDialogText, "wait message's second line", 8));
}

std::vector<Sample> BuildDialogs(GalleryPage& page)
{
    std::vector<Sample> samples;
    static ChildTemplate tmpl;
    tmpl.head.style = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    tmpl.head.cx = 120;
    tmpl.head.cy = 60;
    auto& dlg = page.Add<CODDialog>();
    if (!dlg.CreateIndirect(&tmpl.head, &page)) return {At(0, 0, 0xFFFFFFFF, 0, "the dialog could not be made")};
    dlg.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg.SetWindowText("Dialog");
    const RECT place = PlaceOf(page, dlg);
    const int midY = (place.top + place.bottom) / 2;
    // The frame's pieces are tiles with dark seams: somewhere along a
    // tile's height, not at one row that a seam may cross.
    samples.push_back(Somewhere(RECT{place.left + 3, midY - 8, place.left + 6, midY + 8}, kFrame, "left frame image", 8));
    samples.push_back(Somewhere(RECT{place.right - 6, midY - 8, place.right - 3, midY + 8}, kFrame, "right frame image", 8));
    // Its tiles are drawn without a key, so no corner of one shows the key
    // colour, along the sides or at the frame's corners.
    samples.push_back(Nowhere(place, kSkinKey, "dialog frame"));
    samples.push_back(At((place.left + place.right) / 2, place.top + 3, kTitleMid, 45, "caption gradient"));
    samples.push_back(At((place.left + place.right) / 2, midY, kClientMid, 20, "client gradient"));
    AddWaitDialog(page, samples);
    return samples;
}

const bool g_dialogsRegistered = RegisterFamily(Family{"dialogs", SIZE{400, 340}, &BuildDialogs});

} // namespace

} // namespace kel::gallery
