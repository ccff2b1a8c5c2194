// The game's messages, each once: its name, its id, who takes it when the
// server sends it, and the handler that does. Everything that needs an id
// or a route is made from this list: the GameMsg::k<Name> ids, the
// dispatcher's table, and each binder's bindings (the frame's, the table's and those of the
// frame's collaborators).
//
//   X(Name, id, route, handler)
//
// Routes:
//   Frame          the main frame's handler CMainFrame::<handler>
//   Table          the table's handler CTablePlay::<handler>, run by the
//                  table window under the timeline's lock
//   HandEnd        the hand's end's handler kel::FrameHandEnd::<handler>,
//                  bound by that object
//   Items          the frame's item link: kel::FrameItems::<handler>
//   Chat           the frame's chat and hosted controls: kel::FrameChat::<handler>
//   Gifts          the frame's emotes, gifts and props: kel::FrameGifts::<handler>
//   Seats          the frame's seats: kel::FrameSeats::<handler>
//   SeatTips       the frame's seat tips, moods and flora: kel::FrameSeatTips::<handler>
//   Ignored        accepted and dropped (not forwarded to the item service)
//   Sound          handed to the platform sound object
//   Sent           only the client sends it: when the server sends it, it is
//                  not the game's and goes to the item service like any
//                  unknown id
//   Platform       the platform socket takes it first and does all there is
//                  to do; should it pass one on, the game drops it
//   PlatformNotice the platform socket takes it first, then tells the frame
//                  through its notice hook: CMainFrame::<handler>
//
// The handler of Ignored, Sound, Sent and Platform entries is `_`. Which
// ids the platform socket takes is its own list (KEL_PLATFORM_MESSAGES in
// platform/net/QVPlatformMsg.h); the two routes above are exactly those.
#pragma once

#include <cstdint>

#define KEL_GAME_MESSAGES(X)                                                   \
    X(KickRequest, 0x111, Sent, _)                                             \
    X(SeatChangeRequest, 0x1AB, Sent, _)                                       \
    X(ResultAdvert, 0x205, Frame, OnResultAdvert)                              \
    X(TrusteeRequest, 0x21B, Sent, _)                                          \
    X(OpenUrl, 0x225, Platform, _)                                             \
    X(UserOffline, 0x229, PlatformNotice, OnUserOffline)                       \
    X(UserBack, 0x22A, PlatformNotice, OnUserBack)                             \
    X(ServerMsgBox, 0x234, Platform, _)                                        \
    X(StateQuery, 0x23A, Frame, OnStateQuery)                                  \
    X(PlatformEndGame, 0x23B, Frame, OnPlatformEndGame)                        \
    X(ValueText, 0x23D, Frame, OnValueText)                                    \
    X(WealthChange, 0x23E, Frame, OnWealthChange)                              \
    X(ChargeNotice, 0x241, Frame, OnChargeNotice)                              \
    X(PlayerLeave, 0x250, Seats, OnPlayerLeave)                                \
    X(ReqBaseInfo, 0x35101, Table, OnReqBaseInfo)                              \
    X(SeatsAndTable, 0x35102, Frame, OnSeatsAndTable)                          \
    X(Ready, 0x35103, Sent, _)                                                 \
    X(FanLists, 0x35104, Table, OnFanLists)                                    \
    X(Banker, 0x35105, Table, OnBanker)                                        \
    X(RoundWind, 0x35106, Table, OnRoundWind)                                  \
    X(WatcherCopy, 0x35107, Sent, _)                                           \
    X(HandResult, 0x35108, HandEnd, OnHandResult)                              \
    X(UserValues, 0x35109, Frame, OnUserValues)                                \
    X(MultipleScoreChoice, 0x3510A, HandEnd, OnMultipleScoreChoice)            \
    X(Award, 0x3510B, HandEnd, OnAward)                                        \
    X(NewHand, 0x35110, Table, OnNewHand)                                      \
    X(DiceThrow, 0x35111, Table, OnDiceThrow)                                  \
    X(Deal, 0x35112, Table, OnDeal)                                            \
    X(WildTile, 0x35113, Table, OnWildTile)                                    \
    X(HandUpdate, 0x35114, Table, OnHandUpdate)                                \
    X(Flower, 0x35115, Table, OnFlower)                                        \
    X(Discard, 0x35116, Table, OnDiscard)                                      \
    X(Draw, 0x35117, Table, OnDraw)                                            \
    X(Listen, 0x35118, Table, OnListen)                                        \
    X(Chi, 0x35119, Table, OnChi)                                              \
    X(Peng, 0x3511A, Table, OnPeng)                                            \
    X(Gang, 0x3511B, Table, OnGang)                                            \
    X(Win, 0x3511C, Sent, _)                                                   \
    X(TableSnapshot, 0x3511D, HandEnd, OnTableSnapshot)                        \
    X(PlayerWord, 0x3511E, Table, OnPlayerWord)                                \
    X(Mood, 0x3511F, SeatTips, OnMood)                                         \
    X(SeatEffect, 0x35120, Table, OnSeatEffect)                                \
    X(GameUiCommand, 0x35121, HandEnd, OnGameUiCommand)                        \
    X(Accepted35122, 0x35122, Ignored, _)                                      \
    X(SeatTip, 0x35123, Table, OnSeatTip)                                      \
    X(Accepted35130, 0x35130, Ignored, _)                                      \
    X(TableText, 0x35132, Chat, OnTableText)                                   \
    X(ChatCommand, 0x35140, Sent, _)                                           \
    X(ItemServiceSwitch, 0x3515B, Items, OnItemServiceSwitch)                  \
    X(ItemList, 0x3515C, Items, OnItemList)                                    \
    X(RecodedTiles, 0x35160, Table, OnRecodedTiles)                            \
    X(ListenCheck, 0x35162, Table, OnListenCheck)                              \
    X(FanHelperSwitch, 0x35163, Frame, OnFanHelperSwitch)                      \
    X(FloraInfo, 0x35167, SeatTips, OnFloraInfo)                               \
    X(PlayerInfo, 0x35168, Seats, OnPlayerInfo)                                \
    X(OwnSeat, 0x35169, Seats, OnOwnSeat)                                      \
    X(TableState, 0x3516A, Seats, OnTableState)                                \
    X(UpgradeRequest, 0x3516B, Sent, _)                                        \
    X(ReqFace, 0x3516C, Gifts, OnReqFace)                                      \
    X(SeatGifts, 0x3516D, Gifts, OnSeatGifts)                                  \
    X(FacePackagesRequest, 0x3516E, Sent, _)                                   \
    X(FacePackagesExpired, 0x3516F, Sent, _)                                   \
    X(GiftUse, 0x35170, Sent, _)                                               \
    X(PropUse, 0x35171, Sent, _)                                               \
    X(FacePackageGift, 0x35172, Sent, _)                                       \
    X(SetTilesChosen, 0x35187, Sent, _)                                        \
    X(SetTilesHand, 0x35188, Sent, _)                                          \
    X(SetTilesWall, 0x35189, Sent, _)                                          \
    X(Resync, 0x35190, Sent, _)                                                \
    X(ItemIds, 0x35193, Items, OnItemIds)                                      \
    X(ItemRequest, 0x35194, Sent, _)                                           \
    X(SoundBlock, 0x66100, Sound, _)                                           \
    X(SeatChanged, 0x800001AB, Seats, OnSeatChanged)                           \
    X(LogoutReply, 0x80000202, Platform, _)                                    \
    X(TrusteeLeft, 0x8000021A, PlatformNotice, OnTrusteeLeft)                  \
    X(TrusteeSwitch, 0x8000021B, PlatformNotice, OnTrusteeSwitch)              \
    X(StateAnswer, 0x8000023A, Sent, _)                                        \
    X(WealthResult, 0x8000023C, Frame, OnWealthResult)                         \
    X(WealthTransferResult, 0x80000242, Frame, OnWealthTransferResult)         \
    X(SeatReady, 0x80035103, HandEnd, OnSeatReady)                             \
    X(WatchedHand, 0x80035107, Table, OnWatchedHand)                           \
    X(ResultAck, 0x80035108, Sent, _)                                          \
    X(MultipleScoreOutcome, 0x8003510A, HandEnd, OnMultipleScoreOutcome)       \
    X(DealAck, 0x80035112, Sent, _)                                            \
    X(Pass, 0x80035114, Table, OnClaimButtons)                                 \
    X(WinOrFail, 0x8003511C, HandEnd, OnWinOrFail)                             \
    X(Accepted80035131, 0x80035131, Ignored, _)                                \
    X(CommandResult, 0x80035140, Chat, OnCommandResult)                        \
    X(ItemInfo, 0x80035161, Items, OnItemInfo)                                 \
    X(ItemCodes, 0x80035165, Items, OnItemCodes)                               \
    X(ItemState, 0x80035166, Items, OnItemState)                               \
    X(HighFanList, 0x8003516B, Frame, OnHighFanList)                           \
    X(FacePackages, 0x8003516E, Gifts, OnFacePackages)                         \
    X(FacePackagesExpire, 0x8003516F, Gifts, OnFacePackagesExpire)             \
    X(GiftBroadcast, 0x80035170, Gifts, OnGiftBroadcast)                       \
    X(PropBroadcast, 0x80035171, Gifts, OnPropBroadcast)                       \
    X(FacePackageBroadcast, 0x80035172, Gifts, OnFacePackageBroadcast)         \
    X(Accepted80035188, 0x80035188, Ignored, _)                                \
    X(Accepted80035190, 0x80035190, Ignored, _)                                \
    X(ItemReply, 0x80035194, Items, OnItemReply)                               \
    X(ItemRecord, 0x80035195, Items, OnItemRecord)

// Expands to `what(Name, id, handler)` for the entries of one binder and to
// nothing for the others: KEL_GAME_ROUTE(Frame, route, X, ...) in a
// KEL_GAME_MESSAGES expansion keeps the entries the frame binds (its own
// and the platform's notices), KEL_GAME_ROUTE(Table, ...) the table's, and
// so on for each collaborator that binds its own rows. A binder takes a
// route when KEL_GAME_ROUTE_BINDS_<binder>_<route> is defined as the probe;
// every other pair expands to nothing.
#define KEL_GAME_ROUTE_BINDS_Frame_Frame KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_Frame_PlatformNotice KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_Table_Table KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_HandEnd_HandEnd KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_Items_Items KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_Chat_Chat KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_Gifts_Gifts KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_Seats_Seats KEL_GAME_ROUTE_PROBE
#define KEL_GAME_ROUTE_BINDS_SeatTips_SeatTips KEL_GAME_ROUTE_PROBE

#define KEL_GAME_ROUTE_PROBE ~, 1
#define KEL_GAME_ROUTE_SECOND(a, b, ...) b
#define KEL_GAME_ROUTE_TAKES(...) KEL_GAME_ROUTE_SECOND(__VA_ARGS__, 0, ~)
#define KEL_GAME_ROUTE_IF_1(what, name, id, handler) what(name, id, handler)
#define KEL_GAME_ROUTE_IF_0(what, name, id, handler)
#define KEL_GAME_ROUTE_IF(taken) KEL_GAME_ROUTE_IF_CAT(taken)
#define KEL_GAME_ROUTE_IF_CAT(taken) KEL_GAME_ROUTE_IF_##taken
#define KEL_GAME_ROUTE(wanted, route, what, name, id, handler) \
    KEL_GAME_ROUTE_IF(KEL_GAME_ROUTE_TAKES(KEL_GAME_ROUTE_BINDS_##wanted##_##route))(what, name, id, handler)

namespace GameMsg {

// k<Name> for every message of the game's list.
#define KEL_GAME_MSG_ID(name, id, route, handler) constexpr std::uint32_t k##name = id;
KEL_GAME_MESSAGES(KEL_GAME_MSG_ID)
#undef KEL_GAME_MSG_ID

}  // namespace GameMsg
