// The private window messages: the WM_USER- and WM_APP-based numbers our own
// windows send each other, and those of the platform's windows, controls and
// processes that ours must match (their numbers are the peer's and stay as
// they are). Each row of the list is (name, number, meaning); the names and
// the table kWindowMessages are made from it, so a number is written once.
//
// A number used twice is refused at compile time unless the pair stands in
// kSharedWindowMessages, which names the two receivers that keep them apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// clang-format off
#define KEL_WINDOW_MESSAGES(X)                                                                                  \
    /* Our own windows. */                                                                                      \
    X(WM_KEL_TIPASKRECT,     0x421,  "the shared tooltip asks a tool's owner for the tool's rectangle (lParam the tool record)") \
    X(WM_KEL_TIPASKCONTENT,  0x422,  "the shared tooltip asks a tool's owner for its text and bitmap (lParam the tool record)") \
    X(WM_KEL_FACEPICKED,     0x465,  "the face popup tells the face button the emote picked (wParam its index)") \
    X(WM_KEL_SETFIRSTLINE,   0x466,  "the skinned scroll bar tells its owner its new position (wParam); the owner shows from that line") \
    X(WM_KEL_FACEPAGE,       0x466,  "the face popup's page buttons tell the face button to turn the set (wParam 1 back, 2 on)") \
    X(WM_KEL_WAITCANCEL,     0x499,  "the please-wait dialog's cancel button, posted to its notify window or parent") \
    X(WM_KEL_PROXYTEST,      0x4D4,  "the relay speed thread has a test run on the UI thread (wParam the last result, lParam on the relay)") \
    X(WM_KEL_SETREADING,     0x7E8,  "the frame holds (wParam 0) or releases (non-zero) the socket's reading") \
    X(WM_KEL_PLAYSOUND,      0x7E9,  "another thread asks the frame to play a sound") \
    X(WM_KEL_HOVERPREVIEW,   0xBD0,  "a hover button asks its parent for a preview (wParam a new char[260] the receiver deletes, lParam the screen point)") \
    X(WM_KEL_HOVERLEAVE,     0xBD1,  "the pointer left a hover button (wParam the button's id)") \
    X(WM_KEL_HOVERCLICK,     0xBD2,  "a hover button was clicked (wParam the button's id)") \
    X(WM_KEL_ANIMDONE,       0xFB8,  "an animation ended: the animation dialog tells its parent (0, 0), the give-way sprite the frame (wParam the seat, lParam item and flight)") \
    X(WM_KEL_BROWSERLOAD,    0x8001, "the browser stand-in's window loads the page it was given") \
    X(WM_KEL_CHATSOCKET,     0x8035, "the chat stand-in's socket events, to its own window") \
    X(WM_KEL_RUNNOTICES,     0x8121, "the socket notice window runs its queue on the UI thread") \
    X(WM_KEL_TRUSTEEEXIT,    0x8122, "the socket notice window ends the trustee exit once its worker is done") \
    X(WM_KEL_CLOSEFRAME,     0x812C, "close the frame") \
    X(WM_KEL_RECORDDONE,     0x8130, "the screen recorder ended (wParam its code)") \
    X(WM_KEL_PLAYADVERT,     0x8143, "the advert host plays an advert posted from another thread (lParam owns the record)") \
    X(WM_KEL_MENUCLOSETREE,  0x8160, "a skinned popup menu closes itself and its submenus") \
    X(WM_KEL_TABLETASK,      0x82E8, "the table runs a task posted to the UI thread (lParam owns it)") \
    /* The platform's: the peer fixes the number. */                                                           \
    X(WM_KEL_CHATINPUT,      0x46F,  "the chat control tells its host's parent of a line the player typed (lParam the text)") \
    X(WM_KEL_CHATLINE,       0x470,  "the chat control tells its host's parent of a line from the chat server (lParam the text)") \
    X(WM_KEL_ROOMPOST,       0x48E,  "posted to the room client's window while the link to it is open") \
    X(WM_KEL_ADVERTNOTICE,   0x52D,  "the advert control's notice to the result window, handed on as platform message 0x174") \
    X(WM_KEL_SWITCHWINDOW,   0x1212, "posted to the platform's switch window with the number it registered")
// clang-format on

#define KEL_WINDOW_MESSAGE_NAME(name, number, meaning) inline constexpr std::uint32_t name = number;
KEL_WINDOW_MESSAGES(KEL_WINDOW_MESSAGE_NAME)
#undef KEL_WINDOW_MESSAGE_NAME

namespace kel {

struct WindowMessage {
    const char* name;
    std::uint32_t number;
    const char* meaning;
};

inline constexpr WindowMessage kWindowMessages[] = {
#define KEL_WINDOW_MESSAGE_ROW(name, number, meaning) {#name, number, meaning},
    KEL_WINDOW_MESSAGES(KEL_WINDOW_MESSAGE_ROW)
#undef KEL_WINDOW_MESSAGE_ROW
};

// Two messages, by name, that share a number because no window takes both.
struct SharedWindowMessageNames {
    const char* first;
    const char* second;
};

inline constexpr SharedWindowMessageNames kSharedWindowMessages[] = {
    // 0x466: the scroll bar's owners (the result, score, win/fail, upgrade,
    // theme-sound and fan calculator windows) and the face popup's owner
    // (the face button), which holds no scroll bar.
    {"WM_KEL_SETFIRSTLINE", "WM_KEL_FACEPAGE"},
};

namespace detail {
constexpr bool SameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
}  // namespace detail

// Whether the pair (a, b) of rows stands among the declared shared numbers.
template <std::size_t N>
constexpr bool IsDeclaredShare(const WindowMessage& a, const WindowMessage& b,
                               const SharedWindowMessageNames (&shared)[N])
{
    for (const SharedWindowMessageNames& s : shared) {
        if ((detail::SameName(s.first, a.name) && detail::SameName(s.second, b.name)) ||
            (detail::SameName(s.first, b.name) && detail::SameName(s.second, a.name)))
            return true;
    }
    return false;
}

// The index of the first row whose number an earlier row already has outside
// a declared share, or M when there is none.
template <std::size_t M, std::size_t N>
constexpr std::size_t FirstUndeclaredRepeat(const WindowMessage (&list)[M],
                                            const SharedWindowMessageNames (&shared)[N])
{
    for (std::size_t j = 0; j < M; ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (list[i].number == list[j].number && !IsDeclaredShare(list[i], list[j], shared))
                return j;
        }
    }
    return M;
}

static_assert(FirstUndeclaredRepeat(kWindowMessages, kSharedWindowMessages) == std::size(kWindowMessages),
              "a private window message number is used twice; give one another number, or declare the pair "
              "in kSharedWindowMessages with the receivers that keep them apart");

}  // namespace kel
