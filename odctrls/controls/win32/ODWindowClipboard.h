// The CF_TEXT clipboard the edit cuts, copies and pastes through, for one
// window: text is placed directly and read through OLE's view of the
// clipboard when OLE runs on this thread.
#pragma once

#include <afxwin.h>

#include <string>

#include "odctrls/controls/ODEditModel.h"

namespace kel {

class ODWindowClipboard : public ODEditClipboard
{
public:
    explicit ODWindowClipboard(HWND owner) : m_Owner(owner) {}
    void PutText(const std::string& text) override;
    bool GetText(std::string& text) override;

private:
    // Up to the first zero byte, and never past the block.
    static bool ReadBlock(HGLOBAL block, std::string& text);

    HWND m_Owner;
};

} // namespace kel
