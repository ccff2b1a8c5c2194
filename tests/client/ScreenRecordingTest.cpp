// The record command against a scripted recorder: the start and stop
// paths, every refusal leaving the window neither recording nor top-most,
// the tip following what really happens, and the file-name search.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/ScreenRecording.h"

namespace {

using kel::ScreenRecording;

// A scripted recorder and window in one. The flags and the name decide how a start goes, and the
// other fields log what the command did. The hooks capture this, so each test declares it before
// the ScreenRecording that uses it, which is then destroyed first.
struct ScreenRecorder {
    bool loaded = true;
    bool entry = true;
    bool accepts = true;
    std::string name = "C:\\kel\\Video\\202612130001.avi";
    bool topMost = false;
    int sent = 0;
    std::vector<int> stops;
    std::vector<std::string> lines;
    std::string tip;
    std::vector<std::string> started;

    kel::RecordHooks Hooks()
    {
        kel::RecordHooks h;
        h.recorderLoaded = [this] { return loaded; };
        h.hasStartEntry = [this] { return entry; };
        h.makeFileName = [this] { return name; };
        h.start = [this](const std::string& file) {
            // The window is already top-most when the recorder starts.
            EXPECT_TRUE(topMost);
            // The file is logged before the answer is given, so a refused start is logged as well.
            started.push_back(file);
            return accepts;
        };
        h.stop = [this](int mode) { stops.push_back(mode); };
        h.setTopMost = [this](bool on) { topMost = on; };
        h.sendStarted = [this] { ++sent; };
        h.chat = [this](const std::string& line) { lines.push_back(line); };
        h.setTip = [this](const char* text) { tip = text; };
        return h;
    }
};

} // namespace

TEST(ScreenRecording, StartsThenStopsByCommandAndReportsTheFile)
{
    ScreenRecorder r;
    ScreenRecording rec(r.Hooks());
    rec.OnRecord();
    EXPECT_TRUE(rec.IsRecording());
    EXPECT_TRUE(r.topMost);
    EXPECT_EQ(1, r.sent);
    EXPECT_EQ(kel::kRecordTipStop, r.tip);
    EXPECT_EQ(r.name, rec.LastFile());

    // The same command stops a running recording, so the outcome depends on the state left by the
    // first call.
    rec.OnRecord();
    EXPECT_FALSE(rec.IsRecording());
    EXPECT_FALSE(r.topMost);
    EXPECT_EQ(std::vector<int>{kel::kRecordStopNormal}, r.stops);
    EXPECT_EQ(kel::kRecordTipStart, r.tip);
    // Stopping writes nothing to the chat by itself. The line comes only with the recorder's own
    // report.
    EXPECT_TRUE(r.lines.empty());

    // The recorder's report after a stop by command only writes the line.
    rec.OnRecordDone(0);
    ASSERT_EQ(1u, r.lines.size());
    EXPECT_EQ(kel::FormatRecordLine(kel::kRecordDoneLine, r.name), r.lines[0]);
    EXPECT_NE(std::string::npos, r.lines[0].find(r.name));
    // The report arrives when recording is already off, so it must not call the stop hook again.
    // The count stays at the one stop from the command.
    EXPECT_EQ(1u, r.stops.size());
}

TEST(ScreenRecording, EveryRefusalLeavesTheWindowAsItWas)
{
    // Each case gets one stage further than the one before: no recorder, no start entry, no file
    // name, and last a recorder that turns the start down. The first two tell the player why in
    // the chat and the other two stay silent.
    struct Case {
        const char* what;
        bool loaded, entry, accepts;
        std::string name;
        const char* line;  // null: no chat line
    };
    const Case cases[] = {
        {"no recorder", false, true, true, "C:\\kel\\Video\\202612130001.avi", kel::kRecordNoRecorderLine},
        {"no start entry", true, false, true, "C:\\kel\\Video\\202612130001.avi", kel::kRecordNoStartLine},
        {"no free name", true, true, true, "", nullptr},
        {"recorder refuses", true, true, false, "C:\\kel\\Video\\202612130001.avi", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenRecorder r;
        r.loaded = c.loaded;
        r.entry = c.entry;
        r.accepts = c.accepts;
        r.name = c.name;
        ScreenRecording rec(r.Hooks());
        rec.OnRecord();
        EXPECT_FALSE(rec.IsRecording());
        // This matters most in the last case. The window is made top-most before the recorder is
        // asked, so a refusal has to undo it.
        EXPECT_FALSE(r.topMost);
        EXPECT_EQ(0, r.sent);
        EXPECT_EQ(kel::kRecordTipStart, r.tip);
        // A file name is kept only once the recorder has accepted it, so it stays empty even when
        // a name had been made.
        EXPECT_TRUE(rec.LastFile().empty());
        // The null test also guards the comparison, since a std::string must not be built from a
        // null pointer. Comparing the whole list shows that exactly one line was written.
        if (c.line)
            EXPECT_EQ(std::vector<std::string>{c.line}, r.lines);
        else
            EXPECT_TRUE(r.lines.empty());
        // Stopping what never started does nothing.
        rec.StopRecord(kel::kRecordStopShutdown);
        EXPECT_TRUE(r.stops.empty());
    }
}

TEST(ScreenRecording, TheRecorderEndingOnItsOwnEndsTheRecording)
{
    ScreenRecorder r;
    ScreenRecording rec(r.Hooks());
    rec.OnRecord();
    ASSERT_TRUE(rec.IsRecording());
    // The report comes while recording is still on, so it has to do the clean-up a stop would do:
    // clear the state, drop top-most and reset the tip. The stop hook is not called, because the
    // recorder has already ended.
    rec.OnRecordDone(7);
    EXPECT_FALSE(rec.IsRecording());
    EXPECT_FALSE(r.topMost);
    EXPECT_EQ(kel::kRecordTipStart, r.tip);
    EXPECT_TRUE(r.stops.empty());
    ASSERT_EQ(1u, r.lines.size());
    // The scripted file name contains no 7, so the digit cannot have come from there.
    EXPECT_NE(std::string::npos, r.lines[0].find("7"));

    // The next press starts a new recording, with the stop at shutdown.
    rec.OnRecord();
    EXPECT_TRUE(rec.IsRecording());
    // The mode given to StopRecord reaches the stop hook unchanged, where the command itself
    // passes the normal one.
    rec.StopRecord(kel::kRecordStopShutdown);
    EXPECT_EQ(std::vector<int>{kel::kRecordStopShutdown}, r.stops);
    EXPECT_FALSE(r.topMost);
}

// A name is the date as eight digits and then a four-digit count, so 2026, 3, 7 with count 1 gives
// 202603070001.
TEST(ScreenRecording, FileNamesCountUpFromOneAndRunOutAfter999)
{
    std::set<std::string> taken;
    // Captures the set by reference, so the name inserted below is seen as taken by the second
    // search.
    auto exists = [&](const std::string& f) { return taken.count(f) != 0; };
    EXPECT_EQ("D:\\g\\Video\\202603070001.avi", kel::NextRecordFileName("D:\\g\\Video", 2026, 3, 7, exists));
    taken.insert("D:\\g\\Video\\202603070001.avi");
    EXPECT_EQ("D:\\g\\Video\\202603070002.avi", kel::NextRecordFileName("D:\\g\\Video", 2026, 3, 7, exists));
    // With every name taken the search must still end, and it returns an empty string. OnRecord
    // treats that as a refusal, as the "no free name" case above shows.
    EXPECT_TRUE(kel::NextRecordFileName("D:\\g\\Video", 2026, 3, 7, [](const std::string&) { return true; }).empty());
}
