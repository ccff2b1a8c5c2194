// The owner window of a control under test: a shown popup in front at a
// fixed place on the screen, the pointer parked away from it, that records
// the WM_COMMAND codes its control sends.
#pragma once

#include <afxwin.h>

#include <vector>

namespace kel::test {

class CControlOwner : public CWnd
{
public:
    // Records the codes of the control `commandId` (0: none).
    explicit CControlOwner(UINT commandId = 0) : m_nCommandId(commandId) {}

    // Parks the pointer at `park` (screen), then creates the popup over
    // `rect` (screen), shows it and brings it to the front.
    BOOL Open(const RECT& rect, POINT park = POINT{700, 700});

    // The control's WM_COMMAND codes, in order.
    std::vector<UINT> codes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT m_nCommandId;
};

} // namespace kel::test
