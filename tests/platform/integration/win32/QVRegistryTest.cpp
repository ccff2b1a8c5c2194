// The platform integration against Wine's registry, files and windows, with
// our stand-ins of the room client and the converter and icon libraries.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/integration/win32/QVChatInit.h"
#include "platform/integration/win32/QVCodePage.h"
#include "platform/integration/win32/QVFileAssociations.h"
#include "platform/integration/win32/QVLangRsc.h"
#include "platform/integration/win32/QVNetSkin.h"
#include "platform/integration/win32/QVRegistry.h"
#include "platform/integration/win32/QVResDll.h"
#include "platform/integration/win32/QVRoomLink.h"
#include "platform/integration/win32/QVSmallServices.h"
#include "platform/util/QVStartParams.h"
#include "platform/integration/win32/QVThemePaths.h"
#include "platform/integration/win32/QVVersionInfo.h"

namespace {

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("KelmoraIntegrationTest") {}
};
CTestApp theApp;

const char* kShareKey = "Software\\Quorvane\\Game\\Share";

std::string TempFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

void SetShareValue(const char* value, const std::string& text)
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kShareKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Closes the next message box that appears and keeps its text.
class CBoxCloser
{
public:
    CBoxCloser()
        : m_thread([this] {
              // The first box of a process can take seconds to appear under Wine.
              for (int i = 0; i < 600 && !m_stop; ++i) {
                  HWND box = OwnDialog();
                  if (box != nullptr) {
                      std::string text;
                      EnumChildWindows(box, CollectStaticText, reinterpret_cast<LPARAM>(&text));
                      if (!text.empty()) {
                          m_text = text;
                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                          return;
                      }
                  }
                  Sleep(25);
              }
          })
    {
    }
    ~CBoxCloser()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::string Text()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_text;
    }

private:
    // A visible dialog of this process: other programs under test may show
    // boxes of their own at the same time.
    static HWND OwnDialog()
    {
        HWND found = nullptr;
        EnumWindows(FindOwnDialog, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    static BOOL CALLBACK FindOwnDialog(HWND wnd, LPARAM out)
    {
        char cls[16] = {};
        DWORD pid = 0;
        GetWindowThreadProcessId(wnd, &pid);
        GetClassNameA(wnd, cls, sizeof cls);
        if (pid == GetCurrentProcessId() && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(wnd)) {
            *reinterpret_cast<HWND*>(out) = wnd;
            return FALSE;
        }
        return TRUE;
    }

    // The message of a box is its one static control with text.
    static BOOL CALLBACK CollectStaticText(HWND child, LPARAM out)
    {
        char cls[16] = {};
        char text[256] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0)
            *reinterpret_cast<std::string*>(out) = text;
        return TRUE;
    }

    std::atomic<bool> m_stop{false};
    std::string m_text;
    std::thread m_thread;
};

TEST(ResDll, TheReleasesOwnDllPassesAndFillsTheVersionRecord)
{
    ASSERT_EQ(QVResDll::LoadResDll("Kelmora"), 1);
    const QVVersionInfo& info = QVGetVersionInfo();
    EXPECT_STREQ(info.exeVersionText, "2.05.0.255");
    EXPECT_STREQ(info.shortVersionText, "2.05");
    EXPECT_STREQ(info.dllInternalName, "KelmoraResource");
    EXPECT_STREQ(info.specialBuild, "test");
    EXPECT_STREQ(info.companyName, "Quorvane");
    // A value the executable's block does not carry reads as empty.
    EXPECT_STREQ(info.comments, "国标麻将，八十一番加二十番");
    EXPECT_EQ(info.os.dwOSVersionInfoSize, sizeof(OSVERSIONINFOA));
    // The code page comes from the DLL's string table, the converter binds.
    EXPECT_EQ(QVGetCodePage(), 936u);
    // GBK text to Big5 and back, as the socket converts names of other pages.
    char big5[64] = {};
    EXPECT_EQ(QVConvertString(big5, "麻北", 950, 936, 0x5F5F), 1);
    EXPECT_STREQ(big5, "\xB3\xC2\xA5\x5F");
    char back[64] = {};
    EXPECT_EQ(QVConvertString(back, big5, 936, 950, 0x5F5F), 1);
    EXPECT_STREQ(back, "麻北");
    // A simplified character Big5 lacks becomes the default character.
    EXPECT_EQ(QVConvertString(big5, "将", 950, 936, 0x5F5F), 1);
    EXPECT_STREQ(big5, "_");
}

TEST(ResDll, RefusalsShowTheirMessage)
{
    struct Case { const char* name; const char* message; };
    const Case cases[] = {
        {"Missing", "Missing_Res.dll not found !"},
        {"OtherBuild", "Incorrect version of OtherBuild_Res.dll !"},
        {"BadName", "Incorrect version of BadName_Res.dll !"},
    };
    for (const Case& c : cases) {
        CBoxCloser closer;
        EXPECT_EQ(QVResDll::LoadResDll(c.name), 0) << c.name;
        EXPECT_EQ(closer.Text(), c.message);
    }
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

TEST(ResDll, StrictFormAcceptsANewerDll)
{
    EXPECT_EQ(QVResDll::LoadResDllStrict("OtherBuild", "2.5.0.1"), 1);
    CBoxCloser closer;
    EXPECT_EQ(QVResDll::LoadResDllStrict("OtherBuild", "2.5.0.8"), 0);
    EXPECT_EQ(closer.Text(), "Too old version of OtherBuild_Res.dll !");
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

TEST(Registry, ShareValuesAndGamePaths)
{
    SetShareValue("Path", "C:\\QVShare");
    EXPECT_EQ(QVSharePath(), "C:\\QVShare");
    EXPECT_EQ(QVRegReadString("Software\\Quorvane\\Game\\NoSuchKey", "Path", "fallback"), "fallback");
    // The "Share" profile is reached by swapping the profile name for one call.
    theApp.SetRegistryKey("Quorvane\\Game");
    EXPECT_EQ(QVShareProfileString("", "Path"), "C:\\QVShare");
    EXPECT_STREQ(theApp.m_pszProfileName, "KelmoraIntegrationTest");

    ASSERT_EQ(QVGameRegWrite("KelmoraTestGame", "path", "D:\\Games\\Test"), 1);
    std::string path;
    ASSERT_EQ(QVGetGamePath("KelmoraTestGame", "a.ini", &path), 1);
    EXPECT_EQ(path, "D:\\Games\\Test\\a.ini");
    // The world name reads the share key; value names ignore case.
    ASSERT_EQ(QVGetGamePath("QVWorld", "", &path), 1);
    EXPECT_EQ(path, "C:\\QVShare");
}

TEST(LangRsc, LookupsInTheShareFolder)
{
    const std::string share = TempFolder("kel_share");
    SetShareValue("Path", share);
    WriteFile(share + "\\LangRsc.ini",
              "[URL]\r\nKelmora=http://help.example/kelmora\r\n"
              "[String]\r\n12=服务器维护中\r\n"
              "[P80Port]\r\n7=8080\r\n"
              "[Relay]\r\nList=1.2.3.4:1080;5.6.7.8:1080\r\n");
    EXPECT_EQ(QVGetLangRscIni("Kelmora"), "http://help.example/kelmora");
    EXPECT_EQ(QVLangString(12), "服务器维护中");
    EXPECT_EQ(QVLangString(13), "");
    // The installation's own Share folder beside the executable comes first.
    EXPECT_EQ(QVFindLangRscForP80(), QVExeFolder() + "\\Share\\LangRsc.ini");
    EXPECT_EQ(QVGetP80Port(7000), 80);
    EXPECT_EQ(QVGetP80Port(7), 0);
}

TEST(RoomLink, TheRoomClientReceivesTheGamesNotices)
{
    const std::string log = TempFolder("kel_room") + "\\room.log";
    DeleteFileA(log.c_str());
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = std::string(exe);
    command = command.substr(0, command.find_last_of('\\')) + "\\roomclient.exe \"" + log + "\" 20";

    EXPECT_EQ(QVRoomNotify("before", 1, 0), 0); // no room client yet

    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    for (int i = 0; i < 100 && ReadFile(log).find("ready") == std::string::npos; ++i)
        Sleep(50);
    ASSERT_NE(ReadFile(log).find("ready"), std::string::npos);

    EXPECT_EQ(QVRoomNotify(std::string(40, 'p').c_str(), 0x01020304, 0), 1);
    ASSERT_EQ(QVRoomLinkOpen(), 1);
    EXPECT_EQ(QVRoomPostNotice(), 1);
    QVRoomLinkClose();
    Sleep(200);

    HWND room = FindWindowA("KelmoraRoomStandIn", nullptr);
    ASSERT_NE(room, nullptr);
    PostMessageA(room, WM_CLOSE, 0, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("notice wparam=0 text=" + std::string(31, 'p') + " number=16909060"), std::string::npos)
        << text;
    EXPECT_NE(text.find("post 0x48E wparam=4 lparam=0"), std::string::npos) << text;
}

TEST(ThemePaths, OwnFolderWithoutSkinOrShare)
{
    ASSERT_EQ(QVThemePaths("Kelmora", 0, nullptr), 1);
    const QVThemePathRecord& record = QVGetThemePaths();
    EXPECT_EQ(std::string(record.themeFile), QVExeFolder() + "\\Kelmora.thm");
    EXPECT_EQ(record.skinFlag, 1u);

    const std::string ini = TempFolder("kel_theme") + "\\colours.ini";
    WriteFile(ini, "[A]\r\nred=0xff0000\r\nrgb=255,0,0\r\npt=5,6\r\n");
    EXPECT_EQ(QVIniReadColor("A", "red", 1, ini.c_str()), 0xFFu);
    EXPECT_EQ(QVIniReadColor("A", "rgb", 1, ini.c_str()), 0xFFu);
    EXPECT_EQ(QVIniReadColor("A", "none", 0x42, ini.c_str()), 0x42u);
    POINT pt{1, 2};
    QVIniReadPoint("A", "pt", &pt, ini.c_str());
    EXPECT_EQ(pt.x, 5);
    EXPECT_EQ(pt.y, 6);
}

TEST(ThemePaths, ThemeResourceDllModes)
{
    ASSERT_EQ(QVThemePaths("Kelmora", 0, nullptr), 1);
    QVThemePathRecord& record = QVGetThemePaths();
    const std::string folder = TempFolder("kel_thm");
    const std::string thm = folder + "\\Kelmora.thm";
    lstrcpynA(record.themeFile, thm.c_str(), MAX_PATH);

    WriteFile(thm, "[Settings]\r\nUseThemeResDll=1\r\n");
    ASSERT_EQ(UseThemeResDll("Kelmora"), 1);
    ASSERT_NE(record.themeDll, nullptr);
    char name[MAX_PATH] = {};
    GetModuleFileNameA(record.themeDll, name, MAX_PATH);
    EXPECT_NE(std::string(name).find("Kelmora_thm.dll"), std::string::npos);
    FreeThemeResDll();
    EXPECT_EQ(record.themeDll, nullptr);

    WriteFile(thm, "[Settings]\r\nUseThemeResDll=1\r\n");
    EXPECT_EQ(UseThemeResDll("NoSuchTheme"), 0);

    WriteFile(thm, "[Settings]\r\nUseThemeResDll=2\r\n");
    EXPECT_EQ(UseThemeResDll("Kelmora"), 1);
    EXPECT_EQ(record.themeDll, AfxGetResourceHandle());
    record.themeDll = nullptr;
    record.themeDllMode = 0;
}

TEST(SmallServices, PeopleIconsAndBlend)
{
    const std::string share = QVExeFolder();
    SetShareValue("Path", share);
    HICON icon = QVGetPeopleIcon(3);
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);
    EXPECT_EQ(QVGetPeopleIcon(-1), nullptr);

    HDC screen = GetDC(nullptr);
    HDC a = CreateCompatibleDC(screen);
    HDC b = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    void* bitsA = nullptr;
    void* bitsB = nullptr;
    HBITMAP bmA = QVCreateDIB(screen, 2, 1, &info, &bitsA);
    HBITMAP bmB = QVCreateDIB(screen, 2, 1, &info, &bitsB);
    HGDIOBJ oldA = SelectObject(a, bmA);
    HGDIOBJ oldB = SelectObject(b, bmB);
    SetPixel(a, 0, 0, RGB(200, 200, 200));
    SetPixel(b, 0, 0, RGB(0, 0, 0));
    QVBlendBlt(a, 0, 0, 1, 1, b, 0, 0, 50); // half of the destination stays
    const COLORREF mixed = GetPixel(a, 0, 0);
    EXPECT_NEAR(GetRValue(mixed), 100, 1);
    SelectObject(a, oldA);
    SelectObject(b, oldB);
    DeleteObject(bmA);
    DeleteObject(bmB);
    DeleteDC(a);
    DeleteDC(b);
    ReleaseDC(nullptr, screen);
}

TEST(FileTypes, AssociationIsWritten)
{
    ASSERT_EQ(QVRegisterFileType("kmrtest", "KelmoraTestGame", "Kelmora test", ".kmrtest", 2, 1, 1), 1);
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "Quorvane.kmrtest\\Shell\\Open\\Command", value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(value), QVSharePath() + "\\run.exe KelmoraTestGame \"%1\"");
    size = sizeof value;
    ASSERT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".kmrtest", value, &size), ERROR_SUCCESS);
    EXPECT_STREQ(value, "Quorvane.kmrtest");
}

TEST(NetSkin, ActiveLineChoosesTheFolders)
{
    const std::string share = TempFolder("kel_netskin");
    SetShareValue("Path", share);
    QVGameRegWrite("Kelmora", "Path", "C:\\Kelmora");
    CreateDirectoryA((share + "\\skin").c_str(), nullptr);
    CreateDirectoryA((share + "\\skin\\Kelmora").c_str(), nullptr);
    CreateDirectoryA((share + "\\skin\\Kelmora\\spring").c_str(), nullptr);
    WriteFile(share + "\\skin\\Kelmora\\spring\\version.ini", "[Version]\r\nVersion=1.0.0.2\r\n");
    WriteFile(share + "\\skin\\GameClientSkin.ini",
              "[Kelmora]\r\n"
              "a=1,SPRING,spring,2000/1/1-2099/12/31,SpringPack,1.0.0.2,9\r\n"
              "b=1,spring,spring,2000/1/1-2099/12/31,SpringPack,9.9.9.9,2\r\n"
              "c=0,spring,spring,2000/1/1-2099/12/31,SpringPack,1.0.0.2,2\r\n");

    QVNetSkin skin;
    EXPECT_EQ(skin.LoadActiveSkin(), 0);
    ASSERT_EQ(skin.Init("Kelmora", "spring"), 1);
    EXPECT_EQ(skin.Init("Kelmora", "spring"), 0);
    ASSERT_EQ(skin.LoadActiveSkin(), 1);
    const std::string folder = share + "\\skin\\Kelmora\\spring";
    EXPECT_EQ(std::string(skin.PathA()), folder);
    EXPECT_EQ(std::string(skin.PathB()), folder);
    EXPECT_EQ(std::string(skin.PathC()), folder);
    EXPECT_EQ(std::string(skin.PathD()), "C:\\Kelmora");
}

class CFakeChat : public IQVChatControl
{
public:
    void Invoke57(bool value) override { calls += value ? "57(1) " : "57(0) "; }
    void SetProperty18(const char* address) override { calls += std::string("18(") + address + ") "; }
    void SetProperty19(std::int16_t port) override { calls += "19(" + std::to_string(port) + ") "; }
    bool Invoke35() override
    {
        calls += "35 ";
        return true;
    }
    bool Invoke49(const void* block, std::int32_t size) override
    {
        calls += "49 ";
        titles.assign(static_cast<const char*>(block), static_cast<std::size_t>(size));
        return true;
    }
    bool Invoke47(const void* block, std::int32_t size, const char* text, const char* second, const char* third,
                  std::int32_t number, std::int32_t last) override
    {
        calls += std::string("47(") + text + "," + std::to_string(number) + ") ";
        values.assign(static_cast<const char*>(block), static_cast<std::size_t>(size));
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(third, nullptr);
        EXPECT_EQ(last, 0);
        return true;
    }
    std::string calls, titles, values;
};

TEST(ChatInit, TitlesThenValuesOfTheStartParameters)
{
    ASSERT_EQ(QVResDll::LoadResDll("Kelmora"), 1);
    QVStartParams& params = QVGetStartParams();
    std::strcpy(params.m_szUserName, "player1");
    std::strcpy(params.m_szNickName, "麻将高手");
    std::strcpy(params.m_szChatAddr, "127.0.0.1");
    params.m_wChatPort = 6001;
    std::strcpy(params.m_szChatText, "VIP");
    params.m_dwChatNumber = 42;
    std::strcpy(params.m_szGameText, "room-7");

    CFakeChat chat;
    QVChatCtrlInit(&chat, 29925, 29926, "a caller text that is too long for its column");
    EXPECT_EQ(chat.calls, "57(1) 18(127.0.0.1) 19(6001) 35 49 47(room-7,2) ");
    ASSERT_EQ(chat.values.size(), 56u + 20 + 20 + 24);
    const char* texts = chat.values.data() + 8 + 5 * 4;
    EXPECT_STREQ(texts, "player1");
    EXPECT_STREQ(texts + 20, "麻将高手");
    EXPECT_STREQ(texts + 40, "VIP");
    EXPECT_STREQ(texts + 56, "42");
    EXPECT_EQ(std::strlen(texts + 72), 19u);
    EXPECT_STREQ(chat.titles.data() + 8 + 5 * 4 + 40, "Kelmora 麻将"); // string 29925

    CFakeChat plain;
    QVChatCtrlInit(&plain, 0, 0, nullptr);
    EXPECT_EQ(plain.values.size(), 56u);
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
}

} // namespace
