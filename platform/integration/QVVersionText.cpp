/*
 * Converts between version text and version numbers that hold 16 bits per part, with the first
 * part highest. Two helpers beside these match internal names and copy text into fixed fields.
 */
#include "platform/integration/QVVersionText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void QVFormatVersion(char* out, std::size_t size, std::uint32_t high, std::uint32_t low)
{
    // High 0x00010002 and low 0x00030004 give 1.02.3.4.
    std::snprintf(out, size, "%d.%02d.%d.%d", static_cast<int>(high >> 16),
                  static_cast<int>(high & 0xFFFF), static_cast<int>(low >> 16),
                  static_cast<int>(low & 0xFFFF));
}

void QVFormatShortVersion(char* out, std::size_t size, std::uint32_t high, std::uint32_t low)
{
    const int build = static_cast<int>(low & 0xFFFF);
    char beta[24] = "";
    // Build 255 gets no suffix: 1.02 alone, while build 3 gives 1.02 Beta3.
    if (build != 255)
        std::snprintf(beta, sizeof beta, " Beta%d", build);
    std::snprintf(out, size, "%d.%02d%s", static_cast<int>(high >> 16),
                  static_cast<int>(high & 0xFFFF), beta);
}

bool QVResNameMatches(const char* exeInternalName, const char* dllInternalName)
{
    static const char kSuffix[] = "Resource";
    const std::size_t suffixLen = sizeof kSuffix - 1;
    if (exeInternalName == nullptr || dllInternalName == nullptr)
        return false;
    const std::size_t exeLen = std::strlen(exeInternalName);
    const std::size_t dllLen = std::strlen(dllInternalName);
    // The length check keeps the suffix offset below from wrapping. Text between the shared
    // beginning and the suffix is accepted: Game matches GameExtraResource.
    if (dllLen < suffixLen || std::strncmp(dllInternalName, exeInternalName, exeLen) != 0)
        return false;
    return std::strcmp(dllInternalName + dllLen - suffixLen, kSuffix) == 0;
}

bool QVParseVersionText(const char* text, std::uint64_t* out)
{
    if (text == nullptr || *text == '\0' || out == nullptr)
        return false;
    std::uint64_t value = 0;
    const char* p = text;
    for (int part = 0; part < 4; ++part) {
        // Parts that are missing count as 0, so 1.2 gives 0x0001000200000000. The mask keeps a
        // large part from spilling into the one before it.
        const std::uint64_t n = *p ? std::strtoul(p, nullptr, 10) & 0xFFFF : 0;
        value = value * 65536 + n;
        const char* dot = *p ? std::strchr(p, '.') : nullptr;
        p = dot ? dot + 1 : p + std::strlen(p);
    }
    *out = value;
    return true;
}

void QVCopyField(char* out, std::size_t size, const char* text)
{
    if (size == 0)
        return;
    if (text == nullptr)
        text = "";
    std::strncpy(out, text, size - 1);
    // strncpy writes no zero when the text has size - 1 bytes or more.
    out[size - 1] = '\0';
}
