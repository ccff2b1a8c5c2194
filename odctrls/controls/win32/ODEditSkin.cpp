// The edit's shared settings, read from the skin's "ODEdit" section by the
// library's theme loader.
#include "odctrls/controls/win32/ODEdit.h"

#include "odctrls/ODThemeLoaders.h"
#include "odctrls/controls/win32/ODSkinText.h"

namespace {

constexpr const char* kEditSection = "ODEdit";

} // namespace

// These values hold until a skin is loaded, and LoadSkinConfig passes them on as the starting
// point of its reads.
COLORREF CODEdit::s_crDisableText = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CODEdit::s_crText = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CODEdit::s_crDisableBkgnd = ::GetSysColor(COLOR_GRAYTEXT);
COLORREF CODEdit::s_crBkgnd = ::GetSysColor(COLOR_WINDOW);
COLORREF CODEdit::s_crSelText = ::GetSysColor(COLOR_WINDOW);
COLORREF CODEdit::s_crSelBkgnd = ::GetSysColor(COLOR_HIGHLIGHT);
COLORREF CODEdit::s_crCaret = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CODEdit::s_crBorder = ::GetSysColor(COLOR_WINDOWTEXT);
// Besides being the caret's pen width, this is the room kept at the left of each password picture.
int CODEdit::s_nCaretWidth = 1;
int CODEdit::s_nBorderWidth = 1;
int CODEdit::s_nUsePwdImg = 0;
// DrawBackground takes 1 as the picture and 2 as the parent's pixels; 0 gives the solid fill.
int CODEdit::s_nBkMode = 0;
// Room for one byte and the closing zero, so a double-byte GBK character does not fit.
char CODEdit::s_szPwdChar[2] = "*";
char CODEdit::s_szTextFont[128] = "";
char CODEdit::s_szBkImg[128] = "";
char CODEdit::s_szPwdImg[128] = "";
char CODEdit::s_szMenuCut[128] = "剪切";
char CODEdit::s_szMenuCopy[128] = "复制";
char CODEdit::s_szMenuPaste[128] = "粘贴";
char CODEdit::s_szMenuClear[128] = "删除";
char CODEdit::s_szMenuSelAll[128] = "全选";

namespace {
// Dynamic initialisers in one source file run in order of definition, so the system colours above
// are set before the loader is registered. Keep this line below them.
const bool g_editLoaderRegistered = ODRegisterThemeLoader(ODLoaderStep::Edit, &CODEdit::LoadSkinConfig);
} // namespace

// Changes only the shared values; it neither touches an existing edit nor repaints one. The
// current value goes into each number's read, so a second load starts from what the first one
// left, not from the built-in values.
void CODEdit::LoadSkinConfig()
{
    // The caret's colour and width are not skin values: the caret inverts.
    s_crDisableText = ODGetInt(kEditSection, "DisableTextColor", s_crDisableText);
    s_crText = ODGetInt(kEditSection, "TextColor", s_crText);
    s_crBkgnd = ODGetInt(kEditSection, "BkgndColor", s_crBkgnd);
    s_crDisableBkgnd = ODGetInt(kEditSection, "DisableBkgndColor", s_crDisableBkgnd);
    s_crSelText = ODGetInt(kEditSection, "SelTextColor", s_crSelText);
    s_crSelBkgnd = ODGetInt(kEditSection, "SelBkgndColor", s_crSelBkgnd);
    s_crBorder = ODGetInt(kEditSection, "BorderColor", s_crBorder);
    s_nBorderWidth = ODGetInt(kEditSection, "BorderWidth", s_nBorderWidth);
    s_nUsePwdImg = ODGetInt(kEditSection, "UsePwdImg", s_nUsePwdImg);
    s_nBkMode = ODGetInt(kEditSection, "BkMode", s_nBkMode);
    // The texts are read straight into their arrays, with no fallback argument.
    ODReadSkinText(kEditSection, "PwdChar", s_szPwdChar);
    ODReadSkinText(kEditSection, "TextFont", s_szTextFont);
    ODReadSkinText(kEditSection, "BkImg", s_szBkImg);
    ODReadSkinText(kEditSection, "PwdImg", s_szPwdImg);
    ODReadSkinText(kEditSection, "MenuCut", s_szMenuCut);
    ODReadSkinText(kEditSection, "MenuCopy", s_szMenuCopy);
    ODReadSkinText(kEditSection, "MenuPaste", s_szMenuPaste);
    ODReadSkinText(kEditSection, "MenuClear", s_szMenuClear);
    ODReadSkinText(kEditSection, "MenuSelAll", s_szMenuSelAll);
}
