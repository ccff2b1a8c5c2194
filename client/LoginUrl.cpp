/*
 * Fills the placeholders of a web address by plain text substitution and, in the long form,
 * form-encodes whatever follows "returnurl=". Both forms work on a copy of the address and share
 * the ticket step. The order counts: placeholders are filled first, so a name or ticket that lands
 * behind "returnurl=" is encoded with the rest of the tail.
 */
#include "client/LoginUrl.h"

#include <cstdio>

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes behind the inserted text, so a replacement that itself contains the mark
    // is not expanded again. An empty mark would match everywhere and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool IsAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string FormEncode(const std::string& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps the table index within 0..15 for bytes above 127: 0xE5 gives hex[14]
    // and hex[5], so "%E5".
    for (unsigned char c : bytes) {
        if (IsAlnum(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

namespace {

void PutTicket(std::string& text, const LoginUrlServices& s)
{
    if (text.find("%Ticket%") == std::string::npos)
        return;
    std::string ticket;
    // A failed call may have left something in the text, so it is emptied; the placeholder then
    // vanishes from the address.
    if (!s.getTicket || !s.getTicket(ticket))
        ticket.clear();
    ReplaceAll(text, "%Ticket%", ticket);
}

} // namespace

std::string ExpandUserAndTicket(const std::string& url, const std::string& userName, const LoginUrlServices& s)
{
    std::string result = url;
    ReplaceAll(result, "%UserName%", s.urlEscape ? s.urlEscape(userName) : userName);
    PutTicket(result, s);
    return result;
}

std::string MakeLoginUrl(const std::string& url, const std::string& userName, const std::string& nickName,
                         const LoginUrlServices& s)
{
    std::string result = url;
    std::string user = s.urlEscape ? s.urlEscape(userName) : userName;
    // The host test runs before the name goes in, so a name cannot trigger it. Encoding starts
    // again from the raw name, not from the escaped one.
    if (result.find(kSignOnHostFragment) != std::string::npos)
        user = FormEncode(s.toUtf8 ? s.toUtf8(userName) : userName);
    ReplaceAll(result, "%UserName%", user);
    ReplaceAll(result, "%NickName%", nickName);
    PutTicket(result, s);
    const std::string mark = "returnurl=";
    const std::size_t at = result.find(mark);
    if (at != std::string::npos) {
        // The tail runs to the end of the address, so later parameters become part of the value:
        // "a/b&c" turns into "a%2Fb%26c".
        const std::string tail = result.substr(at + mark.size());
        result = result.substr(0, at + mark.size()) + FormEncode(s.toUtf8 ? s.toUtf8(tail) : tail);
    }
    return result;
}

std::string SnapshotFileName(const char* folder, int year, int month, int day, int hour, int minute, int second,
                             int milliseconds)
{
    char name[512];
    std::snprintf(name, sizeof name, "%s\\%04d年%02d月%02d日%02d时%02d分%02d秒%03d.jpg", folder ? folder : "", year,
                  month, day, hour, minute, second, milliseconds);
    return name;
}
