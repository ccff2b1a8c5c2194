/*
 * Keeps one record per column in a vector whose positions are the column indexes, so inserting or
 * removing one shifts those behind it. Readers and setters go through the range check in Get: a
 * bad index reads as 0 or null and makes a setter return false. The width methods derive usable
 * limits from the raw cxMin and cxMax, which are stored unchecked.
 */
#include "odctrls/lists/ODHeaderColumns.h"

#include <algorithm>

namespace kel {

std::int32_t ODHeaderColumns::InsertDefault(std::int32_t index)
{
    const std::int32_t at = index < 0 ? GetCount() : std::min(index, GetCount());
    m_Records.insert(m_Records.begin() + at, ODHDCOLUMN{});
    return at;
}

bool ODHeaderColumns::Remove(std::int32_t index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_Records.erase(m_Records.begin() + index);
    return true;
}

// The pointer leads into the vector, so it must not be kept across InsertDefault or Remove.
const ODHDCOLUMN* ODHeaderColumns::Get(std::int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_Records[static_cast<std::size_t>(index)];
}

bool ODHeaderColumns::Set(std::int32_t index, const ODHDCOLUMN& record)
{
    if (Get(index) == nullptr)
        return false;
    m_Records[static_cast<std::size_t>(index)] = record;
    return true;
}

std::uint32_t ODHeaderColumns::GetFlags(std::int32_t index) const
{
    const ODHDCOLUMN* record = Get(index);
    return record != nullptr ? record->dwFlags : 0;
}

bool ODHeaderColumns::SetFlags(std::int32_t index, std::uint32_t flags)
{
    if (Get(index) == nullptr)
        return false;
    m_Records[static_cast<std::size_t>(index)].dwFlags = flags;
    return true;
}

std::int32_t ODHeaderColumns::GetData(std::int32_t index) const
{
    const ODHDCOLUMN* record = Get(index);
    return record != nullptr ? record->nData1 : 0;
}

bool ODHeaderColumns::SetData(std::int32_t index, std::int32_t value)
{
    if (Get(index) == nullptr)
        return false;
    m_Records[static_cast<std::size_t>(index)].nData1 = value;
    return true;
}

std::int32_t ODHeaderColumns::MinWidth(std::int32_t index) const
{
    const ODHDCOLUMN* record = Get(index);
    return record != nullptr ? std::clamp(record->cxMin, 0, kMaxWidth) : 0;
}

std::int32_t ODHeaderColumns::MaxWidth(std::int32_t index) const
{
    const ODHDCOLUMN* record = Get(index);
    if (record == nullptr || record->cxMax < 1)
        return kMaxWidth;
    // The result is never below MinWidth, so the two form a valid range: cxMin 50 with cxMax 30
    // gives 50 here, whereas ClampWidth lets the 30 win.
    return std::max(std::min(record->cxMax, kMaxWidth), MinWidth(index));
}

std::int32_t ODHeaderColumns::ClampWidth(std::int32_t index, std::int32_t width) const
{
    // Raised to the minimum first, then lowered to a set maximum: a maximum
    // below the minimum wins.
    const ODHDCOLUMN* record = Get(index);
    // For an unknown index the minimum is 0, so a negative width becomes 0 and nothing caps it.
    std::int32_t w = std::max(width, MinWidth(index));
    if (record != nullptr && record->cxMax > 0)
        w = std::min(w, record->cxMax);
    return w;
}

} // namespace kel
