// A window side for the grid's store that records what reaches the parent
// and can veto chosen items.
#pragma once

#include "odctrls/listctrl/ODListModel.h"

#include <functional>
#include <set>
#include <vector>

class ListTestHost : public IODListHost {
public:
    bool HasParent() const override { return hasParent; }
    std::int32_t SendToParent(const ODLCNOTIFY& notify) override
    {
        sent.push_back(notify);
        if (notify.code == ODLCN_ITEMCHANGING && vetoed.count(notify.iItem) != 0) {
            return 1;
        }
        if (onSend) {
            return onSend(notify);
        }
        return 0;
    }
    void ShowRow(std::int32_t row, bool partial) override
    {
        shownRows.push_back(row);
        shownPartial.push_back(partial);
    }
    void RefreshColumnChooser() override { ++chooserRefreshes; }
    std::vector<std::int32_t> Codes() const
    {
        std::vector<std::int32_t> codes;
        for (const ODLCNOTIFY& n : sent) {
            codes.push_back(n.code);
        }
        return codes;
    }

    bool hasParent = true;
    std::vector<ODLCNOTIFY> sent;
    std::vector<std::int32_t> shownRows;  // rows asked to be scrolled into view
    std::vector<bool> shownPartial;       // and whether a cut-off row would do
    int chooserRefreshes = 0;
    std::set<std::int32_t> vetoed;
    std::function<std::int32_t(const ODLCNOTIFY&)> onSend;
};

// Adds count shown columns of width 100 titled "c0", "c1", ...
inline void AddColumns(CODListModel& list, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string title = "c" + std::to_string(i);
        ODLCCOLUMNDESC desc{0, 100, 10, 0, 0, title.c_str()};
        list.InsertColumn(i, &desc);
        list.ShowColumn(i, i);
    }
}

// The item indexes in display order.
inline std::vector<std::int32_t> Rows(const CODListModel& list) { return list.GetRowOrder(); }

// The first column's texts in display order.
inline std::vector<std::string> RowTexts(CODListModel& list)
{
    std::vector<std::string> texts;
    for (std::int32_t item : list.GetRowOrder()) {
        texts.push_back(list.GetItemText(item, 0));
    }
    return texts;
}
