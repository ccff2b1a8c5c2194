// The grid's own header: the skinned header that also tells the grid's
// parent of a right click on it.
#pragma once

#include "odctrls/lists/win32/ODHeaderCtrl.h"

class CODListHeader : public CODHeaderCtrl
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
