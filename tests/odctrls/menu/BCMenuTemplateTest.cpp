/*
 * Tests the menu code that works on plain data: parsing template bytes, padding labels, finding
 * shortcuts, indexing cached images and matching records to menu positions. The parser tests build
 * their input with TemplateBytes, which writes the binary layout word by word, so a test can cut
 * it at a chosen byte or leave out an end flag. The other tests pass vectors and a measuring
 * function, so no real menu or font is needed.
 */
#include <gtest/gtest.h>

#include "odctrls/menu/BCImageCacheIndex.h"
#include "odctrls/menu/BCMenuSync.h"
#include "odctrls/menu/BCMenuTemplate.h"

namespace {

// Template bytes: a header, then items of (flags[, id], text).
class TemplateBytes
{
public:
    TemplateBytes() { m_Bytes = {0, 0, 0, 0}; }
    // A popup item carries no id word, so `id` is ignored when flag 0x10 is set. The returned
    // reference may point into a temporary: the tests copy the finished chain into a value, since
    // a reference to it would dangle after the statement.
    TemplateBytes& Item(std::uint16_t flags, std::uint16_t id, const std::u16string& text)
    {
        Word(flags);
        if (!(flags & 0x10)) Word(id);
        for (char16_t c : text) Word(c);
        Word(0);
        return *this;
    }
    const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

private:
    void Word(std::uint16_t w)
    {
        // Low byte first, whatever the byte order of the host.
        m_Bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        m_Bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    std::vector<std::uint8_t> m_Bytes;
};

constexpr std::uint16_t kPopup = 0x10, kEndItem = 0x80, kGrayed = 0x01;

} // namespace

TEST(BCMenuTemplate, NestedPopupsEndWithTheirLastItem)
{
    // Each end flag closes only its own level: 102 ends Recent, 103 ends File and 104 ends the top
    // level. Recent itself has no end flag, so File goes on with 103 after it.
    const TemplateBytes bytes = TemplateBytes()
                                    .Item(kPopup, 0, u"&File")
                                    .Item(0, 101, u"&Open\tCtrl+O")
                                    .Item(kPopup, 0, u"Recent")
                                    .Item(kEndItem | kGrayed, 102, u"none")
                                    .Item(kEndItem, 103, u"E&xit")
                                    .Item(kEndItem, 104, u"&Help");
    std::vector<BCMenuTemplateItem> top;
    ASSERT_TRUE(BCParseMenuTemplate(bytes.Bytes().data(), bytes.Bytes().size(), &top));
    ASSERT_EQ(2u, top.size());
    ASSERT_TRUE(top[0].IsPopup());
    ASSERT_EQ(3u, top[0].children.size());
    EXPECT_EQ(u"&Open\tCtrl+O", top[0].children[0].szText);
    EXPECT_EQ(101, top[0].children[0].nId);
    ASSERT_EQ(1u, top[0].children[1].children.size());
    EXPECT_EQ(kGrayed, top[0].children[1].children[0].nFlags); // MF_END is taken off
    EXPECT_EQ(103, top[0].children[2].nId);
    EXPECT_EQ(104, top[1].nId);
    EXPECT_FALSE(top[1].IsPopup());
}

TEST(BCMenuTemplate, TruncatedBytesAreRefused)
{
    const TemplateBytes bytes = TemplateBytes().Item(kPopup, 0, u"File").Item(kEndItem, 101, u"Open").Item(kEndItem, 2, u"x");
    std::vector<BCMenuTemplateItem> top;
    // The cuts fall before the header, inside it, inside the second character of "File" (bytes 8
    // and 9) and inside the last terminator. The last cut leaves the whole File popup readable,
    // yet the result must still be empty.
    for (std::size_t cut : {std::size_t(0), std::size_t(3), std::size_t(9), bytes.Bytes().size() - 1}) {
        EXPECT_FALSE(BCParseMenuTemplate(bytes.Bytes().data(), cut, &top)) << cut;
        EXPECT_TRUE(top.empty());
    }
    // A level that never ends.
    const TemplateBytes open = TemplateBytes().Item(0, 1, u"a").Item(0, 2, u"b");
    EXPECT_FALSE(BCParseMenuTemplate(open.Bytes().data(), open.Bytes().size(), &top));
    EXPECT_FALSE(BCParseMenuTemplate(nullptr, 10, &top));
}

TEST(BCMenuTemplate, AcceleratorsLineUpAndShortcutsAreFound)
{
    // Every character is 5 pixels wide.
    auto width = [](const std::u16string& s) { return static_cast<std::int32_t>(s.size()) * 5; };
    // The third text has no TAB, so it must come back unpadded.
    std::vector<std::u16string> texts = {u"&Open\tCtrl+O", u"Save &As...\tCtrl+Shift+S", u"E&xit", u"&Go\tF5"};
    BCAlignAccelerators(texts, width);
    // The widest label "Save &As..." and a space: 12 characters.
    EXPECT_EQ(u"&Open       \tCtrl+O", texts[0]);
    EXPECT_EQ(u"Save &As... \tCtrl+Shift+S", texts[1]);
    EXPECT_EQ(u"E&xit", texts[2]);
    EXPECT_EQ(u"&Go         \tF5", texts[3]);

    // Matching ignores case both ways: 'X' finds "E&xit" and 'a' finds "&As".
    EXPECT_EQ(2, BCFindKeyboardShortcut(u'X', texts));
    EXPECT_EQ(1, BCFindKeyboardShortcut(u'a', texts));
    EXPECT_EQ(-1, BCFindKeyboardShortcut(u'q', texts));

    // A measurer that never grows does not pad for ever.
    std::vector<std::u16string> stuck = {u"a\tb", u"wide label"};
    // The wide label measures 100 and the padded one stays at 1, so only a cap on the padding can
    // end the loop.
    BCAlignAccelerators(stuck, [](const std::u16string& s) { return s.find(u'w') == 0 ? 100 : 1; });
    EXPECT_LT(stuck[0].size(), 300u);
}

TEST(BCImageCache, ACommandKeepsOneEntryAndItsCompanionsAreReplaced)
{
    BCImageCacheIndex cache;
    // An entry with companions takes three consecutive images, which is why 502 lands at index 3.
    BCImageCacheIndex::Slot slot = cache.Add(501, true);
    EXPECT_EQ(0, slot.nIndex);
    EXPECT_FALSE(slot.bReplace);
    EXPECT_EQ(3, slot.nImages);
    EXPECT_TRUE(cache.HasCompanions(0));
    cache.Add(502, false);
    EXPECT_EQ(3, cache.Lookup(502));
    EXPECT_FALSE(cache.HasCompanions(3));

    // The same command from a second toolbar: the same entry, replaced.
    slot = cache.Add(501, true);
    EXPECT_EQ(0, slot.nIndex);
    EXPECT_TRUE(slot.bReplace);
    EXPECT_EQ(3, slot.nImages);
    // Images are counted, not commands: three for 501 and one for 502. Replacing added none.
    EXPECT_EQ(4, cache.Count());
    // An entry keeps the number of images it was first given, even when companions are offered
    // later.
    slot = cache.Add(502, true); // no companions to replace
    EXPECT_TRUE(slot.bReplace);
    EXPECT_EQ(1, slot.nImages);
    EXPECT_EQ(-1, cache.Lookup(999));
}

TEST(BCMenuSync, EachPositionTakesTheFirstFreeRecordWithItsId)
{
    // Records: cmd 10, separator, cmd 10, popup 0x5000, cmd 20.
    const std::vector<std::uintptr_t> records = {10, 0, 10, 0x5000, 20};
    // Now: cmd 10, cmd 10, cmd 30, separator, separator.
    const BCMenuSyncPlan plan = BCPlanSynchronize(records, {10, 10, 30, 0, 0});
    // The second 10 takes record 2 because record 0 is already taken. Id 30 has no record, and the
    // one separator record goes to the first of the two separators. Records 3 and 4 are left
    // unclaimed, so they are freed.
    EXPECT_EQ((std::vector<int>{0, 2, -1, 1, -1}), plan.nTaken);
    EXPECT_EQ((std::vector<int>{3, 4}), plan.nFreed);
}
