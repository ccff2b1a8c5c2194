/*
 * Lets the player pick a mood and type a line of text, working by reference on two variables of
 * the caller. OnInitDialog fills the controls from them and OnOK alone writes them back, so Cancel
 * leaves them as they were. The icons are not controls: OnPostPaint finds the place of each radio,
 * and DrawMoodIcon blends the icon onto what is already painted there, by way of three pixel
 * copies. The strip and mask are plain handles that are not freed here, so the caller must keep
 * them alive while the dialog is open.
 */
#include "windows/win32/DlgSetMood.h"

#include <array>

#include "base/win32/GdiHandles.h"
#include "graphics/win32/ImageUtil.h"
#include "ui/win32/DefaultButton.h"
#include "ui/win32/QVMsgBoxDlg.h"
#include "windows/MoodChoice.h"

namespace {

constexpr int kIconGap = 10;

// A 32-bit top-down copy of part of a DC, with its pixels.
struct PixelCopy {
    kel::BitmapDC dc;
    std::uint8_t* bits = nullptr;

    // `bits` points into the section that `dc` holds, so it is valid only while this PixelCopy
    // lives and is never freed by itself. After a false return the pixels must not be used.
    bool Take(HDC source, int x, int y, int w, int h)
    {
        void* raw = nullptr;
        kel::BitmapHandle section(CreateDIBSectionEx(w, h, 32, &raw));
        if (!section || raw == nullptr || !dc.Open(source) || !dc.Hold(std::move(section)))
            return false;
        bits = static_cast<std::uint8_t*>(raw);
        return ::BitBlt(dc.Get(), 0, 0, w, h, source, x, y, SRCCOPY) != FALSE;
    }
};

// GDI lets a bitmap be selected into only one DC at a time, so this fails, and no icon is drawn,
// while the bitmap is selected elsewhere.
bool CopyFromBitmap(PixelCopy& out, HDC like, HBITMAP bitmap, int x, int y, int w, int h)
{
    kel::MemoryDC src(like);
    kel::SelectGuard select(src.Get(), bitmap);
    return src && select.Ok() && out.Take(src.Get(), x, y, w, h);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgSetMood, CQVDlg)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgSetMood::CDlgSetMood(std::int32_t& moodId, std::string& moodText, HBITMAP strip, HBITMAP mask, CWnd* pParent)
    : CQVDlg(kDlgSetMoodTemplate, pParent), m_nMoodId(moodId), m_szMoodText(moodText), m_hStrip(strip),
      m_hMask(mask)
{
    SetSkinName("SetMood");
}

BOOL CDlgSetMood::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    LayInsideFrame();
    if (CWnd* parent = GetParent()) {
        POINT at = kSetMoodOrigin;
        ::ClientToScreen(parent->GetSafeHwnd(), &at);
        SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_BtnOk.LoadSkin(this, IDOK, GetSection(), "IDOK", 0, 0, TRUE, Skin());
    m_BtnCancel.LoadSkin(this, IDCANCEL, GetSection(), "IDCANCEL", 0, 0, TRUE, Skin());
    m_crEditText = Skin().ColorCommonFirst(GetSection(), "edittextcolor", RGB(0, 0, 0));
    SendDlgItemMessage(kSetMoodTextId, EM_LIMITTEXT, kel::kMoodTextLimit, 0);
    SetDlgItemText(kSetMoodTextId, m_szMoodText.c_str());
    // An id out of range leaves all the radios unchecked instead of checking some unrelated
    // control.
    if (m_nMoodId >= 0 && m_nMoodId < kel::kMoodCount)
        CheckDlgButton(kSetMoodFirstRadio + m_nMoodId, BST_CHECKED);
    kel::FocusDefaultButton(*this, IDOK);
    // FALSE keeps the focus set just above; TRUE would let the dialog manager move it.
    return FALSE;
}

void CDlgSetMood::OnPostPaint(CDC* pDC)
{
    if (pDC == nullptr || m_hStrip == nullptr || m_hMask == nullptr)
        return;
    for (int id = 0; id < kel::kMoodCount; ++id) {
        CWnd* radio = GetDlgItem(kSetMoodFirstRadio + id);
        if (radio == nullptr)
            continue;
        RECT rc;
        ::GetWindowRect(radio->GetSafeHwnd(), &rc);
        ::MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&rc), 2);
        DrawMoodIcon(pDC->GetSafeHdc(), id, rc);
    }
}

void CDlgSetMood::DrawMoodIcon(HDC dc, int id, const RECT& radio)
{
    int stripW = 0, stripH = 0, maskW = 0, maskH = 0;
    GetBitmapSize(m_hStrip, &stripW, &stripH);
    GetBitmapSize(m_hMask, &maskW, &maskH);
    const kel::MoodCell cell = kel::MoodStripCell(stripW, id);
    const kel::MoodCell maskCell = kel::MoodStripCell(maskW, id);
    // The strip and mask may differ in size; the smaller measure keeps both copies inside their
    // bitmaps.
    const int h = std::min(stripH, maskH);
    const int w = std::min(cell.width, maskCell.width);
    if (w <= 0 || h <= 0)
        return;
    const int x = radio.right + kIconGap;
    // Centres the icon on the radio: with top 100, bottom 120 and h 32, y is 94, so it stands out
    // 6 pixels above and below.
    const int y = (radio.top + radio.bottom - h) / 2;
    PixelCopy back, icon, mask;
    if (!back.Take(dc, x, y, w, h) || !CopyFromBitmap(icon, dc, m_hStrip, cell.left, 0, w, h) ||
        !CopyFromBitmap(mask, dc, m_hMask, maskCell.left, 0, w, h))
        return;
    ::GdiFlush();
    // The blend reads the pixels directly, so the flush must come first: GDI may still be holding
    // back the three copies.
    kel::BlendMoodPixels(back.bits, icon.bits, mask.bits, std::size_t(w) * std::size_t(h));
    ::BitBlt(dc, x, y, w, h, back.dc.Get(), 0, 0, SRCCOPY);
}

HBRUSH CDlgSetMood::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_EDIT && pWnd != nullptr && pWnd->GetDlgCtrlID() == kSetMoodTextId) {
        pDC->SetTextColor(m_crEditText);
        return static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    }
    return CQVDlg::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CDlgSetMood::OnOK()
{
    std::array<bool, kel::kMoodCount> checked{};
    for (int id = 0; id < kel::kMoodCount; ++id)
        checked[std::size_t(id)] = IsDlgButtonChecked(kSetMoodFirstRadio + id) == BST_CHECKED;
    CString typed;
    GetDlgItemText(kSetMoodTextId, typed);
    m_nMoodId = kel::FirstCheckedMood(checked);
    const CString empty = QVLoadResString(kSetMoodEmptyString);
    m_szMoodText = kel::MoodTextToKeep(static_cast<const char*>(typed), static_cast<const char*>(empty));
    EndDialog(IDOK);
}
