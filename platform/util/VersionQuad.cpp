/*
 * Reads a version text into four 16-bit parts, compares versions part by part and writes them back
 * with dots. Parsing does not report failure: a null text or a part without digits counts as 0,
 * and the text overloads of the comparisons inherit that.
 */
#include "platform/util/VersionQuad.h"

#include <cstdlib>
#include <cstring>

namespace kel {

VersionQuad VersionQuad::Parse(const char* text)
{
    VersionQuad v;
    if (text == nullptr)
        return v;
    char copy[64] = {};
    // The last byte stays zero, so a longer text is cut but still terminated.
    std::strncpy(copy, text, sizeof copy - 1);
    const char separator = std::strchr(copy, '.') != nullptr ? '.' : ',';
    std::uint16_t* parts[4] = {&v.m_wMajor, &v.m_wMinor, &v.m_wBuild, &v.m_wRevision};
    const char* p = copy;
    for (std::uint16_t* part : parts) {
        *part = static_cast<std::uint16_t>(std::atoi(p));
        // atoi stops at the separator by itself, and this step finds where the next part begins.
        p = std::strchr(p, separator);
        if (p == nullptr)
            break;
        ++p;
    }
    return v;
}

bool VersionQuad::AtLeast(const VersionQuad& other) const
{
    const std::uint16_t mine[4] = {m_wMajor, m_wMinor, m_wBuild, m_wRevision};
    const std::uint16_t theirs[4] = {other.m_wMajor, other.m_wMinor, other.m_wBuild, other.m_wRevision};
    for (int i = 0; i < 4; ++i) {
        // Parts compare as numbers, so 2.10 is above 2.9.
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i];
    }
    return true;
}

bool VersionQuad::Equals(const VersionQuad& other) const
{
    return m_wMajor == other.m_wMajor && m_wMinor == other.m_wMinor && m_wBuild == other.m_wBuild &&
           m_wRevision == other.m_wRevision;
}

std::string VersionQuad::Text() const
{
    return std::to_string(m_wMajor) + "." + std::to_string(m_wMinor) + "." + std::to_string(m_wBuild) + "." +
           std::to_string(m_wRevision);
}

} // namespace kel
