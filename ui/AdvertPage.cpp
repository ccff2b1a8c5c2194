/*
 * Takes an advert from raw message bytes to a ready control call in three steps that share one
 * AdvertRecord. ReadAdvertRecord fills it, ChooseAdvertPages rewrites its page names in place, and
 * AdvertControlCall or AdvertTextCall picks the method and arguments. Pages must be resolved
 * before a call is built, because the builders pass them on as they stand and read an empty one as
 * null or as no call. The functions keep no state, and the file test comes in through the context.
 */
#include "ui/AdvertPage.h"

#include <cctype>

#include "base/GbkText.h"
#include "base/QVBodyReader.h"

namespace kel {

namespace {


// The cast matters because tolower is undefined for negative char values. The result is only
// searched, so the page itself keeps its letter case.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The local name tested for existence: cut before a "?" that is not the
// first character, trailing blanks trimmed.
std::string ExistenceName(std::string name)
{
    const std::size_t query = name.find('?');
    if (query != std::string::npos && query != 0)
        name.erase(query);
    // Runs after the cut, so blanks in front of the query go too: "a.htm ?x=1" is tested as
    // "a.htm".
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

bool UsesDefault(std::uint32_t type)
{
    return type <= 2;
}

// With folder F and advert 7, "a.htm?x=1" is looked up as F\Advert\7\a.htm. If that exists the
// page becomes the file address with its query kept, otherwise the fallback.
void ResolvePage(std::string& page, const AdvertRecord& advert, const AdvertPageContext& context, bool firstPage)
{
    const std::string fallback =
        context.defaultUrl != nullptr ? std::string(context.defaultUrl) : AdvertDefaultPage(advert.m_dwType, context.folder);
    if (page.empty()) {
        if (firstPage && UsesDefault(advert.m_dwType))
            page = fallback;
        // Second and third pages that are empty stay empty, and so does the first for types above
        // 2.
        return;
    }
    if (Lower(page).find("http://") != std::string::npos)
        return;
    const std::string local = context.folder + "\\Advert\\" + std::to_string(advert.m_dwAdvertId) + "\\" + page;
    // Without a fileExists function each local name counts as absent and gets the fallback.
    const bool exists = context.fileExists && context.fileExists(ExistenceName(local));
    page = exists ? "file://" + local : fallback;
}

AdvertArg Number(std::int32_t n)
{
    AdvertArg a;
    a.number = n;
    return a;
}

AdvertArg Text(const std::string& s, bool nullWhenEmpty)
{
    AdvertArg a;
    a.text = true;
    a.value = s;
    a.null = nullWhenEmpty && s.empty();
    return a;
}

// AdvertCall has room for eight arguments and nothing here checks the count. Method 11 already
// uses all eight, so a longer call needs a larger array first.
template <typename... Args>
AdvertCall Call(std::int32_t dispid, Args... args)
{
    AdvertCall c;
    c.dispid = dispid;
    for (const AdvertArg& a : {args...})
        c.args[c.count++] = a;
    return c;
}

} // namespace

// Fills a local record and moves it out at the end, so `out` is untouched when the result is
// false.
bool ReadAdvertRecord(const std::uint8_t* block, std::size_t length, AdvertRecord& out)
{
    namespace L = AdvertRecordLayout;
    QVBodyReader reader(block, length);
    // Covers the four length bytes as well, which the loop below reads straight from the block.
    if (!reader.Has(0, L::kStrings))
        return false;
    AdvertRecord r;
    r.m_dwType = reader.U32(L::kType);
    r.m_dwAdvertId = reader.U32(L::kAdvertId);
    const std::uint32_t values = reader.U32(L::kValues);
    // A word of 0x00050003 gives A = 5 and B = 3.
    r.m_wA = static_cast<std::uint16_t>(values >> 16);
    r.m_wB = static_cast<std::uint16_t>(values);
    const std::uint32_t kindSeconds = reader.U32(L::kKindSeconds);
    r.m_wKind = static_cast<std::uint16_t>(kindSeconds >> 16);
    r.m_wSeconds = static_cast<std::uint16_t>(kindSeconds);
    const std::uint32_t position = reader.U32(L::kPosition);
    r.m_wX = static_cast<std::uint16_t>(position >> 16);
    r.m_wY = static_cast<std::uint16_t>(position);
    std::string* fields[4] = {&r.m_strPage1, &r.m_strPage2, &r.m_strPage3, &r.m_strText};
    std::size_t at = L::kStrings;
    for (int i = 0; i < 4; ++i) {
        const std::size_t n = block[L::kLengths + std::size_t(i)];
        if (!reader.Has(at, n))
            return false;
        const char* text = reinterpret_cast<const char*>(block + at);
        // A string stops at an embedded terminator, as a C string would.
        fields[i]->assign(text, strnlen(text, n));
        // Steps by the stored length even when the string stopped early, so the next one is still
        // found. Lengths 5, 0, 3, 2 put the strings at 36, 41, 41 and 44 and need a block of 46
        // bytes.
        at += n;
    }
    out = std::move(r);
    return true;
}

std::string AdvertDefaultPage(std::uint32_t type, const std::string& folder)
{
    const char* page = "gg.htm";
    switch (type) {
    case 1003:
    case 1009:
        page = "default_hzh.htm";
        break;
    case 1004:
        page = "warning60.htm";
        break;
    case 1006:
        page = "exitad.htm";
        break;
    case 1007:
        page = "exdlgad.htm";
        break;
    default:
        break;
    }
    return "file://" + folder + "\\" + page;
}

// The marks are replaced after the pages are resolved, so the file test sees a literal "%1", and
// marks in a default address are replaced too.
void ChooseAdvertPages(AdvertRecord& advert, const AdvertPageContext& context)
{
    ResolvePage(advert.m_strPage1, advert, context, true);
    ResolvePage(advert.m_strPage2, advert, context, false);
    ResolvePage(advert.m_strPage3, advert, context, false);
    if (context.first != nullptr && context.second != nullptr) {
        for (std::string* page : {&advert.m_strPage1, &advert.m_strPage2, &advert.m_strPage3}) {
            GbkReplaceAll(*page, "%1", context.first);
            GbkReplaceAll(*page, "%2", context.second);
        }
    }
}

AdvertCall AdvertTextCall(const AdvertRecord& a)
{
    return Call(9, Number(static_cast<std::int32_t>(a.m_dwAdvertId)), Text(a.m_strPage1, true),
                Text(a.m_strPage2, true), Text(a.m_strText, false), Number(a.m_wB), Number(a.m_wA));
}

AdvertCall AdvertControlCall(const AdvertRecord& a, std::int32_t owner)
{
    const std::int32_t id = static_cast<std::int32_t>(a.m_dwAdvertId);
    if (a.m_dwType < kAdvertNewLayout)
        return AdvertTextCall(a);
    if (a.m_strPage3.empty())
        return {};
    // The largest value, 65535 seconds, gives 65,535,000 and fits in 32 bits.
    const std::int32_t ms = std::int32_t(a.m_wSeconds) * 1000;
    // One nonzero coordinate is enough; (0, 0) means no place was given.
    const bool placed = a.m_wX != 0 || a.m_wY != 0;
    const AdvertArg page = Text(a.m_strPage3, false);
    switch (a.m_wKind) {
    case 1:
    case 2:
        return Call(11, Number(id), page, Number(4), Number(placed ? owner : 0), Number(placed ? a.m_wX : 0),
                    Number(placed ? a.m_wY : 0), Number(ms), Number(a.m_wKind == 2));
    case 3:
    case 4:
        // Without a place, kinds 3 and 4 make the same call, as method 10 gets no argument that
        // tells them apart.
        if (!placed)
            return Call(10, Number(id), page, Number(0), Number(20), Number(ms));
        return Call(12, Number(id), page, Number(a.m_wX), Number(a.m_wY), Number(20), Number(ms),
                    Number(a.m_wKind == 4));
    default:
        return {};
    }
}

} // namespace kel
