// The grid's notices reaching a real parent window as WM_NOTIFY, and the
// column layout in the application profile.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "odctrls/listctrl/ODListModel.h"
#include "tests/odctrls/listctrl/ListTestHost.h"
#include "odctrls/listctrl/win32/ODListNotifier.h"
#include "odctrls/listctrl/win32/ODListNotifyRecords.h"
#include "odctrls/listctrl/win32/ODListProfile.h"
#include "odctrls/listctrl/win32/ODListSystem.h"

namespace {

// MFC's profile functions work through the application object, so one has to exist before the
// layout test runs.
CWinApp theApp("ListCtrlTest");

// The last part must equal the name given to SetRegistryKey, or the cleanup would miss what the
// test wrote.
constexpr char kTestRoot[] = "Software\\KelmoraListCtrlTest";

struct ParentLog {
    std::vector<ODLCNMITEM> items;
    WPARAM lastId = 0;
    // The parent procedure returns this value for item notices; a nonzero value vetoes a pending
    // change.
    LRESULT answer = 0;
};
ParentLog g_log;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NOTIFY) {
        g_log.lastId = wParam;
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        // Requests for virtual data are answered in place, through the record the list passed in,
        // and are not logged.
        if (static_cast<int>(hdr->code) == ODLCN_GETITEMDATA) {
            auto* request = reinterpret_cast<ODLCNMITEMDATA*>(lParam);
            std::strncpy(request->item.pszText, "来自父窗口", static_cast<std::size_t>(request->item.cchTextMax));
            request->item.iImage = 6;
            request->item.mask |= ODLCIF_IMAGE;
            return 0;
        }
        // The record is copied because it belongs to the sender and need not outlive the message.
        g_log.items.push_back(*reinterpret_cast<const ODLCNMITEM*>(lParam));
        return g_log.answer;
    }
    return ::DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The model's window side over a real child window.
class WinHost : public IODListHost {
public:
    explicit WinHost(HWND hwnd) : m_Hwnd(hwnd) {}
    bool HasParent() const override { return ODListHasParent(m_Hwnd); }
    // The parent's answer is passed back to the model, which is how a veto reaches it.
    std::int32_t SendToParent(const ODLCNOTIFY& notify) override { return ODListSendNotify(m_Hwnd, notify); }

private:
    HWND m_Hwnd;
};

class ListWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The class stays registered for the life of the process. Registering it again in a later
        // test fails, which does no harm because the existing class is used.
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KelListTestParent";
        ::RegisterClassA(&wc);
        parent = ::CreateWindowA("KelListTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        // For a child window the menu argument is the control ID. This 77 comes back as idFrom and
        // as the wParam of WM_NOTIFY.
        child = ::CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(77),
                                wc.hInstance, nullptr);
        ASSERT_NE(child, nullptr);
        // A fresh log keeps notices and the veto answer of one test out of the next.
        g_log = ParentLog();
    }
    // Destroying the parent destroys the child with it.
    void TearDown() override { ::DestroyWindow(parent); }
    HWND parent = nullptr;
    HWND child = nullptr;
};

TEST_F(ListWinTest, SelectionNoticesReachTheParentAndItsVetoHolds)
{
    WinHost host(child);
    CODListModel list(&host);
    AddColumns(list, 1);
    list.InsertItem("a");
    list.SetItemData(0, 0x1234);
    g_log.answer = 1;
    list.SelectRange(0, 0, true, false, false, true);
    // Exactly one notice arrives: after the veto nothing changes, so none follows to report a
    // change.
    ASSERT_EQ(g_log.items.size(), 1u);
    const ODLCNMITEM& changing = g_log.items[0];
    EXPECT_EQ(changing.hdr.hwndFrom, child);
    EXPECT_EQ(changing.hdr.idFrom, 77u);
    EXPECT_EQ(static_cast<int>(changing.hdr.code), ODLCN_ITEMCHANGING);
    EXPECT_EQ(changing.iItem, 0);
    // The notice concerns the whole item, so it names no column.
    EXPECT_EQ(changing.iSubItem, -1);
    EXPECT_EQ(g_log.lastId, 77u);
    EXPECT_TRUE(list.GetSelectionList().empty());

    EXPECT_EQ(ODListSendNotify(nullptr, ODLCNOTIFY{}), 0);
    EXPECT_FALSE(ODListHasParent(parent));  // a top-level window has no one to tell
}

TEST_F(ListWinTest, VirtualRowsAreFilledByTheParent)
{
    WinHost host(child);
    CODListModel list(&host);
    AddColumns(list, 1);
    list.SetOwnStyle(ODLCS_VIRTUAL);
    list.SetItemCountEx(10);
    EXPECT_EQ(list.GetItemText(3, 0), "来自父窗口");
    EXPECT_EQ(list.GetItemImage(3, 0), 6);
}

TEST(ListProfile, ColumnLayoutRoundTripsAndBadTextIsRefused)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
    // This sends the profile to the registry instead of an INI file.
    theApp.SetRegistryKey("KelmoraListCtrlTest");
    CODListModel list;
    AddColumns(list, 3);
    list.SetColumnWidth(1, 140);
    list.HideColumn(0);
    ASSERT_EQ(ODSaveColumnState(list, "Lists", "Players"), 1);
    // The text holds the column count and shown count, then the width of each column, then the
    // shown columns in order. Here column 0 is hidden but keeps its width.
    EXPECT_STREQ(theApp.GetProfileString("Lists", "Players"), "(3,2) 100 140 100 1 2");

    CODListModel other;
    AddColumns(other, 3);
    EXPECT_EQ(ODLoadColumnState(other, "Lists", "Missing"), 0);
    // The counts call for three widths and two shown columns, but only two numbers follow.
    theApp.WriteProfileString("Lists", "Broken", "(3,2) 100 140");
    EXPECT_EQ(ODLoadColumnState(other, "Lists", "Broken"), 0);
    // A refused load leaves the layout as it was.
    EXPECT_EQ(other.SaveColumnState(), "(3,3) 100 100 100 0 1 2");
    // With nothing shown, the load has to bring columns 1 and 2 back by itself.
    other.HideAllColumns();
    ASSERT_EQ(ODLoadColumnState(other, "Lists", "Players"), 1);
    EXPECT_EQ(other.SaveColumnState(), "(3,2) 100 140 100 1 2");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot);
}

TEST_F(ListWinTest, SelectedRowsGoToTheClipboard)
{
    CODListModel list;
    AddColumns(list, 2);
    list.InsertItem("甲");
    list.SetItemText(0, 1, "x\ty");
    list.InsertItem("乙");
    list.SelectItem(0, false);
    ASSERT_TRUE(ODCopyTextToClipboard(parent, list.GetSelectionText()));
    ASSERT_TRUE(::OpenClipboard(parent));
    // The clipboard keeps ownership of this handle, so it is unlocked below but not freed.
    HANDLE data = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(data, nullptr);
    const char* text = static_cast<const char*>(::GlobalLock(data));
    // Only the selected row is copied, and the tab inside its second cell has become a space.
    EXPECT_STREQ(text, "甲\tx y\n");
    ::GlobalUnlock(data);
    ::CloseClipboard();
}

TEST(ListSystem, WheelLinesComeFromTheUserSetting)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                                KEY_READ | KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    char saved[129] = {};
    // One byte is held back so that the zeroed buffer stays terminated even if the stored string
    // is not.
    DWORD savedSize = sizeof saved - 1;
    const bool hadValue =
        ::RegQueryValueExA(key, "WheelScrollLines", nullptr, nullptr, reinterpret_cast<BYTE*>(saved), &savedSize) ==
        ERROR_SUCCESS;
    const auto set = [key](const char* value) {
        ::RegSetValueExA(key, "WheelScrollLines", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                         static_cast<DWORD>(std::strlen(value) + 1));
    };
    set("7");
    // These checks use EXPECT, so a failure still reaches the code that restores the user's
    // setting.
    EXPECT_EQ(ODGetWheelScrollLines(), 7);
    set("lots");
    // Text that is not a number gives the default of 3, as does a missing value.
    EXPECT_EQ(ODGetWheelScrollLines(), 3);
    ::RegDeleteValueA(key, "WheelScrollLines");
    EXPECT_EQ(ODGetWheelScrollLines(), 3);
    // If there was no value before, it stays deleted.
    if (hadValue) {
        set(saved);
    }
    ::RegCloseKey(key);
}

}  // namespace
