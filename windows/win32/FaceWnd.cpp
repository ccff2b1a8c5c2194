/*
 * Runs the emote popup, its grids of picture buttons and the buy tip behind unbought emotes.
 * Creating the window reads the package list, builds a hidden child grid per package and shows the
 * current one. A click on a picture reaches its grid as WM_KEL_HOVERCLICK, becomes an emote index
 * and goes to OnFaceChosen, which hides the window and calls the chooser. m_List decides which
 * package is current and CurrentGrid finds its grid by kind, so the old grid has to be hidden
 * before the list changes.
 */
#include "windows/win32/FaceWnd.h"

#include <cstdio>

#include "platform/log/LogFile.h"
#include "platform/util/QVIniFile.h"
#include "windows/win32/DlgBuyTip.h"
#include "base/win32/RectConvert.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/ItemHooks.h"

namespace {

constexpr int kGridLeft = 4;
constexpr int kGridTop = 42;
constexpr int kGridSize = 247;
constexpr int kFaceWndWidth = 255;
constexpr int kFaceWndHeight = 316;
constexpr COLORREF kTabCurrent = RGB(0x47, 0x45, 0x8E);
constexpr COLORREF kTabOther = RGB(0xAA, 0xAA, 0xAC);
constexpr COLORREF kPaidText = RGB(0x26, 0x92, 0x01);

// The preview balloon of a paid page: 80 x 80, a 16-pixel tail 8 in.
constexpr ClipBalloonLook kPreviewLook{16, 8, 80, 80};
// The clip's box against the hovered button's top-left corner on screen.
constexpr RECT kPreviewBox{-20, 45, 60, 125};

struct ButtonPlace {
    UINT id;
    RECT rc;
    const char* bitmap;
};
// Kept in the order of the ids from kFaceBuyNowId up: ButtonOf turns an id into an index by
// subtraction, so a row moved here would make it return the wrong button.
const ButtonPlace kButtonPlaces[5] = {
    {kFaceBuyNowId, {63, 292, 121, 312}, "BuyNow.bmp"},
    {kFacePageUpId, {151, 292, 196, 312}, "PageUp.bmp"},
    {kFacePageDownId, {199, 292, 244, 312}, "PageDown.bmp"},
    {kFaceTabsLeftId, {223, 15, 231, 29}, "btnL.bmp"},
    {kFaceTabsRightId, {238, 15, 246, 29}, "btnR.bmp"},
};

HBITMAP LoadBmp(const std::string& file)
{
    return static_cast<HBITMAP>(
        ::LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

std::unique_ptr<CImageEx> LoadPicture(const std::string& file)
{
    auto image = std::make_unique<CImageEx>(file.c_str());
    if (!image->IsLoaded())
        return nullptr;
    return image;
}

} // namespace

// ---------------------------------------------------------------- grid pages

BEGIN_MESSAGE_MAP(CFaceGridWnd, CWnd)
    ON_MESSAGE(WM_KEL_HOVERCLICK, OnHoverClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPaidFaceGridWnd, CFaceGridWnd)
    ON_WM_CREATE()
    ON_MESSAGE(WM_KEL_HOVERPREVIEW, OnHoverPreview)
    ON_MESSAGE(WM_KEL_HOVERLEAVE, OnHoverLeave)
END_MESSAGE_MAP()

CFaceGridWnd::~CFaceGridWnd()
{
    // The window goes while this object is still whole, so OnDestroy can still reach the buttons
    // and their tooltips. Left to the CWnd destructor, the members would already be gone.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CFaceGridWnd::Create(CWnd* pParent, UINT id)
{
    LPCTSTR cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                    CRect(kGridLeft, kGridTop, kGridLeft + kGridSize, kGridTop + kGridSize), pParent, id);
}

// Makes one button per picture and keeps each at the index equal to its id minus kFaceButtonBase,
// which OnHoverClick relies on; a button that fails leaves a null in its place. The window has to
// exist already, as the buttons are its children. A grid is built once: m_Buttons is appended to,
// not emptied first.
void CFaceGridWnd::Build(std::vector<std::unique_ptr<CImageEx>> images, const std::vector<std::string>& tips,
                         const std::vector<std::string>& previews)
{
    m_Images = std::move(images);
    const std::int32_t count = std::int32_t(m_Images.size());
    if (count == 0 || GetSafeHwnd() == nullptr)
        return;
    // Cells take the first picture's size; a package without pictures
    // still gets its buttons, showing nothing.
    int w = 32;
    int h = 32;
    for (const auto& image : m_Images)
        if (image) {
            w = int(image->GetWidth());
            h = int(image->GetHeight());
            break;
        }
    m_nPages = kel::FacePageCount(count);
    for (std::int32_t index = 0; index < count; ++index) {
        const kel::QVRect cell = kel::FaceCell(index, w, h);
        auto button = std::make_unique<CHoverButton>();
        // Only the first page starts visible; the buttons of later pages wait hidden until
        // ShowPage brings them up.
        const DWORD style = WS_CHILD | BS_OWNERDRAW | (index < kel::kFacesPerPage ? WS_VISIBLE : 0);
        const char* tip = std::size_t(index) < tips.size() ? tips[std::size_t(index)].c_str() : "";
        if (!button->Create("", style, kel::ToWinRect(cell), this,
                            kel::kFaceButtonBase + UINT(index))) {
            CLogFile::Log(nullptr, "【CFaceGridWnd::Build】emote button %d could not be created", int(index));
            m_Buttons.push_back(nullptr);
            continue;
        }
        // The button is handed a bare pointer into m_Images, so the pictures have to outlive the
        // buttons. m_Images is declared first and is therefore destroyed after m_Buttons.
        button->SetImages(m_Images[std::size_t(index)].get(), nullptr);
        if (std::size_t(index) < previews.size())
            button->SetPreview(previews[std::size_t(index)], true);
        kel::ItemHooks& hooks = kel::ItemWindowHooks();
        if (tip[0] != '\0' && hooks.addTool)
            hooks.addTool(button->GetSafeHwnd(), tip);
        m_Buttons.push_back(std::move(button));
    }
    m_nPage = 0;
}

CHoverButton* CFaceGridWnd::Button(std::int32_t index)
{
    return index >= 0 && std::size_t(index) < m_Buttons.size() ? m_Buttons[std::size_t(index)].get() : nullptr;
}

void CFaceGridWnd::ShowPage(std::int32_t page, bool show)
{
    for (std::int32_t i = page * kel::kFacesPerPage; i < (page + 1) * kel::kFacesPerPage; ++i)
        if (CHoverButton* b = Button(i))
            b->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CFaceGridWnd::TurnPage(std::int32_t delta)
{
    const std::int32_t next = kel::TurnFacePage(m_nPage, delta, m_nPages);
    if (next == m_nPage)
        return false;
    ShowPage(m_nPage, false);
    ShowPage(next, true);
    m_nPage = next;
    Invalidate(TRUE);
    return true;
}

void CFaceGridWnd::ResetPage()
{
    if (m_nPage == 0)
        return;
    ShowPage(m_nPage, false);
    ShowPage(0, true);
    m_nPage = 0;
}

LRESULT CFaceGridWnd::OnHoverClick(WPARAM wParam, LPARAM)
{
    const std::uint32_t id = std::uint32_t(wParam);
    // The range is tested before the subtraction: the values are unsigned, and an id below the
    // base would wrap to a huge index. With 40 buttons the accepted ids run from the base to the
    // base + 39.
    if (id >= kel::kFaceButtonBase && id < kel::kFaceButtonBase + m_Buttons.size())
        OnEmoteClicked(std::int32_t(id - kel::kFaceButtonBase));
    return 0;
}

void CFaceGridWnd::OnEmoteClicked(std::int32_t index)
{
    if (m_pOwner != nullptr)
        m_pOwner->OnFaceChosen(index);
}

void CFaceGridWnd::OnDestroy()
{
    // A parent gets WM_DESTROY before its children, so the buttons still have their handles here.
    // Each tooltip is removed ahead of its button, because the hook is given the handle to find it
    // by.
    kel::ItemHooks& hooks = kel::ItemWindowHooks();
    for (auto& button : m_Buttons)
        if (button && button->GetSafeHwnd() != nullptr) {
            if (hooks.removeTool)
                hooks.removeTool(button->GetSafeHwnd());
            button->DestroyWindow();
        }
    m_Buttons.clear();
    CWnd::OnDestroy();
}

void CPaidFaceGridWnd::OnEmoteClicked(std::int32_t index)
{
    // The preview goes before the window hides or the buy tip opens; it
    // would otherwise stay up over the table.
    if (m_bPreviewCreated)
        m_Preview.Hide();
    // m_bBought starts false, so the buy tip opens until RebuildPackages passes on a purchase.
    if (m_bBought) {
        CFaceGridWnd::OnEmoteClicked(index);
        return;
    }
    CDlgBuyTip tip(
        [](const char* page) {
            kel::ItemHooks& hooks = kel::ItemWindowHooks();
            if (hooks.openShop)
                hooks.openShop(page);
        },
        m_pOwner);
    tip.SetText(kFaceBuyTipText);
    tip.DoModal();
}

CPaidFaceGridWnd::CPaidFaceGridWnd(CFaceWnd* pOwner) : CFaceGridWnd(pOwner)
{
}

CPaidFaceGridWnd::~CPaidFaceGridWnd()
{
    // Done here and not left to the base destructor: by then m_Preview would be destroyed and this
    // class's message map out of reach.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

int CPaidFaceGridWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFaceGridWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A missing balloon does not fail the grid: returning 0 lets the creation go on, and
    // m_bPreviewCreated stays false so that the other handlers leave the balloon alone.
    if (!m_Preview.Create(this)) {
        CLogFile::Log(nullptr, "【CPaidFaceGridWnd::OnCreate】the preview balloon could not be made");
        return 0;
    }
    m_bPreviewCreated = true;
    ApplyClipBalloonLook(m_Preview, kPreviewLook);
    return 0;
}

LRESULT CPaidFaceGridWnd::OnHoverPreview(WPARAM wParam, LPARAM lParam)
{
    // Ownership of the clip's path is taken before any test, so an early return still frees it.
    const std::unique_ptr<char[]> clip = kel::TakeHoverPreview(wParam);
    if (!m_bPreviewCreated || !clip || clip[0] == '\0')
        return 0;
    // The cast to short keeps the sign: a screen left of the primary one has negative coordinates,
    // and -200 would otherwise read as 65336.
    const int x = short(LOWORD(lParam));
    const int y = short(HIWORD(lParam));
    // The clip's box on screen; the balloon's body sits on the same box in
    // the page's client coordinates.
    const RECT box{x + kPreviewBox.left, y + kPreviewBox.top, x + kPreviewBox.right, y + kPreviewBox.bottom};
    // A button at (500, 300) gives a box from (480, 345) to (560, 425) on screen; only its corner
    // is turned into client coordinates.
    POINT corner{box.left, box.top};
    ScreenToClient(&corner);
    m_Preview.Popup(corner.x, corner.y, box, clip.get(), TRUE, 0);
    return 0;
}

LRESULT CPaidFaceGridWnd::OnHoverLeave(WPARAM, LPARAM)
{
    if (m_bPreviewCreated)
        m_Preview.Hide();
    return 0;
}

// ---------------------------------------------------------------- the window

BEGIN_MESSAGE_MAP(CFaceWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_BN_CLICKED(kFaceBuyNowId, OnBuyNow)
    ON_BN_CLICKED(kFacePageUpId, OnPageUp)
    ON_BN_CLICKED(kFacePageDownId, OnPageDown)
    ON_BN_CLICKED(kFaceTabsLeftId, OnTabsLeft)
    ON_BN_CLICKED(kFaceTabsRightId, OnTabsRight)
END_MESSAGE_MAP()

CFaceWnd::~CFaceWnd()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CFaceWnd::Create(CWnd* pOwner, const std::string& programFolder, Chooser chooser)
{
    // Both are stored before CreateEx, which runs OnCreate before it returns, and OnCreate already
    // builds file paths from the folder.
    m_strFolder = programFolder;
    m_Chooser = std::move(chooser);
    LPCTSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, cls, "FaceWnd", WS_POPUP, CRect(0, 0, kFaceWndWidth, kFaceWndHeight), pOwner, 0);
}

int CFaceWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Tabs are 48 wide at a step of 53, which leaves 5 between them: the first spans x 8 to 56,
    // the second 61 to 109.
    for (int i = 0; i < kel::kVisibleTabs; ++i)
        m_Tabs[i] = RECT{8 + 53 * i, 16, 8 + 53 * i + 48, 28};
    m_Font.Reset(::CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体"));
    m_Background.Reset(LoadBmp(m_strFolder + "\\default\\FaceBk.bmp"));
    for (std::size_t i = 0; i < std::size(kButtonPlaces); ++i) {
        const ButtonPlace& place = kButtonPlaces[i];
        if (!m_Buttons[i].Create("", 0x1000000B, place.rc, this, place.id))
            continue;
        m_ButtonStrips[i].Reset(LoadBmp(m_strFolder + "\\default\\" + place.bitmap));
        m_Buttons[i].SetSkin(m_ButtonStrips[i].Get(), 4, -1, 250);
    }
    ButtonOf(kFaceBuyNowId).ShowWindow(SW_HIDE);
    LoadPackages();
    return 0;
}

// The remainder keeps the index inside the array: 1002 gives 2, and an id outside the five wraps
// to one of them instead of reading past the end.
CSkinButton& CFaceWnd::ButtonOf(UINT id)
{
    return m_Buttons[std::size_t(id - kFaceBuyNowId) % m_Buttons.size()];
}

// Gives each package of the list a grid filled from its folder. A package whose grid cannot be
// created is logged and left out of m_Grids, so callers of CurrentGrid have to expect null.
void CFaceWnd::LoadPackages()
{
    CQVIniFile ini;
    ini.LoadFile((m_strFolder + "\\face\\Face.ini").c_str(), 0, nullptr, 0);
    m_List = kel::FacePackageList(kel::LoadFacePackages(ini));
    for (const kel::FacePackage& package : m_List.Packages()) {
        std::unique_ptr<CFaceGridWnd> grid;
        // RebuildPackages casts the grids of paid packages to CPaidFaceGridWnd, so this choice has
        // to follow the paid flag alone.
        if (package.paid)
            grid = std::make_unique<CPaidFaceGridWnd>(this);
        else
            grid = std::make_unique<CFaceGridWnd>(this);
        if (!grid->Create(this, kel::kFaceGridBase + package.kind)) {
            CLogFile::Log(nullptr, "【CFaceWnd::OnCreate】the grid of package %u could not be created",
                          unsigned(package.kind));
            continue;
        }
        std::vector<std::unique_ptr<CImageEx>> images;
        std::vector<std::string> tips;
        std::vector<std::string> previews;
        // Files are named by emote index. Emote 3 of a paid package in folder X is X\3.bmp with
        // the clip X\3.swf; emote 3 of unpaid kind 0 is small\3.gif, and of another unpaid kind
        // big\3.gif.
        for (std::int32_t n = 0; n < package.emoteCount; ++n) {
            std::string file;
            if (package.paid) {
                const std::string base = m_strFolder + "\\face\\" + package.folder + "\\" + std::to_string(n);
                file = base + ".bmp";
                previews.push_back(base + ".swf");
                tips.push_back(std::size_t(n) < package.tips.size() ? package.tips[std::size_t(n)] : "");
            } else {
                file = m_strFolder + "\\face\\" + (package.kind == 0 ? "small" : "big") + "\\" +
                       std::to_string(n) + ".gif";
                const char* name = kel::BuiltinFaceName(package.kind, n);
                tips.push_back(name != nullptr ? name : "");
            }
            images.push_back(LoadPicture(file));
        }
        grid->Build(std::move(images), tips, previews);
        // The grid was created visible. All grids share one place, so they would cover one another
        // if they were not hidden here.
        grid->ShowWindow(SW_HIDE);
        m_Grids[package.kind] = std::move(grid);
    }
    ShowCurrent(true);
}

CFaceGridWnd* CFaceWnd::CurrentGrid() const
{
    const kel::FacePackage* package = m_List.CurrentPackage();
    if (package == nullptr)
        return nullptr;
    const auto it = m_Grids.find(package->kind);
    return it != m_Grids.end() ? it->second.get() : nullptr;
}

void CFaceWnd::ShowCurrent(bool show)
{
    if (CFaceGridWnd* grid = CurrentGrid())
        grid->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CFaceWnd::UpdateBuyNow()
{
    if (ButtonOf(kFaceBuyNowId).GetSafeHwnd() != nullptr)
        ButtonOf(kFaceBuyNowId).ShowWindow(m_List.NeedsBuying() ? SW_SHOW : SW_HIDE);
}

bool CFaceWnd::SelectPackage(std::int32_t index)
{
    // Choosing the current package again counts as no change, so its grid keeps the page it is on.
    if (index == m_List.Current() || index < 0 || index >= m_List.Count())
        return false;
    ShowCurrent(false);
    m_List.Select(index);
    if (CFaceGridWnd* grid = CurrentGrid())
        grid->ResetPage();
    ShowCurrent(true);
    UpdateBuyNow();
    Invalidate(TRUE);
    return true;
}

void CFaceWnd::RebuildPackages(const std::vector<std::uint32_t>& packageIds)
{
    ShowCurrent(false);
    const bool changed = m_List.MarkOwned(packageIds);
    for (const kel::FacePackage& package : m_List.Packages()) {
        auto it = m_Grids.find(package.kind);
        if (it != m_Grids.end() && package.paid)
            static_cast<CPaidFaceGridWnd*>(it->second.get())->SetBought(package.bought);
    }
    ShowCurrent(true);
    UpdateBuyNow();
    if (changed && GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

void CFaceWnd::OnFaceChosen(std::int32_t index)
{
    // Only hidden, not destroyed: the grids, the current package and its page are still there when
    // the popup is shown again.
    ShowWindow(SW_HIDE);
    const kel::FacePackage* package = m_List.CurrentPackage();
    if (package != nullptr && m_Chooser)
        m_Chooser(package->kind, std::uint32_t(index));
}

// Gives a place among the visible tabs, not a package index; FirstTab has to be added for that.
// With FirstTab 2 and five packages, place 3 fails the test 2 + 3 < 5 and counts as empty.
std::int32_t CFaceWnd::TabAt(CPoint point) const
{
    for (std::int32_t i = 0; i < kel::kVisibleTabs; ++i)
        if (::PtInRect(&m_Tabs[i], point) && m_List.FirstTab() + i < m_List.Count())
            return i;
    return -1;
}

void CFaceWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // -1 stands for no pressed tab. A miss and a press on the current tab both end up there, so
    // neither selects anything on release.
    const std::int32_t tab = TabAt(point);
    m_nPressedTab = tab != m_List.CurrentTab() ? tab : -1;
    CWnd::OnLButtonDown(nFlags, point);
}

void CFaceWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // A tab is chosen only if press and release hit the same one. The field is cleared first, so a
    // press does not carry over to a later release.
    const std::int32_t pressed = m_nPressedTab;
    m_nPressedTab = -1;
    if (pressed >= 0 && TabAt(point) == pressed)
        SelectPackage(m_List.FirstTab() + pressed);
    CWnd::OnLButtonUp(nFlags, point);
}

BOOL CFaceWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd == this) {
        POINT pt{};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // The hand shows only over a tab that a click would switch to. Returning TRUE ends the
        // handling; the default would put the class cursor back.
        const std::int32_t tab = TabAt(CPoint(pt));
        ::SetCursor(::LoadCursor(nullptr, tab >= 0 && tab != m_List.CurrentTab() ? IDC_HAND : IDC_ARROW));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CFaceWnd::OnBuyNow()
{
    kel::ItemHooks& hooks = kel::ItemWindowHooks();
    if (hooks.openShop)
        hooks.openShop("/brow.html");
}

void CFaceWnd::OnPageUp()
{
    if (CFaceGridWnd* grid = CurrentGrid())
        grid->TurnPage(-1);
}

void CFaceWnd::OnPageDown()
{
    if (CFaceGridWnd* grid = CurrentGrid())
        grid->TurnPage(1);
}

void CFaceWnd::OnTabsLeft()
{
    if (m_List.ScrollTabs(-1))
        Invalidate(TRUE);
}

void CFaceWnd::OnTabsRight()
{
    if (m_List.ScrollTabs(1))
        Invalidate(TRUE);
}

BOOL CFaceWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself, so erasing first would only add flicker.
    return TRUE;
}

void CFaceWnd::OnPaint()
{
    CPaintDC paint(this);
    CRect rc;
    GetClientRect(&rc);
    HandEndPaint::BackBuffer back;
    // Without a back buffer the same drawing goes straight to the window, and the copy at the end
    // is left out.
    const bool buffered = back.Create(paint.GetSafeHdc(), rc.Width(), rc.Height());
    HDC dc = buffered ? back.Dc() : paint.GetSafeHdc();
    kel::BrushHandle fill(::CreateSolidBrush(RGB(0xE8, 0xEC, 0xF4)));
    ::FillRect(dc, &rc, fill.Get());
    if (m_Background)
        HandEndPaint::DrawBitmap(dc, 0, 0, m_Background.Get());
    if (m_List.NeedsBuying())
        HandEndPaint::DrawTextIn(dc, RECT{7, 296, 55, 308}, "付费表情", kPaidText, DT_SINGLELINE | DT_NOPREFIX,
                                 m_Font.Get());
    for (std::int32_t i = 0; i < kel::kVisibleTabs; ++i) {
        const std::int32_t index = m_List.FirstTab() + i;
        if (index >= m_List.Count())
            break;
        HandEndPaint::DrawTextIn(dc, m_Tabs[i], m_List.Packages()[std::size_t(index)].tabName,
                                 index == m_List.Current() ? kTabCurrent : kTabOther,
                                 DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX, m_Font.Get());
    }
    if (buffered)
        back.CopyTo(paint.GetSafeHdc());
}
