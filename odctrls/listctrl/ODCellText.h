// The per-item cell string: one record per column, each written as
// "(image,overlay,stateImage,value,length)text" followed by the cell
// separator. Cell n is found by skipping n separators.
#pragma once

#include <cstdint>
#include <string>

struct ODCellFields {
    std::int32_t iImage = -1;
    std::int32_t iOverlay = -1;
    std::int32_t iStateImage = -1;
    std::int32_t iValue = -1;
    bool bHasText = false;  // a stored length of 0 or more
    std::string strText;

    bool IsAbsent() const;  // all five numbers -1
};

class ODCellText {
public:
    // The library-wide cell separator; changing it re-forms the empty cell.
    static void SetSeparator(char separator);
    // "(-1,-1,-1,-1,-1)" followed by the separator.
    static const std::string& EmptyCell();

    // One cell record with its separator.
    static std::string Format(const ODCellFields& fields);
    // A new item's string: the empty cell once per column.
    static std::string EmptyCells(std::int32_t columns);

    // Reads cell n; a missing or malformed cell reads as absent (all -1, no
    // text). Text runs to the next separator, cut to maxText bytes without
    // leaving half a double-byte character.
    static ODCellFields Read(const std::string& cells, std::int32_t n, std::size_t maxText = 255);
    // Replaces cell n (or appends empty cells up to it first).
    static void Write(std::string& cells, std::int32_t n, const ODCellFields& fields);
    // Inserts an empty cell at position n (at the end when n is past it).
    static void InsertEmpty(std::string& cells, std::int32_t n);
    // Deletes cell n; nothing when there is no such cell.
    static void Delete(std::string& cells, std::int32_t n);
};
