// The table view's turn countdown, run on its timeline by hand: the own
// seat's warns on its last four seconds and times out at its end; another
// seat's does neither.
#include <gtest/gtest.h>

#include "client/game/TableLayout.h"
#include "client/game/TileRenderer.h"
#include "client/game/win32/TableView.h"

namespace {

class NoTiles : public ITileRenderer {
public:
    void DrawTile(HDC, const CTileSprite&) override {}
};

struct Counts {
    int warnings = 0;
    int timeouts = 0;
};

Counts RunCountdown(std::int32_t orientation, std::int32_t seconds)
{
    NoTiles renderer;
    CTableView view(DefaultTableLayout(), renderer);
    Counts counts;
    view.StartTurnCountdown(orientation, seconds, [&counts] { ++counts.timeouts; },
                            [&counts] { ++counts.warnings; });
    for (std::int32_t s = 0; s < seconds + 2; ++s)
        view.Timeline().Tick(1000);
    return counts;
}

}  // namespace

TEST(TableView, TheOwnCountdownWarnsOnItsLastFourSeconds)
{
    struct Case {
        std::int32_t orientation;
        std::int32_t seconds;
        int warnings;
        int timeouts;
    } const kCases[] = {
        {3, 15, 4, 1},
        {3, 3, 2, 1},  // shorter than the warning: every step after the first warns
        {1, 15, 0, 0},
    };
    for (const Case& c : kCases) {
        const Counts counts = RunCountdown(c.orientation, c.seconds);
        EXPECT_EQ(counts.warnings, c.warnings) << c.orientation << " " << c.seconds;
        EXPECT_EQ(counts.timeouts, c.timeouts) << c.orientation << " " << c.seconds;
    }
}
