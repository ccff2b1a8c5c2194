// Web addresses handed to hosted pages: the user's name, nickname and a
// sign-on ticket put in place of "%UserName%", "%NickName%" and "%Ticket%",
// and the address after "returnurl=" encoded for the sign-on host.
#pragma once

#include <functional>
#include <string>

struct LoginUrlServices
{
    // Segment escaping of a text; empty on failure.
    std::function<std::string(const std::string&)> urlEscape;
    // The system code page's text as UTF-8.
    std::function<std::string(const std::string&)> toUtf8;
    // The sign-on ticket; false when none could be had.
    std::function<bool(std::string& ticket)> getTicket;
};

// The fragment of a host name that marks the platform's sign-on host.
constexpr const char* kSignOnHostFragment = "passport.quorvane.";

// Letters and digits stay, a space becomes '+', every other byte "%XX".
std::string FormEncode(const std::string& bytes);

std::string MakeLoginUrl(const std::string& url, const std::string& userName, const std::string& nickName,
                         const LoginUrlServices& services);
// The short form: only "%UserName%" (segment-escaped) and "%Ticket%" (empty
// when none could be had) are put in; nothing else is encoded.
std::string ExpandUserAndTicket(const std::string& url, const std::string& userName, const LoginUrlServices& services);

// "<folder>\YYYY年MM月DD日hh时mm分ss秒mmm.jpg"
std::string SnapshotFileName(const char* folder, int year, int month, int day, int hour, int minute, int second,
                             int milliseconds);
