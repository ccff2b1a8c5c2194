// A memory DC over one rectangle of a target DC: drawing goes off screen
// and End (or destruction) copies it back in one blit.
#pragma once

#include <afxwin.h>

#include <optional>

#include "base/win32/GdiHandles.h"

class CODMemDC : public CDC
{
public:
    CODMemDC() = default;
    ~CODMemDC() override;
    CODMemDC(const CODMemDC&) = delete;
    CODMemDC& operator=(const CODMemDC&) = delete;

    // Starts buffering rect of target; ignored while active or without a
    // target. Leaves the DC inactive when GDI refuses the DC or bitmap.
    void Begin(CDC* pTarget, RECT rect);
    // Copies back (when asked) and releases the buffer; ignored when
    // inactive.
    void End(BOOL bCopy);
    // Puts what the target shows under the rectangle into the buffer.
    BOOL CopyFromTarget();
    // Target coordinates to buffer coordinates.
    void ToLocal(RECT* rect) const;
    void ToLocal(POINT* point) const;
    void SetTargetRect(int left, int top, int right, int bottom);

    BOOL IsActive() const { return m_bActive; }
    const RECT& GetTargetRect() const { return m_rcTarget; }

private:
    BOOL m_bActive = FALSE;
    RECT m_rcTarget = {};
    CBitmap m_Bitmap;
    std::optional<kel::SelectGuard> m_Selection;  // the bitmap, while active
    CDC* m_pTarget = nullptr;
};
