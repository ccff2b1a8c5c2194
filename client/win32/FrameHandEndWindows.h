// The end-of-hand windows of a main frame: the game windows' set over the
// frame's themed table, its host filled from the frame, the table and the
// game object, with a theme tile renderer of its own.
#pragma once

#include "windows/win32/HandEndHost.h"

class CHandEndWindows;
class CMainFrame;
class CTableWindow;

// The frame's set of end-of-hand windows; null while its table has no
// theme to draw them from (the caller then only logs).
CHandEndWindows* FrameHandEndWindows(CMainFrame& frame);

// What the frame gives the game windows that sit on its table: the
// owner, the theme, the tiles, the own seat and the frame's actions.
HandEndHost FrameWindowHost(CMainFrame& frame, CTableWindow* table, ITileRenderer* renderer);
