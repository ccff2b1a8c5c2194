// The item state the frame keeps for other parts of the platform.
#include "client/win32/MainFrame.h"

#include "client/win32/KelmoraApp.h"
#include "base/QVBodyReader.h"
#include "platform/log/LogFile.h"

namespace {

// 0x80035166: seat, six item ids (0 ends them), six flags.
namespace ItemStateLayout {
constexpr std::size_t kSeat = 0;
constexpr std::size_t kIds = 4;
constexpr std::size_t kFlags = 28;
constexpr std::size_t kCount = 6;
constexpr std::size_t kSize = 52;
} // namespace ItemStateLayout

std::int32_t ItemStateOf(std::uint32_t itemId)
{
    return itemId == 1009 ? 4 : itemId == 1010 ? 5 : 0;
}

} // namespace

void CMainFrame::OnItemState(QVMsgFrame* pFrame)
{
    kel::QVBodyReader body(pFrame->Body(), pFrame->BodyLength());
    if (!body.Has(0, ItemStateLayout::kSize)) {
        CLogFile::Log(nullptr, "【CMainFrame::OnItemState】short message refused");
        return;
    }
    if (body.U32(ItemStateLayout::kSeat) != (KelmoraApp()->m_nOwnSeat & 3u))
        return;
    for (std::size_t i = 0; i < ItemStateLayout::kCount; ++i) {
        const std::uint32_t id = body.U32(ItemStateLayout::kIds + 4 * i);
        if (id == 0)
            break;
        const std::int32_t state = ItemStateOf(id);
        if (state != 0 && body.U32(ItemStateLayout::kFlags + 4 * i) != 0) {
            m_nItemState = state;
            break;
        }
    }
}

void CMainFrame::OnItemStateReply(QVMsgFrame* pFrame)
{
    std::uint32_t id = 0;
    if (pFrame->Code() != 1 || !kel::QVBodyReader(pFrame->Body(), pFrame->BodyLength()).U32At(0, id))
        return;
    if (const std::int32_t state = ItemStateOf(id))
        m_nItemState = state;
}
