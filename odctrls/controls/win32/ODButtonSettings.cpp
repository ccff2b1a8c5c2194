// The skinned button's settings: alignment, pressed style, check state,
// colours, cursor, font, border and focus, link, sounds, drop menu and
// tooltip.
#include "odctrls/controls/win32/ODButton.h"

#include "odctrls/paint/win32/ODResourceNames.h"

#include <mmsystem.h>

// Accepts 0 to 3; any other value is refused before the stored alignment or the screen is touched.
int CODButton::SetImageAlign(int nAlign, BOOL bRepaint)
{
    if (nAlign < 0 || nAlign > 3)
        return kBadAlign;
    m_nAlign = nAlign;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return kOk;
}

int CODButton::SetPressedStyle(int nStyle, BOOL bRepaint)
{
    if (nStyle != 0 && nStyle != 1)
        return kBadStyle;
    m_ptPressed = nStyle == 0 ? CPoint(1, 1) : CPoint(0, 2);
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return kOk;
}

// Has no effect on a plain push button. Any nonzero value counts as checked, so 2 is stored as
// TRUE, and no other radio button is unchecked from here.
void CODButton::SetCheck(int nCheck, BOOL bRepaint)
{
    if (!m_bCheckBox && !m_bRadio)
        return;
    m_bChecked = nCheck != 0;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
}

// Returns the former setting, so a caller can change it for a while and put it back.
BOOL CODButton::SetCentreText(BOOL bCentre, BOOL bRepaint)
{
    const BOOL previous = m_bCentreText;
    m_bCentreText = bCentre;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

// Copies the class-wide colours into this button. bSetFlag says how they count afterwards: TRUE
// marks every slot as set, as SetColor does for one, and FALSE clears the marks.
void CODButton::SetDefaultColors(BOOL bRepaint, BOOL bSetFlag)
{
    for (int i = 0; i < kODBtnSlotCount; ++i) {
        m_crColors[i] = s_crColors[i];
        m_bColorSet[i] = bSetFlag;
    }
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
}

int CODButton::SetColor(int nIndex, COLORREF color, BOOL bRepaint)
{
    if (nIndex < 0 || nIndex >= kODBtnSlotCount)
        return kBadIndex;
    m_crColors[nIndex] = color;
    m_bColorSet[nIndex] = TRUE;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return kOk;
}

int CODButton::GetColor(int nIndex, COLORREF* pColor) const
{
    // On a bad index or a null pointer nothing is written, so the caller's colour keeps its value.
    if (nIndex < 0 || nIndex >= kODBtnSlotCount || pColor == nullptr)
        return kBadIndex;
    *pColor = m_crColors[nIndex];
    return kOk;
}

// Shades the slot's present colour, not the default, so repeated calls build on one another. Going
// through SetColor also marks the slot as set.
int CODButton::OffsetColor(int nIndex, int nShade, BOOL bRepaint)
{
    if (nIndex < 0 || nIndex >= kODBtnSlotCount)
        return kBadIndex;
    if (nShade < -255 || nShade > 255)
        return kBadShade;
    return SetColor(nIndex, ODShadeColor(m_crColors[nIndex], nShade), bRepaint);
}

int CODButton::SetBtnCursor(UINT nCursorId, BOOL bRepaint)
{
    // The old cursor goes before the new one is loaded, so an id of 0 simply removes it, and a
    // failed load leaves none and returns 1.
    m_hCursor.Reset();
    int result = kOk;
    if (nCursorId != 0) {
        m_hCursor.Reset(static_cast<HCURSOR>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nCursorId), IMAGE_CURSOR, 0, 0, 0)));
        if (!m_hCursor)
            result = 1;
    }
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return result;
}

int CODButton::SetFlat(BOOL bFlat, BOOL bRepaint)
{
    m_bFlat = bFlat;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return kOk;
}

void CODButton::SetFont(CFont* pFont, BOOL bRepaint)
{
    LOGFONT lf;
    // Copies the font's description, so the caller may delete pFont at once. A null or unreadable
    // font leaves m_LogFont as it was.
    if (pFont != nullptr && ::GetObject(pFont->GetSafeHandle(), sizeof(lf), &lf) != 0)
        m_LogFont = lf;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODButton::SetDrawBorder(BOOL bDraw, BOOL bRepaint)
{
    m_bDrawBorder = bDraw;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODButton::SetDrawFocus(BOOL bDraw, BOOL bRepaint)
{
    m_bDrawFocus = bDraw;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
}

int CODButton::SetHoverWhenInactive(BOOL bHover)
{
    m_bHoverInactive = bHover;
    return kOk;
}

int CODButton::SetLink(LPCTSTR lpszLink)
{
    CString link(lpszLink);
    // Cuts the link to 259 characters, which with the terminator fill a MAX_PATH buffer. A null
    // link becomes an empty one.
    m_strLink = link.Left(MAX_PATH - 1);
    return kOk;
}

// nWhich picks one of two sounds; another number is ignored, still with kOk. A null name switches
// that sound off.
int CODButton::SetSound(LPCTSTR lpszName, HMODULE hModule, int nWhich, BOOL bAsync)
{
    if (nWhich != 0 && nWhich != 1)
        return kOk;
    Sound& sound = m_Sounds[nWhich];
    // Cleared first, so no pointer to the former name outlives the text it pointed to.
    sound = Sound();
    if (lpszName == nullptr)
        return kOk;
    // A resource may be named by a number stored in the pointer, such as 101 from MAKEINTRESOURCE;
    // reading that as a string would fault.
    if (hModule != nullptr && IS_INTRESOURCE(lpszName)) {
        sound.pszName = lpszName;  // a resource number: no text to copy
    } else {
        sound.name = CString(lpszName).Left(MAX_PATH - 1);
        // Points at the text held beside it in the same entry, so the caller's string may go, but
        // name and pszName must change together.
        sound.pszName = sound.name;
    }
    sound.module = hModule;
    // The flags keep a missing sound silent instead of playing the system default, and skip the
    // sound when the device is busy.
    sound.flags = (hModule != nullptr ? SND_RESOURCE : SND_FILENAME) | SND_NODEFAULT | SND_NOWAIT |
                  (bAsync ? SND_ASYNC : 0);
    sound.set = true;
    return kOk;
}

void CODButton::SetDropMenu(std::unique_ptr<IODButtonMenu> menu, HWND hOwner)
{
    // The button owns the menu; giving a new or null one destroys the former.
    m_pMenu = std::move(menu);
    m_hMenuOwner = hOwner;
}

void CODButton::SetMenuNotify(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hNotify = hWnd;
    m_nNotifyMsg = nMessage;
    m_lNotifyParam = lParam;
}

// The tooltip window is made on the first call, and needs the button's own window; before that
// exists the text is dropped.
void CODButton::SetTooltipText(LPCTSTR lpszText, BOOL bActivate)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (!m_bTooltipCreated) {
        m_bTooltipCreated = m_Tooltip.Create(this, m_nTooltipOption);
        if (m_nTooltipOption != 0)
            m_Tooltip.SetToolBehaviour(7);  // creation set its own default
        // Kept inactive until the tool has its text; the last line then applies the caller's
        // choice.
        m_Tooltip.Activate(FALSE);
    }
    // The tool is added once, with id 1 over the client area. Later calls find it there and only
    // change its text through the same id.
    if (m_Tooltip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_Tooltip.AddTool(this, lpszText, &client, 1);
    }
    m_Tooltip.UpdateTipText(lpszText, this, 1);
    m_Tooltip.Activate(bActivate);
}

void CODButton::SetTooltipText(UINT nId, BOOL bActivate)
{
    CString text;
    text.LoadString(GetODResourceHandle(), nId);
    SetTooltipText(text, bActivate);
}

int CODButton::SetTooltipStyle()
{
    // Read when SetTooltipText creates the tooltip, so call this before the first text for the
    // option to take part in the creation.
    m_nTooltipOption = 1;
    m_Tooltip.SetToolBehaviour(7);
    return kOk;
}

void CODButton::ActivateTooltip(BOOL bActivate)
{
    if (m_Tooltip.GetToolCount() > 0)
        m_Tooltip.Activate(bActivate);
}
