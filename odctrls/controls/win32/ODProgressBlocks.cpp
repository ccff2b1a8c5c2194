/*
 * Keeps the look of a block-style progress bar and paints it for a fraction f. Skin values land in
 * statics shared by the instances; an object copies them when built and takes them again in
 * ApplyTheme, except where the program has set its own. Draw and GetIdealSize leave the layout to
 * the geometry functions, feeding them Settings and Axis, and choose between picture and
 * rectangles through UsesImage. The direction flags must be set before either is called.
 */
#include "odctrls/controls/win32/ODProgressBlocks.h"

#include <cstring>

#include "base/win32/GdiHandles.h"
#include "odctrls/controls/win32/ODSkinText.h"
#include "odctrls/win32/ODInit.h"
#include "base/win32/RectConvert.h"

namespace {

constexpr const char* kBlockColorKeys[CODProgressBlocks::kColorCount] = {"BlockEdgeColor", "BlockFaceColor",
                                                                   "BlockEdgeHIColor", "BlockFaceHIColor"};

} // namespace

// COLORREF runs blue, green, red from the high byte down: 0x875A32 is red 50, green 90, blue 135.
// The order follows the enum: edge, face, highlighted edge, highlighted face.
COLORREF CODProgressBlocks::s_crBlocks[kColorCount] = {0x875A32, 0xDCBEA0, 0x875A32, 0xFFDCBE};
int CODProgressBlocks::s_nFill = 0;
int CODProgressBlocks::s_nCount = 20;
int CODProgressBlocks::s_nSmooth = 5;
int CODProgressBlocks::s_nSpace = 1;
int CODProgressBlocks::s_nMode = 0;
char CODProgressBlocks::s_szBlockImg[128] = "";
char CODProgressBlocks::s_szVertBlockImg[128] = "";

void CODProgressBlocks::LoadSkinConfig(const char* section)
{
    for (int i = 0; i < kColorCount; ++i)
        s_crBlocks[i] = ODGetColor(section, kBlockColorKeys[i], s_crBlocks[i]);
    s_nFill = ODGetInt(section, "BlockFill", s_nFill);
    s_nCount = ODGetInt(section, "BlockCount", s_nCount);
    s_nSmooth = ODGetInt(section, "BlockSmooth", s_nSmooth);
    s_nSpace = ODGetInt(section, "BlockSpace", s_nSpace);
    s_nMode = ODGetInt(section, "BlockMode", s_nMode);
    ODReadSkinText(section, "BlockImg", s_szBlockImg);
    ODReadSkinText(section, "VertBlockImg", s_szVertBlockImg);
}

CODProgressBlocks::CODProgressBlocks()
    : m_Fill(s_nFill), m_Count(s_nCount), m_Smooth(s_nSmooth), m_Space(s_nSpace), m_Mode(s_nMode)
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i] = ODThemed<COLORREF>(s_crBlocks[i]);
}

void CODProgressBlocks::ApplyTheme(BOOL bVertical)
{
    for (int i = 0; i < kColorCount; ++i)
        m_Colors[i].Follow(s_crBlocks[i]);
    m_Fill.Follow(s_nFill);
    m_Count.Follow(s_nCount);
    m_Smooth.Follow(s_nSmooth);
    m_Space.Follow(s_nSpace);
    m_Mode.Follow(s_nMode);
    // Stored before the picture is loaded, because LoadImage picks the file name by direction.
    m_bVertical = bVertical;
    // Modes other than 1 drop the picture, so UsesImage is false and no unneeded bitmap stays
    // loaded.
    if (m_Mode.Get() == 1)
        LoadImage();
    else
        m_Image.Unload();
}

void CODProgressBlocks::LoadImage()
{
    // The skin names the picture of upright bars "BlockImg".
    ODLoadImageSpec(m_bVertical ? s_szBlockImg : s_szVertBlockImg, &m_Image);
}

int CODProgressBlocks::SetBlockMode(int nMode)
{
    // The mode counts as the program's own from now on, so a later theme change leaves it alone.
    const int previous = m_Mode.Set(nMode);
    if (nMode == 1)
        LoadImage();
    else
        m_Image.Unload();
    return previous;
}

COLORREF CODProgressBlocks::SetColor(COLORREF color, int nIndex)
{
    if (nIndex < 0 || nIndex >= kColorCount)
        return CLR_INVALID;
    return m_Colors[nIndex].Set(color);
}

COLORREF CODProgressBlocks::GetColor(int nIndex) const
{
    return nIndex >= 0 && nIndex < kColorCount ? m_Colors[nIndex].Get() : CLR_INVALID;
}

ODBarAxis CODProgressBlocks::Axis() const
{
    ODBarAxis axis;
    axis.vertical = m_bVertical != FALSE;
    axis.reversed = m_bReversed != FALSE;
    return axis;
}

ODBlockSettings CODProgressBlocks::Settings() const
{
    ODBlockSettings settings;
    settings.count = m_Count.Get();
    settings.space = m_Space.Get();
    settings.fill = m_Fill.Get() != 0;
    return settings;
}

void CODProgressBlocks::Draw(CDC* pDC, const RECT& rect, float f)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    const HDC dc = pDC->GetSafeHdc();
    if (UsesImage()) {
        const SIZE size = m_Image.GetSize();
        for (const ODImageBlock& block :
             ODImageBlocks(kel::ToQVRect(rect), ODSize{size.cx, size.cy}, m_Space.Get(), f, Axis())) {
            const RECT r = kel::ToWinRect(block.rect);
            m_Image.Draw(pDC, &r, block.state);
        }
        return;
    }
    // The pens and brushes are declared before the guards and so destroyed after them: GDI does
    // not delete a pen or brush that is still selected. Width 0 gives a pen one pixel wide at any
    // scale.
    kel::PenHandle pen(::CreatePen(PS_SOLID, 0, m_Colors[kEdge].Get()));
    kel::BrushHandle brush(::CreateSolidBrush(m_Colors[kFace].Get()));
    kel::PenHandle hiPen(::CreatePen(PS_SOLID, 0, m_Colors[kEdgeHi].Get()));
    kel::BrushHandle hiBrush(::CreateSolidBrush(m_Colors[kFaceHi].Get()));
    const kel::SelectGuard selPen(dc, pen.Get());
    const kel::SelectGuard selBrush(dc, brush.Get());
    for (const ODBlock& block : ODRectBlocks(kel::ToQVRect(rect), Settings(), f, Axis())) {
        ::SelectObject(dc, block.highlighted ? hiPen.Get() : pen.Get());
        ::SelectObject(dc, block.highlighted ? hiBrush.Get() : brush.Get());
        ::Rectangle(dc, block.rect.left, block.rect.top, block.rect.right, block.rect.bottom);
        // A non-empty partial is laid over the rectangle just drawn, in the highlighted face
        // colour, so it has to come second.
        if (!block.partial.IsEmpty()) {
            const RECT part = kel::ToWinRect(block.partial);
            pDC->FillSolidRect(&part, m_Colors[kFaceHi].Get());
        }
    }
}

SIZE CODProgressBlocks::GetIdealSize(const RECT& rect) const
{
    ODSize image{};
    if (UsesImage()) {
        const SIZE size = m_Image.GetSize();
        image = ODSize{size.cx, size.cy};
    }
    // Null tells the geometry that there is no picture to measure; image stays at zero size then
    // and is not passed.
    const ODSize ideal = ODIdealBlockSize(kel::ToQVRect(rect), Settings(), UsesImage() ? &image : nullptr, Axis());
    return SIZE{ideal.cx, ideal.cy};
}
