// Input as a user gives it: SendInput presses and moves, so the window
// under the pointer and the keyboard state see what a real hand would do.
#pragma once

#include <windows.h>

#include <initializer_list>

namespace kel::test {

// Moves the pointer to the screen point.
void MoveTo(int x, int y);
// A left press and release at the screen point, with the keys held.
void ClickAt(int x, int y, std::initializer_list<WORD> held = {});
// The left button alone, where the pointer is.
void PressButton();
void ReleaseButton();
// Left button down at a point, moves to another one in steps, button up.
void DragTo(int fromX, int fromY, int toX, int toY, int steps = 8);
// A key press and release, with the keys held.
void PressKey(WORD key, std::initializer_list<WORD> held = {});

// Unpumped variants: the event goes to whichever window the system routes
// it to (captures, focus and modal loops included).
// Puts the pointer at a screen point and lets the window under it hear a
// move.
void RealMoveTo(int x, int y);
// Presses and releases a mouse button where the pointer is
// (MOUSEEVENTF_LEFTDOWN and MOUSEEVENTF_LEFTUP, or the right pair).
void RealClick(DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP);
// One mouse event where the pointer is (a press or a release alone).
void RealMouse(DWORD flags);
// Moves to a screen point and clicks the left button there.
void RealClickAt(POINT point);
// Presses and releases a key.
void RealKey(WORD virtualKey);

} // namespace kel::test
