/*
 * Makes the tutorial window object over the table's theme; null without a frame, table or theme,
 * or when the allocation fails.
 */
#include "client/win32/FramePlayFlash.h"

#include "client/win32/MainFrame.h"
#include "client/win32/TableWindow.h"
#include "windows/win32/PlayFlashDlg.h"

#include <new>

CWnd* MakeFramePlayFlash(CMainFrame* frame)
{
    CTableWindow* table = frame != nullptr ? frame->Table() : nullptr;
    if (table == nullptr || table->Theme() == nullptr)
        return nullptr;
    return new (std::nothrow) CPlayFlashDlg(*table->Theme());
}
