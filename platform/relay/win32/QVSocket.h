// The socket the game derives from. Each connection is made by the relay
// policy: directly, or through the platform's relay (a SOCKS 5 server that
// forwards to the game server), after the proxy and firewall settings, the
// relay table of the language file, the user's switch and the server's mark
// in "RezaDediv.dat". A failed direct connect falls back to the relay, a
// failed relay to direct. A speed comparison (room samples against a
// background test of the other path) sets or clears the server's mark for
// later connections and reports statistics to the server (0x1A9).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/net/win32/QVBaseSocket.h"
#include "platform/relay/win32/QVProxyWnd.h"
#include "platform/relay/win32/QVRelayLog.h"
#include "platform/relay/win32/QVSpeedThread.h"
#include "platform/relay/QVConnectPolicy.h"
#include "platform/relay/win32/QVRelayConfig.h"
#include "platform/relay/QVSpeedEngine.h"

class CQVSocket : public CQVBaseSocket, private QVConnectSteps, private QVSpeedHost {
public:
    // Reads the share folder and the port-80 mode from the platform's
    // registry, then the relay settings (LoadSettings).
    CQVSocket();
    ~CQVSocket() override;

    // The relay policy in place of the plain connect.
    int Connect(const char* host, std::uint32_t port, int showBoxes) override;
    int ConnectServer(const char* host, std::uint32_t port, int showBoxes);
    int ConnectDirect(const char* host, std::uint32_t port, int showBoxes);
    int ConnectRelay(const char* host, std::uint32_t port, int showBoxes, int sendPortReport);

    void Close() override;
    void OnClose(int nErrorCode) override;
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;

    // The server's speed-test parameters (seconds for the two intervals).
    void SetSpeedParams(int enable, int valve, int roomCount, int serverCount, int interval, int statInterval);
    // One room speed sample: the room average, or -1.
    int CheckSwitch(int roomSample);

    // The user's relay switch ("UseZidoDid").
    int GetUseZidoDid();
    void SetUseZidoDid(int on);

    // One line of "RezaDediv.log" when logging is on.
    void Log(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(gnu_printf, 2, 3)))
#endif
        ;

    // Reads the relay settings of a share folder (with or without its
    // trailing backslash) and the port-80 mode; opens the log when the
    // settings file asks for it.
    void LoadSettings(const std::string& shareFolder, std::uint32_t p80Mode);

    std::uint32_t GetConnType() const { return m_State.type; }
    bool IsOnRelay() const { return m_State.onRelay; }
    bool GetTryRelay() const { return m_State.tryRelay; }
    const std::string& GetRelayAddress() const { return m_State.relayAddress; }
    const QVSpeedParams& GetSpeedParams() const { return m_Engine.Params(); }
    std::uint32_t GetDecision() const { return m_Engine.Decision(); }
    bool IsServerMarked(const char* host, std::uint32_t port) const;
    bool IsTestThreadRunning() const { return m_Thread.IsRunning(); }
    HWND GetTestWindow() const { return m_ProxyWnd ? m_ProxyWnd->GetSafeHwnd() : nullptr; }
    const std::string& GetShareFolder() const { return m_ShareFolder; }

    // One test of the other path (the relay while direct, direct while on
    // the relay), run by the test window on the UI thread: the measured
    // value, also added to the path-test samples, or -1.
    int RunPathTest(int previous, bool onRelay);

protected:
    // While the relay is being reached it is the connection's SOCKS 5 proxy;
    // otherwise the platform's proxy settings ("another proxy").
    QVProxySettings ReadProxySettings() override;
    bool IsReachingRelay() const { return m_LinkPhase != LinkPhase::Idle; }
    // The port-80 table of the language file: the port that serves a game
    // port, 0 for none.
    int MappedPort(std::uint32_t serverPort) override;

private:
    // Steps of the connection policy.
    bool LinkDirect(const std::string& host, std::uint32_t port, bool showBoxes) override;
    QVRelayLink LinkRelay(const std::string& relay, std::uint32_t relayPort, const std::string& host,
                          std::uint32_t targetPort, const std::function<void()>& connected) override;
    bool LastCloseCancelled() override { return m_bCancelledAtClose; }
    void ClearCancelFlag() override;
    void SendRelayPort(std::uint32_t serverPort) override;
    void WriteLog(const std::string& line) override;
    // What the speed engine needs.
    void SetServerMark(bool marked) override;
    void StartTestThread() override;
    void StopTestThread() override;
    void SendSpeedStat(const QVBody8& body) override;
    std::uint32_t NowSeconds() override;

    QVConnectInputs GatherInputs(const std::string& host, std::uint32_t port);

    enum class LinkPhase { Idle, Connecting, Handshake };

    std::string m_ShareFolder;
    std::uint32_t m_p80Mode = 0;
    bool m_bOtherProxy = false;
    QVConnState m_State;
    QVRelayLangSettings m_Relay;
    QVRelayDebug m_Debug;
    QVSpeedEngine m_Engine;
    CQVSpeedThread m_Thread;
    std::unique_ptr<CQVProxyWnd> m_ProxyWnd;
    CQVRelayLog m_Log;
    bool m_bCancelledAtClose = false;
    // The relay link in progress.
    LinkPhase m_LinkPhase = LinkPhase::Idle;
    std::function<void()> m_OnRelayConnected;
};
