#include "odctrls/controls/win32/ODButton.h"

#include "odctrls/win32/ODInit.h"
#include "odctrls/paint/win32/ODResourceNames.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

namespace {

constexpr const char* kSection = "ODButton";
constexpr std::uintptr_t kButtonTag = 0x1005;
constexpr UINT kTypeMask = 0x1F;

const bool g_loaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Button, &CODButton::LoadTheme);

constexpr const char* kColorKeys[kODBtnSlotCount] = {
    "ColorBkIn",      "ColorFgIn",       "ColorBkOut",        "ColorFgOut",         "ColorBkFocus",
    "ColorFgFocus",   "ColorSolidBorder", "Color3DTopLeft",   "Color3DBottomRight", "ColorCheckFgIn",
    "ColorCheckFgOut", "ColorCheckFgFocus", "ColorRadioFgIn", "ColorRadioFgOut",    "ColorRadioFgFocus"};

// A 32-bit copy of a bitmap; with darken, every pixel but the key colour
// at three quarters of each channel. Null when the bitmap cannot be read.
HBITMAP CopyBitmap(HBITMAP source, bool darken, COLORREF key, int* width, int* height)
{
    BITMAP bm = {};
    if (source == nullptr || ::GetObject(source, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight));
    kel::WindowDC screen(nullptr);
    if (::GetDIBits(screen.Get(), source, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS) == 0)
        return nullptr;
    if (darken) {
        for (std::uint32_t& p : pixels) {
            const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (RGB(r, g, b) == key)
                continue;
            p = ODDarkPixel(p);
        }
    }
    void* bits = nullptr;
    HBITMAP copy = ::CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy == nullptr)
        return nullptr;
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return copy;
}

// A copy of an icon with every colour pixel greyed or darkened; the mask
// is kept. Null when the icon cannot be read.
HICON IconCopy(HICON icon, bool grey)
{
    ICONINFO info = {};
    if (icon == nullptr || !::GetIconInfo(icon, &info))
        return nullptr;
    kel::BitmapHandle mask(info.hbmMask);
    kel::BitmapHandle color(info.hbmColor);
    BITMAP bm = {};
    if (!color || ::GetObject(color.Get(), sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bm.bmWidth) * static_cast<std::size_t>(bm.bmHeight));
    kel::WindowDC screen(nullptr);
    if (::GetDIBits(screen.Get(), color.Get(), 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                    DIB_RGB_COLORS) == 0)
        return nullptr;
    for (std::uint32_t& p : pixels)
        p = grey ? ODGreyPixel(p) : ODDarkPixel(p);
    void* bits = nullptr;
    kel::BitmapHandle copy(::CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!copy)
        return nullptr;
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(std::uint32_t));
    ICONINFO made = info;
    made.hbmColor = copy.Get();
    made.hbmMask = mask.Get();
    return ::CreateIconIndirect(&made);
}

SIZE IconSize(HICON icon)
{
    SIZE size = {0, 0};
    ICONINFO info = {};
    if (icon != nullptr && ::GetIconInfo(icon, &info)) {
        size.cx = static_cast<LONG>(info.xHotspot) * 2;
        size.cy = static_cast<LONG>(info.yHotspot) * 2;
        if (info.hbmMask)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor)
            ::DeleteObject(info.hbmColor);
    }
    return size;
}

bool IsWebLink(const CString& link)
{
    const char* text = link;
    return ::_strnicmp(text, "http://", 7) == 0 || ::_strnicmp(text, "https://", 8) == 0;
}

} // namespace

COLORREF CODButton::s_crColors[kODBtnSlotCount] = {
    ::GetSysColor(COLOR_BTNFACE),      ::GetSysColor(COLOR_BTNTEXT),   ::GetSysColor(COLOR_BTNFACE),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNFACE),   ::GetSysColor(COLOR_BTNTEXT),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNTEXT),   ::GetSysColor(COLOR_BTNTEXT),
    ::GetSysColor(COLOR_BTNTEXT),      ::GetSysColor(COLOR_BTNTEXT),   ::GetSysColor(COLOR_BTNTEXT)};
int CODButton::s_nImageChecked = 0;
int CODButton::s_nImageUnchecked = 0;
int CODButton::s_nImageRadioed = 0;
int CODButton::s_nImageUnradioed = 0;
int CODButton::s_nImageIn = 0;
int CODButton::s_nImageOut = 0;
COLORREF CODButton::s_crTransChecked = 0xFFFFFFFF;
COLORREF CODButton::s_crTransUnchecked = 0;
COLORREF CODButton::s_crTransRadioed = 0;
COLORREF CODButton::s_crTransUnradioed = 0;
COLORREF CODButton::s_crTransIn = 0;
COLORREF CODButton::s_crTransOut = 0;
int CODButton::s_nSizeToContent = 1;
int CODButton::s_nMakeIrregular = 0;

IMPLEMENT_DYNAMIC(CODButton, CButton)

BEGIN_MESSAGE_MAP(CODButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CODButton::CODButton()
{
    (void)g_loaderRegistered;
    std::memset(&m_logFont, 0, sizeof(m_logFont));
    std::fill(std::begin(m_bColorSet), std::end(m_bColorSet), FALSE);
    std::copy(std::begin(s_crColors), std::end(s_crColors), m_crColors);
}

CODButton::~CODButton()
{
    ReleasePictures();
    if (m_hCursor != nullptr)
        ::DestroyCursor(m_hCursor);
}

void CODButton::LoadTheme()
{
    for (int i = 0; i < kODBtnSlotCount; ++i)
        s_crColors[i] = ODGetColor(kSection, kColorKeys[i], s_crColors[i]);
    s_nImageChecked = ODGetInt(kSection, "ImageBtnChecked", s_nImageChecked);
    s_nImageUnchecked = ODGetInt(kSection, "ImageBtnUnchecked", s_nImageUnchecked);
    s_nImageRadioed = ODGetInt(kSection, "ImageBtnRadioed", s_nImageRadioed);
    s_nImageUnradioed = ODGetInt(kSection, "ImageBtnUnradioed", s_nImageUnradioed);
    s_nImageIn = ODGetInt(kSection, "ImageBtnIn", s_nImageIn);
    s_nImageOut = ODGetInt(kSection, "ImageBtnOut", s_nImageOut);
    s_crTransChecked = static_cast<COLORREF>(ODGetInt(kSection, "TransBtnChecked", static_cast<int>(s_crTransChecked)));
    s_crTransUnchecked = static_cast<COLORREF>(ODGetInt(kSection, "TransBtnUnchecked", static_cast<int>(s_crTransUnchecked)));
    s_crTransRadioed = static_cast<COLORREF>(ODGetInt(kSection, "TransBtnRadioed", static_cast<int>(s_crTransRadioed)));
    s_crTransUnradioed = static_cast<COLORREF>(ODGetInt(kSection, "TransBtnUnradioed", static_cast<int>(s_crTransUnradioed)));
    s_crTransIn = static_cast<COLORREF>(ODGetInt(kSection, "TransBtnIn", static_cast<int>(s_crTransIn)));
    s_crTransOut = static_cast<COLORREF>(ODGetInt(kSection, "TransBtnOut", static_cast<int>(s_crTransOut)));
    s_nSizeToContent = ODGetInt(kSection, "SetSizeToContent", s_nSizeToContent);
    s_nMakeIrregular = ODGetInt(kSection, "DefaultMakeIrregular", s_nMakeIrregular);
}

// Takes the skin's pictures and colours for the button's kind.
void CODButton::TakeTheme()
{
    auto image = [](int id) { return id != 0 ? ODGetImage(id, "QVImage") : nullptr; };
    if (m_bCheckBox || m_bRadio) {
        const bool check = m_bCheckBox != FALSE;
        SetBitmaps(TRUE, image(check ? s_nImageChecked : s_nImageRadioed), check ? s_crTransChecked : s_crTransRadioed,
                   image(check ? s_nImageUnchecked : s_nImageUnradioed),
                   check ? s_crTransUnchecked : s_crTransUnradioed);
        m_bCentreText = FALSE;
        m_ptText = CPoint(2, 0);
        m_bDrawBorder = FALSE;
        m_ptPressed = CPoint(0, 0);
        SetTransparent(FALSE);
        const int first = check ? kODBtnCheckFgIn : kODBtnRadioFgIn;
        const int slots[3] = {kODBtnFgIn, kODBtnFgOut, kODBtnFgFocus};
        for (int i = 0; i < 3; ++i)
            if (!m_bColorSet[slots[i]])
                m_crColors[slots[i]] = s_crColors[first + i];
    } else {
        SetBitmaps(TRUE, image(s_nImageIn), s_crTransIn, image(s_nImageOut), s_crTransOut);
        m_nAlign = 3;
        if (s_nSizeToContent > 0)
            SizeToContent(s_nMakeIrregular);
        m_bDrawBorder = FALSE;
    }
    m_bThemed = TRUE;
}

void CODButton::ApplyTheme()
{
    for (int i = 0; i < kODBtnSlotCount; ++i)
        if (!m_bColorSet[i])
            m_crColors[i] = s_crColors[i];
    if (m_bThemed)
        TakeTheme();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CODButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    const DWORD style = GetStyle();
    m_nType = style & kTypeMask;
    if (m_nType & 0x2)
        m_bCheckBox = TRUE;
    else if (m_nType == BS_AUTORADIOBUTTON)
        m_bRadio = TRUE;
    TakeTheme();
    if (m_nType == BS_DEFPUSHBUTTON) {
        m_bDefault = TRUE;
        m_nType = 0;
    }
    ::SetWindowLongPtrA(GetSafeHwnd(), GWL_STYLE, static_cast<LONG_PTR>((style & ~kTypeMask) | BS_OWNERDRAW));
    ::SetWindowPos(GetSafeHwnd(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

    const HWND parent = ::GetParent(GetSafeHwnd());
    char className[16] = {};
    HFONT parentFont = nullptr;
    if (parent != nullptr && ::GetClassNameA(parent, className, sizeof(className)) > 0 &&
        std::strcmp(className, "#32770") == 0)
        parentFont = reinterpret_cast<HFONT>(::SendMessageA(parent, WM_GETFONT, 0, 0));
    if (parentFont == nullptr || ::GetObject(parentFont, sizeof(m_logFont), &m_logFont) == 0) {
        std::memset(&m_logFont, 0, sizeof(m_logFont));
        m_logFont.lfHeight = -14;
        m_logFont.lfWeight = FW_NORMAL;
        m_logFont.lfCharSet = GB2312_CHARSET;
        m_logFont.lfOutPrecision = OUT_STROKE_PRECIS;
        m_logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
        m_logFont.lfQuality = DRAFT_QUALITY;
        m_logFont.lfPitchAndFamily = VARIABLE_PITCH;
        std::strcpy(m_logFont.lfFaceName, "宋体");
    }
    ODTagWindow(GetSafeHwnd(), "ODButton", kButtonTag);
}

// --- setters ------------------------------------------------------------

void CODButton::ReleasePictures()
{
    m_in = Picture();
    m_out = Picture();
    if (m_hIconIn != nullptr)
        ::DestroyIcon(m_hIconIn);
    if (m_hIconOut != nullptr && m_hIconOut != m_hIconIn)
        ::DestroyIcon(m_hIconOut);
    m_hIconIn = m_hIconOut = nullptr;
    m_szIconIn = m_szIconOut = SIZE{0, 0};
}

int CODButton::SetBitmaps(BOOL bDelete, HBITMAP hIn, COLORREF crInKey, HBITMAP hOut, COLORREF crOutKey)
{
    ReleasePictures();
    int result = kOk;
    const INT_PTR outCode = reinterpret_cast<INT_PTR>(hOut);
    const bool outFromIn = outCode == kGreyCopy || outCode == kDarkCopy;
    if (hIn != nullptr) {
        m_bThemed = FALSE;
        m_in.bitmap.Reset(CopyBitmap(hIn, false, crInKey, &m_in.width, &m_in.height));
        m_in.key = crInKey;
        if (!m_in.bitmap)
            result = kBadImage;
        if (result == kOk && outFromIn) {
            m_out.bitmap.Reset(CopyBitmap(hIn, true, crInKey, &m_out.width, &m_out.height));
            m_out.key = crInKey;
        } else if (result == kOk && hOut != nullptr) {
            m_out.bitmap.Reset(CopyBitmap(hOut, false, crOutKey, &m_out.width, &m_out.height));
            m_out.key = crOutKey;
            if (!m_out.bitmap)
                result = kBadImage;
        }
    }
    if (bDelete) {
        if (hIn != nullptr)
            ::DeleteObject(hIn);
        if (hOut != nullptr && !outFromIn)
            ::DeleteObject(hOut);
    }
    if (result != kOk)
        ReleasePictures();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return result;
}

int CODButton::SetBitmapsFromId(UINT nIn, COLORREF crInKey, INT_PTR nOut, COLORREF crOutKey)
{
    auto load = [](UINT id) {
        return static_cast<HBITMAP>(::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0));
    };
    HBITMAP in = nIn != 0 ? load(nIn) : nullptr;
    HBITMAP out = nOut == kGreyCopy || nOut == kDarkCopy ? reinterpret_cast<HBITMAP>(nOut)
                  : nOut > 0                            ? load(static_cast<UINT>(nOut))
                                                        : nullptr;
    return SetBitmaps(TRUE, in, crInKey, out, crOutKey);
}

int CODButton::SetBitmapsFromFile(LPCTSTR lpszIn, COLORREF crInKey, LPCTSTR lpszOut, COLORREF crOutKey)
{
    auto load = [](LPCTSTR path) {
        return path != nullptr ? static_cast<HBITMAP>(::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
                               : nullptr;
    };
    const INT_PTR outCode = reinterpret_cast<INT_PTR>(lpszOut);
    HBITMAP in = load(lpszIn);
    if (lpszIn != nullptr && in == nullptr)
        return kBadImage;
    HBITMAP out = outCode == kGreyCopy || outCode == kDarkCopy ? reinterpret_cast<HBITMAP>(outCode) : load(lpszOut);
    return SetBitmaps(TRUE, in, crInKey, out, crOutKey);
}

int CODButton::SetIconsFromId(UINT nIn, int cxIn, int cyIn, INT_PTR nOut, int cxOut, int cyOut)
{
    auto load = [](UINT id, int cx, int cy) {
        return id != 0 ? static_cast<HICON>(
                             ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, 0))
                       : nullptr;
    };
    HICON in = load(nIn, cxIn, cyIn);
    HICON out = nOut == kGreyCopy || nOut == kDarkCopy ? reinterpret_cast<HICON>(nOut)
                : nOut > 0                            ? load(static_cast<UINT>(nOut), cxOut, cyOut)
                                                      : nullptr;
    return SetIcons(in, out);
}

int CODButton::SetIcons(HICON hIn, HICON hOut)
{
    ReleasePictures();
    m_hIconIn = hIn;
    m_szIconIn = IconSize(hIn);
    const INT_PTR outCode = reinterpret_cast<INT_PTR>(hOut);
    if (outCode == kGreyCopy || outCode == kDarkCopy)
        m_hIconOut = IconCopy(hIn, outCode == kGreyCopy);
    else
        m_hIconOut = hOut;
    m_szIconOut = IconSize(m_hIconOut);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return hIn != nullptr && m_szIconIn.cx == 0 ? kBadImage : kOk;
}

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

void CODButton::SetCheck(int nCheck, BOOL bRepaint)
{
    if (!m_bCheckBox && !m_bRadio)
        return;
    m_bChecked = nCheck != 0;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
}

BOOL CODButton::SetCentreText(BOOL bCentre, BOOL bRepaint)
{
    const BOOL previous = m_bCentreText;
    m_bCentreText = bCentre;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return previous;
}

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
    if (nIndex < 0 || nIndex >= kODBtnSlotCount || pColor == nullptr)
        return kBadIndex;
    *pColor = m_crColors[nIndex];
    return kOk;
}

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
    if (m_hCursor != nullptr)
        ::DestroyCursor(m_hCursor);
    m_hCursor = nullptr;
    int result = kOk;
    if (nCursorId != 0) {
        m_hCursor = static_cast<HCURSOR>(
            ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(nCursorId), IMAGE_CURSOR, 0, 0, 0));
        if (m_hCursor == nullptr)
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
    if (pFont != nullptr && ::GetObject(pFont->GetSafeHandle(), sizeof(lf), &lf) != 0)
        m_logFont = lf;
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
    m_strLink = link.Left(MAX_PATH - 1);
    return kOk;
}

int CODButton::SetSound(LPCTSTR lpszName, HMODULE hModule, int nWhich, BOOL bAsync)
{
    if (nWhich != 0 && nWhich != 1)
        return kOk;
    Sound& sound = m_sounds[nWhich];
    sound = Sound();
    if (lpszName == nullptr)
        return kOk;
    sound.name = CString(lpszName).Left(MAX_PATH - 1);
    sound.module = hModule;
    sound.flags = (hModule != nullptr ? SND_RESOURCE : SND_FILENAME) | SND_NODEFAULT | SND_NOWAIT |
                  (bAsync ? SND_ASYNC : 0);
    sound.set = true;
    return kOk;
}

void CODButton::SetDropMenu(std::unique_ptr<IODButtonMenu> menu, HWND hOwner)
{
    m_pMenu = std::move(menu);
    m_hMenuOwner = hOwner;
}

void CODButton::SetMenuNotify(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hNotify = hWnd;
    m_nNotifyMsg = nMessage;
    m_lNotifyParam = lParam;
}

void CODButton::SetTooltipText(LPCTSTR lpszText, BOOL bActivate)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (!m_bTooltipCreated) {
        m_bTooltipCreated = m_tooltip.Create(this, FALSE);
        m_tooltip.Activate(FALSE);
    }
    if (m_tooltip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_tooltip.AddTool(this, lpszText, &client, 1);
    }
    m_tooltip.UpdateTipText(lpszText, this, 1);
    m_tooltip.Activate(bActivate);
}

void CODButton::SetTooltipText(UINT nId, BOOL bActivate)
{
    CString text;
    text.LoadString(GetODResourceHandle(), nId);
    SetTooltipText(text, bActivate);
}

void CODButton::ActivateTooltip(BOOL bActivate)
{
    if (m_tooltip.GetToolCount() > 0)
        m_tooltip.Activate(bActivate);
}

void CODButton::SizeToContent(BOOL bMakeIrregular)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE;
    if (m_hIconIn != nullptr) {
        SetWindowPos(nullptr, 0, 0, m_szIconIn.cx, m_szIconIn.cy, flags);
    } else if (m_in.bitmap) {
        SetWindowRgn(nullptr, FALSE);
        SetWindowPos(nullptr, 0, 0, m_in.width, m_in.height, flags);
        if (bMakeIrregular) {
            // The opaque pixels: those unlike the top-left one.
            kel::MemoryDC dc(nullptr);
            kel::SelectGuard select(dc.Get(), m_in.bitmap.Get());
            const COLORREF key = ::GetPixel(dc.Get(), 0, 0);
            HRGN region = ::CreateRectRgn(0, 0, 0, 0);
            for (int y = 0; y < m_in.height; ++y) {
                int x = 0;
                while (x < m_in.width) {
                    while (x < m_in.width && ::GetPixel(dc.Get(), x, y) == key)
                        ++x;
                    const int start = x;
                    while (x < m_in.width && ::GetPixel(dc.Get(), x, y) != key)
                        ++x;
                    if (x > start) {
                        kel::RegionHandle run(::CreateRectRgn(start, y, x, y + 1));
                        ::CombineRgn(region, region, run.Get(), RGN_OR);
                    }
                }
            }
            SetWindowRgn(region, FALSE);
        }
    } else {
        return;
    }
    m_ptMargin = CPoint(0, 0);
}

int CODButton::SetTransparent(BOOL bRepaint)
{
    m_bTransparent = TRUE;
    m_background.Reset();
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return kOk;
}

// --- mouse, clicks and messages ---------------------------------------

BOOL CODButton::PreTranslateMessage(MSG* pMsg)
{
    if (m_bTooltipCreated)
        m_tooltip.RelayEvent(pMsg);
    return CButton::PreTranslateMessage(pMsg);
}

void CODButton::SetHovering(BOOL bHover)
{
    if (m_bHovering == bHover)
        return;
    m_bHovering = bHover;
    Invalidate();
}

void CODButton::OnHoverMove()
{
    if ((::GetKeyState(VK_LBUTTON) & 0x8000) && !m_bHovering)
        return;
    if (!m_bFlat)
        return;
    POINT cursor;
    ::GetCursorPos(&cursor);
    const bool over = ::WindowFromPoint(cursor) == GetSafeHwnd() &&
                      (m_bHoverInactive || ::GetActiveWindow() != nullptr);
    if (!over) {
        SetHovering(FALSE);
        return;
    }
    if (m_bHovering)
        return;
    SetHovering(TRUE);
    PlaySoundRecord(m_sounds[0]);
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    ::TrackMouseEvent(&track);
}

void CODButton::PlaySoundRecord(const Sound& sound) const
{
    if (sound.set)
        ::PlaySoundA(sound.name, sound.module, sound.flags);
}

void CODButton::OpenLink() const
{
    // Only web addresses are opened: anything else could start a program.
    if (m_strLink.IsEmpty() || !IsWebLink(m_strLink))
        return;
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = m_strLink;
    info.nShow = SW_SHOWMAXIMIZED;
    ::ShellExecuteExA(&info);
}

void CODButton::UncheckGroupRadios()
{
    const HWND parent = ::GetParent(GetSafeHwnd());
    if (parent == nullptr)
        return;
    HWND item = ::GetNextDlgGroupItem(parent, GetSafeHwnd(), FALSE);
    for (int guard = 0; item != nullptr && item != GetSafeHwnd() && guard < 1024; ++guard) {
        CODButton* other = dynamic_cast<CODButton*>(CWnd::FromHandlePermanent(item));
        if (other != nullptr && other->m_bRadio && other->m_bChecked) {
            other->m_bChecked = FALSE;
            other->Invalidate();
        }
        item = ::GetNextDlgGroupItem(parent, item, FALSE);
    }
}

BOOL CODButton::OnClicked()
{
    SetFocus();
    PlaySoundRecord(m_sounds[1]);
    if (m_bRadio) {
        m_bChecked = TRUE;
        UncheckGroupRadios();
        Invalidate();
    }
    if (m_bCheckBox) {
        m_bChecked = !m_bChecked;
        Invalidate();
        return FALSE;
    }
    if (m_pMenu) {
        CRect rect;
        GetWindowRect(&rect);
        m_bMenuShown = TRUE;
        Invalidate();
        UpdateWindow();
        if (m_hNotify != nullptr)
            ::SendMessageA(m_hNotify, m_nNotifyMsg, 0, m_lNotifyParam);
        const UINT command = m_pMenu->Track(GetSafeHwnd(), rect.left, rect.bottom);
        m_bMenuShown = FALSE;
        Invalidate();
        if (command != 0 && m_hMenuOwner != nullptr)
            ::PostMessageA(m_hMenuOwner, WM_COMMAND, command, 0);
    } else {
        OpenLink();
    }
    return FALSE; // the parent still hears of the click
}

LRESULT CODButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ODGetChangeThemeMsg()) {
        LoadTheme();
        ApplyTheme();
        ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
        return CButton::DefWindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_MOUSEMOVE: {
        const LRESULT result = CButton::DefWindowProc(message, wParam, lParam);
        OnHoverMove();
        return result;
    }
    case WM_MOUSELEAVE:
    case WM_CANCELMODE:
    case WM_KILLFOCUS:
        SetHovering(FALSE);
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            SetHovering(FALSE);
        break;
    case WM_ENABLE:
        if (!wParam) {
            SetHovering(FALSE);
            const HWND parent = ::GetParent(GetSafeHwnd());
            if (parent != nullptr && ::GetFocus() == GetSafeHwnd()) {
                const HWND next = ::GetNextDlgTabItem(parent, GetSafeHwnd(), FALSE);
                ::SetFocus(next != nullptr ? next : parent);
            }
        }
        break;
    case WM_SETCURSOR:
        if (m_hCursor != nullptr) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
        break;
    case WM_GETDLGCODE: {
        LRESULT code = CButton::DefWindowProc(message, wParam, lParam);
        code |= m_bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
        if (m_bRadio)
            code |= DLGC_RADIOBUTTON;
        return code;
    }
    case BM_SETSTYLE: {
        const UINT type = static_cast<UINT>(wParam) & kTypeMask;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
            m_bDefault = type == BS_DEFPUSHBUTTON;
        wParam = (wParam & ~static_cast<WPARAM>(0x14)) | BS_OWNERDRAW;
        break;
    }
    case BM_SETCHECK:
        m_bChecked = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
        Invalidate();
        return 0;
    case BM_GETCHECK:
        return m_bChecked;
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = CButton::DefWindowProc(message, wParam, lParam);
        SetDefaultColors(TRUE);
        return result;
    }
    default:
        break;
    }
    return CButton::DefWindowProc(message, wParam, lParam);
}

// --- drawing ------------------------------------------------------------

ODButtonState CODButton::State() const
{
    ODButtonState state;
    state.hovering = m_bHovering != FALSE;
    state.pressed = m_bPressed != FALSE;
    state.focused = m_bFocused != FALSE;
    state.disabled = m_bDisabled != FALSE;
    return state;
}

void CODButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct == nullptr)
        return;
    const CRect item = lpDrawItemStruct->rcItem;
    const int width = item.Width();
    const int height = item.Height();
    if (width <= 0 || height <= 0)
        return;
    const HDC target = lpDrawItemStruct->hDC;
    kel::MemoryDC memory(target);
    kel::BitmapHandle bitmap(::CreateCompatibleBitmap(target, width, height));
    if (!memory || !bitmap)
        return;
    kel::SelectGuard selectBitmap(memory.Get(), bitmap.Get());
    kel::FontHandle font(::CreateFontIndirect(&m_logFont));
    kel::SelectGuard selectFont(memory.Get(), font.Get());
    CDC* pDC = CDC::FromHandle(memory.Get());

    const UINT state = lpDrawItemStruct->itemState;
    if (m_bCheckBox)
        m_bPressed = (state & ODS_SELECTED) || m_bChecked;
    else if (m_bRadio)
        m_bPressed = (state & ODS_CHECKED) || m_bChecked;
    else
        m_bPressed = (state & ODS_SELECTED) || m_bMenuShown;
    m_bFocused = (state & ODS_FOCUS) != 0;
    m_bDisabled = (state & ODS_DISABLED) != 0;
    ::SetBkMode(memory.Get(), TRANSPARENT);

    CRect rect(0, 0, width, height);
    if (m_bTransparent) {
        if (!m_background) {
            // The parent's pixels under the button, taken on first use.
            const HWND parent = ::GetParent(GetSafeHwnd());
            kel::WindowDC parentDc(parent);
            CRect inParent = item;
            ::MapWindowPoints(GetSafeHwnd(), parent, reinterpret_cast<POINT*>(&inParent), 2);
            m_background.Reset(::CreateCompatibleBitmap(target, width, height));
            kel::MemoryDC copy(target);
            kel::SelectGuard select(copy.Get(), m_background.Get());
            ::BitBlt(copy.Get(), 0, 0, width, height, parentDc.Get(), inParent.left, inParent.top, SRCCOPY);
        }
        kel::MemoryDC source(target);
        kel::SelectGuard select(source.Get(), m_background.Get());
        ::BitBlt(memory.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
    } else {
        DrawBackground(pDC, &rect);
    }
    const CRect focusRect = rect;
    DrawBorder(pDC, rect); // inside the default frame when there is one

    CString text;
    GetWindowText(text);
    const bool hasText = !text.IsEmpty();
    CRect textRect(0, 0, width, height);
    if (m_hIconIn != nullptr)
        DrawIcon(pDC, CRect(0, 0, width, height), hasText, &textRect);
    if (m_in.bitmap)
        DrawImage(pDC, CRect(0, 0, width, height), hasText, &textRect);
    if (hasText)
        DrawText(pDC, text, textRect);
    if (m_bFocused && (!m_bFlat || m_bDrawFocus)) {
        CRect focus = focusRect;
        focus.InflateRect(1, 1);
        ::DrawFocusRect(memory.Get(), &focus);
    }
    ::BitBlt(target, item.left, item.top, width, height, memory.Get(), 0, 0, SRCCOPY);
}

void CODButton::DrawBackground(CDC* pDC, CRect* pRect)
{
    const HDC dc = pDC->GetSafeHdc();
    if (!m_bFlat && (m_bFocused || m_bDefault)) {
        kel::BrushHandle black(::CreateSolidBrush(RGB(0, 0, 0)));
        ::FrameRect(dc, pRect, black.Get());
        pRect->DeflateRect(1, 1);
    }
    const COLORREF fill = m_crColors[ODButtonBackSlot(State())];
    if (fill == 0xFFFFFFFF)
        return;
    kel::BrushHandle brush(::CreateSolidBrush(fill));
    kel::RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
    if (::GetWindowRgn(GetSafeHwnd(), region.Get()) != ERROR)
        ::FillRgn(dc, region.Get(), brush.Get());
    else
        ::FillRect(dc, pRect, brush.Get());
}

void CODButton::DrawBorder(CDC* pDC, const CRect& rect)
{
    const HDC dc = pDC->GetSafeHdc();
    if (GetStyle() & WS_BORDER) {
        const COLORREF color = m_crColors[kODBtnSolidBorder];
        if (color == 0xFFFFFFFF)
            return;
        kel::BrushHandle brush(::CreateSolidBrush(color));
        kel::RegionHandle region(::CreateRectRgn(0, 0, 0, 0));
        if (::GetWindowRgn(GetSafeHwnd(), region.Get()) != ERROR)
            ::FrameRgn(dc, region.Get(), brush.Get(), 1, 1);
        else
            ::FrameRect(dc, &rect, brush.Get());
        return;
    }
    if (m_bPressed) {
        if (m_bFlat) {
            if (m_bDrawBorder)
                pDC->Draw3dRect(&rect, m_crColors[kODBtn3DBottomRight], m_crColors[kODBtn3DTopLeft]);
        } else {
            kel::BrushHandle brush(::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW)));
            ::FrameRect(dc, &rect, brush.Get());
        }
        return;
    }
    if (!m_bFlat) {
        CRect edge = rect;
        ::DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    } else if (m_bHovering && m_bDrawBorder) {
        pDC->Draw3dRect(&rect, m_crColors[kODBtn3DTopLeft], m_crColors[kODBtn3DBottomRight]);
    }
}

void CODButton::DrawIcon(CDC* pDC, const CRect& client, bool hasText, CRect* pText)
{
    const bool useOut = !m_bPressed && !m_bHovering && m_hIconOut != nullptr;
    const HICON icon = useOut ? m_hIconOut : m_hIconIn;
    const SIZE size = useOut ? m_szIconOut : m_szIconIn;
    const ODBtnRect area{client.left, client.top, client.right, client.bottom};
    const ODBtnLayout layout =
        ODLayoutButtonPicture(area, size.cx, size.cy, m_nAlign, hasText, m_ptMargin.x, m_ptMargin.y);
    int x = layout.pictureX;
    int y = layout.pictureY;
    if (m_bPressed && !m_bCheckBox && !m_bRadio) {
        x += m_ptPressed.x;
        y += m_ptPressed.y;
    }
    ::DrawStateA(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, size.cx, size.cy,
                 DST_ICON | (m_bDisabled ? DSS_DISABLED : DSS_NORMAL));
    *pText = CRect(layout.text.left, layout.text.top, layout.text.right, layout.text.bottom);
}

void CODButton::DrawImage(CDC* pDC, const CRect& client, bool hasText, CRect* pText)
{
    const bool useIn = m_bPressed || (!m_bCheckBox && !m_bRadio && m_bHovering) || !m_out.bitmap;
    const Picture& picture = useIn ? m_in : m_out;
    const ODBtnRect area{client.left, client.top, client.right, client.bottom};
    const ODBtnLayout layout =
        ODLayoutButtonPicture(area, picture.width, picture.height, m_nAlign, hasText, m_ptMargin.x, m_ptMargin.y);
    int x = layout.pictureX;
    int y = layout.pictureY;
    if (m_bPressed && !m_bCheckBox && !m_bRadio) {
        x += m_ptPressed.x;
        y += m_ptPressed.y;
    }
    kel::MemoryDC source(pDC->GetSafeHdc());
    kel::SelectGuard select(source.Get(), picture.bitmap.Get());
    if (picture.key != kNoKey)
        ::TransparentBlt(pDC->GetSafeHdc(), x, y, picture.width, picture.height, source.Get(), 0, 0, picture.width,
                         picture.height, picture.key);
    else
        ::BitBlt(pDC->GetSafeHdc(), x, y, picture.width, picture.height, source.Get(), 0, 0, SRCCOPY);
    *pText = CRect(layout.text.left, layout.text.top, layout.text.right, layout.text.bottom);
}

void CODButton::DrawText(CDC* pDC, const CString& text, CRect rect)
{
    const HDC dc = pDC->GetSafeHdc();
    if (m_bPressed && !m_bCheckBox && !m_bRadio)
        rect.OffsetRect(m_ptPressed.x, m_ptPressed.y);
    CRect measured = rect;
    ::DrawTextA(dc, text, text.GetLength(), &measured, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    CRect placed = measured;
    placed.OffsetRect(0, rect.top + (rect.Height() - measured.Height()) / 2 - measured.top);
    if (m_bCentreText)
        placed.OffsetRect(rect.left + (rect.Width() - measured.Width()) / 2 - measured.left, 0);
    placed.OffsetRect(m_ptText.x, m_ptText.y);
    const int slot = ODButtonTextSlot(State());
    ::SetTextColor(dc, slot < 0 ? kODBtnDisabledText : m_crColors[slot]);
    ::DrawTextA(dc, text, text.GetLength(), &placed, DT_WORDBREAK | DT_CENTER);
}
