// The frame's tutorial window: made with the frame's game windows over the
// table's theme.
#pragma once

class CMainFrame;
class CWnd;

// The game-window factory of "PlayFlashWnd" (null while the table has no
// theme); the frame makes its window.
CWnd* MakeFramePlayFlash(CMainFrame* frame);
