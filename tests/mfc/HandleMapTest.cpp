// The handle maps: permanent objects, temporary wrappers of foreign
// handles, detaching on destruction, and subclassing.
#include <gtest/gtest.h>

#include <thread>

#include "base/win32/GdiCount.h"
#include "tests/mfc/TestApp.h"

namespace {

// Checks how window and GDI handles are tied to their C++ objects. A created or attached handle is
// found through a permanent map and ends with its owner, while a foreign handle gets a temporary
// wrapper that can be dropped without harming it. CCountingWnd provides a window that counts its
// own teardown and one test message, so both ownership and message routing can be observed. The
// GDI tests apply the same rules to brushes, pens, bitmaps and device contexts, partly by
// comparing a count of live objects.
class CCountingWnd : public CWnd {
public:
    // The counter lives outside the object, and null means that nothing is counted.
    int* m_pPostNcDestroy = nullptr;
    int m_Pings = 0;

    BOOL CreateHidden()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "counting", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
    }

protected:
    void PostNcDestroy() override
    {
        if (m_pPostNcDestroy != nullptr) ++*m_pPostNcDestroy;
    }
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        ++m_Pings;
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(WM_APP + 7, OnPing)
END_MESSAGE_MAP()

HWND CreateForeignWindow()
{
    return ::CreateWindowExA(0, "STATIC", "foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(HandleMap, OwnedWindowIsPermanentUntilDestroyed)
{
    int postNcDestroy = 0;
    CCountingWnd wnd;
    wnd.m_pPostNcDestroy = &postNcDestroy;
    ASSERT_TRUE(wnd.CreateHidden());
    // Saved now, because m_hWnd is null once the window is destroyed.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);

    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(postNcDestroy, 1);
}

TEST(HandleMap, ForeignWindowGetsOneTemporaryWrapperThatLeavesItAlive)
{
    HWND hWnd = CreateForeignWindow();
    ASSERT_NE(hWnd, nullptr);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    // Repeated lookups share one wrapper until the temporary map is emptied.
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // This deletes the wrapper, so pTemp must not be used afterwards; the raw handle is still
    // valid.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hWnd));
    EXPECT_NE(CWnd::FromHandle(hWnd), nullptr);
    CWnd::DeleteTempMap();
    ::DestroyWindow(hWnd);
}

TEST(HandleMap, AnObjectGoingFirstTakesItsWindowWithIt)
{
    // Declared outside the block so that the handle can still be tested after the destructor has
    // run.
    HWND hWnd = nullptr;
    {
        CCountingWnd wnd;
        ASSERT_TRUE(wnd.CreateHidden());
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(HandleMap, PermanentObjectsAreFoundFromOtherThreads)
{
    CCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateHidden());
    CWnd* found = nullptr;
    // The lookup runs on a thread that did not create the window. The join below makes it complete
    // before found is read.
    std::thread worker([&] { found = CWnd::FromHandlePermanent(wnd.m_hWnd); });
    worker.join();
    EXPECT_EQ(found, &wnd);
    wnd.DestroyWindow();
}

TEST(HandleMap, SubclassingAForeignWindowRoutesItsMessages)
{
    HWND hWnd = CreateForeignWindow();
    ASSERT_NE(hWnd, nullptr);
    CCountingWnd wnd;
    // From here the STATIC window's messages pass through the message map of CCountingWnd, which
    // is how the ping below reaches OnPing.
    ASSERT_TRUE(wnd.SubclassWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &wnd);
    ::SendMessage(hWnd, WM_APP + 7, 0, 0);
    EXPECT_EQ(wnd.m_Pings, 1);
    // A second owner is refused.
    CCountingWnd second;
    EXPECT_FALSE(second.SubclassWindow(hWnd));

    ASSERT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(HandleMap, TemporaryGdiWrappersNeverReleaseTheirHandles)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    CBrush* pTemp = CBrush::FromHandle(hBrush);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(static_cast<HBRUSH>(*pTemp), hBrush);
    CGdiObject::DeleteTempMap();
    // GetObjectType gives 0 for a handle that no longer exists, so OBJ_BRUSH shows that the brush
    // outlived its wrapper.
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH));

    HDC hScreen = ::GetDC(nullptr);
    EXPECT_EQ(CDC::FromHandle(hScreen)->m_hDC, hScreen);
    CDC::DeleteTempMap();
    // A result of 1 means the DC was still there to release, so dropping its wrapper had not
    // released it.
    EXPECT_EQ(::ReleaseDC(nullptr, hScreen), 1);

    // An owner deletes its handle; a detached handle survives its object.
    {
        CBrush owner;
        // owner takes over hBrush here and deletes it at the closing brace.
        owner.Attach(hBrush);
        EXPECT_EQ(CGdiObject::FromHandle(hBrush), &owner);
    }
    EXPECT_EQ(::GetObjectType(hBrush), 0u);
    HGDIOBJ kept = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        // After Detach the pen object holds no handle, so its destructor has nothing to delete and
        // the test must do it.
        kept = pen.Detach();
    }
    EXPECT_EQ(::GetObjectType(kept), static_cast<DWORD>(OBJ_PEN));
    ::DeleteObject(kept);
}

TEST(HandleMap, SelectObjectHandsBackThePreviousObject)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    // A new memory DC already has a default bitmap selected, so there is a previous object to hand
    // back.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(::GetCurrentObject(dc.m_hDC, OBJ_BITMAP), bitmap.m_hObject);
    dc.FillSolidRect(0, 0, 4, 4, RGB(10, 20, 30));
    EXPECT_EQ(dc.GetPixel(2, 2), RGB(10, 20, 30));
    // bitmap is destroyed before dc, and a bitmap should not be deleted while it is selected, so
    // the old one goes back first.
    dc.SelectObject(pOld);
}

TEST(HandleMap, OwnedGdiObjectsAndMadeDcsAreInTheLiveCountWhileHeld)
{
    // Later counts are compared with this value because the process may already hold other GDI
    // objects.
    const long base = kel::LiveGdiObjects();
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
        // One for the DC and one for the bitmap.
        EXPECT_EQ(kel::LiveGdiObjects(), base + 2);
        // A wrapper of a handle it does not own is not counted, also when
        // it is told to delete it.
        HBRUSH foreign = ::CreateSolidBrush(RGB(1, 2, 3));
        CBrush::FromHandle(foreign)->DeleteObject();
        EXPECT_EQ(kel::LiveGdiObjects(), base + 2);
        // Detaching ends the ownership, so the count drops at once although the bitmap exists
        // until the DeleteObject below.
        HGDIOBJ kept = bitmap.Detach();
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
        ::DeleteObject(kept);
        // A window's DC is not made by the object: not counted.
        CClientDC screen(nullptr);
        EXPECT_EQ(kel::LiveGdiObjects(), base + 1);
    }
    EXPECT_EQ(kel::LiveGdiObjects(), base);
}

}  // namespace
