// A small Win32 client for end-to-end tests of the table's play: it logs
// in to a test table server over plain Winsock, shows the table in a
// 1024 x 740 window at (0, 0), and forwards server messages and mouse input
// to the table play. It logs what it sends and where the own tiles, claim
// groups and buttons are, so a test script can click them.
//
//   table_client HOST PORT USER SEAT LOGFILE
#include <winsock2.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "graphics/AnimTimeline.h"
#include "client/GameDispatch.h"
#include "table/GameMessages.h"
#include "table/MahjongClientPlayer.h"
#include "client/ReadingControl.h"
#include "client/win32/TableWindow.h"
#include "table/TileSprite.h"

namespace {

// Two threads share the work: a reader thread cuts the socket's byte stream into frames and posts
// each to the window, and the window thread queues and dispatches them in order of arrival.
// Dispatching stops while the reading control holds reading, and it resumes from a posted message,
// a table task or the pause timer. Apart from the socket, the reader touches no game state, so the
// table code runs on the window thread alone. After each dispatched frame the own tiles, groups
// and buttons are logged.
constexpr UINT kFrameArrived = WM_APP + 1;
constexpr UINT_PTR kTimerPause = 1;
constexpr UINT_PTR kTimerKeepAlive = 7;

FILE* g_log = nullptr;

// Does nothing without a log file. Each line is flushed at once, so a script can follow the file
// while the client runs.
void Log(const char* format, ...)
{
    if (!g_log)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(g_log, format, args);
    va_end(args);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

class CClient {
public:
    bool Connect(const char* host, int port);
    void SendLogin(const char* user, int seat);
    bool Send(const QVMsgFrame& frame);
    void StartReader(HWND wnd);
    void Close();

private:
    SOCKET m_Sock = INVALID_SOCKET;
    std::thread m_Reader;
    std::mutex m_SendLock;
};

// The host must be a dotted IPv4 address, since inet_addr looks up no names.
bool CClient::Connect(const char* host, int port)
{
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return false;
    m_Sock = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<u_short>(port));
    addr.sin_addr.s_addr = inet_addr(host);
    return connect(m_Sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
}

// send may take only part of the data, so the loop goes on from where it stopped. The lock is held
// for the whole frame, so two frames can't mix their bytes.
bool CClient::Send(const QVMsgFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_SendLock);
    const char* p = reinterpret_cast<const char*>(frame.Data());
    std::size_t left = frame.Size();
    while (left > 0) {
        const int n = send(m_Sock, p, static_cast<int>(left), 0);
        if (n <= 0)
            return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void CClient::SendLogin(const char* user, int seat)
{
    std::uint8_t body[108] = {};
    // At most 19 bytes are copied into the zeroed body, so byte 19 stays 0 and ends even a longer
    // name.
    std::strncpy(reinterpret_cast<char*>(body), user, 19);
    body[102] = static_cast<std::uint8_t>(seat);
    body[104] = 3;
    const QVMsgFramePtr login = QVMsgFrame::Make(0x200, 0, body, sizeof(body));
    Send(*login);
}

// One recv may bring part of a frame or several, so bytes gather in buf and the inner loop takes
// out every complete frame before the next recv.
void CClient::StartReader(HWND wnd)
{
    m_Reader = std::thread([this, wnd]() {
        std::vector<std::uint8_t> buf;
        char chunk[4096];
        for (;;) {
            const int n = recv(m_Sock, chunk, sizeof(chunk), 0);
            if (n <= 0)
                break;
            buf.insert(buf.end(), chunk, chunk + n);
            for (;;) {
                // The id and the length fill the first 8 bytes, and both are needed to work out
                // the frame's size.
                if (buf.size() < 8)
                    break;
                std::uint32_t id, len;
                std::memcpy(&id, buf.data(), 4);
                std::memcpy(&len, buf.data() + 4, 4);
                const std::size_t whole = QVFrameHeaderSize(id) + len;
                if (whole > kQVMaxFrameSize) {
                    buf.clear();
                    break;
                }
                if (buf.size() < whole)
                    break;
                // Only this frame leaves the buffer: with 50 bytes gathered and a whole of 20, the
                // next round starts on the other 30.
                std::vector<std::uint8_t> bytes(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(whole));
                buf.erase(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(whole));
                QVMsgFramePtr frame = QVMsgFrame::FromBytes(std::move(bytes));
                // Ownership travels in LPARAM; WndProc puts the pointer back into a QVMsgFramePtr.
                if (frame)
                    PostMessageA(wnd, kFrameArrived, 0, reinterpret_cast<LPARAM>(frame.release()));
            }
        }
        // Posted after the last frame, so the window gets every earlier frame before the notice of
        // the end.
        PostMessageA(wnd, kFrameArrived, 1, 0);
    });
}

// Closing the socket makes a blocked recv return, and only then can join finish. Joining first
// could wait forever, and destroying a joinable std::thread ends the program.
void CClient::Close()
{
    if (m_Sock != INVALID_SOCKET) {
        shutdown(m_Sock, SD_BOTH);
        closesocket(m_Sock);
        m_Sock = INVALID_SOCKET;
    }
    if (m_Reader.joinable())
        m_Reader.join();
}

struct App {
    HWND wnd = nullptr;
    CClient client;
    std::unique_ptr<CTableWindow> table;
    CGameDispatcher dispatcher;
    std::unique_ptr<CReadingControl> reading;
    // Frames that have arrived but are not yet dispatched, oldest first; they wait here while
    // reading is held.
    std::deque<QVMsgFramePtr> pending;
    std::int32_t seat = 0;
    bool dispatching = false;
};

App* g_app = nullptr;

void LogOwnTable()
{
    CMahjongClientObj* obj = g_app->table->GameObject();
    if (!obj || !obj->GetOwnPlayer())
        return;
    CMahjongClientPlayer* own = obj->GetOwnPlayer();
    own->Lock();
    std::string line = "HAND";
    for (std::int32_t i = 0; i < own->GetHandCount(); ++i) {
        const CTileSprite* t = static_cast<const CTileSprite*>(own->GetHandTile(i));
        char item[48];
        // A moving tile is logged at the place it is heading for, so a script's click still fits
        // once it has come to rest.
        const int x = t->IsAnimating() ? t->TargetX() : t->X();
        const int y = t->IsAnimating() ? t->TargetY() : t->Y();
        std::snprintf(item, sizeof(item), " 0x%03X@%d,%d", t->GetCode(), x, y);
        line += item;
    }
    own->Unlock();
    Log("%s", line.c_str());
    for (std::int32_t i = 0; i < g_app->table->Play().GroupCount(); ++i) {
        const ClaimGroup& g = g_app->table->Play().Groups()[static_cast<std::size_t>(i)];
        Log("GROUP %d type %d at %d,%d", i, g.meld.type, g.x, g.y);
    }
    for (std::int32_t b : {1, 2, 10}) {
        if (g_app->table->Link().IsOperationButtonShown(b)) {
            const RECT r = CTableLink::ButtonRect(b);
            Log("BUTTON %d at %d,%d", b, static_cast<int>(r.left), static_cast<int>(r.top));
        }
    }
}

void InstallHarnessHandlers()
{
    CGameDispatcher& d = g_app->dispatcher;
    g_app->table->InstallHandlers(d);
    // What other parts of the frame do, as far as a hand needs it.
    d.SetHandler(0x35102, [](QVMsgFrame* f) { g_app->table->Run(&CTablePlay::OnSeatsAndTable, f); });
    d.SetHandler(0x3511D, [](QVMsgFrame* f) { g_app->table->Run(&CTablePlay::OnTableSnapshot, f); });
    // Player records of 152 bytes follow a 4-byte count, each with its seat at offset 144: record
    // 1 starts at 156 and has its seat at 300. The loop ends at four records or at the first one
    // the body doesn't hold in full.
    d.SetHandler(0x35168, [](QVMsgFrame* f) {
        CMahjongClientObj* obj = g_app->table->GameObject();
        kel::QVBodyReader body = QVFrameBody(f);
        const std::uint32_t n = body.U32(0);
        for (std::uint32_t i = 0; obj && i < n && i < 4 && body.Has(4 + 152 * i, 152); ++i) {
            PlayerInfoRecord rec{};
            std::memcpy(&rec, body.Data() + 4 + 152 * i, sizeof(rec));
            if (CMahJongPlayer* p = obj->GetPlayer(static_cast<std::int32_t>(body.U32(4 + 152 * i + 144))))
                p->SetInfo(rec);
        }
    });
    d.SetHandler(0x80035103, [](QVMsgFrame* f) {
        if (CMahjongClientObj* obj = g_app->table->GameObject())
            obj->OnHandEnd(f);
    });
    d.SetHandler(0x8003511C, [](QVMsgFrame* f) { g_app->table->Run(&CTablePlay::OnWinShow, f); });
    // Acknowledges the hand result with the own seat and reports ready straight away, without
    // waiting for a click.
    d.SetHandler(0x35108, [](QVMsgFrame* f) {
        CTablePlay& play = g_app->table->Play();
        if (play.GameObject())
            play.GameObject()->OnHandResult(f);
        const QVMsgFramePtr ack = GameMsg::Words(0x80035108, 1, {static_cast<std::uint32_t>(g_app->seat), 0});
        g_app->table->Link().Frame().SendGameMsg(*ack);
        play.SendReady();
    });
}

// The harness's frame: sends logged, reading held by its own control.
struct HarnessFrame : ITableFrame, ITableReading {
    // Logged before sending, so the line appears even when the send fails.
    bool SendGameMsg(const QVMsgFrame& f) override
    {
        Log("SEND 0x%X len %u", f.Id(), f.BodyLength());
        return g_app->client.Send(f);
    }
    void HoldReading() override { g_app->reading->Hold(); }
    void ReleaseReading() override { g_app->reading->Release(); }
    void PauseReading(std::uint32_t ms) override { g_app->reading->Pause(static_cast<std::int32_t>(ms)); }
};

// The server's close message ends the program and never reaches the dispatcher.
void Dispatch(QVMsgFrame* f)
{
    Log("RECV 0x%X len %u", f->Id(), f->BodyLength());
    if (f->Id() == kQVServerCloseId) {
        PostQuitMessage(0);
        return;
    }
    g_app->dispatcher.Dispatch(f);
    g_app->table->WithTimeline(LogOwnTable);
}

// Reading is checked before every frame because the one just dispatched may have held it. The flag
// turns away nested calls, which come when a handler pumps messages; without it a later frame
// would run inside an earlier one. Frames queued meanwhile are picked up by the outer loop.
void DrainPending()
{
    if (g_app->dispatching)
        return;
    g_app->dispatching = true;
    while (!g_app->pending.empty() && g_app->reading->IsReading()) {
        QVMsgFramePtr f = std::move(g_app->pending.front());
        g_app->pending.pop_front();
        Dispatch(f.get());
    }
    g_app->dispatching = false;
}

LRESULT CALLBACK WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        // The window is created visible before the table exists, so a paint can come too early.
        if (g_app && g_app->table)
            g_app->table->Paint(dc);
        EndPaint(wnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case kFrameArrived:
        // wParam tells the three uses apart: 0 carries a frame, 1 reports the end of the
        // connection, 2 says that reading is on again.
        if (wParam == 2) {
            DrainPending();
            return 0;
        }
        if (wParam == 1) {
            Log("CLOSED");
            PostQuitMessage(0);
            return 0;
        }
        g_app->pending.emplace_back(reinterpret_cast<QVMsgFrame*>(lParam));
        DrainPending();
        return 0;
    case WM_KEL_TABLETASK:
        // The task may have released reading, so the queue is tried again afterwards.
        g_app->table->RunPosted(lParam);
        DrainPending();
        return 0;
    case WM_TIMER:
        if (wParam == kTimerPause) {
            g_app->reading->OnPauseTimer();
            DrainPending();
        } else if (wParam == kTimerKeepAlive) {
            const QVMsgFramePtr alive = QVMsgFrame::Make(0x201, 0);
            g_app->client.Send(*alive);
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (msg == WM_LBUTTONDOWN)
            Log("CLICK %d,%d", static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        if (g_app && g_app->table)
            g_app->table->OnMouse(msg, wParam, lParam);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (__argc < 6)
        return 2;
    const char* host = __argv[1];
    const int port = std::atoi(__argv[2]);
    const char* user = __argv[3];
    const int seat = std::atoi(__argv[4]);
    // Opened before the current folder changes, so a relative log path is taken from the caller's
    // folder.
    g_log = std::fopen(__argv[5], "w");
    // The theme lies beside the program, as the real client finds it.
    char folder[MAX_PATH] = {};
    if (GetModuleFileNameA(nullptr, folder, MAX_PATH)) {
        if (char* slash = std::strrchr(folder, '\\'))
            *slash = 0;
        SetCurrentDirectoryA(folder);
    }

    App app;
    g_app = &app;
    // The table and the login get the seat as given, while the acknowledgements use it modulo 4: 5
    // becomes 1 here.
    app.seat = seat % 4;

    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "KelmoraTableTest";
    RegisterClassA(&wc);
    app.wnd = CreateWindowExA(0, wc.lpszClassName, "Kelmora", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 740, nullptr,
                              nullptr, instance, nullptr);
    if (!app.wnd)
        return 3;

    CReadingControl::Services services;
    // Nothing to switch off, since DrainPending asks IsReading itself and the frames simply stay
    // queued.
    services.disable = []() {};
    // Posted instead of draining directly, so the queue moves on only from the message loop and
    // not inside the code that released reading.
    services.enable = []() { PostMessageA(g_app->wnd, kFrameArrived, 2, 0); };
    services.startPauseTimer = [](std::uint32_t ms) { SetTimer(g_app->wnd, kTimerPause, ms ? ms : 1, nullptr); };
    services.stopPauseTimer = []() { KillTimer(g_app->wnd, kTimerPause); };
    // Made before the table, because HarnessFrame passes the table's hold, release and pause calls
    // to it.
    app.reading = std::make_unique<CReadingControl>(services);

    // Static, so it outlives app and the table that keeps pointers to it.
    static HarnessFrame frame;
    app.table = std::make_unique<CTableWindow>(app.wnd, &frame, &frame);
    app.table->SetStart(seat, seat > 3);
    if (!app.table->Create(1024, 740))
        return 5;
    Log("THEME %d", app.table->IsThemed() ? 1 : 0);
    InstallHarnessHandlers();

    if (!app.client.Connect(host, port)) {
        Log("CONNECT FAILED");
        return 4;
    }
    app.client.SendLogin(user, seat);
    // Started only now that the window, the table and the handlers are ready for the first frame.
    app.client.StartReader(app.wnd);
    const QVMsgFramePtr first = QVMsgFrame::Make(0x208, 0);
    app.client.Send(*first);
    SetTimer(app.wnd, kTimerKeepAlive, 1000, nullptr);
    SetForegroundWindow(app.wnd);
    Log("READY");

    MSG m;
    // The comparison with 0 ends the loop on WM_QUIT and also on the -1 that GetMessage returns
    // for an error.
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    KillTimer(app.wnd, kTimerKeepAlive);
    // Joins the reader while app still exists, since the thread uses its client.
    app.client.Close();
    app.table->Destroy();
    Log("EXIT");
    if (g_log)
        std::fclose(g_log);
    return 0;
}
