/*
 * Turns a host name into candidate addresses, orders them by stored network speed and sends a
 * registration request to them in turn through a fresh socket each time. Each stage passes its
 * result on by value or through an out parameter, and nothing is kept between calls.
 */
#include "platform/relay/win32/QVServerIps.h"

#include "platform/net/win32/QVBaseSocket.h"
#include "platform/util/win32/QVProfile.h"

namespace {

std::string InFolder(const char* folder, const char* file)
{
    // A null or empty folder gives the bare file name; "C:\Share" and "C:\Share\" both give the
    // same full path.
    std::string path = folder ? folder : "";
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path + file;
}

} // namespace

void QVGetRegisterIps(std::vector<std::string>& out, const char* host, const char* sharedFolder)
{
    const std::string name = host ? host : "";
    const std::string key = QVRegisterHostKey(name);
    // An empty key skips the file read, and the empty value then goes to QVRegisterIpsFromValue
    // together with the host name.
    const std::string value =
        key.empty() ? std::string() : QVIniReadText(InFolder(sharedFolder, "LangRsc.ini"), "RegisterIP", key.c_str(), 16383);
    out = QVRegisterIpsFromValue(value, name);
}

void SortIpsByNetSpeed(std::vector<std::string>& out, const char* host, const char* sharedFolder)
{
    std::vector<std::string> addresses;
    QVGetRegisterIps(addresses, host, sharedFolder);
    const std::string speedFile = InFolder(sharedFolder, "netspeed1.dat");
    std::vector<QVMeasuredAddress> measured;
    for (const std::string& address : addresses) {
        // The same key both filters the address and names its speed entry, so an address without a
        // key never reaches the sort.
        const std::string key = QVNetSpeedKey(address);
        if (key.empty())
            continue;
        measured.push_back({address, QVParseNetSpeed(QVIniReadText(speedFile, "NetSpeed", key.c_str(), 63))});
    }
    QVSortBySpeed(measured);
    // The caller's list is replaced, not extended, so earlier contents are lost even when no
    // address remains.
    out.clear();
    for (const QVMeasuredAddress& m : measured)
        out.push_back(m.address);
}

int QVTryRegisterServer(const char* address, std::uint32_t port, const char* userName, const char* text,
                        QVRegisterResult* out)
{
    // A socket of its own, quiet: a failed attempt passes to the next address
    // instead of asking the user.
    CQVBaseSocket sock;
    sock.SetShowMessageBoxes(false);
    if (!sock.Connect(address, port, 0))
        return kQVRegisterNoConnect;
    const auto body = QVRegisterRequestBody(userName ? userName : "", text ? text : "");
    auto request = QVMsgFrame::Make(kQVMsgRegister, 0, body.data(), body.size());
    QVMsgFramePtr reply;
    // A successful send without a reply object also counts as no reply, which protects the
    // dereference below.
    if (!sock.SendMsg(request.get(), 1, kQVMsgRegisterReply, &reply) || !reply) {
        sock.Close();
        return kQVRegisterNoReply;
    }
    QVRegisterResult result;
    // The body is parsed only when the reply code is 1. Parsing into a local result leaves the
    // caller's out untouched when the reply is refused.
    const bool ok = reply->Code() == 1 && QVParseRegisterReply(reply->Body(), reply->BodyLength(), result);
    sock.Close();
    if (!ok)
        return kQVRegisterRefused;
    if (out != nullptr)
        *out = result;
    return kQVRegisterOk;
}

int BuildServerIpList(QVRegisterResult* out, const char* host, std::uint32_t port, const char* userName,
                      const char* text, const char* sharedFolder)
{
    std::vector<std::string> ordered;
    SortIpsByNetSpeed(ordered, host, sharedFolder);
    // Mind the opposite conventions: the attempt inside the lambda reports success as 0, while
    // this function reports it as 1. The out result is filled by the attempt that succeeds.
    return QVTryAddresses(ordered, [&](const std::string& address) {
        return QVTryRegisterServer(address.c_str(), port, userName, text, out);
    });
}
