// Tooltip: registry, hit-test precedence over a window tree, box placement
// and the show timing.
#include <gtest/gtest.h>

#include <map>

#include "ui/ToolTipModel.h"

namespace {

using namespace kel;

// Windows are small integers; each has a parent, a screen rectangle and a
// visibility. Children are looked up in creation order.
struct FakeTree : ToolWindowTree {
    struct Node {
        int parent;
        QVRect rc;
        bool visible;
    };
    std::map<int, Node> nodes;
    static ToolWnd W(int id) { return reinterpret_cast<ToolWnd>(static_cast<std::intptr_t>(id)); }
    static int Id(ToolWnd w) { return static_cast<int>(reinterpret_cast<std::intptr_t>(w)); }

    ToolWnd WindowFromPoint(QVPoint p) const override
    {
        for (const auto& [id, n] : nodes)
            if (n.parent == 0 && n.visible && n.rc.Contains(p.x, p.y))
                return W(id);
        return nullptr;
    }
    ToolWnd VisibleChildAt(ToolWnd wnd, QVPoint p) const override
    {
        for (const auto& [id, n] : nodes)
            if (n.parent == Id(wnd) && n.visible && n.rc.Contains(p.x, p.y))
                return W(id);
        return wnd;
    }
    QVPoint ScreenToClient(ToolWnd wnd, QVPoint p) const override
    {
        const Node& n = nodes.at(Id(wnd));
        return {p.x - n.rc.left, p.y - n.rc.top};
    }
    ToolWnd Parent(ToolWnd wnd) const override
    {
        auto it = nodes.find(Id(wnd));
        return it == nodes.end() ? nullptr : W(it->second.parent);
    }
};

// 1 the frame (0..400), 2 a visible button in it (100..200), 3 a hidden one,
// 4 a child of the button.
FakeTree MakeTree()
{
    FakeTree t;
    t.nodes[1] = {0, {0, 0, 400, 400}, true};
    t.nodes[2] = {1, {100, 100, 200, 200}, true};
    t.nodes[3] = {1, {300, 300, 350, 350}, false};
    t.nodes[4] = {2, {150, 150, 160, 160}, false};
    return t;
}

const std::string& TextAt(ToolRegistry& r, const FakeTree& t, int x, int y)
{
    static const std::string none = "(none)";
    const TOOLOBJINFO* hit = r.HitTest(t, QVPoint{x, y});
    return hit != nullptr ? hit->strText : none;
}

TEST(ToolTipHitTest, Precedence)
{
    FakeTree t = MakeTree();
    ToolRegistry r;
    r.AddWindowTool(t.W(1), "frame", true, nullptr, false, 0, nullptr);
    r.AddWindowTool(t.W(2), "first", true, nullptr, false, 0, nullptr);
    const QVRect rc{0, 0, 10, 10};
    r.AddRectTool(t.W(2), 5, &rc, "corner", true, nullptr, false, 0, nullptr);
    r.AddWindowTool(t.W(1), "frame", true, nullptr, false, 0, nullptr);
    r.AddRectTool(t.W(1), 0, &rc, "frame corner", true, nullptr, false, 0, nullptr);
    r.AddWindowTool(t.W(2), "later", true, nullptr, false, 0, nullptr); // updates "first" in place

    EXPECT_EQ("corner", TextAt(r, t, 105, 105));   // a rectangle beats the whole window
    EXPECT_EQ("later", TextAt(r, t, 150, 150));    // the button, not its hidden child
    EXPECT_EQ("frame", TextAt(r, t, 300, 20));
    EXPECT_EQ("frame", TextAt(r, t, 320, 320));    // the hidden button is skipped
    EXPECT_EQ("frame corner", TextAt(r, t, 5, 5));
    EXPECT_EQ("(none)", TextAt(r, t, 500, 500));

    // The frame's tool never shows over the visible button.
    ToolRegistry frameOnly;
    frameOnly.AddWindowTool(t.W(1), "frame", true, nullptr, false, 0, nullptr);
    EXPECT_EQ("(none)", TextAt(frameOnly, t, 150, 150));

}

TEST(ToolTipRegistry, UpdateIdRangeKindsAndRemoval)
{
    FakeTree t = MakeTree();
    ToolRegistry r;
    const QVRect rc{0, 0, 10, 10};
    EXPECT_TRUE(r.AddRectTool(t.W(2), 1, &rc, "one", true, nullptr, false, 0, nullptr));
    EXPECT_TRUE(r.AddRectTool(t.W(2), 1, &rc, "uno", true, nullptr, false, 0, t.W(1)));
    EXPECT_FALSE(r.AddRectTool(t.W(2), 0x10000, &rc, "x", true, nullptr, false, 0, nullptr));
    EXPECT_FALSE(r.AddRectTool(t.W(2), -2, &rc, "x", true, nullptr, false, 0, nullptr));
    ASSERT_EQ(1u, r.Tools().size());
    EXPECT_EQ("uno", r.Tools()[0].strText);
    EXPECT_EQ(2, r.Tools()[0].nTextKind); // asked from the notify window
    EXPECT_EQ(0, r.Tools()[0].nImageKind);
    EXPECT_EQ(1, r.Tools()[0].nAreaKind);

    r.AddWindowTool(t.W(1), "frame", true, nullptr, false, 0, nullptr);
    r.AddWindowTool(t.W(4), "grandchild", true, nullptr, false, 0, nullptr);
    r.AddWindowTool(t.W(3), "other", true, nullptr, false, 0, nullptr);

    // By window: the button and the window below it, not its sibling.
    r.RemoveTool(t, t.W(2), -1, t.W(1), nullptr);
    ASSERT_EQ(2u, r.Tools().size());
    EXPECT_EQ("frame", r.Tools()[0].strText);
    EXPECT_EQ("other", r.Tools()[1].strText);
    // The tooltip's own parent can lose its tools too, children included.
    r.RemoveTool(t, t.W(1), -1, t.W(1), nullptr);
    EXPECT_TRUE(r.Tools().empty());
}

TEST(ToolTipBox, RoomLeftAndAboveOrNot)
{
    // Content 76 x 20: W 100, H 40.
    ToolTipBox b = PlaceToolTipBox(QVPoint{500, 500}, 76, 20);
    EXPECT_TRUE(b.bRoomLeft);
    EXPECT_TRUE(b.bRoomAbove);
    EXPECT_EQ(500 - 100 + 12, b.ptWindow.x);
    EXPECT_EQ(500 - 40 - 10, b.ptWindow.y);
    EXPECT_EQ(88, b.ptTip.x);
    EXPECT_EQ(50, b.ptTip.y);
    EXPECT_EQ(76, b.ptBase2.x);
    EXPECT_EQ((QVRect{0, 0, 100, 40}), b.rcBody);
    EXPECT_EQ((QVRect{12, 10, 88, 30}), b.rcContent);

    b = PlaceToolTipBox(QVPoint{99, 39}, 76, 20); // near the left and top edges
    EXPECT_FALSE(b.bRoomLeft);
    EXPECT_FALSE(b.bRoomAbove);
    EXPECT_EQ(99 - 12, b.ptWindow.x);
    EXPECT_EQ(39, b.ptWindow.y);
    EXPECT_EQ(12, b.ptTip.x);
    EXPECT_EQ(0, b.ptTip.y);
    EXPECT_EQ((QVRect{0, 10, 100, 50}), b.rcBody);
    EXPECT_EQ((QVRect{12, 20, 88, 40}), b.rcContent);
}

TEST(ToolTipContent, Placements)
{
    const QVRect c{12, 10, 112, 60};
    const QVPoint text{40, 14}, bmp{30, 20};
    EXPECT_EQ(30, ArrangeToolTipContent(0, text, bmp, true, c).size.x);
    EXPECT_EQ(40, ArrangeToolTipContent(0, text, bmp, false, c).size.x);
    ToolTipContent k = ArrangeToolTipContent(1, text, bmp, true, c);
    EXPECT_EQ(70, k.size.x);
    EXPECT_EQ(20, k.size.y);
    EXPECT_EQ(112 - 30, k.ptBitmap.x);
    k = ArrangeToolTipContent(2, text, bmp, true, c);
    EXPECT_EQ(34, k.size.y);
    EXPECT_EQ(60 - 20, k.ptBitmap.y);
    EXPECT_EQ(12 + 30, ArrangeToolTipContent(3, text, bmp, true, c).ptText.x);
    EXPECT_EQ(10 + 20, ArrangeToolTipContent(4, text, bmp, true, c).ptText.y);
}

TEST(ToolTipMotion, RestartsOnlyOnRealMoves)
{
    ToolTipMotion m;
    ToolTipMotion::Step s = m.OnMouseMove(QVPoint{10, 10}, true);
    EXPECT_TRUE(s.bHide);
    EXPECT_TRUE(s.bRestartShow);
    s = m.OnMouseMove(QVPoint{10, 10}, true); // same point: timer 1 runs on
    EXPECT_FALSE(s.bHide);
    EXPECT_FALSE(s.bRestartShow);
    EXPECT_TRUE(m.ShouldShow(QVPoint{10, 10}));
    s = m.OnMouseMove(QVPoint{50, 50}, false); // off every tool: hide, keep the point
    EXPECT_TRUE(s.bHide);
    EXPECT_FALSE(s.bRestartShow);
    EXPECT_EQ(10, m.Last().x);
    EXPECT_FALSE(m.ShouldShow(QVPoint{50, 50}));
}

} // namespace
