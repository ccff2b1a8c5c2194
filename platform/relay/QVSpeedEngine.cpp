/*
 * Decides from measured delays, where lower is better, whether a server should be reached directly
 * or through the relay. SetSpeedParams starts a fresh round for a connection; CheckSwitch then
 * takes one Room sample at a time and compares its average with that of a background test of the
 * other path. The outcome is stored as the server's mark, which connection planning takes as an
 * input; the live connection is not moved here. Connection state is shared with the connect code
 * through QVConnState.
 */
#include "platform/relay/QVSpeedEngine.h"

namespace {

bool HasServer(const QVConnState& st)
{
    return !st.serverHost.empty() && st.serverPort != 0;
}

// The types left out have no relay to compare with, have just seen it fail, or have already found
// it slower.
bool TestsDirectPath(std::uint32_t type)
{
    return type == kQVConnP80Port80 || type == kQVConnP80Mapped || type == kQVConnUnmarked ||
           type == kQVConnDirectFailed || type == kQVConnMarked;
}

} // namespace

void QVSpeedEngine::ClearSamples()
{
    m_RoomSamples.Clear();
    m_PathSamples.Clear();
}

void QVSpeedEngine::SetSpeedParams(QVConnState& st, QVSpeedHost& host, bool enable, std::int32_t valve,
                                   std::int32_t roomCount, std::int32_t serverCount, std::int32_t interval,
                                   std::int32_t statInterval, const QVSpeedOverrides& overrides)
{
    // Returns before anything is reset, so parameters and samples from an earlier call stay as
    // they were.
    if (st.type == kQVConnOtherProxy || st.type == kQVConnUserOff || !HasServer(st))
        return;
    host.WriteLog("[设置]Room设置测速参数");
    // The background test is stopped before the samples and parameters are replaced under it.
    host.StopTestThread();
    ClearSamples();
    m_Params = QVSpeedParams();
    m_Decision = kQVDecideNone;
    m_RoomCount = 0;
    m_StatNoted = false;
    m_LastStat = 0;
    m_LastRelayAvg = -1;
    if (!enable) {
        host.WriteLog("[设置]游戏服务器设置了下次登录禁用互联代理标志，则本次不进行任何测速操作");
        host.SetServerMark(false);
        return;
    }
    // Overrides come after the clamping, so they are not held to its limits; zero or a negative
    // number means not set.
    m_Params = QVClampSpeedParams(valve, roomCount, serverCount, interval, statInterval);
    if (overrides.valve > 0) {
        m_Params.valve = overrides.valve;
        host.WriteLog("[调试]重新设置阀值");
    }
    if (overrides.roomAvg > 0) {
        m_Params.roomAvgCnt = overrides.roomAvg;
        host.WriteLog("[调试]重新设置Room测速采样数");
    }
    if (overrides.gsAvg > 0) {
        m_Params.gsAvgCnt = overrides.gsAvg;
        host.WriteLog("[调试]重新设置直连GS测速采样数");
    }
    if (overrides.gsTick > 0) {
        m_Params.gsTestTick = overrides.gsTick;
        host.WriteLog("[调试]重新设置直连测速间隔");
    }
    if (overrides.sendStat > 0) {
        m_Params.nSendStat = overrides.sendStat;
        host.WriteLog("[调试]重新设置发送统计数据时间间隔");
    }
    host.WriteLog(QVRelayFormat("[设置]测速参数：Valve=%d, RoomAvgCnt=%d, GSAvgCnt=%d, GSTestTick=%d, nSendStat=%d",
                                m_Params.valve, m_Params.roomAvgCnt, m_Params.gsAvgCnt, m_Params.gsTestTick,
                                m_Params.nSendStat));
    // On the relay the direct path is needed for every comparison, so its test starts at once. A
    // direct connection starts the relay test only when CheckSwitch sees the Room average reach
    // the valve.
    if (st.onRelay)
        host.StartTestThread();
}

void QVSpeedEngine::Decide(QVConnState& st, QVSpeedHost& host, std::uint32_t decision, const char* format)
{
    // The mark is written only when the decision changes. The first one always passes, since
    // SetSpeedParams resets the stored decision to none. The format has to take a string and then
    // an int.
    if (m_Decision == decision)
        return;
    host.WriteLog(QVRelayFormat(format, st.serverHost.c_str(), static_cast<int>(st.serverPort)));
    host.SetServerMark(decision == kQVDecideRelay);
    m_Decision = decision;
}

// Returns the Room average, or -1 while there is none or the input is unusable.
std::int32_t QVSpeedEngine::CheckSwitch(QVConnState& st, QVSpeedHost& host, std::int32_t sample)
{
    if (st.type == kQVConnOtherProxy || st.type == kQVConnUserOff || m_Params.valve < 0 ||
        m_Params.roomAvgCnt < 0 || sample < 0 || !HasServer(st))
        return -1;

    ++m_RoomCount;
    const int count = static_cast<int>(m_RoomCount);
    // Samples 1 to 3 are dropped; the fourth is the first to enter the average.
    if (m_RoomCount <= 3) {
        host.WriteLog(QVRelayFormat("[切换]第[%d]个Room单次测速传入值 = %d，忽略", count, sample));
        return -1;
    }
    host.WriteLog(QVRelayFormat("[切换]第[%d]个Room单次测速传入值 = %d", count, sample));
    m_RoomSamples.Add(sample, m_Params.roomAvgCnt);
    const std::int32_t roomAvg = m_RoomSamples.Average(m_Params.roomAvgCnt);
    if (roomAvg < 0) {
        host.WriteLog("[切换]还未计算出Room测速结果");
        return -1;
    }

    // Here the Room samples measure the relay and PathAverage the direct path. Room 40 against
    // direct 55 marks the server for the relay; 55 against 55 marks it direct, so a tie goes to
    // direct.
    if (st.onRelay) {
        host.WriteLog(QVRelayFormat("[切换]互联方式 - Room测速值:%d", roomAvg));
        const std::int32_t directAvg = PathAverage();
        SendStatistics(host, roomAvg, directAvg, st.type);
        if (directAvg < 0) {
            host.WriteLog("[切换]互联方式 - 还未计算出直连测速结果");
            return roomAvg;
        }
        host.WriteLog(QVRelayFormat("[切换]互联方式 - 后台直连测速值:%d", directAvg));
        // After a failed direct connect the mark is left alone, however good the background figure
        // looks.
        if (st.type != kQVConnDirectFailed) {
            if (roomAvg < directAvg)
                Decide(st, host, kQVDecideRelay, "[切换]互联方式 - 将%s:%d切换为使用互联代理");
            else
                Decide(st, host, kQVDecideDirect, "[切换]互联方式 - 将%s:%d切换为使用直连GS");
        }
        return roomAvg;
    }

    if (!TestsDirectPath(st.type))
        return roomAvg;
    host.WriteLog(QVRelayFormat("[切换]直连方式 - Room测速值:%d 阀值:%d", roomAvg, m_Params.valve));
    // With a valve of 50, an average of 49 settles on direct, while 50 goes on to the relay
    // comparison.
    if (roomAvg < m_Params.valve) {
        Decide(st, host, kQVDecideDirect, "[切换]直连方式 - 将%s:%d切换为使用直连GS");
        return roomAvg;
    }
    host.WriteLog("[切换]直连方式 - 速度大于阀值");
    std::int32_t relayAvg = m_LastRelayAvg;
    // While no relay average exists, every sample at or above the valve passes here and requests
    // the test again. The first comparison clears tryRelay; later samples use the remembered relay
    // average.
    if (st.tryRelay) {
        host.StartTestThread();
        relayAvg = PathAverage();
        if (relayAvg < 0) {
            host.WriteLog("[切换]直连方式 - 还未计算出互联代理测速结果");
            return roomAvg;
        }
        host.WriteLog(QVRelayFormat("[切换]直连方式 - 互联代理后台测速结果:%d", relayAvg));
        m_LastRelayAvg = relayAvg;
    } else if (relayAvg < 0) {
        // The relay test ended without a measurement to compare with.
        return roomAvg;
    }
    if (roomAvg <= relayAvg) {
        // This type fails TestsDirectPath, so no later sample of this connection is compared
        // again. Room 60 against relay 60 ends here; against relay 45 the server is marked for the
        // relay instead.
        st.type = kQVConnRelaySlower;
        host.WriteLog("[切换]直连方式 - 互联代理比直连方式要慢不再尝试切换到互联代理的操作");
    } else {
        if (relayAvg > 0)
            host.WriteLog("[切换]直连方式 - 经过与互联代理的测速发现互联方式较快，可以启用切换判断");
        Decide(st, host, kQVDecideRelay, "[切换]直连方式 - 将%s:%d切换为使用互联代理");
    }
    st.tryRelay = false;
    host.StopTestThread();
    return roomAvg;
}

void QVSpeedEngine::SendStatistics(QVSpeedHost& host, std::int32_t roomAvg, std::int32_t directAvg,
                                   std::uint32_t type)
{
    if (m_Params.nSendStat < 0)
        return;
    const std::uint32_t now = host.NowSeconds();
    // The first call only starts the clock. With an interval of 60, a first call at second 100
    // sends nothing, one at 159 is too early and one at 160 sends. The unsigned difference also
    // holds across a wrap of the counter.
    if (!m_StatNoted) {
        m_StatNoted = true;
        m_LastStat = now;
        return;
    }
    if (now - m_LastStat < static_cast<std::uint32_t>(m_Params.nSendStat))
        return;
    m_LastStat = now;
    host.SendSpeedStat(QVStatBody(roomAvg, directAvg, type));
    // Negative averages are logged as 0 to match what QVStatBody puts in the message.
    host.WriteLog(QVRelayFormat("[切换]向游戏服务器发送了统计消息 wZidoDidSpeed=%d, wDCSpeed=%d, nConnType=%d",
                                roomAvg < 0 ? 0 : roomAvg, directAvg < 0 ? 0 : directAvg, static_cast<int>(type)));
}
