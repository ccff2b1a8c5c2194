// The prompt dialog's portable rules: how a notice's text is prepared
// (double line breaks, the wealth notice's help link), where its buttons
// go, and what its OK button does on a trustee notice, which stays up
// only while the trustee it tells of lasts.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

// The wealth notice's lead-in, and the path of the shop's help page.
constexpr char kWealthLeadIn[] = "若要获得更多的财富值请访问";
constexpr char kShopHelpPath[] = "/help/cf.html";
constexpr std::size_t kLongPromptChars = 150;

// The shop's help address from a configured web address: its scheme and
// host with kShopHelpPath; empty when the address has no host.
std::string ShopHelpAddress(const std::string& configured);

struct PromptText
{
    std::string text;
    bool linkMode = false;  // the text carries the shop help address
    bool longText = false;  // more than 150 characters
    std::int32_t width = 236;  // the text rectangle
    std::int32_t height = 60;
};

// helpAddress: the shop help address (the configured web address with
// kShopHelpPath). twoButtons: button mode 1.
PromptText PreparePromptText(const std::string& text, const std::string& helpAddress, bool twoButtons);

// Each pair of line breaks ("\r\n\r\n" or "\n\n") becomes one.
void CollapseDoubleBreaks(std::string& text);

struct PromptPoint
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

enum class PromptButtons
{
    Ok,         // OK alone
    OkCancel,   // button mode 1
    Trustee,    // OK with the trustee bitmap
};

struct PromptButtonLayout
{
    PromptButtons kind = PromptButtons::Ok;
    PromptPoint ok;
    PromptPoint cancel;  // OkCancel only
};

// A trustee notice: type 64 (MB_ICONINFORMATION), id 0, different index 1.
constexpr bool IsTrusteePrompt(std::int32_t type, std::int32_t id, std::int32_t differentIndex)
{
    return type == 64 && id == 0 && differentIndex == 1;
}

PromptButtonLayout LayoutPromptButtons(std::int32_t buttonMode, std::int32_t type, std::int32_t id,
                                       std::int32_t differentIndex);

constexpr std::int32_t kPromptResultOk = 1;      // IDOK
constexpr std::int32_t kPromptResultCancel = 2;  // IDCANCEL

struct PromptOkAnswer
{
    bool sendLift = false;  // send 0x21B {0, name}: the seat back
    std::int32_t result = kPromptResultOk;
};

// The OK button: on a trustee notice (its button reads 取消托管) it asks
// the server for the seat back and ends with IDCANCEL. A seat that is out
// of trustee already asks nothing: the button never puts it into trustee.
PromptOkAnswer DecidePromptOk(std::int32_t type, std::int32_t id, std::int32_t differentIndex,
                              bool ownInTrustee);

// A trustee notice whose trustee has ended (lifted, or given back when the
// hand ended) says what no longer holds: it closes by itself.
constexpr bool PromptOutlived(std::int32_t type, std::int32_t id, std::int32_t differentIndex,
                              bool ownInTrustee)
{
    return IsTrusteePrompt(type, id, differentIndex) && !ownInTrustee;
}

} // namespace kel
