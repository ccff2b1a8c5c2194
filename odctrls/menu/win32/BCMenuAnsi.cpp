// The menu's ANSI forms: each converts its texts and calls the wide form.
#include "odctrls/menu/win32/BCMenu.h"

#include <string>

#include "base/win32/AnsiText.h"

namespace {

// An ANSI argument as the wide forms take it: converted, null kept null.
class FromAnsi
{
public:
    // The text is converted before its null state is noted, so WideFromAnsi has to accept a null.
    // m_bNull then keeps a null text apart from an empty one.
    explicit FromAnsi(LPCSTR text) : m_Text(kel::WideFromAnsi(text)), m_bNull(text == nullptr) {}
    // The pointer reaches into m_Text, so it holds only while this object lives. A temporary made
    // in an argument list lives to the end of the whole call expression, which covers the wide
    // form's run but not a pointer kept after it.
    operator LPCWSTR() const { return m_bNull ? nullptr : m_Text.c_str(); }

private:
    std::wstring m_Text;
    bool m_bNull;
};

} // namespace

BOOL BCMenu::AppendODMenu(LPCSTR text, UINT nFlags, UINT_PTR nID, int nIconID)
{
    // FromAnsi converts only to LPCWSTR, so overload resolution picks the wide form. Passing
    // `text` itself would match this same function and recurse without end; the other forwards
    // below rely on the same rule.
    return AppendODMenu(FromAnsi(text), nFlags, nID, nIconID);
}

BOOL BCMenu::ModifyODMenu(LPCSTR text, UINT nID, int nIconID)
{
    return ModifyODMenu(FromAnsi(text), nID, nIconID);
}

BOOL BCMenu::AppendODMenu(LPCSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return AppendODMenu(FromAnsi(text), nFlags, nID, pList, nIndex);
}

BOOL BCMenu::AppendODMenu(LPCSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap)
{
    return AppendODMenu(FromAnsi(text), nFlags, nID, pBitmap);
}

BOOL BCMenu::InsertODMenu(UINT nPosition, LPCSTR text, UINT nFlags, UINT_PTR nID, int nIconID)
{
    return InsertODMenu(nPosition, FromAnsi(text), nFlags, nID, nIconID);
}

BOOL BCMenu::InsertODMenu(UINT nPosition, LPCSTR text, UINT nFlags, UINT_PTR nID, CImageList* pList, int nIndex)
{
    return InsertODMenu(nPosition, FromAnsi(text), nFlags, nID, pList, nIndex);
}

BOOL BCMenu::InsertODMenu(UINT nPosition, LPCSTR text, UINT nFlags, UINT_PTR nID, CBitmap* pBitmap)
{
    return InsertODMenu(nPosition, FromAnsi(text), nFlags, nID, pBitmap);
}

BCMenu* BCMenu::AppendODPopupMenu(LPCSTR text) { return AppendODPopupMenu(FromAnsi(text)); }

BOOL BCMenu::ModifyODMenu(LPCSTR text, UINT nID, CImageList* pList, int nIndex)
{
    return ModifyODMenu(FromAnsi(text), nID, pList, nIndex);
}

BOOL BCMenu::ModifyODMenu(LPCSTR text, LPCSTR oldText, int nBitmapID)
{
    // Two separate temporaries, each with its own buffer and null flag, last until the wide form
    // returns, so one text may be null while the other is not.
    return ModifyODMenu(FromAnsi(text), FromAnsi(oldText), nBitmapID);
}

BOOL BCMenu::ModifyODMenu(LPCSTR text, UINT nID, COLORREF crFill, COLORREF crBorder, int nHatchStyle, CSize size)
{
    return ModifyODMenu(FromAnsi(text), nID, crFill, crBorder, nHatchStyle, size);
}

BOOL BCMenu::RemoveMenu(LPCSTR text) { return RemoveMenu(FromAnsi(text)); }

BOOL BCMenu::DeleteMenu(LPCSTR text) { return DeleteMenu(FromAnsi(text)); }

BCMenu* BCMenu::GetSubBCMenu(LPCSTR text) { return GetSubBCMenu(FromAnsi(text)); }

int BCMenu::GetMenuPosition(LPCSTR text) { return GetMenuPosition(FromAnsi(text)); }

BOOL BCMenu::SetMenuText(UINT nIDOrPosition, LPCSTR text, UINT nFlags)
{
    return SetMenuText(nIDOrPosition, FromAnsi(text), nFlags);
}
