/*
 * Drives the edit control's text model without a window: keys, typed bytes, mouse positions and
 * clipboard calls go in, and text, caret, selection and scroll are read back. Positions are byte
 * offsets, and a double-byte character counts as two bytes that must never be split. EditFixture
 * joins the model to a fixed-width measurer and an in-memory clipboard, so pixel results can be
 * worked out by hand. Tests make a new fixture where they need clean state, as caret, selection
 * and clipboard carry over between calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "odctrls/controls/ODEditModel.h"

using kel::ODEditKey;
using kel::ODEditModel;
using kel::ODEditTyped;

namespace {

// Every byte is 6 pixels wide, so a double-byte character is 12.
class FixedMeasurer : public kel::ODEditMeasurer
{
public:
    int TextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 6; }
};

// Remembers whether anything was ever put in, so a refused copy can be told from a copy of empty
// text. GetText leaves its argument alone when nothing is held.
class FakeClipboard : public kel::ODEditClipboard
{
public:
    void PutText(const std::string& text) override
    {
        m_Text = text;
        m_bHolds = true;
    }
    bool GetText(std::string& text) override
    {
        if (m_bHolds)
            text = m_Text;
        return m_bHolds;
    }
    std::string m_Text;
    bool m_bHolds = false;
};

// "中" is D6 D0; "\x81\x40" is a pair whose trail byte reads as '@'.
const char* const kZhong = "\xD6\xD0";

// The model is given the measurer's address, so the measurer must live as long as the model. Being
// declared first, it is destroyed last. Copying a fixture would leave the copy's model with the
// other fixture's measurer.
struct EditFixture
{
    EditFixture()
    {
        edit.SetMeasurer(&measurer);
        edit.SetViewWidth(40);
        edit.SetInset(2);
    }
    // Text with the caret at `caret` and no selection.
    void Start(const std::string& text, int caret)
    {
        edit.SetText(text.c_str());
        // SetText leaves the caret at the end, so it is walked back by plain Left keys. These step
        // over whole characters: a target inside a pair ends up before the pair. A negative target
        // would loop forever, since Left stays at 0.
        while (edit.Caret() > caret)
            edit.KeyDown(ODEditKey::Left, false, false, clipboard);
    }
    void Key(ODEditKey key, bool shift = false, bool ctrl = false) { edit.KeyDown(key, shift, ctrl, clipboard); }

    FixedMeasurer measurer;
    FakeClipboard clipboard;
    ODEditModel edit;
};

} // namespace

TEST(EditModel, KeysStepOverWholeDoubleByteCharacters)
{
    struct Case
    {
        const char* name;
        std::string text;
        int caret;
        ODEditKey key;
        bool shift;
        std::string wantText;
        int wantCaret;
        // The lower end of the selection, whichever way it was made; not checked when wantLength
        // is 0.
        int wantStart;
        // Signed: negative when the caret is at the lower end. Shift+Left from 3 over a pair gives
        // start 1 and length -2.
        int wantLength;
    };
    const std::string pair = "\x81\x40";
    const std::vector<Case> cases = {
        {"left over a low trail byte", pair + "x", 2, ODEditKey::Left, false, pair + "x", 0, -1, 0},
        {"right over a low trail byte", pair + "x", 0, ODEditKey::Right, false, pair + "x", 2, -1, 0},
        {"back removes both bytes", "a" + pair + "x", 3, ODEditKey::Back, false, "ax", 1, -1, 0},
        {"delete removes both bytes", "a" + pair + "x", 1, ODEditKey::Delete, false, "ax", 1, -1, 0},
        {"shift+left selects the pair", std::string("a") + kZhong, 3, ODEditKey::Left, true, std::string("a") + kZhong, 1, 1, -2},
        {"shift+right selects the pair", std::string(kZhong) + "a", 0, ODEditKey::Right, true, std::string(kZhong) + "a", 2, 0, 2},
        {"shift+end from the middle", "abcd", 1, ODEditKey::End, true, "abcd", 4, 1, 3},
        {"left at the start stays", "ab", 0, ODEditKey::Left, false, "ab", 0, -1, 0},
        {"right at the end stays", "ab", 2, ODEditKey::Right, false, "ab", 2, -1, 0},
        {"back at the start does nothing", "ab", 0, ODEditKey::Back, false, "ab", 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.Start(c.text, c.caret);
        f.Key(c.key, c.shift);
        EXPECT_EQ(c.wantText, f.edit.Text());
        EXPECT_EQ(c.wantCaret, f.edit.Caret());
        if (c.wantLength != 0) {
            EXPECT_EQ(c.wantStart, f.edit.SelStart());
            EXPECT_EQ(c.wantLength, f.edit.SelLength());
        } else {
            EXPECT_FALSE(f.edit.HasSelection());
        }
    }
}

TEST(EditModel, ShiftHomeSelectsBackToTheAnchor)
{
    EditFixture f;
    f.Start(std::string("ab") + kZhong + "c", 5);
    f.Key(ODEditKey::Home, true);
    EXPECT_EQ(0, f.edit.SelStart());
    // The anchor is where the selection began and stays put while the caret moves: 0 - (-5) = 5.
    EXPECT_EQ(5, f.edit.SelAnchor());
    EXPECT_EQ(-5, f.edit.SelLength());
    EXPECT_EQ(0, f.edit.Caret());
    int start = 0;
    int end = 0;
    f.edit.GetSel(start, end);
    EXPECT_EQ(0, start);
    // GetSel gives the last selected byte, not the one after it, so five bytes from 0 end at 4.
    EXPECT_EQ(4, end);
    EXPECT_EQ(f.edit.Text(), f.edit.SelText());

    // Shift+Right then shrinks it from the caret's side, over the pair.
    f.Key(ODEditKey::Right, true);
    f.Key(ODEditKey::Right, true);
    f.Key(ODEditKey::Right, true);
    // Three steps took the caret to 1, 2 and then 4, past both bytes of the pair. The anchor is
    // still 5, so one byte remains selected.
    EXPECT_EQ(4, f.edit.Caret());
    EXPECT_EQ(4, f.edit.SelStart());
    EXPECT_EQ("c", f.edit.SelText());

    // Back deletes the selection; a plain move then collapses.
    f.Key(ODEditKey::Back);
    EXPECT_EQ(std::string("ab") + kZhong, f.edit.Text());
    EXPECT_EQ(4, f.edit.Caret());
    EXPECT_FALSE(f.edit.HasSelection());
}

TEST(EditModel, TypingKeepsPairsWholeWithinTheLimit)
{
    EditFixture f;
    f.edit.SetLimit(3);
    f.Start("ab", 2);
    // One byte of room: the lead byte and its trail byte are both refused,
    // even a trail byte that reads as an ASCII letter.
    EXPECT_EQ(ODEditTyped::Refused, f.edit.Type(0x81));
    // 0x40 alone would fit in the last byte, so the model has to remember that its lead byte was
    // refused. Otherwise half a character would enter as '@'.
    EXPECT_EQ(ODEditTyped::Refused, f.edit.Type(0x40));
    EXPECT_EQ("ab", f.edit.Text());
    // That memory covers one byte only: the next ordinary character is taken.
    EXPECT_EQ(ODEditTyped::Changed, f.edit.Type('c'));
    EXPECT_EQ(ODEditTyped::Refused, f.edit.Type('d'));
    EXPECT_EQ("abc", f.edit.Text());

    // A selection's bytes count as room: the pair replaces it, and the
    // change is reported once the pair is complete.
    f.edit.SetLimit(4);
    // Selects "bc". Counting it as room gives 3 - 2 + 2 = 3 bytes, within 4; without that, 3 + 2 =
    // 5 would be refused.
    f.edit.SetSel(1, 2);
    EXPECT_EQ(ODEditTyped::Pending, f.edit.Type(0xD6));
    EXPECT_EQ(ODEditTyped::Changed, f.edit.Type(0xD0));
    EXPECT_EQ(std::string("a") + kZhong, f.edit.Text());
    EXPECT_EQ(3, f.edit.Caret());

    // Without a limit a pair is reported when complete too.
    EditFixture g;
    EXPECT_EQ(ODEditTyped::Pending, g.edit.Type(0x81));
    EXPECT_EQ(ODEditTyped::Changed, g.edit.Type(0x40));
    EXPECT_EQ("\x81\x40", g.edit.Text());
}

TEST(EditModel, TypingRefusals)
{
    struct Case
    {
        std::uint32_t style;
        std::uint8_t ch;
        bool taken;
    };
    // A number edit takes digits and the minus sign but no lead byte. 0x80 is refused like a
    // control character, as it doesn't begin a pair.
    const std::vector<Case> cases = {
        {0, 'a', true},
        {0, ' ', true},
        {0, '\r', false},
        {0, '\t', false},
        {0, 0x01, false}, // Ctrl+A's character
        {0, 0x7F, false},
        {0, 0x80, false},
        {kel::kEditNumber, '7', true},
        {kel::kEditNumber, '-', true},
        {kel::kEditNumber, 'x', false},
        {kel::kEditNumber, 0xD6, false},
        {kel::kEditReadOnly, 'a', false},
        {kel::kEditReadOnly, '1', false},
        {kel::kEditPassword, 'a', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " byte " << int(c.ch));
        EditFixture f;
        f.edit.SetStyle(c.style);
        f.edit.Type(c.ch);
        // Each byte goes into an empty model, so the length alone tells whether it was taken.
        EXPECT_EQ(c.taken ? 1 : 0, f.edit.Length());
    }
}

TEST(EditModel, SetTextStripsOuterLineBreaks)
{
    EditFixture f;
    f.edit.SetText("abc\r\n");
    // At the end only one line-break byte goes, so the '\r' stays and the caret lands after it at
    // 4. At the start, as the next text shows, both go.
    EXPECT_EQ("abc\r", f.edit.Text());
    EXPECT_EQ(4, f.edit.Caret());
    f.edit.SetText("\r\nab\n");
    EXPECT_EQ("ab", f.edit.Text());
    f.edit.SelectAll();
    // Null is ignored: text and selection both stay, unlike a real text, which drops the
    // selection.
    f.edit.SetText(nullptr);
    EXPECT_EQ("ab", f.edit.Text());
    EXPECT_TRUE(f.edit.HasSelection());
    f.edit.SetText("x");
    EXPECT_FALSE(f.edit.HasSelection());
}

TEST(EditModel, SetSelStaysInsideTheTextAndOnCharacters)
{
    EditFixture f;
    f.Start("0123456789", 0);
    // The end is inclusive: bytes 2 to 5 are four bytes, and the caret goes after the last one, to
    // 6.
    f.edit.SetSel(2, 5);
    EXPECT_EQ(4, f.edit.SelLength());
    EXPECT_EQ(6, f.edit.Caret());
    f.edit.SetSel(3, 1); // an end before the start keeps the length
    EXPECT_EQ(3, f.edit.SelStart());
    EXPECT_EQ(4, f.edit.SelLength());
    EXPECT_EQ("3456", f.edit.SelText());
    // The kept length of 4 would run from 8 to 12, so it is cut to the two bytes left.
    f.edit.SetSel(8, 1); // ... but only as far as the text goes
    EXPECT_EQ("89", f.edit.SelText());
    f.edit.SetSel(3, 99);
    EXPECT_EQ("3456789", f.edit.SelText());
    f.edit.SetSel(10, -1); // nothing lies past the end
    EXPECT_FALSE(f.edit.HasSelection());
    // With no selection Clear has nothing to remove, so all ten bytes stay.
    f.edit.Clear();
    EXPECT_EQ(10, f.edit.Length());

    // Ends inside a double-byte character take the whole character.
    f.edit.SetText((std::string(kZhong) + kZhong + "a").c_str());
    // Byte 1 is the tail of the first pair and byte 2 the head of the second. Both ends move
    // outward, giving bytes 0 to 3.
    f.edit.SetSel(1, 2);
    EXPECT_EQ(0, f.edit.SelStart());
    EXPECT_EQ(std::string(kZhong) + kZhong, f.edit.SelText());
    // A start of -1 removes the selection, whatever the end is.
    f.edit.SetSel(-1, 0);
    EXPECT_FALSE(f.edit.HasSelection());
}

TEST(EditModel, PasteTakesWholeCharactersOfTheFirstLineWithinTheLimit)
{
    struct Case
    {
        const char* name;
        std::uint32_t style;
        int limit;
        std::string clip;
        std::string want;
    };
    // The limit counts the whole text. With limit 4, "ab" + "c" leaves one byte, so the pair stops
    // the paste, and the "d" behind it is not taken although it would fit. A number edit filters
    // typed letters but not pasted ones.
    const std::vector<Case> cases = {
        {"no limit", 0, -1, std::string("c") + kZhong, std::string("abc") + kZhong},
        {"a pair that does not fit stops it", 0, 4, std::string("c") + kZhong + "d", "abc"},
        {"a pair that fits", 0, 5, std::string("c") + kZhong + "d", std::string("abc") + kZhong},
        {"letters into a number edit", kel::kEditNumber, -1, "12xy", "ab12xy"},
        {"first line only", 0, -1, "cd\r\nef", "abcd"},
        {"half a character at the end", 0, -1, "c\xD6", "abc"},
        {"read-only", kel::kEditReadOnly, -1, "cd", "ab"},
        {"password", kel::kEditPassword, -1, "cd", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f;
        f.Start("ab", 2);
        f.edit.SetStyle(c.style);
        f.edit.SetLimit(c.limit);
        f.clipboard.PutText(c.clip);
        // Paste returns true exactly when the text changed, which here means the wanted text
        // differs from "ab".
        EXPECT_EQ(c.want != "ab", f.edit.Paste(f.clipboard));
        EXPECT_EQ(c.want, f.edit.Text());
        EXPECT_EQ(f.edit.Length(), f.edit.Caret());
    }
}

TEST(EditModel, ClipboardKeysFollowTheStyleGuards)
{
    EditFixture f;
    f.Start("abc", 3);
    f.edit.SetStyle(kel::kEditReadOnly);
    f.edit.SelectAll();
    f.Key(ODEditKey::Insert, false, true); // Ctrl+Insert: refused when read-only
    // Has to come before Ctrl+C, because the fake never forgets that it was filled.
    EXPECT_FALSE(f.clipboard.m_bHolds);
    f.Key(ODEditKey::C, false, true);
    EXPECT_EQ("abc", f.clipboard.m_Text);
    f.Key(ODEditKey::X, false, true);
    // Ctrl+X and Shift+Delete both cut, and read-only blocks them; the check below covers the two
    // together.
    f.Key(ODEditKey::Delete, true);
    EXPECT_EQ("abc", f.edit.Text());
    f.edit.Clear(); // the menu's Clear works even here
    EXPECT_EQ("", f.edit.Text());

    EditFixture g;
    g.Start("secret", 6);
    g.edit.SetStyle(kel::kEditPassword);
    g.edit.SelectAll();
    // A password is refused as a whole: the text stays and nothing reaches the clipboard.
    EXPECT_FALSE(g.edit.Cut(g.clipboard));
    EXPECT_EQ("secret", g.edit.Text());
    EXPECT_FALSE(g.clipboard.m_bHolds);

    EditFixture h;
    h.Start("abcd", 4);
    // Selects "bc", so the cut leaves "ad" with the caret at 1, and pasting two bytes there ends
    // at 3.
    h.edit.SetSel(1, 2);
    EXPECT_TRUE(h.edit.KeyDown(ODEditKey::Delete, true, false, h.clipboard)); // Shift+Delete cuts
    EXPECT_EQ("ad", h.edit.Text());
    h.Key(ODEditKey::Insert, true); // Shift+Insert pastes
    EXPECT_EQ("abcd", h.edit.Text());
    EXPECT_EQ(3, h.edit.Caret());
}

TEST(EditModel, ClicksLandBeforeTheCharacterUnderThem)
{
    EditFixture f; // inset 2; "中" covers x 2..13, "a" 14..19
    f.Start(std::string(kZhong) + "a", 0);
    // There is no rounding to the nearer edge: even 13, the last pixel of the pair, gives the
    // position before it. An x left of the inset counts as the start.
    for (int x : {0, 2, 8, 13})
        EXPECT_EQ(0, f.edit.CharFromPoint(x)) << x;
    EXPECT_EQ(2, f.edit.CharFromPoint(14));
    EXPECT_EQ(3, f.edit.CharFromPoint(20));
    EXPECT_EQ(3, f.edit.CharFromPoint(500));

    // A drag selects from where the button went down, either way.
    f.edit.PressAt(15);
    EXPECT_EQ(2, f.edit.Caret());
    EXPECT_TRUE(f.edit.DragTo(25));
    EXPECT_EQ("a", f.edit.SelText());
    // The drag passes back over its starting point at 2. The anchor stays there, so "a" is dropped
    // and the pair before it becomes the selection.
    EXPECT_TRUE(f.edit.DragTo(3));
    EXPECT_EQ(0, f.edit.SelStart());
    EXPECT_EQ(-2, f.edit.SelLength());
    EXPECT_EQ(kZhong, f.edit.SelText());
    // x 4 still lies on the first character, so nothing changes and the result is false.
    EXPECT_FALSE(f.edit.DragTo(4));
    f.edit.Release();
    EXPECT_FALSE(f.edit.DragTo(25));
}

TEST(EditModel, TheCaretStaysInViewAsTextGrowsAndHomeScrollsBack)
{
    EditFixture f; // view 40 wide, inset 2, caret pen 1
    for (int i = 0; i < 10; ++i)
        f.edit.Type('a');
    // CaretX is measured in the unscrolled text, so it can exceed the view. The scroll is what
    // brings it back: 64 - 40 = 24.
    EXPECT_EQ(2 + 60 + 2, f.edit.CaretX());
    EXPECT_EQ(24, f.edit.Scroll()); // the caret sits at the right edge
    // The caret moves to 58, shown at 58 - 24 = 34, inside the 40 pixel view.
    f.Key(ODEditKey::Left);
    EXPECT_EQ(24, f.edit.Scroll()); // still in view: no scroll
    f.Key(ODEditKey::Home);
    EXPECT_EQ(0, f.edit.Scroll());
    f.Key(ODEditKey::End);
    EXPECT_EQ(24, f.edit.Scroll());

    // A password drawn as images moves by whole cells.
    EditFixture g;
    g.edit.SetStyle(kel::kEditPassword);
    g.edit.SetPasswordCell(9);
    g.edit.SetText("abcdef");
    EXPECT_EQ(std::string(6, '*'), g.edit.ShownText());
    EXPECT_EQ(2 + 54 + 2, g.edit.CaretX());
    EXPECT_EQ(18, g.edit.Scroll());
    // 12 + 18 - 2 = 28 pixels into the text, and 28 / 9 gives cell 3. Six-pixel letters would have
    // given 4, so the cell width must serve hit tests as well as the caret.
    EXPECT_EQ(3, g.edit.CharFromPoint(12)); // scrolled: the fourth cell lies under x 12
}
