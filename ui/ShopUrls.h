// The addresses of the shop and help pages: a shop page joined to the
// configured shop host, the shop's sign-on page that leads on to the
// requested page, and the local fan help.
#pragma once

#include <string>

namespace kel {

// The whole address of a shop page: `url` itself when it already names its
// scheme ("http://..."), else the shop host followed by the page's path
// ("/gift.html"). A host without a scheme is taken as http, and a host
// ending in "/" does not double the separator. Empty when the page is a
// path and no host is given: the caller refuses such a page.
std::string ShopPageUrl(const std::string& shopHost, const std::string& url);

// The sign-on page of `signOnHost` that opens `returnUrl` afterwards, with
// the "%UserName%" and "%Ticket%" placeholders the application fills in
// (and encodes). The ticket travels over https.
std::string ShopSignOnUrl(const std::string& signOnHost, const std::string& returnUrl);

// "file://<folder>/help/index.html", with "#fan_%03d" for a fan index other
// than -1. The folder is given without a separator at its end.
std::string FanHelpUrl(const std::string& programFolder, int fanIndex);

} // namespace kel
