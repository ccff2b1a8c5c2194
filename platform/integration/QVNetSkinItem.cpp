#include "platform/integration/QVNetSkinItem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/GbkText.h"

namespace {

// Copies at most 31 bytes, never ending inside a double-byte character.
void CopyField(char (&out)[32], const std::string& field)
{
    std::size_t n = std::min<std::size_t>(field.size(), sizeof out - 1);
    if (n < field.size() && !kel::GbkHighRunIsEven(field.data(), n))
        --n;
    std::memcpy(out, field.data(), n);
    out[n] = '\0';
}

} // namespace

int QVParseNetSkinLine(const char* text, QVNetSkinItem* item)
{
    if (text == nullptr || item == nullptr)
        return 0;
    std::string fields[7];
    const char* p = text;
    for (int i = 0; i < 6; ++i) {
        const char* comma = std::strchr(p, ',');
        if (comma == nullptr)
            return 0;
        fields[i].assign(p, comma);
        p = comma + 1;
    }
    fields[6] = p;

    item->m_nNumber = std::atoi(fields[0].c_str());
    CopyField(item->m_szSkinName, fields[1]);
    CopyField(item->m_szFolder, fields[2]);
    // Clearing puts the default separators back; the line's own commas
    // leave "&" between the days and a daily window. A span already over, or
    // one that ends before it starts, is not kept.
    item->m_Validity.Clear();
    item->m_Validity.SetSeparators('-', '&');
    item->m_Validity.Add(fields[3].c_str(), 0, 1);
    CopyField(item->m_szPackage, fields[4]);
    CopyField(item->m_szVersion, fields[5]);
    item->m_dwFlags = static_cast<std::uint32_t>(std::atoi(fields[6].c_str())) & QVNetSkinItem::kFlagMask;
    return 1;
}

QVNetSkinPathMask QVNetSkinPaths(std::uint32_t flags)
{
    QVNetSkinPathMask mask{};
    mask.a = (flags & 0x1) != 0;
    mask.b = (flags & 0x3) != 0;
    mask.c = (flags & 0x8) != 0;
    mask.d = (flags & 0x2) != 0;
    return mask;
}
