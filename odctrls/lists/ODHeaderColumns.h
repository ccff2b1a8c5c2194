// The skinned header's own record per column, kept in step with the native
// header's items: limits, flags, tooltip and the caller's values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ODHDCOLUMN {
    static constexpr std::uint32_t kFitContent = 1;   // size to the content on insertion
    static constexpr std::uint32_t kFitSortArrow = 2; // ...counting the sort arrow
    static constexpr std::uint32_t kFixedWidth = 4;
    static constexpr std::uint32_t kDragOff = 16; // may be dragged off the header

    std::uint32_t dwFlags = 0;
    std::int32_t cxMin = 0;
    std::int32_t cxMax = 0; // < 1: no limit short of kMaxWidth
    std::string strTip;
    std::int32_t nData1 = 0;
    std::int32_t nData2 = 0;
};

namespace kel {

class ODHeaderColumns {
public:
    static constexpr std::int32_t kMaxWidth = 16384;

    // A default record at min(index, count) (a negative index counts as
    // the end); returns where it went so a failed native insertion can
    // take it out again.
    std::int32_t InsertDefault(std::int32_t index);
    bool Remove(std::int32_t index);
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_Records.size()); }
    const ODHDCOLUMN* Get(std::int32_t index) const;
    bool Set(std::int32_t index, const ODHDCOLUMN& record);
    std::uint32_t GetFlags(std::int32_t index) const;
    bool SetFlags(std::int32_t index, std::uint32_t flags);
    std::int32_t GetData(std::int32_t index) const;
    bool SetData(std::int32_t index, std::int32_t value);

    bool IsFixed(std::int32_t index) const { return (GetFlags(index) & ODHDCOLUMN::kFixedWidth) != 0; }
    std::int32_t MinWidth(std::int32_t index) const;
    std::int32_t MaxWidth(std::int32_t index) const;
    // A width set through SetColumn: at least the minimum, and at most a
    // maximum above 0, which wins over the minimum.
    std::int32_t ClampWidth(std::int32_t index, std::int32_t width) const;

private:
    std::vector<ODHDCOLUMN> m_Records;
};

} // namespace kel
