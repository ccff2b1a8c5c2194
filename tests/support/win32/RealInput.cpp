/*
 * Injects mouse and keyboard events through SendInput in two ways. The pumped functions gather
 * events in a vector and pass it to Send, which injects the batch, empties the vector and runs the
 * message loop, so the test's own windows can handle one phase before the next begins. The Real
 * functions inject and return at once, leaving the messages to whatever loop runs next.
 */
#include "tests/support/win32/RealInput.h"

#include "tests/support/win32/MessagePump.h"

#include <vector>

namespace kel::test {

namespace {

void Send(std::vector<INPUT>& inputs)
{
    // With no held keys the batch is empty, and the phase costs neither an injection nor the 30 ms
    // wait.
    if (inputs.empty())
        return;
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // The caller fills the same vector again for its next phase; left uncleared, the earlier
    // events would be injected twice.
    inputs.clear();
    PumpFor(30);
}

INPUT Key(WORD key, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

INPUT Mouse(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

void Hold(std::vector<INPUT>& inputs, std::initializer_list<WORD> keys, bool up)
{
    for (WORD key : keys)
        inputs.push_back(Key(key, up));
}

} // namespace

void MoveTo(int x, int y)
{
    ::SetCursorPos(x, y);
    PumpFor(30);
}

void ClickAt(int x, int y, std::initializer_list<WORD> held)
{
    MoveTo(x, y);
    // Held keys go down first and stay down while the click is handled, as
    // a hand holds them: a control may read them from the live key state.
    std::vector<INPUT> inputs;
    Hold(inputs, held, false);
    Send(inputs);
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    Send(inputs);
    Hold(inputs, held, true);
    Send(inputs);
}

void PressButton()
{
    std::vector<INPUT> inputs{Mouse(MOUSEEVENTF_LEFTDOWN)};
    Send(inputs);
}

void ReleaseButton()
{
    std::vector<INPUT> inputs{Mouse(MOUSEEVENTF_LEFTUP)};
    Send(inputs);
}

void DragTo(int fromX, int fromY, int toX, int toY, int steps)
{
    MoveTo(fromX, fromY);
    PressButton();
    // Multiplying before dividing makes the last step land exactly on the target: from 0 to 100 in
    // 8 steps, x goes 12, 25, 37 and so on to 100. With 0 steps the button is released where it
    // was pressed.
    for (int i = 1; i <= steps; ++i)
        MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    ReleaseButton();
}

void PressKey(WORD key, std::initializer_list<WORD> held)
{
    std::vector<INPUT> inputs;
    Hold(inputs, held, false);
    Send(inputs);
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    Send(inputs);
    Hold(inputs, held, true);
    Send(inputs);
}

namespace {

INPUT MouseInput(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

} // namespace

void RealMouse(DWORD flags)
{
    INPUT in = MouseInput(flags);
    ::SendInput(1, &in, sizeof(INPUT));
}

void RealMoveTo(int x, int y)
{
    ::SetCursorPos(x, y);
    RealMouse(MOUSEEVENTF_MOVE); // a zero move: the window under the pointer hears it
}

void RealClick(DWORD down, DWORD up)
{
    INPUT in[2] = {MouseInput(down), MouseInput(up)};
    ::SendInput(2, in, sizeof(INPUT));
}

void RealClickAt(POINT point)
{
    RealMoveTo(point.x, point.y);
    RealClick();
}

void RealKey(WORD virtualKey)
{
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = virtualKey;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
}

} // namespace kel::test
