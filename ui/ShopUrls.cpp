#include "ui/ShopUrls.h"

#include <cstdio>

namespace kel {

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
        std::snprintf(anchor, sizeof anchor, "#fan_%03d", fanIndex);
        url += anchor;
    }
    return url;
}

} // namespace kel
