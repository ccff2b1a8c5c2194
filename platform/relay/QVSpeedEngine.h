// The speed comparison between the two paths to a game server. The room
// reports its own speed samples; a background test measures the other path
// (direct while on the relay, the relay while direct). From the averages the
// engine marks the server for the relay or clears its mark, which decides
// the path of the next connection, and reports statistics to the server.
#pragma once

#include <cstdint>
#include <string>

#include "platform/relay/QVConnectPolicy.h"
#include "platform/relay/QVRelayWire.h"
#include "platform/relay/QVSpeedParams.h"
#include "platform/relay/QVSpeedSamples.h"

// What the engine needs of its socket.
class QVSpeedHost {
public:
    virtual ~QVSpeedHost() = default;
    virtual void WriteLog(const std::string& line) = 0;
    // Sets or removes the server's mark in the settings file.
    virtual void SetServerMark(bool marked) = 0;
    // Starts the background test unless it runs already.
    virtual void StartTestThread() = 0;
    virtual void StopTestThread() = 0;
    // Sends message 0x1A9 without waiting.
    virtual void SendSpeedStat(const QVBody8& body) = 0;
    virtual std::uint32_t NowSeconds() = 0;
};

// The decision carried by the server's mark.
enum QVSpeedDecision : std::uint32_t { kQVDecideNone = 0, kQVDecideRelay = 1, kQVDecideDirect = 2 };

class QVSpeedEngine {
public:
    void SetSpeedParams(QVConnState& st, QVSpeedHost& host, bool enable, std::int32_t valve,
                        std::int32_t roomCount, std::int32_t serverCount, std::int32_t interval,
                        std::int32_t statInterval, const QVSpeedOverrides& overrides);
    // One room sample (lower is faster): the room average, or -1 while none.
    std::int32_t CheckSwitch(QVConnState& st, QVSpeedHost& host, std::int32_t sample);
    // One result of the background test.
    void AddPathSample(std::int32_t value) { m_PathSamples.Add(value, m_Params.gsAvgCnt); }
    void ClearSamples();

    const QVSpeedParams& Params() const { return m_Params; }
    std::uint32_t Decision() const { return m_Decision; }
    std::int32_t PathAverage() const { return m_PathSamples.Average(m_Params.gsAvgCnt); }

private:
    void SendStatistics(QVSpeedHost& host, std::int32_t roomAvg, std::int32_t directAvg, std::uint32_t type);
    void Decide(QVConnState& st, QVSpeedHost& host, std::uint32_t decision, const char* format);

    QVSpeedParams m_Params;
    QVSpeedSamples m_RoomSamples;
    QVSpeedSamples m_PathSamples;
    std::uint32_t m_Decision = kQVDecideNone;
    std::uint32_t m_RoomCount = 0;
    bool m_StatNoted = false;
    std::uint32_t m_LastStat = 0;
    // The relay average that ended the relay test; later samples compare
    // against it instead of trying the relay again.
    std::int32_t m_LastRelayAvg = -1;
};
