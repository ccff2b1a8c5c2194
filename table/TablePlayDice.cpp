#include "table/TablePlay.h"
#include "table/GameSounds.h"

#include "platform/log/LogFile.h"
#include "table/MahjongClientPlayer.h"
#include "table/TableMessages.h"
#include "table/TileRenderer.h"

// The dice: a throw from the server, queued while the first throws of a
// game wait their turn, and the four dice flown from the thrower's corner.

void CTablePlay::AttachDie(CFlyingDie& die)
{
    die.Attach(
        m_Host.GetTimeline(),
        [this](HDC dc, std::int32_t x, std::int32_t y, std::int32_t cell) {
            if (ITileRenderer* r = m_Host.GetRenderer())
                r->DrawDie(dc, x, y, cell);
        },
        [this](std::int32_t n) { return NextRandom(n); });
}

void CTablePlay::OnDiceThrow(const QVMsgFrame* msg)
{
    kel::QVBodyReader body = QVFrameBody(msg);
    if (body.Size() > kDiceSlotBytes - kDiceSlotHeadBytes) {
        CLogFile::Log(nullptr, "【CMainFrame::OnDiceThrow】body of %u bytes refused",
                      static_cast<unsigned>(body.Size()));
        return;
    }
    std::vector<std::uint8_t> copy(body.Data(), body.Data() + body.Size());
    if (!m_Host.IsSpectator() && m_bFirstThrow) {
        if (m_DiceSlots.size() >= 2) {
            CLogFile::Log(nullptr, "【CMainFrame::OnDiceThrow】two throws already wait; this one dropped");
            return;
        }
        m_DiceSlots.push_back(std::move(copy));
        return;
    }
    StartDiceThrow(copy);
}

void CTablePlay::PlayNextDiceThrow()
{
    if (m_DiceSlots.empty())
        return;
    const std::vector<std::uint8_t> next = m_DiceSlots.front();
    m_DiceSlots.erase(m_DiceSlots.begin());
    StartDiceThrow(next);
}

void CTablePlay::StartDiceThrow(const std::vector<std::uint8_t>& bytes)
{
    const kel::DiceThrow dice = kel::ReadDiceThrow(bytes.data(), bytes.size());
    const std::uint32_t n = static_cast<std::uint32_t>(dice.values.size());
    if (n == 0)
        return;
    const TableLayout& layout = m_Host.GetLayout();
    // Speeds: a base b and a step s, each die a little faster than the one
    // before it, drawn in the order A0..A3, B0..B3.
    const std::int32_t b = 6 + NextRandom(5);
    const std::int32_t step = 4 + NextRandom(2);
    std::int32_t a[4] = {};
    std::int32_t v[4] = {};
    for (std::int32_t* speeds : {a, v}) {
        speeds[0] = b + NextRandom(b);
        for (int i = 1; i < 4; ++i)
            speeds[i] = speeds[i - 1] + step + NextRandom(b);
    }
    // The dice leave from the thrower's corner of its seat on the screen:
    // left seat bottom-left, top seat top-left, right seat top-right, own
    // seat bottom-right.
    const std::int32_t seat = static_cast<std::int32_t>(dice.seat & 3u);
    const CMahjongClientPlayer* thrower = SeatPlayer(seat);
    const std::int32_t view = thrower != nullptr ? (thrower->GetOrientation() & 3) : 3;
    const kel::QVRect& from = layout.namePlate[view];
    const std::int32_t startX = (view == 0 || view == 1) ? from.left : from.right;
    const std::int32_t startY = (view == 1 || view == 2) ? from.top : from.bottom;
    static constexpr std::int32_t kSignX[4] = {-1, +1, +1, -1};
    static constexpr std::int32_t kSignY[4] = {+1, -1, -1, +1};
    std::uint32_t ms = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::int32_t value = dice.values[i];
        if (value < 1 || value > 6)
            value = 1;
        CFlyingDie& die = m_Dice[i];
        AttachDie(die);
        die.SetArea(layout.diceDomain);
        ms = die.Start(startX, startY, static_cast<double>(a[i] * kSignX[i]), static_cast<double>(v[i] * kSignY[i]),
                       value, (dice.flags & kel::DiceThrow::kLongerFlight) != 0, layout.dice.interval,
                       layout.dice.loops);
    }
    m_Host.PlayGameSound(kel::GameSound::kTypeTable, kel::GameSound::kDieThrown, 0, 0);
    // The first throws of a game follow one another on the dice timer;
    // later ones hold the next server message until they land.
    if (!m_Host.IsSpectator() && m_bFirstThrow)
        m_Host.ScheduleNextDiceThrow(ms);
    else
        m_Host.Reading().PauseReading(ms);
}

std::int32_t CTablePlay::NextRandom(std::int32_t n)
{
    return static_cast<std::int32_t>(m_Random.Next(n));
}
