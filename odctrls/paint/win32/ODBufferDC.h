// The back buffer of a paint handler: draw into it in the target's own
// coordinates; destruction copies the rectangle to the target in one blit.
// A printing target is drawn into directly.
#pragma once

#include <afxwin.h>

#include <optional>

#include "base/win32/GdiHandles.h"

class CODBufferDC : public CDC
{
public:
    // rect null: the target's clip box. With bCopyBackground the buffer
    // starts with what the target shows under the rectangle.
    CODBufferDC(CDC* pTarget, const RECT* rect = nullptr, BOOL bCopyBackground = FALSE);
    ~CODBufferDC() override;
    CODBufferDC(const CODBufferDC&) = delete;
    CODBufferDC& operator=(const CODBufferDC&) = delete;

    BOOL IsBuffering() const { return m_bBuffering; }
    const RECT& GetRect() const { return m_Rect; }

private:
    CDC* m_pTarget;
    RECT m_Rect = {};
    CBitmap m_Bitmap;
    std::optional<kel::SelectGuard> m_Selection;  // the bitmap, while buffering
    BOOL m_bBuffering = FALSE;
};
