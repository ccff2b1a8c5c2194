// Stand-in of the platform's chat control "QVChatEx.dll": a pane of chat
// lines with an input line under it. A line typed there (Enter) goes to
// the host's parent as message 0x46F. Method 35 connects to the chat
// server named by properties 18 (address) and 19 (port); method 52 sends
// it a line, and every line it sends back goes to the host's parent as
// 0x470 (test call 9003 delivers one without a server). The pane shows the
// lines the host gives it: method 75 as a text, method 77 as a pointer
// to a number that points at the line's bytes (the control lives in the
// host's process). Lines on the wire are GBK text ending in a line feed.
//
// Beside the pane a report list holds the table's users: method 64(name,
// value) writes the value into the row's fourth column and method 66(name,
// seat) its seat into the second, adding the row when the name is new.
// Choosing "踢人" from a row's context menu fires event 1 (the user's name)
// to the host.
//
// Test calls besides those of every stand-in: 9003 (text) delivers a
// received line; 9004 () -> text: the pane's lines, one a line; 9005
// (name) fires the kick event as the menu would.
#include <winsock2.h>
#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <map>
#include <string>

#include "base/WindowMessages.h"
#include "base/win32/GdiHandles.h"
#include "standins/QVCtrlKit/StandinEvents.h"
#include "standins/QVCtrlKit/StandinExports.h"

namespace {

// {7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A01}
const CLSID CLSID_ChatControl = {0x7d3f2a10, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x01}};

// {7D3F2A11-5C4B-4E8A-9B21-3A6C0F1E7A01}: the events the host sinks.
const IID DIID_ChatControlEvents = {0x7d3f2a11, 0x5c4b, 0x4e8a, {0x9b, 0x21, 0x3a, 0x6c, 0x0f, 0x1e, 0x7a, 0x01}};

constexpr DISPID kEventKick = 1;
constexpr DISPID kFireKick = 9005;
constexpr int kListWidth = 120;  // the user list beside the lines, at most
constexpr int kListColumns = 4;
constexpr int kNameWidth = 50, kSeatWidth = 30, kValueWidth = 40;
constexpr int kSeatColumn = 1, kValueColumn = 3;
constexpr UINT kMenuKick = 1;
constexpr DISPID kDeliverLine = 9003;
constexpr DISPID kPaneLines = 9004;
constexpr int kInputHeight = 22;
constexpr std::size_t kMaxLines = 200;
constexpr UINT_PTR kInputSubclass = 1;
constexpr DISPID kAddress = 18, kPort = 19;
constexpr std::size_t kMaxPending = 64 * 1024;

// A line as the pane shows it: the leading line break and the style tag
// of system lines left out.
std::string PaneText(std::string text)
{
    while (!text.empty() && (text[0] == '\r' || text[0] == '\n'))
        text.erase(0, 1);
    if (!text.empty() && text[0] == '<') {
        const std::size_t close = text.find('>');
        if (close != std::string::npos)
            text.erase(0, close + 1);
    }
    return text;
}

class ChatControl final : public kel::StandinControl {
public:
    ChatControl() : StandinControl(CLSID_ChatControl) { EnableEvents(DIID_ChatControlEvents); }
    ~ChatControl() override { Disconnect(); }

protected:
    HRESULT OnCall(DISPID dispid, WORD flags, const std::vector<kel::StandinArg>& args, VARIANT* result) override
    {
        if (dispid >= 1 && dispid <= 34)
            return Property(dispid, flags, args, result);
        switch (dispid) {
        case 75:
            if (!args.empty())
                AddLine(PaneText(args[0].text));
            return S_OK;
        case 77:
            // A pointer to a number, which the host points at the line: a
            // text or a number by value is not this method's argument.
            if (args.size() != 1 || args[0].vt != (VT_I4 | VT_BYREF))
                return DISP_E_TYPEMISMATCH;
            if (args[0].pointer != nullptr)
                AddLine(PaneText(static_cast<const char*>(args[0].pointer)));
            return S_OK;
        case 35:
            SetBool(result, Connect());
            return S_OK;
        case 52:
            if (args.size() == 2)
                SendLine(args[1].text);
            return S_OK;
        case kDeliverLine:
            if (!args.empty() && HostWindow() != nullptr)
                ::SendMessageA(::GetParent(HostWindow()), WM_KEL_CHATLINE, 0,
                               reinterpret_cast<LPARAM>(args[0].text.c_str()));
            return S_OK;
        case kPaneLines: {
            std::string all;
            for (const std::string& line : m_Lines)
                all += line + "\n";
            SetText(result, all);
            return S_OK;
        }
        case 40: case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 56: case 61:
        case 62: case 63: case 65: case 67: case 68: case 69: case 72: case 88:
            SetBool(result, true);
            return S_OK;
        case 64:
        case 66:
            SetLong(result, args.size() == 2 ? SetUserColumn(args[0].text, dispid == 64 ? kValueColumn : kSeatColumn,
                                                             args[1].number)
                                             : -1);
            return S_OK;
        case kFireKick:
            if (!args.empty())
                Events()->FireText(kEventKick, args[0].text);
            return S_OK;
        case 44: case 71: case 73:
            SetLong(result, 0);
            return S_OK;
        default:
            return (dispid >= 35 && dispid <= 88) || dispid == DISPID_ABOUTBOX ? S_OK : DISP_E_MEMBERNOTFOUND;
        }
    }

    // Method 77's line is logged with the text its pointer leads to.
    std::string Describe(DISPID dispid, const std::vector<kel::StandinArg>& args) const override
    {
        std::string line = StandinControl::Describe(dispid, args);
        if (dispid == 77 && args.size() == 1 && args[0].vt == (VT_I4 | VT_BYREF) && args[0].pointer != nullptr)
            line.insert(line.size() - 1, "'" + std::string(static_cast<const char*>(args[0].pointer)) + "'");
        return line;
    }

    void Paint(HDC dc, const RECT&) override
    {
        const RECT pane = m_rcLines;
        const kel::BrushHandle back(::CreateSolidBrush(RGB(0xF4, 0xF8, 0xFC)));
        ::FillRect(dc, &pane, back.Get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0x20, 0x30, 0x40));
        // The newest line at the bottom; a line wider than the pane wraps.
        constexpr UINT kWrap = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, pane.left, pane.top, pane.right, pane.bottom);
        int bottom = pane.bottom - 2;
        for (auto it = m_Lines.rbegin(); it != m_Lines.rend() && bottom > pane.top; ++it) {
            RECT box{pane.left + 4, 0, pane.right - 4, 0};
            ::DrawTextA(dc, it->c_str(), static_cast<int>(it->size()), &box, kWrap | DT_CALCRECT);
            const int height = box.bottom - box.top;
            box = RECT{pane.left + 4, bottom - height, pane.right - 4, bottom};
            ::DrawTextA(dc, it->c_str(), static_cast<int>(it->size()), &box, kWrap);
            bottom -= height + 2;
        }
        ::RestoreDC(dc, saved);
    }

    void OnWindowCreated() override
    {
        RECT rc;
        ::GetClientRect(Window(), &rc);
        m_hInput = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0,
                                     rc.bottom - kInputHeight, rc.right, kInputHeight, Window(), nullptr, kel::g_hStandinModule,
                                     nullptr);
        ::SetWindowSubclass(m_hInput, &ChatControl::InputProc, kInputSubclass, reinterpret_cast<DWORD_PTR>(this));
        m_hUsers = ::CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                     WS_CHILD | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0, 0,
                                     Window(), nullptr, kel::g_hStandinModule, nullptr);
        static const char* const kTitles[kListColumns] = {"用户", "座位", "级别", "数值"};
        static const int kWidths[kListColumns] = {kNameWidth, kSeatWidth, 0, kValueWidth};
        for (int i = 0; i < kListColumns; ++i) {
            LVCOLUMNA column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = const_cast<char*>(kTitles[i]);
            column.cx = kWidths[i];
            ::SendMessageA(m_hUsers, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
        }
        Layout(rc.right, rc.bottom);
    }

    bool OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& answer) override
    {
        if (message == WM_KEL_CHATSOCKET) {
            OnSocket(WSAGETSELECTEVENT(lParam));
            answer = 0;
            return true;
        }
        if (message == WM_SIZE && m_hInput != nullptr) {
            Layout(LOWORD(lParam), HIWORD(lParam));
            answer = 0;
            return true;
        }
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header != nullptr && header->hwndFrom == m_hUsers && header->code == NM_RCLICK) {
                OfferKick(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
                answer = 0;
                return true;
            }
        }
        return false;
    }

private:
    // The input line along the bottom, the user list at the right. A list
    // too narrow for every column shows the names alone, whole.
    void Layout(int cx, int cy)
    {
        ::MoveWindow(m_hInput, 0, cy - kInputHeight, cx, kInputHeight, TRUE);
        m_rcLines = RECT{0, 0, cx, cy - kInputHeight};
        if (m_hUsers == nullptr)
            return;
        const int list = cx * 2 / 5 < kListWidth ? cx * 2 / 5 : kListWidth;
        m_rcLines.right = cx - list;
        ::MoveWindow(m_hUsers, cx - list, 0, list, cy - kInputHeight, TRUE);
        const bool names = list < kNameWidth + kSeatWidth + kValueWidth;
        ::SendMessageA(m_hUsers, LVM_SETCOLUMNWIDTH, 0, names ? list - 4 : kNameWidth);
        ::SendMessageA(m_hUsers, LVM_SETCOLUMNWIDTH, 1, names ? 0 : kSeatWidth);
        ::SendMessageA(m_hUsers, LVM_SETCOLUMNWIDTH, 3, names ? 0 : kValueWidth);
        ::ShowWindow(m_hUsers, SW_SHOW);
    }

    int FindUser(const std::string& name) const
    {
        LVFINDINFOA find{};
        find.flags = LVFI_STRING;
        find.psz = name.c_str();
        return static_cast<int>(::SendMessageA(m_hUsers, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(&find)));
    }

    // The row of the name, added when new, with one column set; its index.
    long SetUserColumn(const std::string& name, int column, long value)
    {
        if (m_hUsers == nullptr || name.empty())
            return -1;
        int row = FindUser(name);
        if (row < 0) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(::SendMessageA(m_hUsers, LVM_GETITEMCOUNT, 0, 0));
            item.pszText = const_cast<char*>(name.c_str());
            row = static_cast<int>(::SendMessageA(m_hUsers, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
            if (row < 0)
                return -1;
        }
        std::string text = std::to_string(value);
        LVITEMA cell{};
        cell.iSubItem = column;
        cell.pszText = text.data();
        ::SendMessageA(m_hUsers, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
        return row;
    }

    void OfferKick(int row)
    {
        if (row < 0)
            return;
        char name[64] = {};
        LVITEMA item{};
        item.iSubItem = 0;
        item.pszText = name;
        item.cchTextMax = sizeof name;
        ::SendMessageA(m_hUsers, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
        const kel::MenuHandle menu(::CreatePopupMenu());
        ::AppendMenuA(menu.Get(), MF_STRING, kMenuKick, "踢人");
        POINT at;
        ::GetCursorPos(&at);
        const UINT chosen =
            ::TrackPopupMenu(menu.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Window(), nullptr);
        if (chosen == kMenuKick && name[0] != '\0')
            Events()->FireText(kEventKick, name);
    }

    HRESULT Property(DISPID dispid, WORD flags, const std::vector<kel::StandinArg>& args, VARIANT* result)
    {
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (!args.empty())
                m_Properties[dispid] = args[0];
            return S_OK;
        }
        const auto it = m_Properties.find(dispid);
        if (it == m_Properties.end()) {
            SetLong(result, 0);
        } else if (it->second.vt == VT_BSTR) {
            SetText(result, it->second.text);
        } else if (it->second.vt == VT_BOOL) {
            SetBool(result, it->second.number != 0);
        } else if (it->second.vt == VT_I2 && result != nullptr) {
            result->vt = VT_I2;
            result->iVal = static_cast<SHORT>(it->second.number);
        } else {
            SetLong(result, it->second.number);
        }
        return S_OK;
    }

    bool Connect()
    {
        Disconnect();
        const auto address = m_Properties.find(kAddress);
        const auto port = m_Properties.find(kPort);
        if (address == m_Properties.end() || port == m_Properties.end() || port->second.number == 0 ||
            Window() == nullptr)
            return false;
        WSADATA data;
        if (::WSAStartup(MAKEWORD(2, 2), &data) != 0)
            return false;
        m_bStarted = true;
        m_Socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (m_Socket == INVALID_SOCKET)
            return false;
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<u_short>(port->second.number));
        to.sin_addr.s_addr = ::inet_addr(address->second.text.c_str());
        ::WSAAsyncSelect(m_Socket, Window(), WM_KEL_CHATSOCKET, FD_CONNECT | FD_READ | FD_CLOSE);
        const int rc = ::connect(m_Socket, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        return rc == 0 || ::WSAGetLastError() == WSAEWOULDBLOCK;
    }

    void Disconnect()
    {
        if (m_Socket != INVALID_SOCKET)
            ::closesocket(m_Socket);
        m_Socket = INVALID_SOCKET;
        m_strPending.clear();
        if (m_bStarted)
            ::WSACleanup();
        m_bStarted = false;
    }

    void SendLine(const std::string& text)
    {
        if (m_Socket == INVALID_SOCKET || text.empty())
            return;
        const std::string line = text + "\n";
        ::send(m_Socket, line.data(), static_cast<int>(line.size()), 0);
    }

    void OnSocket(int event)
    {
        if (event == FD_CLOSE) {
            Disconnect();
            return;
        }
        if (event != FD_READ)
            return;
        char buffer[2048];
        const int got = ::recv(m_Socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        m_strPending.append(buffer, static_cast<std::size_t>(got));
        std::size_t end;
        while ((end = m_strPending.find('\n')) != std::string::npos) {
            std::string line = m_strPending.substr(0, end);
            m_strPending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && HostWindow() != nullptr)
                ::SendMessageA(::GetParent(HostWindow()), WM_KEL_CHATLINE, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
        // A server that never ends its line is cut off rather than kept.
        if (m_strPending.size() > kMaxPending)
            m_strPending.clear();
    }

    void AddLine(const std::string& line)
    {
        m_Lines.push_back(line);
        if (m_Lines.size() > kMaxLines)
            m_Lines.pop_front();
        Redraw();
    }

    void Typed()
    {
        char text[512] = {};
        ::GetWindowTextA(m_hInput, text, sizeof text);
        ::SetWindowTextA(m_hInput, "");
        if (text[0] != '\0' && HostWindow() != nullptr)
            ::SendMessageA(::GetParent(HostWindow()), WM_KEL_CHATINPUT, 0, reinterpret_cast<LPARAM>(text));
    }

    static LRESULT CALLBACK InputProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data)
    {
        auto* self = reinterpret_cast<ChatControl*>(data);
        if (message == WM_CHAR && wParam == VK_RETURN) {
            self->Typed();
            return 0;
        }
        if (message == WM_GETDLGCODE)
            return DLGC_WANTALLKEYS | ::DefSubclassProc(hWnd, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            ::RemoveWindowSubclass(hWnd, &ChatControl::InputProc, kInputSubclass);
        return ::DefSubclassProc(hWnd, message, wParam, lParam);
    }

    HWND m_hInput = nullptr;
    HWND m_hUsers = nullptr;
    RECT m_rcLines{};  // where the lines are painted
    SOCKET m_Socket = INVALID_SOCKET;
    bool m_bStarted = false;
    std::string m_strPending;
    std::deque<std::string> m_Lines;
    std::map<DISPID, kel::StandinArg> m_Properties;
};

const kel::StandinClass kChatClass{&CLSID_ChatControl, "QVChatEx.QVChatExCtrl.1", "QVChatEx Control",
                                   [] { return static_cast<kel::StandinControl*>(new ChatControl); }};

} // namespace

KEL_STANDIN_EXPORTS(kChatClass)
