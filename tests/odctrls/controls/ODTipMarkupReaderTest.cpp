// The tip markup reader: runs, tags, values, attributes and numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "odctrls/controls/ODTipMarkupReader.h"

namespace {

// "T:run" for text, "<name=value a=v>" or "</name>" for tags.
std::string Tokens(const std::string& text)
{
    // A heap copy of exactly the text's bytes, so the sanitizer catches any
    // read past its end.
    std::unique_ptr<char[]> bytes(new char[text.size() ? text.size() : 1]);
    std::memcpy(bytes.get(), text.data(), text.size());
    ODTipMarkupReader reader(bytes.get(), text.size());
    ODTipToken token;
    std::ostringstream out;
    int guard = 0;
    while (reader.Next(token) && ++guard < 1000) {
        if (token.kind == ODTipToken::kText) {
            out << "T:" << token.text << "|";
            continue;
        }
        out << "<" << (token.closing ? "/" : "") << token.name;
        if (!token.value.empty())
            out << "=" << token.value;
        for (const ODTipAttribute& a : token.attributes)
            out << " " << a.name << "=" << a.value;
        out << ">|";
    }
    EXPECT_LT(guard, 1000) << "the reader stood still on: " << text;
    return out.str();
}

TEST(TipMarkupReader, ReadsRunsTagsValuesAndAttributes)
{
    struct Case
    {
        const char* text;
        const char* tokens;
    };
    const Case cases[] = {
        {"plain", "T:plain|"},
        {"a<<b", "T:a<b|"},
        {"a<", "T:a<|"},
        {"<", "T:<|"},
        {"x\r\ny", "T:x|<br>|T:y|"},
        {"a\tb", "T:a|<t>|T:b|"},
        {"<b>bold</b>", "<b>|T:bold|</b>|"},
        {"<BR=3>", "<BR=3>|"},
        {"<  ct=0xFF  >x", "<ct=0xFF>|T:x|"},
        {"<hr=50%>", "<hr=50%>|"},
        {"<icon=7 cx=16 cy=24>", "<icon=7 cx=16 cy=24>|"},
        {"<bmp=9 mask=0xFF cx=3 cy=4 extra=5>z", "<bmp=9 mask=0xFF cx=3 cy=4>|T:z|"},
        {"<b junk here>x", "<b>|T:x|"},
        {"<b x=1>", "<b>|"},
        // A value needs its '=' first; one after a blank is no value.
        {"<br =2>", "<br=2>|"},
        {"<br 2>", "<br>|"},
        // Unclosed tags end at the end of the text.
        {"<b", "<b>|"},
        {"<ct=12", "<ct=12>|"},
        {"<icon=3 cx", "<icon=3 cx=>|"},
        {"<br\n>x", "<br>|T:x|"},
        {"<\tb>", "<\t>|"},
        {"<>", "<>|"},
        {"<=5>", "<=5>|"},
        {"\r\r", "T:|"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << "text: " << c.text;
}

TEST(TipMarkupReader, NumbersTakeAnyBaseAndDefaults)
{
    ODTipToken t;
    t.kind = ODTipToken::kTag;
    EXPECT_EQ(t.Number(16), 16u);
    t.value = "0x1F";
    EXPECT_EQ(t.Number(0), 31u);
    t.value = "010";
    EXPECT_EQ(t.Number(0), 8u);
    t.value = "50%";
    EXPECT_EQ(t.Number(0), 50u);
    t.value = "junk";
    EXPECT_EQ(t.Number(7), 0u);
    // strtoul would wrap these to huge numbers.
    for (const char* negative : {"-1", " -5%", "-0x10"}) {
        t.value = negative;
        EXPECT_EQ(t.Number(7), 0u) << negative;
    }
}

} // namespace
