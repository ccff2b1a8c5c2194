/*
 * Checks which window supplies a control's font, using a made-up window tree in place of real
 * windows. ODChooseFontSource asks the tree for parents, class names and fonts; it prefers the
 * nearest dialog, then the parent, then the icon title font. Handle 0 means no window, so test
 * nodes are numbered from 1.
 */
#include <gtest/gtest.h>

#include "odctrls/controls/ODFontSource.h"

#include <map>
#include <string>

namespace {

// Windows by number: parent, class and whether it has a font.
class FakeTree : public ODWindowTree
{
public:
    struct Node
    {
        Handle parent;
        std::string cls;
        bool font;
    };
    std::map<Handle, Node> nodes;

    // Unknown handles answer 0, an empty class or false, so a climb past the top ends. The methods
    // use count and at because operator[] would insert nodes and isn't allowed in a const method.
    Handle Parent(Handle w) const override { return nodes.count(w) ? nodes.at(w).parent : 0; }
    std::string ClassName(Handle w) const override { return nodes.count(w) ? nodes.at(w).cls : ""; }
    bool HasFont(Handle w) const override { return nodes.count(w) && nodes.at(w).font; }
};

} // namespace

TEST(FontSource, DialogThenParentThenIconTitle)
{
    struct Case
    {
        bool dialogFont;
        bool parentFont;
        ODFontSource::Kind kind;
        ODWindowTree::Handle window;
    };
    // Window 1 is the dialog, known by the system class "#32770", and 2 the direct parent of
    // control 3. The dialog wins when both have a font.
    const Case cases[] = {
        {true, true, ODFontSource::kWindow, 1},
        {false, true, ODFontSource::kWindow, 2},
        {true, false, ODFontSource::kWindow, 1},
        {false, false, ODFontSource::kIconTitle, 0},
    };
    for (const Case& c : cases) {
        FakeTree tree;
        tree.nodes[1] = {0, "#32770", c.dialogFont};
        tree.nodes[2] = {1, "Frame", c.parentFont};
        tree.nodes[3] = {2, "Static", false};
        const ODFontSource source = ODChooseFontSource(tree, 3);
        EXPECT_EQ(c.kind, source.kind);
        EXPECT_EQ(c.window, source.window);
    }
}

TEST(FontSource, OnlyTheNearestDialogCountsAndALoopEnds)
{
    FakeTree tree;
    tree.nodes[1] = {0, "#32770", true};
    tree.nodes[2] = {1, "#32770", false};
    tree.nodes[3] = {2, "Static", false};
    // Dialog 2 is the nearest and has no font. The search doesn't go on to dialog 1, although that
    // one has a font.
    EXPECT_EQ(ODFontSource::kIconTitle, ODChooseFontSource(tree, 3).kind);

    FakeTree looped;
    looped.nodes[1] = {2, "A", false};
    looped.nodes[2] = {1, "B", false};
    // Windows 1 and 2 are each other's parent, so the climb never meets 0 and must end by itself.
    EXPECT_EQ(ODFontSource::kIconTitle, ODChooseFontSource(looped, 1).kind);

    FakeTree alone; // no parent: the control is asked itself
    alone.nodes[5] = {0, "Static", true};
    EXPECT_EQ(5u, ODChooseFontSource(alone, 5).window);
}
