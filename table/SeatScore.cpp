#include "table/SeatScore.h"

namespace kel {

bool ReadSeatScore(const QVBodyReader& body, std::int32_t seat, SeatScoreRecord& out)
{
    if (seat < 0 || seat > 3)
        return false;
    return body.RecordAt(kSeatScoreRecordsOffset + sizeof(SeatScoreRecord) * static_cast<std::size_t>(seat), out);
}

std::string SeatScoreText(const std::string& userName, const SeatScoreRecord& record)
{
    const std::int64_t change = record.nChange;
    std::string score = change > 0 ? "+" + std::to_string(change) : std::to_string(change);
    return userName.empty() ? score : userName + " " + score;
}

} // namespace kel
