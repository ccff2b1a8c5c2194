/*
 * Keeps equal-sized images side by side in one wide strip, image i starting at column m_nWidth *
 * i, and draws them one at a time. Icons pass through AddIcon, AddBitmap and AddImage in turn, and
 * AddImage calls Grow when the places run out. One of the create calls has to set a size before
 * anything can be added. The key mode and colour are held in the list too, so that NewStrip can
 * give them to a replacement strip. DrawItem shades or blends a copy, which leaves the strip as it
 * was.
 */
#include "odctrls/paint/win32/ODImageList.h"

#include "base/win32/GdiHandles.h"
#include "base/win32/RectConvert.h"

#include <cstdlib>

namespace {

// Adds up the unscaled differences of the 5-bit, 6-bit and 5-bit fields, so the result runs from 0
// to 31 + 63 + 31 = 125. The operands are promoted to int, which lets a difference go negative
// before abs.
int Distance565(std::uint16_t a, std::uint16_t b)
{
    return std::abs((a >> 11) - (b >> 11)) + std::abs(((a >> 5) & 0x3F) - ((b >> 5) & 0x3F)) +
           std::abs((a & 0x1F) - (b & 0x1F));
}

// A screen-compatible bitmap of the given size filled with a colour,
// painted through `mem`.
kel::BitmapHandle FilledBitmap(HDC screen, int width, int height, COLORREF color, HDC mem)
{
    // Made from the screen DC and not from `mem`: a new memory DC holds a monochrome bitmap, and a
    // bitmap compatible with it would be monochrome too.
    kel::BitmapHandle bitmap(::CreateCompatibleBitmap(screen, width, height));
    if (!bitmap)
        return bitmap;
    // A bitmap can be in only one DC at a time and both callers select the result again, so this
    // selection is kept local to the function.
    const kel::SelectGuard selection(mem, bitmap.Get());
    const kel::BrushHandle brush(::CreateSolidBrush(color));
    const RECT all{0, 0, width, height};
    ::FillRect(mem, &all, brush.Get());
    return bitmap;
}

} // namespace

// The system highlight colour is read once, here; a later change of the system colours reaches the
// list only through SetHighlightColor.
CODImageList::CODImageList() : m_crHighlight(::GetSysColor(COLOR_HIGHLIGHT))
{
}

// Drops the images and the size but keeps the key mode, key colour, growth step and highlight
// colour, so a strip created afterwards takes the same key.
void CODImageList::Free()
{
    m_pStrip.reset();
    m_nCapacity = 0;
    m_nCount = 0;
    m_nWidth = 0;
    m_nHeight = 0;
}

// Uses the current m_nWidth and m_nHeight, so callers set the size first. Nothing in the list
// changes here; the caller decides when the new strip replaces the old one.
std::unique_ptr<CQVMemBitmap> CODImageList::NewStrip(int places) const
{
    auto strip = std::make_unique<CQVMemBitmap>();
    // Multiplied in 64 bits so that a large count cannot overflow before the limit is tested. With
    // images 16 wide, 2047 places give 32752 and pass, while 2048 give 32768 and are refused.
    const long long width = static_cast<long long>(m_nWidth) * places;
    if (places < 1 || width > 32767 || !strip->Create(static_cast<std::int32_t>(width), m_nHeight))
        return nullptr;
    if (m_nKeyMode == CQVMemImage::kKeyColor)
        strip->SetTransparentColor(m_crKey);
    else if (m_nKeyMode == CQVMemImage::kKeyTopLeft)
        strip->SetKeyFromTopLeft();
    return strip;
}

// With `places` at 0 or below this still succeeds: the size is set, no strip exists, and the first
// AddImage makes one of m_nGrowth places through Grow. The old images go first, so a failing call
// leaves the list empty.
int CODImageList::Create(int width, int height, int places, int growth)
{
    Free();
    if (width < 1 || height < 1)
        return 0;
    m_nWidth = width;
    m_nHeight = height;
    m_nGrowth = growth < 1 ? 10 : growth;
    if (places > 0) {
        m_pStrip = NewStrip(places);
        if (!m_pStrip) {
            Free();
            return 0;
        }
        m_nCapacity = places;
    }
    return 1;
}

int CODImageList::CreateFromImage(int width, const CQVMemBitmap* image)
{
    Free();
    if (image == nullptr || image->IsEmpty() || width < 1 || image->GetWidth() / width < 1)
        return 0;
    // The image's key has to be in the members before NewStrip runs, as that is where the strip
    // gets it. An image without a key leaves the list's key mode as it was.
    std::uint16_t key = 0;
    if (image->GetKey565(&key)) {
        m_nKeyMode = CQVMemImage::kKeyColor;
        m_crKey = kel::RGB565ToColor(key);
    }
    m_nWidth = width;
    m_nHeight = image->GetHeight();
    m_nGrowth = 10;
    // Whole images only: a picture 100 wide cut at 16 gives 6 images in a strip of 96, and the
    // last 4 columns are left out.
    const int count = image->GetWidth() / width;
    m_pStrip = NewStrip(count);
    if (!m_pStrip) {
        Free();
        return 0;
    }
    m_pStrip->BltFrom(*image, nullptr, 0, 0);
    // The strip starts full, so the next AddImage has to grow it.
    m_nCount = m_nCapacity = count;
    return 1;
}

// Takes the size of the first image for all of them and copies each one as an icon. An empty
// source list counts as success but leaves the size at 0, so AddImage returns -1 until a create
// call sets one.
int CODImageList::CreateFromImageList(CImageList* list)
{
    Free();
    if (list == nullptr || list->GetSafeHandle() == nullptr)
        return 0;
    const int count = list->GetImageCount();
    if (count <= 0)
        return 1;
    IMAGEINFO info{};
    if (!list->GetImageInfo(0, &info))
        return 0;
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    if (!Create(width, height, count, 10))
        return 0;
    for (int i = 0; i < count; ++i) {
        // ImageList_GetIcon creates a new icon that the caller must destroy, hence the owning
        // handle for each pass.
        const kel::IconHandle icon(ImageList_GetIcon(list->GetSafeHandle(), i, ILD_NORMAL));
        const int added = icon ? AddIcon(icon.Get()) : -1;
        // One failed icon empties the whole list, so the indices never differ from those of the
        // source list.
        if (added < 0) {
            Free();
            return 0;
        }
    }
    // By now the strip's top-left pixel belongs to the first icon. The mode also stays set for
    // strips that Grow makes later.
    SetKeyFromTopLeft();
    return 1;
}

// The wider strip is complete before it replaces the old one, so on failure the images and the
// capacity stay as they were. It also makes the first strip when there is none: capacity 0 with a
// growth of 10 becomes 10.
bool CODImageList::Grow()
{
    auto bigger = NewStrip(m_nCapacity + m_nGrowth);
    if (!bigger)
        return false;
    if (m_pStrip)
        bigger->BltFrom(*m_pStrip, nullptr, 0, 0);
    m_pStrip = std::move(bigger);
    m_nCapacity += m_nGrowth;
    return true;
}

// Takes the list's width and height from the image's top-left corner, without scaling. In a list
// with a key, the image's own background colour is changed to the strip's key, so that images with
// different backgrounds share one. Without a strip key, `bUseKey` and `key` have no effect.
int CODImageList::AddImage(const CQVMemBitmap* image, BOOL bUseKey, COLORREF key)
{
    if (image == nullptr || image->IsEmpty() || m_nWidth < 1)
        return -1;
    // Capacity is above 0 only while a strip exists, so past this test m_pStrip is not null.
    if (m_nCount >= m_nCapacity && !Grow())
        return -1;
    const kel::QVRect place = Place(m_nCount);
    std::uint16_t stripKey = 0;
    if (m_pStrip->GetKey565(&stripKey)) {
        const std::uint16_t from = bUseKey ? kel::ColorToRGB565(key) : image->GetPixel(0, 0);
        // The recolouring is done on a copy because the caller's image must stay unchanged.
        CQVMemImage copy;
        if (!copy.Create(image->GetWidth(), image->GetHeight()))
            return -1;
        copy.BltFrom(*image, nullptr, 0, 0);
        copy.ReplaceColor(from, stripKey);
        const kel::QVRect src{0, 0, m_nWidth, m_nHeight};
        m_pStrip->BltFrom(copy, &src, place.left, 0);
    } else {
        const kel::QVRect src{0, 0, m_nWidth, m_nHeight};
        m_pStrip->BltFrom(*image, &src, place.left, 0);
    }
    return m_nCount++;
}

// Converts the bitmap to a temporary image for AddImage. The caller still owns `bitmap`, as
// AddIcon relies on.
int CODImageList::AddBitmap(HBITMAP bitmap, BOOL bUseKey, COLORREF key)
{
    CQVMemBitmap image;
    if (bitmap == nullptr || !image.CreateFromBitmap(bitmap))
        return -1;
    return AddImage(&image, bUseKey, key);
}

// Flattens the icon onto a kIconBack field in two steps: the AND with the mask keeps the field
// where the mask is 1 and blackens it where it is 0, then the colours are combined into the black
// part. The list's width and height are read from the icon's top left without scaling.
int CODImageList::AddIcon(HICON icon)
{
    ICONINFO info{};
    if (icon == nullptr || m_nWidth < 1 || !::GetIconInfo(icon, &info))
        return -1;
    // GetIconInfo hands over two bitmaps that the caller must delete; owning them before the next
    // test frees them on each return. The colour one is null for a monochrome icon.
    kel::BitmapHandle mask(info.hbmMask);
    kel::BitmapHandle color(info.hbmColor);
    kel::WindowDC screen;
    kel::MemoryDC mem(screen.Get());
    kel::MemoryDC part(screen.Get());
    if (!mem || !part || !mask)
        return -1;
    const kel::BitmapHandle bitmap(FilledBitmap(screen.Get(), m_nWidth, m_nHeight, kIconBack, mem.Get()));
    if (!bitmap)
        return -1;
    bool maskHasSetPixel = false;
    {
        // The block ends these selections before AddBitmap is called, so it gets a bitmap that no
        // DC holds.
        const kel::SelectGuard memSelection(mem.Get(), bitmap.Get());
        const kel::SelectGuard partSelection(part.Get(), mask.Get());
        for (int y = 0; y < m_nHeight && !maskHasSetPixel; ++y)
            for (int x = 0; x < m_nWidth && !maskHasSetPixel; ++x)
                maskHasSetPixel = (::GetPixel(part.Get(), x, y) & 0xFFFFFF) != 0;
        ::BitBlt(mem.Get(), 0, 0, m_nWidth, m_nHeight, part.Get(), 0, 0, SRCAND);
        // OR is enough here, since a colour bitmap is normally black where the mask is 1 and the
        // field there shows through.
        if (color) {
            ::SelectObject(part.Get(), color.Get());
            ::BitBlt(mem.Get(), 0, 0, m_nWidth, m_nHeight, part.Get(), 0, 0, SRCPAINT);
        } else {
            // A monochrome icon keeps its colour half below the mask.
            ::BitBlt(mem.Get(), 0, 0, m_nWidth, m_nHeight, part.Get(), 0, m_nHeight, SRCINVERT);
        }
    }
    // A set mask pixel means some of the field is visible, and the image's top-left pixel is then
    // taken as background. A fully opaque icon has no background, so kIconBack is named instead;
    // otherwise its corner colour would become transparent.
    return AddBitmap(bitmap.Get(), maskHasSetPixel ? FALSE : TRUE, kIconBack);
}

// Moves each later image one place left, so their indices drop by one. Removing 1 of 4 copies 2 to
// 1 and 3 to 2 and leaves a count of 3. The capacity stays, and the freed last place keeps its old
// pixels until an add overwrites it.
int CODImageList::Remove(int index)
{
    if (index < 0 || index >= m_nCount || !m_pStrip)
        return 0;
    // The order must be ascending: each place is copied out before the next pass writes over it.
    for (int i = index + 1; i < m_nCount; ++i) {
        const kel::QVRect src = Place(i);
        m_pStrip->BltFrom(*m_pStrip, &src, Place(i - 1).left, 0);
    }
    --m_nCount;
    return 1;
}

HBITMAP CODImageList::GetBitmap(int index) const
{
    if (index < 0 || index >= m_nCount || !m_pStrip)
        return nullptr;
    CQVMemBitmap image;
    if (!image.Create(m_nWidth, m_nHeight))
        return nullptr;
    const kel::QVRect src = Place(index);
    image.BltFrom(*m_pStrip, &src, 0, 0);
    return image.CreateHBitmap();
}

// Works without a strip too: the key then waits in the members until NewStrip applies it.
int CODImageList::SetTransparentColor(COLORREF color)
{
    m_nKeyMode = CQVMemImage::kKeyColor;
    m_crKey = color;
    if (m_pStrip)
        m_pStrip->SetTransparentColor(color);
    return 1;
}

int CODImageList::SetKeyFromTopLeft()
{
    m_nKeyMode = CQVMemImage::kKeyTopLeft;
    if (m_pStrip)
        m_pStrip->SetKeyFromTopLeft();
    return 1;
}

// When both are given, kSelected wins over kDisabled. Only the plain case draws straight from the
// strip; the others work on a temporary image.
int CODImageList::DrawItem(CDC* pDC, int index, int x, int y, int flags)
{
    if (pDC == nullptr || pDC->GetSafeHdc() == nullptr || index < 0 || index >= m_nCount || !m_pStrip)
        return 0;
    const HDC dc = pDC->GetSafeHdc();
    const kel::QVRect place = Place(index);
    const RECT src = kel::ToWinRect(place);
    if (flags & kTransparent) {
        const std::uint16_t back = kel::ColorToRGB565(kIconBack);
        const std::uint16_t left = m_pStrip->GetPixel(place.left, 0);
        const std::uint16_t right = m_pStrip->GetPixel(place.right - 1, 0);
        // The key is whichever top corner lies nearer to kIconBack, the left one on a tie, so a
        // picture that covers one corner can still show its background in the other. In 5-6-5
        // fields kIconBack is (0, 32, 16): a white left corner is 31 + 31 + 15 = 77 away, a right
        // corner of kIconBack is 0 away, and the right one is used.
        const std::uint16_t key = Distance565(right, back) < Distance565(left, back) ? right : left;
        CQVMemBitmap image;
        if (!image.Create(m_nWidth, m_nHeight))
            return 0;
        image.BltFrom(*m_pStrip, &place, 0, 0);
        image.SetTransparentColor565(key);
        if (flags & kSelected)
            image.ShadeRect(m_crHighlight, nullptr, 150, 1);
        else if (flags & kDisabled)
            image.ShadeRect(m_crHighlight, nullptr, 220, 1);
        image.DrawTransparent(dc, nullptr, x, y);
        return 1;
    }
    if (!(flags & (kSelected | kDisabled))) {
        m_pStrip->Draw(dc, &src, x, y);
        return 1;
    }
    CQVMemBitmap image;
    if (!image.Create(m_nWidth, m_nHeight))
        return 0;
    // The highlight colour has to be there first, because the image is then blended onto it.
    image.FillRect(0, 0, m_nWidth, m_nHeight, kel::ColorToRGB565(m_crHighlight));
    image.AlphaBlendFrom(*m_pStrip, &place, 0, 0, (flags & kSelected) ? 25 : 50);
    image.Draw(dc, nullptr, x, y);
    return 1;
}

HBITMAP IconToBitmap(CImageList* list, int index)
{
    if (list == nullptr || list->GetSafeHandle() == nullptr || index < 0 || index >= list->GetImageCount())
        return nullptr;
    IMAGEINFO info{};
    if (!list->GetImageInfo(index, &info))
        return nullptr;
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    kel::WindowDC screen;
    kel::MemoryDC mem(screen.Get());
    if (!mem)
        return nullptr;
    kel::BitmapHandle bitmap(FilledBitmap(screen.Get(), width, height, CODImageList::kIconBack, mem.Get()));
    if (!bitmap)
        return nullptr;
    {
        // The selection ends with this block, so the bitmap handed to the caller is no longer held
        // by `mem`.
        const kel::SelectGuard selection(mem.Get(), bitmap.Get());
        ImageList_Draw(list->GetSafeHandle(), index, mem.Get(), 0, 0, ILD_TRANSPARENT);
    }
    // Release gives up ownership; without it the bitmap would be deleted on return.
    return bitmap.Release();
}
