/*
 * Reads one seat's score record from a hand result body and formats its change as bubble text.
 */
#include "table/SeatScore.h"

#include "base/QVFieldCursor.h"

namespace kel {

bool ReadSeatScore(const QVBodyReader& body, std::int32_t seat, SeatScoreRecord& out)
{
    if (seat < 0 || seat > 3)
        return false;
    const std::size_t at = kSeatScoreRecordsOffset + sizeof(SeatScoreRecord) * static_cast<std::size_t>(seat);
    // Checked before any read, so a short body leaves out untouched; seat 3 needs bytes 172 to
    // 191.
    if (!body.Has(at, sizeof(SeatScoreRecord)))
        return false;
    QVFieldCursor in(body, at);
    out.nChange = in.I32();
    out.nTotal = in.I32();
    in.Words(out.nValues);
    return true;
}

std::string SeatScoreText(const std::string& userName, const SeatScoreRecord& record)
{
    const std::int64_t change = record.nChange;
    // Negative numbers bring their own sign.
    std::string score = change > 0 ? "+" + std::to_string(change) : std::to_string(change);
    return userName.empty() ? score : userName + " " + score;
}

} // namespace kel
