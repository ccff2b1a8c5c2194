// A frame window with its table, drawn from the generated theme beside the
// test program: the fixture of the frame tests that need the table itself.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include "client/win32/MainFrame.h"
#include "tests/support/win32/PlainPopup.h"
#include "tests/support/win32/ProgramPaths.h"

namespace kel::test {

class FrameWithTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::GetCurrentDirectoryA(MAX_PATH, m_OldDir);
        ASSERT_TRUE(::SetCurrentDirectoryA(ProgramFolder().c_str()));
        HWND hwnd = CreatePlainPopup("KelFrameWithTableTest", "frame", 0, 0, 1024, 740);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(m_Frame.Attach(hwnd));
        ASSERT_TRUE(m_Frame.CreateTable());
    }
    void TearDown() override
    {
        m_Frame.DestroyTable();
        if (HWND hwnd = m_Frame.Detach())
            ::DestroyWindow(hwnd);
        ::SetCurrentDirectoryA(m_OldDir);
    }

    char m_OldDir[MAX_PATH] = {};
    CMainFrame m_Frame;
};

}  // namespace kel::test
