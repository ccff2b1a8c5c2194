/*
 * Loads pictures as bitmaps from one cached resource module, or from a file. The resource loaders
 * ask GetODResourceHandle for the module, so a handle set earlier applies to them all.
 */
#include "odctrls/paint/win32/ODResourceNames.h"

#include "graphics/win32/ImageUtil.h"

namespace {

HINSTANCE g_resourceHandle = nullptr;

} // namespace

HINSTANCE GetODResourceHandle()
{
    // Null means not cached yet, so setting a null handle makes the next call look it up again.
    if (g_resourceHandle == nullptr)
        g_resourceHandle = AfxGetModuleState()->m_hCurrentInstanceHandle;
    return g_resourceHandle;
}

HINSTANCE SetODResourceHandle(HINSTANCE handle)
{
    HINSTANCE previous = g_resourceHandle;
    g_resourceHandle = handle;
    return previous;
}

const char* GetODResType(int index)
{
    static const char* const names[] = {"ODRES_BITMAP", "ODRES_GIF", "ODRES_JPEG", "ODRES_PNG"};
    return index >= 0 && index < 4 ? names[index] : nullptr;
}

HBITMAP ODLoadResourceBitmap(UINT id, const char* typeName, int typeIndex, WORD language)
{
    // A given name wins and the index is then ignored.
    const char* type = typeName != nullptr ? typeName : GetODResType(typeIndex);
    if (type == nullptr)
        return nullptr;
    return LoadBitmapFromResourceOrFile(GetODResourceHandle(), MAKEINTRESOURCEA(id & 0xFFFF), type, language);
}

HBITMAP ODLoadBitmapId(UINT id)
{
    return static_cast<HBITMAP>(
        ::LoadImageA(GetODResourceHandle(), MAKEINTRESOURCEA(id & 0xFFFF), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HBITMAP ODLoadBitmapFile(const char* path)
{
    // A file needs neither module nor type, so both go in as null.
    return path != nullptr ? LoadBitmapFromResourceOrFile(nullptr, path, nullptr, 0) : nullptr;
}
