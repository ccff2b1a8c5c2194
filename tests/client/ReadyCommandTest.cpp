/*
 * Presses the ready command in scripted sequences and compares the order of the steps it runs and
 * the outcome of the last press. The recorder answers the trustee question and logs every other
 * callback, so one list shows both what was done and what was left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ReadyCommand.h"

using kel::ReadyCommand;

namespace {

// The callbacks capture this, so the recorder must outlive the steps it hands out and stay in
// place.
struct Recorder {
    bool trustee = false;
    std::vector<std::string> steps;

    kel::ReadyCommandSteps Steps()
    {
        kel::ReadyCommandSteps s;
        s.ownSeatInTrustee = [this] { return trustee; };
        s.leaveTable = [this] { steps.push_back("leave"); };
        s.sendReady = [this] { steps.push_back("ready"); };
        s.resetAward = [this] { steps.push_back("award"); };
        s.refreshSeats = [this] { steps.push_back("seats"); };
        return s;
    }
};

} // namespace

TEST(ReadyCommandTest, StepsForEachPress)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        // One entry for each press, giving the trustee answer at that moment.
        std::vector<bool> trusteeByPress;
        V steps;
        ReadyCommand::Outcome last;
    };
    const Case cases[] = {
        {"first ready refreshes the seats", {false}, {"ready", "award", "seats"}, ReadyCommand::Outcome::Ready},
        {"later readies do not", {false, false}, {"ready", "award", "seats", "ready", "award"},
         ReadyCommand::Outcome::Ready},
        // Nothing goes out on the connection the command has just ended.
        {"trustee leaves and sends nothing", {true}, {"leave"}, ReadyCommand::Outcome::Left},
        {"trustee after a ready", {false, true}, {"ready", "award", "seats", "leave"}, ReadyCommand::Outcome::Left},
        {"a leave does not use up the seat refresh", {true, false}, {"leave", "ready", "award", "seats"},
         ReadyCommand::Outcome::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorder and command are new for each case, because the command remembers that it has
        // refreshed the seats. A shared one would lose "seats" from later cases.
        Recorder rec;
        ReadyCommand command;
        ReadyCommand::Outcome outcome = ReadyCommand::Outcome::Ready;
        for (bool trustee : c.trusteeByPress) {
            // Must be set before Run, which asks for it through ownSeatInTrustee.
            rec.trustee = trustee;
            outcome = command.Run(rec.Steps());
        }
        EXPECT_EQ(c.steps, rec.steps);
        EXPECT_EQ(c.last, outcome);
    }
}

TEST(ReadyCommandTest, MissingStepsAreSkipped)
{
    // With no callback set, the unanswered trustee question counts as no, so the outcome is Ready
    // and not Left.
    ReadyCommand command;
    EXPECT_EQ(ReadyCommand::Outcome::Ready, command.Run(kel::ReadyCommandSteps{}));
}
