#include "platform/integration/QVNetSkinItem.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>



namespace {

// Copies at most 31 bytes, never ending inside a double-byte character.
void CopyField(char (&out)[32], const std::string& field)
{
    std::size_t n = std::min<std::size_t>(field.size(), sizeof out - 1);
    std::size_t run = 0;
    while (run < n && (static_cast<unsigned char>(field[n - 1 - run]) & 0x80) != 0)
        ++run;
    if (run % 2 != 0 && n < field.size())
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
    item->m_validity.Clear();
    item->m_validity.Add(fields[3].c_str(), 0, 0);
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

bool QVEqualNoCaseDbcs(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    while (*a != '\0' && *b != '\0') {
        const unsigned char ca = static_cast<unsigned char>(*a);
        const unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 0x81 && ca <= 0xFE) {
            if (ca != cb || a[1] != b[1] || a[1] == '\0')
                return a[1] == '\0' && b[1] == '\0' && ca == cb;
            a += 2;
            b += 2;
            continue;
        }
        if (std::tolower(ca) != std::tolower(cb))
            return false;
        ++a;
        ++b;
    }
    return *a == *b;
}
