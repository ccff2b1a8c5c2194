#include "client/GameDispatch.h"

namespace {

using K = GameDispatchKind;

const GameDispatchEntry kTable[] = {
    {0x205, "OnResultAdvert", K::Handler},
    {0x225, "OnOpenUrl", K::Handler},
    {0x229, "OnUserOffline", K::Handler},
    {0x22A, "OnUserBack", K::Handler},
    {0x234, "OnServerMsgBox", K::Handler},
    {0x23A, "OnStateQuery", K::Handler},
    {0x23B, "OnPlatformEndGame", K::Handler},
    {0x23D, "OnValueText", K::Handler},
    {0x23E, "OnWealthChange", K::Handler},
    {0x241, "OnChargeNotice", K::Handler},
    {0x250, "OnPlayerLeave", K::Handler},
    {0x35101, "OnReqBaseInfo", K::Handler},
    {0x35102, "OnSeatsAndTable", K::Handler},
    {0x35104, "OnFanLists", K::Handler},
    {0x35105, "OnBanker", K::Handler},
    {0x35106, "OnRoundWind", K::Handler},
    {0x35108, "OnHandResult", K::Handler},
    {0x35109, "OnUserValues", K::Handler},
    {0x3510A, "OnMultipleScoreChoice", K::Handler},
    {0x3510B, "OnAward", K::Handler},
    {0x35110, "OnNewHand", K::Handler},
    {0x35111, "OnDiceThrow", K::Handler},
    {0x35112, "OnDeal", K::Handler},
    {0x35113, "OnWildTile", K::Handler},
    {0x35114, "OnHandUpdate", K::Handler},
    {0x35115, "OnFlower", K::Handler},
    {0x35116, "OnDiscard", K::Handler},
    {0x35117, "OnDraw", K::Handler},
    {0x35118, "OnListen", K::Handler},
    {0x35119, "OnChi", K::Handler},
    {0x3511A, "OnPeng", K::Handler},
    {0x3511B, "OnGang", K::Handler},
    {0x3511D, "OnTableSnapshot", K::Handler},
    {0x3511E, "OnPlayerWord", K::Handler},
    {0x3511F, "OnMood", K::Handler},
    {0x35120, "OnSeatEffect", K::Handler},
    {0x35121, "OnGameUiCommand", K::Handler},
    {0x35122, "", K::Ignored},
    {0x35123, "OnSeatTipPause", K::Handler},
    {0x35130, "", K::Ignored},
    {0x35132, "OnTableText", K::Handler},
    {0x3515B, "OnItemServiceSwitch", K::Handler},
    {0x3515C, "OnItemList", K::Handler},
    {0x35160, "OnRecodedTiles", K::Handler},
    {0x35162, "OnPlayerViewRefresh", K::Handler},
    {0x35163, "OnFanHelperSwitch", K::Handler},
    {0x35167, "OnFloraInfo", K::Handler},
    {0x35168, "OnPlayerInfo", K::Handler},
    {0x35169, "OnOwnSeat", K::Handler},
    {0x3516A, "OnTableState", K::Handler},
    {0x3516C, "OnReqFace", K::Handler},
    {0x3516D, "OnSeatGifts", K::Handler},
    {0x35193, "OnItemIds", K::Handler},
    {0x66100, "", K::SoundObject},
    {0x800001AB, "OnSeatChanged", K::Handler},
    {0x80000202, "", K::Ignored},
    {0x8000021A, "OnTrusteeLeft", K::Handler},
    {0x8000021B, "OnTrusteeSwitch", K::Handler},
    {0x8000023C, "OnWealthResult", K::Handler},
    {0x80000242, "OnWealthTransferResult", K::Handler},
    {0x80035103, "OnSeatReady", K::Handler},
    {0x80035107, "OnWatcherUpdate", K::Handler},
    {0x8003510A, "OnMultipleScoreOutcome", K::Handler},
    {0x80035114, "OnClaimButtons", K::Handler},
    {0x8003511C, "OnWinOrFail", K::Handler},
    {0x80035131, "", K::Ignored},
    {0x80035140, "OnCommandResult", K::Handler},
    {0x80035161, "OnItemInfo", K::Handler},
    {0x80035165, "OnItemCodes", K::Handler},
    {0x80035166, "OnItemState", K::Handler},
    {0x8003516B, "OnHighFanList", K::Handler},
    {0x8003516E, "OnFacePackages", K::Handler},
    {0x8003516F, "OnFacePackagesExpire", K::Handler},
    {0x80035170, "OnGiftBroadcast", K::Handler},
    {0x80035171, "OnPropBroadcast", K::Handler},
    {0x80035172, "OnFacePackageBroadcast", K::Handler},
    {0x80035188, "", K::Ignored},
    {0x80035190, "", K::Ignored},
    {0x80035194, "OnItemReply", K::Handler},
    {0x80035195, "OnItemRecord", K::Handler},
};

} // namespace

const GameDispatchEntry* GameDispatchTable(std::size_t* count)
{
    if (count)
        *count = sizeof kTable / sizeof kTable[0];
    return kTable;
}

const GameDispatchEntry* FindGameDispatch(std::uint32_t id)
{
    for (const GameDispatchEntry& e : kTable)
        if (e.id == id)
            return &e;
    return nullptr;
}

bool CGameDispatcher::SetHandler(std::uint32_t id, Handler handler)
{
    const GameDispatchEntry* e = FindGameDispatch(id);
    if (e == nullptr || e->kind != GameDispatchKind::Handler || !handler)
        return false;
    m_Handlers[id] = std::move(handler);
    return true;
}

void CGameDispatcher::Dispatch(QVMsgFrame* frame)
{
    m_nSilence = 0;
    if (frame == nullptr)
        return;
    const std::uint32_t id = frame->Id();
    const GameDispatchEntry* e = FindGameDispatch(id);
    if (e == nullptr) {
        if (m_Forward && m_Forward(frame) && id == kItemStateReplyId && m_ItemStateReply)
            m_ItemStateReply(frame);
        return;
    }
    switch (e->kind) {
    case GameDispatchKind::Ignored:
        return;
    case GameDispatchKind::SoundObject:
        if (m_SoundObject)
            m_SoundObject(frame);
        return;
    case GameDispatchKind::Handler: {
        auto it = m_Handlers.find(id);
        if (it != m_Handlers.end())
            it->second(frame);
        else if (m_Unhandled)
            m_Unhandled(*e);
        return;
    }
    }
}
