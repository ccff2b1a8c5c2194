// One line of "GameClientSkin.ini": a time-limited skin package of a game.
//   number, skin name, package folder, validity, package name, version, flags
#pragma once

#include <cstdint>

#include "platform/util/QVTimeSpans.h"

struct QVNetSkinItem
{
    static constexpr std::uint32_t kFlagMask = 0xB;

    QVNetSkinItem() { m_Validity.SetSeparators('-', '&'); }

    std::int32_t m_nNumber = 0; // 0: the line is off
    char m_szSkinName[32] = {};
    char m_szFolder[32] = {};
    CQVTimeSpans m_Validity;
    char m_szPackage[32] = {};
    char m_szVersion[32] = {};
    std::uint32_t m_dwFlags = 0;
};

// Splits the line at its first six commas (the seventh field runs to the
// end). 0 when a comma is missing; the text itself is not changed.
int QVParseNetSkinLine(const char* text, QVNetSkinItem* item);

// The paths a line sets: bit 0 sets A and B, bit 1 sets B and D, bit 3 sets C.
struct QVNetSkinPathMask
{
    bool a, b, c, d;
};
QVNetSkinPathMask QVNetSkinPaths(std::uint32_t flags);
