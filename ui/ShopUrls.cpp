/*
 * Builds page addresses by joining strings; no function here opens a page or keeps state.
 */
#include "ui/ShopUrls.h"

#include <cstdio>

namespace kel {

std::string ShopPageUrl(const std::string& shopHost, const std::string& url)
{
    if (url.find("://") != std::string::npos)
        return url;
    std::string host = shopHost;
    // A host made up only of slashes and blanks ends up empty and is refused like a missing one.
    while (!host.empty() && (host.back() == '/' || host.back() == ' '))
        host.pop_back();
    if (host.empty())
        return std::string();
    if (host.find("://") == std::string::npos)
        host = "http://" + host;
    // The host has lost its trailing slashes, so "gift.html" and "/gift.html" give the same
    // address.
    if (url.empty() || url.front() != '/')
        host += '/';
    return host + url;
}

std::string ShopSignOnUrl(const std::string& signOnHost, const std::string& returnUrl)
{
    return "https://" + signOnHost + "/loginfromdt.do?username=%UserName%&tickettemp=%Ticket%&returnurl=" +
           returnUrl;
}

std::string FanHelpUrl(const std::string& programFolder, int fanIndex)
{
    std::string url = "file://" + programFolder + "/help/index.html";
    if (fanIndex != -1) {
        char anchor[32];
        // Index 7 gives "#fan_007"; three digits are a minimum, and the buffer holds any int.
        std::snprintf(anchor, sizeof anchor, "#fan_%03d", fanIndex);
        url += anchor;
    }
    return url;
}

} // namespace kel
