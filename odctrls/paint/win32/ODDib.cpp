#include "odctrls/paint/win32/ODDib.h"

#include <cstring>
#include <vector>

CODDib::~CODDib()
{
    ReleaseSection();
}

void CODDib::ReleaseSection()
{
    if (m_hMemDC != nullptr)
        ::DeleteDC(m_hMemDC);
    if (m_hSection != nullptr)
        ::DeleteObject(m_hSection);
    m_hMemDC = nullptr;
    m_hSection = nullptr;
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
    if (m_hSection == nullptr) {
        void* bits = nullptr;
        HBITMAP section = ::CreateDIBSection(hdc, reinterpret_cast<const BITMAPINFO*>(GetBlock()), DIB_RGB_COLORS,
                                             &bits, nullptr, 0);
        if (section == nullptr)
            return;
        if (bits == nullptr) {
            ::DeleteObject(section);
            return;
        }
        m_hSection = section;
        m_pBits = bits;
    }
    ::GdiFlush();
    std::memcpy(m_pBits, GetPixels(), GetHeader().biSizeImage);
    if (m_hMemDC == nullptr)
        m_hMemDC = ::CreateCompatibleDC(hdc);
    if (m_hMemDC == nullptr)
        return;
    HGDIOBJ old = ::SelectObject(m_hMemDC, m_hSection);
    // Palette edits made after the section was built reach it too.
    if (GetPaletteCount() > 0)
        ::SetDIBColorTable(m_hMemDC, 0, GetPaletteCount(), reinterpret_cast<const RGBQUAD*>(GetPalette()));
    ::BitBlt(hdc, x, y, GetWidth(), GetHeight(), m_hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(m_hMemDC, old);
}

int CODDib::SaveBmp(const char* fileName) const
{
    if (fileName == nullptr || *fileName == '\0' || IsEmpty())
        return 0;
    const std::vector<std::uint8_t> bytes = FileBytes();
    HANDLE file = ::CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == bytes.size() ? 1 : 0;
}
