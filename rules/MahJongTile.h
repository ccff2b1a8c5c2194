// One physical tile of the table model.
#pragma once

#include <cstdint>

#include "rules/RuleRecords.h"

class CMahJongObj;

class CMahJongTile {
public:
    explicit CMahJongTile(CMahJongObj* pOwner);
    virtual ~CMahJongTile();
    CMahJongTile(const CMahJongTile&) = delete;
    CMahJongTile& operator=(const CMahJongTile&) = delete;

    // Clears code, suit, rank and both texts; the own wild value stays.
    virtual void Reset();

    // 0 clears the tile and returns 1; a valid code sets the tile and returns
    // 1; an invalid code clears the tile and returns 0.
    int SetCode(std::uint32_t code);
    // Takes a record from the judge. A zero code clears the tile and returns
    // 0; a record that names no kind is refused the same way.
    int SetFromRecord(const TileRecord& record, std::uint32_t wildValue);
    // 1 when the code is a tile (copy not 0, suit and rank in range).
    static int DecodeCode(std::uint32_t code, std::uint32_t& suit, std::uint32_t& rank);
    void BuildText();
    void GetRecord(TileRecord& record) const;

    bool HasCode(std::uint32_t code) const;
    bool IsKind(std::uint32_t suit, std::uint32_t rank) const;
    bool IsHun() const;
    bool IsFlower() const;

    CMahJongObj* GetOwner() const { return m_pOwner; }
    std::uint32_t GetCode() const { return m_nCode; }
    std::uint32_t GetSuit() const { return m_nSuit; }
    std::uint32_t GetRank() const { return m_nRank; }
    const char* GetText() const { return m_szText; }
    const char* GetDebugText() const { return m_szDebugText; }
    std::uint32_t GetHunValue() const { return m_nHunValue; }
    void SetHunValue(std::uint32_t value) { m_nHunValue = value; }
    // The wild mode the own value is read by (-1: the owner's); a tile
    // drawn away from any game, as a past hand's, keeps its own.
    void SetHunMode(std::int32_t mode) { m_nHunMode = mode; }

protected:
    void Clear();

    CMahJongObj* m_pOwner;
    std::uint32_t m_nCode;
    std::uint32_t m_nSuit;
    std::uint32_t m_nRank;
    char m_szText[8];
    char m_szDebugText[16];
    std::uint32_t m_nHunValue;  // 0 = ask the owner
    std::int32_t m_nHunMode = -1;
};

// Closeness of two tiles for the discard suggestion: 500 for different suits
// (or a missing tile), 1 for the same rank, 500 for two different winds or
// dragons, else 10 times the rank difference.
std::int32_t TileDistance(const CMahJongTile* a, const CMahJongTile* b);

// Hand order: wild tiles first, each group ascending by code.
bool CompareTilesWildFirst(const CMahJongTile* a, const CMahJongTile* b);
