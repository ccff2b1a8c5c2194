// The main frame's timer ids and the command ids of its buttons, menus and
// accelerators.
#pragma once

#include <windows.h>

// Frame timers.
constexpr UINT_PTR kTimerResumeReading = 1;
constexpr UINT_PTR kTimerWatchdog = 2;
constexpr UINT_PTR kTimerKeepAlive = 7;
constexpr UINT_PTR kTimerBlink = 3;
constexpr UINT_PTR kTimerTurnTimeout = 4;
constexpr UINT_PTR kTimerDiceThrow = 5;
constexpr UINT_PTR kTimerRoundAck = 6;
constexpr UINT_PTR kTimerNotices = 8;
constexpr UINT_PTR kTimerGiftSend = 9;
constexpr UINT_PTR kTimerPropSend = 10;
constexpr UINT_PTR kTimerCloseRetry = 11;
constexpr UINT_PTR kTimerListenDiscard = 12;

// Commands of a hand: ready for the next one, pass and win.
constexpr UINT kCmdReady = 169;
constexpr UINT kCmdResultRefresh = 40008;
constexpr UINT kCmdPass = 170;
constexpr UINT kCmdWin = 171;
// The listen button: declare a ready hand.
constexpr UINT kCmdListen = 179;
// Window commands of the caption buttons.
constexpr UINT kCmdSnapshot = 172;
constexpr UINT kCmdMinimise = 174;
constexpr UINT kCmdClose = 175;
// The player's own settings: let others watch, play sounds.
constexpr UINT kCmdWatchable = 177;
constexpr UINT kCmdSound = 178;
constexpr UINT kCmdSettings = 185;
// The windows' commands: the fan help, the study film, the voice packs,
// the seat played by the server, the score sheet and the shop.
constexpr UINT kCmdHelp = 173;
constexpr UINT kCmdStudy = 176;
constexpr UINT kCmdVoicePack = 182;
constexpr UINT kCmdTrustee = 183;
constexpr UINT kCmdScore = 184;
// The third web address the game-UI command stores (its sub-code 14).
constexpr UINT kCmdGameAddress = 187;
constexpr UINT kCmdShop = 205;
// Screen recording: open the last recording, start or stop one.
constexpr UINT kCmdOpenRecordFolder = 180;
constexpr UINT kCmdRecord = 181;
constexpr UINT kCmdUpgrade = 202;

// The emote window.
constexpr UINT kCmdFaceWnd = 201;
// Sent to the frame to have the chat control's user list refreshed.
constexpr short kCmdRefreshChatUsers = -100;
