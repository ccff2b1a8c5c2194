// Windows Sockets classes of the MFC-compatible layer.
//
// CAsyncSocket wraps a socket handle and turns WinSock's window-message
// notifications into virtual calls (OnReceive, OnSend, OnClose, ...). The
// notifications are delivered through a hidden window of the thread that
// attached the socket, so they run on that thread's message loop.
// CSocket adds blocking Send/Receive on top.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

// Starts WinSock 2.2 once per process; the data WSAStartup filled is copied
// to lpwsaData when given. Returns FALSE when WinSock cannot start.
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);

class CAsyncSocket {
public:
    // All six notifications.
    static constexpr long kAllEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

    CAsyncSocket();
    virtual ~CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;

    SOCKET m_hSocket;
    operator SOCKET() const { return m_hSocket; }

    // Creates a socket bound to the port (0 = any) and address (null = any)
    // and selects the notifications.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = kAllEvents,
                LPCSTR lpszSocketAddress = nullptr);
    // Takes over an existing handle and selects the notifications.
    BOOL Attach(SOCKET hSocket, long lEvent = kAllEvents);
    // Gives the handle back: no notifications, no ownership.
    SOCKET Detach();
    // Selects which notifications arrive (0: none).
    BOOL AsyncSelect(long lEvent = kAllEvents);

    BOOL IOCtl(long lCommand, DWORD* lpArgument);
    BOOL GetSockName(SOCKADDR* lpSockAddr, int* lpSockAddrLen);

    static int GetLastError() { return WSAGetLastError(); }
    static CAsyncSocket* FromHandle(SOCKET hSocket);

    virtual void Close();
    // Non-blocking: SOCKET_ERROR with WSAEWOULDBLOCK when nothing is there.
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);

    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // Delivers one notification; the hidden window calls it.
    static void DispatchNotification(SOCKET hSocket, long lEvent, int nErrorCode);

private:
    void Register();
    void Unregister();
};

class CSocket : public CAsyncSocket {
public:
    // Blocking: waits until all bytes are sent or an error occurs.
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;
    // Blocking: waits until some bytes arrive, the peer closes (0) or an
    // error occurs.
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0) override;
};
