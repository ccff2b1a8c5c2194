// The frame's item link under Wine, driven through its host with fakes: the
// item windows drawn from the generated theme beside the test, the item
// service and the link's host fakes that note what they are told.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/GameDispatch.h"
#include "client/win32/FrameItems.h"
#include "graphics/win32/ThemeResource.h"
#include "table/GameMessageList.h"
#include "table/ThemeTableLayout.h"
#include "table/win32/ThemeTileRenderer.h"
#include "tests/support/BodyBytes.h"
#include "tests/table/win32/ProgramTheme.h"
#include "tests/windows/ItemFakes.h"
#include "windows/Item.h"
#include "windows/win32/ItemDlgMopai.h"
#include "windows/win32/ItemDlgYesno.h"

using kel::test::PutText;
using kel::test::PutU32;

namespace {

// The frame as the item link's fake sees it.
class FakeItemsHost : public kel::IFrameItemsHost {
public:
    FakeItemsHost(CWnd& frame, const HandEndHost& windows) : m_Frame(frame), m_Windows(windows) {}

    kel::ItemHost& LinkHost() override { return m_Link; }
    CWnd& ItemsFrame() override { return m_Frame; }
    bool ItemWindowHost(HandEndHost& host) override
    {
        host = m_Windows;
        return true;
    }
    kel::QVRect ItemLayerArea() const override { return {}; }
    std::unique_ptr<kel::ItemService> ConnectItemService(CItem&) override { return nullptr; }
    void DropItemService() override {}
    std::uint32_t OwnVersionWord() const override { return 0; }
    void HideGameButtons() override { ++m_nButtonsHidden; }
    void LeaveListenSelect() override {}
    void ShowListenButton() override {}
    void ShowItemNotice(const std::string& text) override { m_Notices.push_back(text); }
    void ClearItemMarks() override {}
    bool HoverSeat(std::int32_t, std::int32_t) override { return false; }

    kel::test::FakeHost m_Link;  // own seat 6 & 3 = 2, user "alice"
    int m_nButtonsHidden = 0;
    std::vector<std::string> m_Notices;

private:
    CWnd& m_Frame;
    HandEndHost m_Windows;
};

QVMsgFramePtr Message(std::uint32_t id, const std::vector<std::uint8_t>& body, std::uint32_t code = 0)
{
    return QVMsgFrame::Make(id, code, body.data(), body.size());
}

// 0x80035194 for the own user: a Mopai window of two uses, no countdown.
std::vector<std::uint8_t> MopaiReply()
{
    std::vector<std::uint8_t> b(76, 0);
    PutU32(b, 0, 31);           // value
    PutU32(b, 4, 5);            // key low
    PutU32(b, 12, ItemMsg::kMopai);
    PutU32(b, 20, 0xFFFFFFFFu);  // seconds: none
    PutText(b, 24, "alice");
    return b;
}

class FrameItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kel::test::LoadProgramTheme(m_Theme, m_OldDir)) << "the theme beside the test";
        m_Layout = TableLayoutFromThemeStore(m_Theme);
        m_Renderer = std::make_unique<CThemeTileRenderer>(m_Theme, m_Layout);
        ASSERT_TRUE(m_Frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 1024, 740, nullptr, nullptr));
        m_Frame.ShowWindow(SW_SHOWNA);
        HandEndHost windows;
        windows.frame = m_Frame.GetSafeHwnd();
        windows.theme = &m_Theme;
        windows.tiles = &m_Layout;
        windows.renderer = m_Renderer.get();
        windows.send = [this](std::uint32_t id, const std::vector<std::uint8_t>&) { m_Requests.push_back(id); };
        auto host = std::make_unique<FakeItemsHost>(m_Frame, windows);
        m_pHost = host.get();
        m_pItems = std::make_unique<kel::FrameItems>(std::move(host));
        m_pItems->CreateLink(m_Dispatcher);
        ASSERT_NE(nullptr, m_pItems->Mopai());
        ASSERT_NE(nullptr, m_pItems->Mopai()->GetSafeHwnd());
        m_pItems->Link()->Attach(std::make_unique<kel::test::FakeService>(m_Calls), 0);
        m_Calls.clear();
    }
    void TearDown() override
    {
        m_pItems.reset();
        m_Frame.DestroyWindow();
        ::SetCurrentDirectoryA(m_OldDir);
    }

    bool Told(const std::string& call) const { return std::find(m_Calls.begin(), m_Calls.end(), call) != m_Calls.end(); }

    CThemeResource m_Theme;
    TableLayout m_Layout;
    std::unique_ptr<CThemeTileRenderer> m_Renderer;
    CWnd m_Frame;
    char m_OldDir[MAX_PATH] = {};
    CGameDispatcher m_Dispatcher;
    FakeItemsHost* m_pHost = nullptr;
    std::unique_ptr<kel::FrameItems> m_pItems;
    kel::test::Calls m_Calls;
    std::vector<std::uint32_t> m_Requests;
};

}  // namespace

// The link binds exactly the item messages of the game's list.
TEST_F(FrameItemsTest, BindsTheItemRowsOfTheList)
{
    CGameDispatcher d;
    m_pItems->Bind(d);
#define KEL_TEST_ITEM_ID(name, id, handler) id,
#define KEL_TEST_ITEMS(name, id, route, handler) KEL_GAME_ROUTE(Items, route, KEL_TEST_ITEM_ID, name, id, handler)
    const std::uint32_t ids[] = {KEL_GAME_MESSAGES(KEL_TEST_ITEMS)};
#undef KEL_TEST_ITEMS
#undef KEL_TEST_ITEM_ID
    EXPECT_EQ(8u, sizeof ids / sizeof ids[0]);
    for (std::uint32_t id : ids)
        EXPECT_TRUE(d.GetHandler(id)) << std::hex << id;
    EXPECT_FALSE(d.GetHandler(GameMsg::kSeatsAndTable));
    EXPECT_FALSE(d.GetHandler(GameMsg::kDiscard));
}

// The turn's time-out and a claim close a shown Mopai window as its OK
// button would: a use made is reported finished (11005, with the value of
// the server's record), an item not used is given back.
TEST_F(FrameItemsTest, ClosingTheMopaiWindowEndsTheItemUse)
{
    struct Case {
        const char* name;
        int again;                // uses made before the close
        int recorded;             // the finished value of the server's record, -1: none
        const char* told;
    };
    const Case cases[] = {
        {"one use made", 1, -1, "SetItemFlag 11005 0"},
        {"one use made, the server's record says not finished", 1, 0, "SetItemFlag 11005 1"},
        {"no use made", 0, -1, "SetItemFlag 77 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_Calls.clear();
        m_Requests.clear();
        // The service told the link which item the player chose.
        kel::ItemEventArgs chosen(6, kel::ItemEventArg::Integer(1));
        chosen[5] = kel::ItemEventArg::Integer(77);
        m_pItems->Link()->OnEventFiringObjectInvoke(1, chosen);
        m_pItems->OnItemReply(Message(GameMsg::kItemReply, MopaiReply()).get());
        CItemDlgMopai& mopai = *m_pItems->Mopai();
        ASSERT_TRUE(mopai.IsWindowVisible());
        EXPECT_FALSE(m_pItems->LeaveTableFree());
        for (int i = 0; i < c.again; ++i)
            mopai.SendMessage(WM_COMMAND, MAKEWPARAM(CItemDlgMopai::kIdAgain, BN_CLICKED), 0);
        EXPECT_EQ(std::size_t(c.again), m_Requests.size());
        if (c.recorded >= 0) {
            std::vector<std::uint8_t> record(64, 0);
            PutU32(record, 48, ItemMsg::kUseFinished);
            PutU32(record, 56, std::uint32_t(c.recorded));
            m_pItems->OnItemRecord(Message(GameMsg::kItemRecord, record).get());
        }
        m_Calls.clear();

        m_pItems->ClosePopups();
        EXPECT_FALSE(mopai.IsWindowVisible());
        EXPECT_TRUE(Told(c.told)) << (m_Calls.empty() ? "nothing told" : m_Calls.back());
        EXPECT_EQ(1u, m_Calls.size());
        EXPECT_TRUE(m_pItems->LeaveTableFree());
    }
}

TEST_F(FrameItemsTest, ItemStateIsTheOwnSeatsFlaggedItem)
{
    auto state = [](std::uint32_t seat, std::vector<std::pair<std::uint32_t, std::uint32_t>> items) {
        std::vector<std::uint8_t> b(52, 0);
        PutU32(b, 0, seat);
        for (std::size_t i = 0; i < items.size(); ++i) {
            PutU32(b, 4 + 4 * i, items[i].first);
            PutU32(b, 28 + 4 * i, items[i].second);
        }
        return b;
    };
    // Another seat's, an unflagged one, and a short message change nothing.
    m_pItems->OnItemState(Message(GameMsg::kItemState, state(1, {{1009, 1}})).get());
    m_pItems->OnItemState(Message(GameMsg::kItemState, state(2, {{1009, 0}, {1010, 1}})).get());
    EXPECT_EQ(5, m_pItems->ItemState());
    std::vector<std::uint8_t> shortBody = state(2, {{1009, 1}});
    shortBody.resize(40);
    m_pItems->OnItemState(Message(GameMsg::kItemState, shortBody).get());
    EXPECT_EQ(5, m_pItems->ItemState());
    // An id of 0 ends the list.
    m_pItems->OnItemState(Message(GameMsg::kItemState, state(2, {{0, 0}, {1009, 1}})).get());
    EXPECT_EQ(5, m_pItems->ItemState());
    m_pItems->OnItemState(Message(GameMsg::kItemState, state(2, {{1009, 1}})).get());
    EXPECT_EQ(4, m_pItems->ItemState());
    // The service's answer to the state request, code 1.
    std::vector<std::uint8_t> reply(4, 0);
    PutU32(reply, 0, 1010);
    m_pItems->OnItemStateReply(Message(kItemStateReplyId, reply, 0).get());
    EXPECT_EQ(4, m_pItems->ItemState());
    m_pItems->OnItemStateReply(Message(kItemStateReplyId, reply, 1).get());
    EXPECT_EQ(5, m_pItems->ItemState());
}
