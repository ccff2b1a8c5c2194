// WinSock notifications through a hidden window per thread.
#include <afxsock.h>

#include <map>
#include <mutex>

namespace {
// Turns WinSock events into calls on socket objects and adds sockets whose Send and Receive wait.
// Attaching a socket enters it in its thread's map and asks WinSock to post events to that
// thread's hidden window, whose procedure looks the handle up and calls the matching handler. The
// thread must therefore pump messages to see events. Map and window are per thread, so a socket
// has to be closed or detached on the thread that attached it; only the WinSock start-up state is
// shared, under a lock.
constexpr UINT WM_SOCKET_NOTIFY = 0x0373;
constexpr char kWindowClass[] = "KelSocketNotifyWnd";

// Sockets attached on this thread, by handle. A plain thread-local pointer:
// thread-local objects with destructors are not safe at thread exit in this
// runtime. The map is freed when its last socket leaves.
using SocketMap = std::map<SOCKET, CAsyncSocket*>;
thread_local SocketMap* t_sockets = nullptr;
thread_local HWND t_notifyWnd = nullptr;

LRESULT CALLBACK NotifyWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_SOCKET_NOTIFY) {
        // WinSock puts the socket in wParam, the event in the low word of lParam and the error
        // code in the high word.
        CAsyncSocket::DispatchNotification(static_cast<SOCKET>(wParam), WSAGETSELECTEVENT(lParam),
                                           WSAGETSELECTERROR(lParam));
        return 0;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

HWND NotifyWindow()
{
    // The cached handle may outlive its window, so it is tested before use. A failed creation
    // stores null, and the next call tries again.
    if (t_notifyWnd != nullptr && IsWindow(t_notifyWnd))
        return t_notifyWnd;
    static std::once_flag registered;
    // Each thread has its own window, but the class belongs to the process and is registered once.
    std::call_once(registered, [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = NotifyWndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kWindowClass;
        RegisterClassA(&wc);
    });
    t_notifyWnd = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    return t_notifyWnd;
}

std::mutex g_initLock;
bool g_started = false;
WSADATA g_wsaData{};
}  // namespace

BOOL AfxSocketInit(WSADATA* lpwsaData)
{
    std::lock_guard<std::mutex> guard(g_initLock);
    if (!g_started) {
        if (WSAStartup(MAKEWORD(2, 2), &g_wsaData) != 0)
            return FALSE;
        // Set only on success, so a failed start can be retried. Later calls skip WSAStartup,
        // which leaves exactly one start for the one WSACleanup at exit.
        g_started = true;
        atexit([] { WSACleanup(); });
    }
    if (lpwsaData != nullptr)
        *lpwsaData = g_wsaData;
    return TRUE;
}

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket()
{
    if (m_hSocket != INVALID_SOCKET)
        CAsyncSocket::Close();
}

CAsyncSocket* CAsyncSocket::FromHandle(SOCKET hSocket)
{
    // Only the calling thread's map is searched: a socket attached on another thread gives null.
    if (t_sockets == nullptr)
        return nullptr;
    auto it = t_sockets->find(hSocket);
    return it == t_sockets->end() ? nullptr : it->second;
}

void CAsyncSocket::Register()
{
    if (t_sockets == nullptr)
        t_sockets = new SocketMap;
    (*t_sockets)[m_hSocket] = this;
}

void CAsyncSocket::Unregister()
{
    if (t_sockets == nullptr)
        return;
    auto it = t_sockets->find(m_hSocket);
    // The entry goes only if it is still this object's, since Register overwrites an earlier entry
    // for the same handle.
    if (it != t_sockets->end() && it->second == this)
        t_sockets->erase(it);
    if (t_sockets->empty()) {
        delete t_sockets;
        t_sockets = nullptr;
    }
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCSTR lpszSocketAddress)
{
    if (m_hSocket != INVALID_SOCKET) {
        WSASetLastError(WSAEISCONN);
        return FALSE;
    }
    SOCKET s = socket(AF_INET, nSocketType, 0);
    if (s == INVALID_SOCKET)
        return FALSE;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(nSocketPort));
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    // Takes a numeric IPv4 address only; a host name is refused. With no address the socket
    // listens on all interfaces, and port 0 lets the system choose one.
    if (lpszSocketAddress != nullptr && inet_pton(AF_INET, lpszSocketAddress, &addr.sin_addr) != 1) {
        closesocket(s);
        WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == SOCKET_ERROR) {
        // Saved because closesocket may replace the error the caller is going to read.
        const int err = WSAGetLastError();
        closesocket(s);
        WSASetLastError(err);
        return FALSE;
    }
    if (!Attach(s, lEvent)) {
        const int err = WSAGetLastError();
        m_hSocket = INVALID_SOCKET;
        closesocket(s);
        WSASetLastError(err);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::Attach(SOCKET hSocket, long lEvent)
{
    if (hSocket == INVALID_SOCKET) {
        WSASetLastError(WSAENOTSOCK);
        return FALSE;
    }
    m_hSocket = hSocket;
    // The map entry is in place before events are switched on, and the failure path below takes it
    // out again.
    Register();
    if (!AsyncSelect(lEvent)) {
        const int err = WSAGetLastError();
        Unregister();
        m_hSocket = INVALID_SOCKET;
        WSASetLastError(err);
        return FALSE;
    }
    return TRUE;
}

SOCKET CAsyncSocket::Detach()
{
    SOCKET s = m_hSocket;
    if (s != INVALID_SOCKET) {
        // The handle leaves open and becomes the caller's to close. Unregister looks it up through
        // m_hSocket, so the member is cleared last.
        AsyncSelect(0);
        Unregister();
    }
    m_hSocket = INVALID_SOCKET;
    return s;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    HWND wnd = NotifyWindow();
    if (wnd == nullptr) {
        WSASetLastError(WSAENOBUFS);
        return FALSE;
    }
    // An lEvent of 0 cancels notifications. Either way WSAAsyncSelect leaves the socket
    // non-blocking, which is why the loops in CSocket have to deal with WSAEWOULDBLOCK.
    return WSAAsyncSelect(m_hSocket, wnd, lEvent != 0 ? WM_SOCKET_NOTIFY : 0, lEvent) != SOCKET_ERROR;
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument)
{
    return ioctlsocket(m_hSocket, lCommand, reinterpret_cast<u_long*>(lpArgument)) != SOCKET_ERROR;
}

BOOL CAsyncSocket::GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen)
{
    return getsockname(m_hSocket, lpSockAddr, lpSockAddrLen) != SOCKET_ERROR;
}

void CAsyncSocket::Close()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    // Notifications already queued for this handle find no socket and are
    // dropped.
    AsyncSelect(0);
    // Done before closesocket, because the system may give the same handle value to a new socket.
    Unregister();
    closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    // Returns the bytes read, 0 when the peer has closed the connection in order, or SOCKET_ERROR.
    return recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    return send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

void CAsyncSocket::DispatchNotification(SOCKET hSocket, long lEvent, int nErrorCode)
{
    CAsyncSocket* pSocket = FromHandle(hSocket);
    if (pSocket == nullptr)
        return;
    // pSocket is not touched after its handler returns, so a handler may close the socket or
    // delete the object.
    switch (lEvent) {
    case FD_READ: pSocket->OnReceive(nErrorCode); break;
    case FD_WRITE: pSocket->OnSend(nErrorCode); break;
    case FD_OOB: pSocket->OnOutOfBandData(nErrorCode); break;
    case FD_ACCEPT: pSocket->OnAccept(nErrorCode); break;
    case FD_CONNECT: pSocket->OnConnect(nErrorCode); break;
    case FD_CLOSE: pSocket->OnClose(nErrorCode); break;
    default: break;
    }
}

namespace {
// Waits until the socket is readable or writable; false on error.
bool WaitReady(SOCKET s, bool forWrite)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    // 50 milliseconds. A timeout makes select return 0, which also counts as true; the callers
    // simply try again.
    timeval tv{0, 50 * 1000};
    return select(0, forWrite ? nullptr : &set, forWrite ? &set : nullptr, nullptr, &tv) != SOCKET_ERROR;
}
}  // namespace

// Returns only when the whole buffer is handed over: if 4000 of 10000 bytes are taken, the next
// round offers the other 6000. An error partway returns SOCKET_ERROR and not the count already
// sent. No messages are pumped while it waits.
int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    const char* p = static_cast<const char*>(lpBuf);
    int sent = 0;
    while (sent < nBufLen) {
        const int n = CAsyncSocket::Send(p + sent, nBufLen - sent, nFlags);
        if (n != SOCKET_ERROR) {
            sent += n;
            continue;
        }
        if (WSAGetLastError() != WSAEWOULDBLOCK)
            return SOCKET_ERROR;
        if (m_hSocket == INVALID_SOCKET || !WaitReady(m_hSocket, true))
            return SOCKET_ERROR;
    }
    return sent;
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    for (;;) {
        const int n = CAsyncSocket::Receive(lpBuf, nBufLen, nFlags);
        // The first result ends the loop, so fewer than nBufLen bytes, or 0 at the end of the
        // stream, is a normal answer. Only WSAEWOULDBLOCK waits and retries.
        if (n != SOCKET_ERROR || WSAGetLastError() != WSAEWOULDBLOCK)
            return n;
        if (m_hSocket == INVALID_SOCKET || !WaitReady(m_hSocket, false))
            return SOCKET_ERROR;
    }
}
