/*
 * Builds a toolbar control from a toolbar resource or an array of command ids. LoadToolBar parses
 * the resource, hands the ids to SetButtons, sets the sizes and then adds the bitmap. m_Buttons is
 * the list that the lookup methods read, and RebuildControl copies it into the window when there
 * is one.
 */
#include <afxcmn.h>

#include "base/LittleEndian.h"

IMPLEMENT_DYNAMIC(CToolBar, CWnd)

namespace {

// Reads an RT_TOOLBAR resource. Two layouts exist: the framework's (WORD
// version 1, width, height, count, then WORD command ids) and the one GNU
// windres writes (DWORD width, height, count, then DWORD ids). Anything that
// fits neither is refused.
bool ParseToolBarResource(const BYTE* data, DWORD size, CSize& sizeImage, std::vector<UINT>& ids)
{
    auto word = [data](DWORD i) { return UINT(kel::ReadU16LE(data + i)); };
    auto dword = [data](DWORD i) { return UINT(kel::ReadU32LE(data + i)); };
    ids.clear();
    // The length test comes first, so the header words can be read within the data. The size must
    // match exactly: three ids need 8 + 2 * 3 = 14 bytes.
    if (size >= 8 && word(0) == 1 && size == 8 + 2 * word(6)) {
        sizeImage = CSize(static_cast<int>(word(2)), static_cast<int>(word(4)));
        for (DWORD i = 0; i < word(6); ++i) ids.push_back(word(8 + 2 * i));
        return true;
    }
    // The count is bounded by division before it is multiplied. A count of 0x40000000 times 4
    // would wrap to 0 in 32 bits and let a 12-byte resource pass the size test.
    if (size >= 12 && dword(8) <= (size - 12) / 4 && size == 12 + 4 * dword(8)) {
        sizeImage = CSize(static_cast<int>(dword(0)), static_cast<int>(dword(4)));
        for (DWORD i = 0; i < dword(8); ++i) ids.push_back(dword(12 + 4 * i));
        return true;
    }
    return false;
}

const LPCSTR kRtToolbar = MAKEINTRESOURCEA(241);

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwBarStyle = dwStyle & CBRS_ALL;
    // From dwStyle just the visible and tooltip bits reach the control. The CCS flags stop it from
    // placing and sizing itself along the parent's edge, which leaves its position to the caller.
    const DWORD controlStyle = (dwStyle & (WS_VISIBLE | WS_CHILD)) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE |
                               CCS_NODIVIDER | TBSTYLE_FLAT | ((dwStyle & CBRS_TOOLTIPS) ? TBSTYLE_TOOLTIPS : 0);
    if (!CreateEx(0, TOOLBARCLASSNAMEA, nullptr, controlStyle, CRect(0, 0, 100, 30), pParentWnd, nID)) return FALSE;
    // The control must know the size of TBBUTTON before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCE(nIDResource)); }

BOOL CToolBar::LoadToolBar(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, kRtToolbar);
    if (hRes == nullptr) return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
    const auto* data = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    CSize sizeImage;
    std::vector<UINT> ids;
    // The resource is checked in full before any member changes, so a malformed one leaves the
    // toolbar as it was.
    if (data == nullptr || !ParseToolBarResource(data, ::SizeofResource(hInst, hRes), sizeImage, ids)) return FALSE;
    m_SizeImage = sizeImage;
    // A button is 7 pixels larger than its image each way: a 16 by 15 image gives a 23 by 22
    // button.
    m_SizeButton = CSize(sizeImage.cx + 7, sizeImage.cy + 7);
    if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
    // The image size has to reach the control before LoadBitmap adds images, and LoadBitmap
    // divides by the width stored here.
    SetSizes(m_SizeButton, m_SizeImage);
    // The bitmap is looked up under the same number as the toolbar, so a resource named by a
    // string gets no images here.
    if (IS_INTRESOURCE(lpszResourceName))
        LoadBitmap(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszResourceName)));
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    if (m_hWnd == nullptr) return FALSE;
    HBITMAP hBitmap = ::LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource));
    if (hBitmap == nullptr) return FALSE;
    BITMAP bm{};
    ::GetObject(hBitmap, sizeof bm, &bm);
    // With a null instance handle the second field is taken as a bitmap handle instead of a
    // resource id.
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(hBitmap)};
    // The bitmap is a strip of equally wide images: 64 pixels at a width of 16 make 4 images. A
    // width of 0 gives 0 and avoids the division.
    const int images = m_SizeImage.cx > 0 ? bm.bmWidth / m_SizeImage.cx : 0;
    return SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add)) != -1;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (nIDCount < 0 || (nIDCount > 0 && lpIDArray == nullptr)) return FALSE;
    m_Buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        // Separators use up no image, so the ids 100, separator, 101 get images 0 and 1 for the
        // two commands.
        if (lpIDArray[i] == ID_SEPARATOR)
            m_Buttons.push_back({ID_SEPARATOR, TBBS_SEPARATOR, 0});
        else
            m_Buttons.push_back({lpIDArray[i], TBBS_BUTTON, image++});
    }
    RebuildControl();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_SizeButton = sizeButton;
    m_SizeImage = sizeImage;
    if (m_hWnd == nullptr) return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
}

void CToolBar::RebuildControl()
{
    if (m_hWnd == nullptr) return;
    // Deletes the first button again and again until the control reports that none is left.
    while (SendMessage(TB_DELETEBUTTON, 0, 0)) {
    }
    std::vector<TBBUTTON> buttons;
    for (const Button& b : m_Buttons) {
        TBBUTTON tb{};
        // For a separator the control reads iBitmap as the width of the gap in pixels, not as an
        // image index.
        tb.iBitmap = (b.nStyle & TBBS_SEPARATOR) ? 8 : b.iImage;
        tb.idCommand = static_cast<int>(b.nID);
        tb.fsState = TBSTATE_ENABLED;
        tb.fsStyle = static_cast<BYTE>(b.nStyle);
        buttons.push_back(tb);
    }
    if (!buttons.empty())
        SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    // Separators are passed over, so a search for their shared id finds nothing and returns -1.
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].nID == nIDFind && !(m_Buttons[i].nStyle & TBBS_SEPARATOR)) return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_Buttons[static_cast<size_t>(nIndex)].nID : ID_SEPARATOR;
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    // An index out of range is described as a separator, which agrees with what GetItemID returns
    // for it.
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = ID_SEPARATOR;
        nStyle = TBBS_SEPARATOR;
        iImage = 0;
        return;
    }
    const Button& b = m_Buttons[static_cast<size_t>(nIndex)];
    nID = b.nID;
    nStyle = b.nStyle;
    iImage = b.iImage;
}

// The rectangle is emptied first, so a toolbar without a window yields an empty one.
void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    if (m_hWnd != nullptr)
        ::SendMessage(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}
