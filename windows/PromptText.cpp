/*
 * Prepares a notice's text and rectangle, places its buttons and decides what OK answers. The text
 * is collapsed first, then classified and sized, and only then given its address line. Layout and
 * answer share the same trustee test, so the special button and its special result go together.
 */
#include "windows/PromptText.h"

#include "base/GbkText.h"

namespace kel {
namespace {

std::size_t GbkCharCount(const std::string& text)
{
    std::size_t count = 0;
    // Steps by whole characters, so a two-byte character counts once.
    for (std::size_t at = 0; at < text.size(); at += GbkCharBytes(text.data(), at, text.size()))
        ++count;
    return count;
}

} // namespace

void CollapseDoubleBreaks(std::string& text)
{
    GbkReplaceAll(text, "\r\n\r\n", "\r\n");
    GbkReplaceAll(text, "\n\n", "\n");
}

std::string ShopHelpAddress(const std::string& configured)
{
    const std::size_t scheme = configured.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    // Searching from hostStart skips the scheme's own slashes; an origin that ends there has no
    // host.
    const std::size_t hostEnd = configured.find_first_of("/?#", hostStart);
    const std::string origin = configured.substr(0, hostEnd == std::string::npos ? configured.size() : hostEnd);
    if (origin.size() <= hostStart)
        return std::string();
    return (scheme == std::string::npos ? "http://" + origin : origin) + kShopHelpPath;
}

PromptText PreparePromptText(const std::string& text, const std::string& helpAddress, bool twoButtons)
{
    PromptText p;
    p.text = text;
    CollapseDoubleBreaks(p.text);
    p.linkMode = (!helpAddress.empty() && GbkFind(p.text, helpAddress) != std::string::npos) ||
                 GbkFind(p.text, kWealthLeadIn) != std::string::npos;
    // Measured before the address line goes in, so that line never makes a text long; exactly 150
    // characters still counts as short.
    p.longText = GbkCharCount(p.text) > kLongPromptChars;
    if (p.linkMode || p.longText) {
        // Room for the address line, or for a few more lines of text.
        p.width = 260;
        p.height = 84;
    } else {
        p.width = twoButtons ? 260 : 236;
        p.height = 60;
    }
    if (p.linkMode && GbkFind(p.text, "http://") == std::string::npos) {
        GbkReplaceAll(p.text, " ", "");
        // Removing spaces can bring breaks together that only spaces kept apart, so they are
        // collapsed again.
        CollapseDoubleBreaks(p.text);
        const std::string colon = std::string(kWealthLeadIn) + ":";
        // The bare lead-in comes last: it also matches inside the two colon forms, and replacing
        // it first would leave their colon behind the address.
        for (const std::string& variant : {colon, std::string(kWealthLeadIn) + "：", std::string(kWealthLeadIn)}) {
            const std::size_t at = GbkFind(p.text, variant);
            if (at == std::string::npos)
                continue;
            p.text.replace(at, variant.size(), colon + "\r\n" + helpAddress + "\r\n");
            break;
        }
    }
    return p;
}

PromptButtonLayout LayoutPromptButtons(std::int32_t buttonMode, std::int32_t type, std::int32_t id,
                                       std::int32_t differentIndex)
{
    PromptButtonLayout l;
    // Button mode 1 is tested first, so it wins over the trustee layout.
    if (buttonMode == 1) {
        l.kind = PromptButtons::OkCancel;
        l.ok = {68, 106};
        l.cancel = {239, 106};
    } else if (IsTrusteePrompt(type, id, differentIndex)) {
        l.kind = PromptButtons::Trustee;
        l.ok = {113, 107};
    } else {
        l.ok = {125, 102};
    }
    return l;
}

PromptOkAnswer DecidePromptOk(std::int32_t type, std::int32_t id, std::int32_t differentIndex,
                              bool ownInTrustee)
{
    PromptOkAnswer a;
    if (IsTrusteePrompt(type, id, differentIndex)) {
        // The result is cancel either way; only the request depends on the seat still being in
        // trustee.
        a.sendLift = ownInTrustee;
        a.result = kPromptResultCancel;
    }
    return a;
}

} // namespace kel
