/*
 * Draws a palette image through a DIB section and writes it to disk as one file. The first draw
 * builds the section from the base class's block and keeps it; each draw copies the pixels in
 * again, so edits to them show without a rebuild. Saving goes straight from the block and needs no
 * section.
 */
#include "odctrls/paint/win32/ODDib.h"

#include <cstring>
#include <vector>

#include "base/win32/KernelHandles.h"

CODDib::~CODDib() = default;

void CODDib::ReleaseSection()
{
    m_hMemDC.Reset();
    m_hSection.Reset();
    m_pBits = nullptr;
}

void CODDib::Free()
{
    ReleaseSection();
    ODPaletteDib::Free();
}

void CODDib::Draw(HDC hdc, int x, int y)
{
    if (hdc == nullptr || IsEmpty())
        return;
    // The section keeps the size and format of the block it was built from, so ReleaseSection must
    // run before a block of another shape is drawn.
    if (!m_hSection) {
        void* bits = nullptr;
        kel::BitmapHandle section(::CreateDIBSection(hdc, reinterpret_cast<const BITMAPINFO*>(GetBlock()),
                                                     DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!section || bits == nullptr)
            return;
        m_hSection = std::move(section);
        m_pBits = bits;
    }
    ::GdiFlush();
    // The flush above lets GDI finish batched work on the section before its memory is written
    // directly.
    std::memcpy(m_pBits, GetPixels(), GetHeader().biSizeImage);
    if (!m_hMemDC)
        m_hMemDC.Reset(::CreateCompatibleDC(hdc));
    if (!m_hMemDC)
        return;
    kel::SelectGuard select(m_hMemDC.Get(), m_hSection.Get());
    // Palette edits made after the section was built reach it too.
    if (GetPaletteCount() > 0)
        ::SetDIBColorTable(m_hMemDC.Get(), 0, GetPaletteCount(), reinterpret_cast<const RGBQUAD*>(GetPalette()));
    ::BitBlt(hdc, x, y, GetWidth(), GetHeight(), m_hMemDC.Get(), 0, 0, SRCCOPY);
}

int CODDib::SaveBmp(const char* fileName) const
{
    if (fileName == nullptr || *fileName == '\0' || IsEmpty())
        return 0;
    const std::vector<std::uint8_t> bytes = FileBytes();
    const kel::KernelHandle file(
        ::CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return 0;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // A short write, as on a full disk, counts as failure.
    return ok && written == bytes.size() ? 1 : 0;
}
