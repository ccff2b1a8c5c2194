// One row of the skinned popup menu as it is drawn: its three images (own
// or from the menu's image list), its colour table and its font. The row's
// text, flags and state live in the menu's model.
#pragma once

#include <afxwin.h>

#include <memory>

#include "odctrls/menu/ODMenuModel.h"

class CODGifImage;
class CODImageList;

// The colour table of a menu or a row: kind by state, -1 for none.
enum ODMenuColorKind : int
{
    kODMenuColorBk = 0,
    kODMenuColorEdge = 1,
    kODMenuColorText = 2,
    kODMenuColorImageFrame = 3,
    kODMenuColorKinds = 4,
};
constexpr int kODMenuStates = 5;
using ODMenuColorTable = COLORREF[kODMenuColorKinds][kODMenuStates];

class CODMenuItem
{
public:
    enum Slot : int { kLeft = 0, kBackground = 1, kRight = 2, kSlots = 3 };
    static constexpr WORD kNoIndex = 0xFFFF;

    CODMenuItem();

    // Draws the row in the given state.
    void Draw(CDC* pDC, const RECT& rect, const ODMenuRow& row, int iconWidth, int indent, int rightWidth) const;
    // The sizes of the left and right pictures and of the text, for
    // measuring.
    ODMenuRowSizes Measure(CDC* pDC, const ODMenuRow& row) const;

    // Images are owned by the menu.
    CODGifImage* m_pImages[kSlots] = {};
    WORD m_wListIndex[kSlots] = {kNoIndex, kNoIndex, kNoIndex};
    CODImageList* m_pImageList = nullptr;
    ODMenuColorTable m_Colors;
    LOGFONT m_Font;

private:
    // The picture drawn in a slot: the own image, else the list's image at
    // the slot's index.
    SIZE PictureSize(int slot) const;
    // The room a slot takes when measuring: the own image, else the list's
    // image size whether or not the slot has an index.
    SIZE MeasuredSize(int slot) const;
    void DrawPicture(CDC* pDC, int slot, int x, int y, int state) const;
};
