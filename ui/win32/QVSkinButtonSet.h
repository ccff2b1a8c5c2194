// A row of image buttons without windows of their own, living in another
// window (the caption buttons of a skinned dialog): drawn, hit-tested and
// clicked through the owner's messages; a click posts the button's command
// to the owner.
#pragma once

#include <afxwin.h>

#include "ui/win32/QVBitmap.h"
#include "ui/win32/SkinIni.h"

class CQVSkinButtonSet
{
public:
    static constexpr int kMaxButtons = 15;
    static constexpr int kNoHit = -2;

    CQVSkinButtonSet() = default;
    CQVSkinButtonSet(const CQVSkinButtonSet&) = delete;
    CQVSkinButtonSet& operator=(const CQVSkinButtonSet&) = delete;

    // Adds a button whose 4-state strip is named by `key` in `section` (or
    // the common section). FALSE when the set is full or no image loads.
    BOOL AddItem(UINT command, const char* section, const char* key, CWnd* owner, int hitCode,
                 const kel::SkinIni& skin);
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    int GetCount() const { return m_nCount; }

    void GetRowRect(RECT* out) const;
    void SetRowPos(int x, int y);
    void ShowItem(int nCmdShow, int index);
    BOOL IsItemVisible(int index) const;
    BOOL SetItemAltImage(BOOL on, int index);
    BOOL SetAltImage(HBITMAP bitmap, int index);
    BOOL SetAltImageFile(const char* path, int index);
    int GetItemState(int index) const;
    BOOL SetItemState(int index, int state);
    BOOL GetItemRect(int index, RECT* out) const;

    int HitTest(int x, int y) const;
    BOOL OnLButtonDown(int hitCode, int x, int y);
    BOOL OnMouseMove(int hitCode, int x, int y);
    BOOL OnLButtonUp(int hitCode, int x, int y);

    // Around the owner's background painting: clip the visible buttons out,
    // then put the clip back and draw them.
    void ExcludeButtons(CDC* dc);
    void DrawButtons(CDC* dc);

private:
    struct Item {
        UINT command = 0;
        CQVBitmap image;
        int alt = 0;
        CQVBitmap altImage;
        RECT rect = {};
        int visible = 1;
        int state = 0;
        int hitCode = kNoHit;
    };
    int Find(int x, int y) const;
    void Invalidate(const Item& item) const;

    int m_nSpacing = 1;
    CWnd* m_pOwner = nullptr;
    int m_bPressed = 0;
    int m_nCount = 0;
    Item m_Items[kMaxButtons];
    int m_nSavedDC = -1;
};
