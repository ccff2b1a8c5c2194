// The addresses of the shop and help pages: the shop's sign-on page that
// leads on to the requested page, and the local fan help.
#pragma once

#include <string>

namespace kel {

// The sign-on page of `signOnHost` that opens `returnUrl` afterwards, with
// the "%UserName%" and "%Ticket%" placeholders the application fills in
// (and encodes). The ticket travels over https.
std::string ShopSignOnUrl(const std::string& signOnHost, const std::string& returnUrl);

// "file://<folder>/help/index.html", with "#fan_%03d" for a fan index other
// than -1. The folder is given without a separator at its end.
std::string FanHelpUrl(const std::string& programFolder, int fanIndex);

} // namespace kel
