// The speed engine: when it measures, what it marks and what it reports.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/relay/QVSpeedEngine.h"
#include "platform/relay/QVSpeedParams.h"
#include "platform/relay/QVSpeedSamples.h"
#include "tests/platform/relay/RelayLogLines.h"

namespace {

using kel::test::HasLine;

class FakeSpeedHost : public QVSpeedHost {
public:
    std::vector<std::string> log;
    // Holds one entry per SetServerMark call, so the tests can see a repeated write as well as a
    // wrong one.
    std::vector<bool> marks;
    int starts = 0, stops = 0;
    std::vector<QVBody8> stats;
    // The engine's clock, moved by hand: statistics intervals pass only when a test adds to it.
    std::uint32_t now = 1000;

    void WriteLog(const std::string& line) override { log.push_back(line); }
    void SetServerMark(bool marked) override { marks.push_back(marked); }
    void StartTestThread() override { ++starts; }
    void StopTestThread() override { ++stops; }
    void SendSpeedStat(const QVBody8& body) override { stats.push_back(body); }
    std::uint32_t NowSeconds() override { return now; }
};

class SpeedEngineTest : public ::testing::Test {
protected:
    // The engine takes parameters only for a stored server and a type it handles, so both are set
    // before Start.
    void SetUp() override
    {
        st.type = kQVConnUnmarked;
        st.serverHost = "10.0.0.5";
        st.serverPort = 7000;
    }
    // Valve 30, averages over one sample, statistics every 300 s.
    void Start(bool enable = true) { engine.SetSpeedParams(st, host, enable, 30, 1, 1, 30, 300, {}); }
    // Uses up the three samples that the engine ignores, so the next CheckSwitch is the first that
    // can decide.
    void Warm()
    {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(-1, engine.CheckSwitch(st, host, 500));
    }

    QVConnState st;
    FakeSpeedHost host;
    QVSpeedEngine engine;
};

TEST_F(SpeedEngineTest, FirstThreeSamplesChangeNothing)
{
    Start();
    host.marks.clear();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(-1, engine.CheckSwitch(st, host, 500));
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(0, host.starts);
    EXPECT_EQ("[切换]第[3]个Room单次测速传入值 = 500，忽略", host.log.back());
    // The fourth sample counts; with averages over one sample the answer is the sample itself.
    EXPECT_EQ(500, engine.CheckSwitch(st, host, 500));
}

// The log is never cleared here, so the empty-log checks also prove that the refused Start calls
// before them wrote nothing. After a proper Start and Warm, a negative sample and another proxy
// still answer -1.
TEST_F(SpeedEngineTest, NothingWithoutParamsServerOrForTypesOneAndFive)
{
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, 50)) << "no parameters yet";
    st.type = kQVConnUserOff;
    Start();
    EXPECT_TRUE(host.log.empty()) << "type 5 takes no parameters";
    st.type = kQVConnUnmarked;
    st.serverHost.clear();
    Start();
    EXPECT_TRUE(host.log.empty()) << "no server stored";
    st.serverHost = "10.0.0.5";
    Start();
    Warm();
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, -3));
    st.type = kQVConnOtherProxy;
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, 50));
}

TEST_F(SpeedEngineTest, DisabledClearsTheMark)
{
    Start(false);
    ASSERT_EQ(std::vector<bool>{false}, host.marks);
    EXPECT_EQ(-1, engine.Params().valve);
    EXPECT_EQ(-1, engine.CheckSwitch(st, host, 50));
}

TEST_F(SpeedEngineTest, DebugOverridesWin)
{
    QVSpeedOverrides o;
    o.valve = 5;
    o.gsTick = 2;
    // 100, 3, 3, 60 and 600 lie above the lower bounds, so any changed value comes from the
    // overrides. Tick 2 is below its usual minimum of 30 and must still stand.
    engine.SetSpeedParams(st, host, true, 100, 3, 3, 60, 600, o);
    EXPECT_EQ(5, engine.Params().valve) << "an override is not clamped";
    EXPECT_EQ(2, engine.Params().gsTestTick);
    EXPECT_EQ(3, engine.Params().roomAvgCnt);
    EXPECT_TRUE(HasLine(host.log, "[调试]重新设置阀值"));
    EXPECT_EQ("[设置]测速参数：Valve=5, RoomAvgCnt=3, GSAvgCnt=3, GSTestTick=2, nSendStat=600", host.log.back());
    EXPECT_EQ(0, host.starts) << "direct: the test starts only when the room is slow";
    // On the relay, setting the parameters starts the direct-path test at once, without waiting
    // for a slow sample.
    st.onRelay = true;
    engine.SetSpeedParams(st, host, true, 100, 3, 3, 60, 600, o);
    EXPECT_EQ(1, host.starts);
}

TEST_F(SpeedEngineTest, DirectBelowValveChoosesDirect)
{
    Start();
    Warm();
    host.marks.clear();
    // 20 is below the valve of 30, so direct is chosen without a path sample.
    EXPECT_EQ(20, engine.CheckSwitch(st, host, 20));
    EXPECT_EQ(std::vector<bool>{false}, host.marks);
    EXPECT_EQ(kQVDecideDirect, engine.Decision());
    engine.CheckSwitch(st, host, 25);
    EXPECT_EQ(1u, host.marks.size()) << "a decision is written once";
}

TEST_F(SpeedEngineTest, DirectSlowAndRelayFasterMarksRelay)
{
    Start();
    Warm();
    host.marks.clear();
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_EQ(1, host.starts) << "slow room: the relay test starts";
    EXPECT_TRUE(host.marks.empty()) << "no relay result yet";
    // Plays the result of the relay test; with averages over one sample, 40 is the relay's average
    // at once and beats the room's 100.
    engine.AddPathSample(40);
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_EQ(std::vector<bool>{true}, host.marks);
    EXPECT_EQ(kQVDecideRelay, engine.Decision());
    EXPECT_FALSE(st.tryRelay);
    EXPECT_EQ(kQVConnUnmarked, st.type);
    EXPECT_TRUE(HasLine(host.log, "[切换]直连方式 - 将10.0.0.5:7000切换为使用互联代理"));
}

TEST_F(SpeedEngineTest, DirectSlowAndRelaySlowerStaysDirect)
{
    Start();
    Warm();
    host.marks.clear();
    // 150 is known before the first slow sample, so this one call can compare 100 with 150 and end
    // the test.
    engine.AddPathSample(150);
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(kQVConnRelaySlower, st.type);
    EXPECT_FALSE(st.tryRelay);
    EXPECT_GE(host.stops, 1);
}

// Once the relay test has ended, a later slow room sample compares with the
// relay's measured average instead of a forced -1, so a relay that measured
// slower than the room is never chosen.
TEST_F(SpeedEngineTest, EndedRelayTestNeverChoosesASlowerRelay)
{
    Start();
    Warm();
    engine.AddPathSample(40);
    engine.CheckSwitch(st, host, 100);  // relay faster: marked
    ASSERT_EQ(kQVDecideRelay, engine.Decision());
    // 20 is under the valve, so the decision returns to direct, although the relay's 40 stays
    // known for the next step.
    engine.CheckSwitch(st, host, 20);   // fast room: direct
    ASSERT_EQ(kQVDecideDirect, engine.Decision());
    host.marks.clear();
    EXPECT_EQ(35, engine.CheckSwitch(st, host, 35));  // slow again, but faster than the relay's 40
    EXPECT_TRUE(host.marks.empty()) << "the slower relay must not be marked";
    EXPECT_EQ(kQVDecideDirect, engine.Decision());
    EXPECT_EQ(kQVConnRelaySlower, st.type);
    EXPECT_EQ(1, host.starts) << "the relay is not tried again";
}

// On the relay the path samples are times of the direct path, so the comparison is turned round:
// direct 60 against 100 removes the mark, and 60 against 40 sets it again.
TEST_F(SpeedEngineTest, OnRelayComparesWithTheDirectTestAndReportsStatistics)
{
    st.type = kQVConnMarked;
    st.onRelay = true;
    Start();
    Warm();
    host.marks.clear();
    EXPECT_EQ(100, engine.CheckSwitch(st, host, 100));
    EXPECT_TRUE(host.marks.empty()) << "no direct result yet";
    EXPECT_TRUE(host.stats.empty()) << "the first statistics call only notes the time";
    engine.AddPathSample(60);
    // 299 s after the first call is one short of the 300 s interval; one more second makes the
    // next call send the statistics.
    host.now += 299;
    engine.CheckSwitch(st, host, 100);
    EXPECT_EQ(std::vector<bool>{false}, host.marks) << "direct is faster: the mark goes";
    EXPECT_TRUE(host.stats.empty());
    host.now += 1;
    engine.CheckSwitch(st, host, 40);
    EXPECT_EQ((std::vector<bool>{false, true}), host.marks);
    ASSERT_EQ(1u, host.stats.size());
    const QVBody8 expected = {40, 0, 60, 0, 9, 0, 0, 0};
    EXPECT_EQ(expected, host.stats[0]);

    st.type = kQVConnDirectFailed;
    host.marks.clear();
    // Room 200 against direct 60 would otherwise remove the mark.
    engine.CheckSwitch(st, host, 200);
    EXPECT_TRUE(host.marks.empty()) << "type 8 keeps the mark as it is";
}

} // namespace
