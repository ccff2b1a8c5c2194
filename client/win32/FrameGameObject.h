// The frame's game object, reached the way the frame's windows take it:
// with the table's timeline held.
#pragma once

#include "table/MahjongClientObj.h"
#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"

// f(game object) under the timeline's lock; `none` without a table or game.
template <class R, class F>
R WithGameObject(CMainFrame& frame, R none, F&& f)
{
    CTableWindow* table = frame.Table();
    if (table == nullptr || table->GameObject() == nullptr)
        return none;
    return table->WithTimeline([&]() -> R { return f(*table->GameObject()); });
}
