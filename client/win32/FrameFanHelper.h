// The frame's fan calculator: made with the frame's game windows over the
// table's theme and judge, and shown or destroyed by the server's switch.
#pragma once

class CItem;
class CMainFrame;
class CWnd;
class QVMsgFrame;

// The game-window factory of the calculator (null while the table has no
// theme): a hidden "FanHelper" popup of the frame.
CWnd* MakeFrameFanHelper(CMainFrame* frame);
// Message 0x35163 (offset 0: 0 destroys the calculator, else shows it,
// disabled while the own hand is empty, and the item service is told the
// game event 11000); spectators ignore it. `slot` is the frame's pointer to
// the window, cleared when it is destroyed; `item` the item link, if any.
void SwitchFrameFanHelper(const QVMsgFrame* msg, CWnd*& slot, CItem* item);
// A hand starts (update: the calculator re-reads the own hand; on) or ends
// (off): the calculator's buttons follow. Nothing without a calculator.
void EnableFrameFanHelper(CWnd* wnd, bool on, bool update);
