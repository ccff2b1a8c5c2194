// The frame's level-and-records window: made with the frame's game
// windows, filled by the server's high-fan list and toggled by command 202.
#pragma once

class CMainFrame;
class CWnd;
class QVMsgFrame;

// The game-window factory of the window (null while the table has no
// theme): a hidden "UpgradeWnd" popup of the frame.
CWnd* MakeFrameUpgrade(CMainFrame* frame);
// Message 0x8003516B (code 1): the window takes the list and redraws.
void FillFrameUpgrade(const QVMsgFrame* msg, CWnd* wnd);
// Command 202: the window asks about the own seat from now on; false when
// there is no window.
bool AimFrameUpgradeAtOwnSeat(CWnd* wnd);
// Shows the hidden window on its first page and asks the server for it.
void ShowFrameUpgrade(CWnd* wnd);
// The layout pass after a theme change: the window's buttons take the new
// theme's strips.
void ReskinFrameUpgrade(CWnd* wnd);
