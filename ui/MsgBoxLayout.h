// Laying out a message box: its text cut into lines, and the places of
// icon, text, input field, buttons and countdown for the text's size.
#pragma once

#include "base/QVRect.h"
#include "ui/HyperTextRuns.h"

#include <functional>
#include <string>
#include <vector>

namespace kel {

// The lines of a message: breaks at CR, at LF (a CR LF or LF CR pair is one
// break) and at the two characters backslash and n. An empty text is one
// empty line.
std::vector<std::string> SplitMessageLines(const std::string& text);

struct MsgBoxMetrics {
    int textWidth = 0;   // the widest line
    int textHeight = 0;  // the sum of line height + 2 over the lines
    int iconWidth = 0;   // 0 x 0: no icon
    int iconHeight = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int buttonCount = 1;
    bool input = false;
    int countdownWidth = 0;
    int countdownHeight = 0;
    QVRect origin;       // where the content starts (the inner rectangle)
    // The largest content the screen's work area holds (0: no bound). A
    // text too wide for it is wrapped at the widest width that fits, and
    // one too tall is cut to whole lines that scroll beside a scroll bar,
    // so that the field and the buttons stay on the screen.
    int maxWidth = 0;
    int maxHeight = 0;
    int lineHeight = 0;    // the text's line height (a line takes 2 more)
    int scrollWidth = 0;   // a vertical scroll bar's width
    // The text's size wrapped at a width, as the text control lays it out.
    std::function<HyperSize(int width)> flowText;
};

struct MsgBoxPlaces {
    QVRect icon;
    QVRect text;
    QVRect input;
    QVRect buttons[3];
    QVRect countdown;
    int contentWidth = 0;  // from origin.left
    int contentHeight = 0; // from origin.top
    bool textScrolls = false; // the text is taller than its box
};

// The smallest content width that holds the buttons.
int MsgBoxMinWidth(int buttonWidth, int buttonCount);

MsgBoxPlaces LayOutMsgBox(const MsgBoxMetrics& m);

} // namespace kel
