/*
 * Builds the fallback geometry and timings on first request and hands out the same constant object
 * from then on. Most values are literal pixels; the option group points are computed from a
 * formula, and the win marks and dial winds from rectangles set earlier, so those rectangles must
 * be filled first. Placing the dial winds is a separate step that works on any layout whose orb
 * and arrows are set, and it writes nothing but the four wind points.
 */
#include "table/TableLayout.h"

#include <algorithm>
#include <cstdlib>

namespace {

TableLayout MakeDefault()
{
    TableLayout t;
    // Image index o + 4k by orientation o: standing, laid face up, laid face
    // down, wall, discards.
    const TileImageEntry side = {26, 36, 22};
    t.images[0] = side;
    t.images[1] = {28, 40, 28};
    t.images[2] = side;
    t.images[3] = {44, 64, 44};
    // Face-up and face-down tiles share their sizes: k = 1 fills entries 4 to 7 and k = 2 entries
    // 8 to 11.
    for (int k = 1; k <= 2; ++k) {
        t.images[4 * k + 0] = {36, 28, 8};
        t.images[4 * k + 1] = {28, 38, 8};
        t.images[4 * k + 2] = {36, 28, 8};
        t.images[4 * k + 3] = {40, 56, 10};
    }
    t.images[12] = {28, 22, 8};
    t.images[13] = {22, 30, 8};
    t.images[14] = {28, 22, 8};
    t.images[15] = {22, 30, 8};
    t.images[16] = {32, 26, 8};
    t.images[17] = {24, 34, 8};
    t.images[18] = {32, 26, 8};
    t.images[19] = {24, 34, 8};

    // In the four-entry arrays from here on, index 0 is the left side, 1 the top, 2 the right and
    // 3 the bottom.
    t.handFirst[0] = {40, 110};
    t.handFirst[1] = {640, 26};
    t.handFirst[2] = {958, 560};
    t.handFirst[3] = {250, 652};
    t.showFirst[0] = {78, 110};
    t.showFirst[1] = {640, 76};
    t.showFirst[2] = {910, 520};
    t.showFirst[3] = {250, 590};

    t.discardArea[0] = {250, 200, 346, 370};
    t.discardArea[1] = {390, 150, 606, 228};
    t.discardArea[2] = {678, 218, 774, 380};
    t.discardArea[3] = {390, 442, 606, 520};
    t.currentTile[0] = {300, 260, 360, 340};
    t.currentTile[1] = {480, 232, 544, 300};
    t.currentTile[2] = {664, 260, 724, 340};
    t.currentTile[3] = {480, 370, 544, 438};

    t.tileWall[0] = {205, 160, 233, 420};
    t.tileWall[1] = {314, 118, 710, 148};
    t.tileWall[2] = {790, 160, 818, 420};
    t.tileWall[3] = {314, 545, 710, 575};

    t.flowerArea[0] = {40, 440, 72, 466};
    t.flowerArea[1] = {250, 26, 274, 60};
    t.flowerArea[2] = {950, 250, 982, 276};
    t.flowerArea[3] = {890, 590, 914, 624};
    t.labelRect[0] = {4, 440, 36, 470};
    t.labelRect[1] = {210, 26, 246, 50};
    t.labelRect[2] = {988, 250, 1020, 280};
    t.labelRect[3] = {890, 560, 926, 584};
    t.scorePoint[0] = {4, 476};
    t.scorePoint[1] = {210, 56};
    t.scorePoint[2] = {988, 286};
    t.scorePoint[3] = {890, 590};
    t.stateRect[0] = {8, 70, 32, 94};
    t.stateRect[1] = {680, 30, 704, 54};
    t.stateRect[2] = {990, 590, 1014, 614};
    t.stateRect[3] = {200, 660, 224, 684};
    t.namePlate[0] = {4, 20, 100, 60};
    t.namePlate[1] = {720, 20, 816, 60};
    t.namePlate[2] = {920, 640, 1016, 680};
    t.namePlate[3] = {100, 690, 196, 730};

    t.hunTilePoint = {120, 560};
    t.diceDomain = {420, 250, 620, 420};
    // k runs on across the rows without a reset, which gives the order ShowGroupPointIndex
    // computes: n = 3, i = 1 lands on entry 4, at x = 512 - 210 + 140 = 442. The rows add up to 15
    // entries, exactly kShowGroupPoints, so another row needs a larger array.
    int k = 0;
    for (int n = 1; n <= 5; ++n) {
        for (int i = 0; i < n; ++i, ++k)
            t.showGroup[k] = {512 - n * 70 + i * 140, 510};
    }
    t.showGroupFirstTile[0] = {10, 14};
    t.showGroupFirstTile[1] = {4, 14};
    t.showGroupFrame = {0, 0, 120, 56};
    t.showGroupIcon = {0, 0, 0, 0};
    for (int o = 0; o < 4; ++o) {
        const kel::QVRect& st = t.stateRect[o];
        // A strip 20 px high, 2 px below the state mark: for orientation 0 it is {8, 96, 32, 116}.
        t.winMarkRect[o] = {st.left, st.bottom + 2, st.right, st.bottom + 22};
    }
    t.windRect[0] = {470, 306, 510, 346};
    t.windRect[1] = {514, 306, 554, 346};
    t.timerOrb = {482, 300, 542, 360};
    t.timerNumber = {492, 318, 532, 342};
    t.timerArrow[0] = {436, 310, 476, 350};
    t.timerArrow[1] = {492, 254, 532, 294};
    t.timerArrow[2] = {548, 310, 588, 350};
    t.timerArrow[3] = {492, 366, 532, 406};
    // Must follow the orb and arrow rectangles, because the wind points are worked out from their
    // centres.
    PlaceDialWinds(t);
    t.callWord[0] = {200, 330};
    t.callWord[1] = {460, 170};
    t.callWord[2] = {760, 330};
    t.callWord[3] = {460, 520};
    // The table's rules in the left edge's free band between the wind
    // marks and the left seat's plate, left of that seat's column: the
    // right edge's plates and the emote window leave no room there.
    t.panelRect = {4, 78, 84, 246};
    t.statusRect = {300, 716, 724, 736};

    // Each pair is the interval in ms and the frame count, so this one lasts 20 x 3 = 60 ms and
    // the dice 30 x 60 = 1800 ms.
    t.up = {20, 3};
    t.move = {20, 10};
    t.discard = {20, 8};
    t.sort = {20, 9};
    t.drawTile = {20, 8};
    t.hunTile = {30, 10};
    t.showTile = {20, 8};
    t.shuffle = {40, 10};
    t.pushTile = {40, 8};
    t.dice = {30, 60};
    t.call = {100, 20};
    return t;
}

}  // namespace

const TableLayout& DefaultTableLayout()
{
    // Built on the first call only; the returned reference stays valid until the program's static
    // objects are destroyed.
    static const TableLayout layout = MakeDefault();
    return layout;
}

void PlaceDialWinds(TableLayout& layout)
{
    // The wind's centre lies this far beyond the arrow's centre, away from
    // the orb.
    constexpr std::int32_t kBeyond = 30;
    const kel::QVRect& orb = layout.timerOrb;
    const std::int32_t cx = (orb.left + orb.right) / 2;
    const std::int32_t cy = (orb.top + orb.bottom) / 2;
    for (int o = 0; o < 4; ++o) {
        const kel::QVRect& a = layout.timerArrow[o];
        const std::int32_t ax = (a.left + a.right) / 2;
        const std::int32_t ay = (a.top + a.bottom) / 2;
        const std::int32_t dx = ax - cx;
        const std::int32_t dy = ay - cy;
        // The longer axis distance stands in for the true length, so the shift is exactly 30 px
        // along that axis. An arrow on a diagonal is therefore moved further than 30 px in a
        // straight line.
        const std::int32_t reach = std::max(std::abs(dx), std::abs(dy));
        // An arrow centred on the orb has no direction, and its own centre is used to avoid
        // dividing by zero. Multiplying before dividing keeps the integer result from collapsing
        // to 0. With the default orb at (512, 330) and the left arrow at (456, 330), dx is -56 and
        // the wind lands at (426, 330).
        layout.dialWind[o] = reach == 0 ? TablePoint{ax, ay}
                                        : TablePoint{ax + dx * kBeyond / reach, ay + dy * kBeyond / reach};
    }
}
