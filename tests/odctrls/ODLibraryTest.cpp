// The owner-draw library: start and exit states, mode one failures, the
// package mode look-ups and the loaders' fixed order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "odctrls/ODLibrary.h"
#include "odctrls/ODThemeLoaders.h"
#include "odctrls/ODThemeValues.h"
#include "odctrls/QVPackage.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Records what the library asks of its host. The tests hand it over by plain pointer and declare
// it before the library, so it outlives the library and can still take a release from the
// library's destructor.
class FakeHost : public ODThemeHost
{
public:
    void ShowStopBox(const char* text) override { boxes.push_back(text); }
    void* AcquireModule(const char* path) override
    {
        // The path is noted before the outcome is chosen, so a failed load also leaves its entry
        // for the tests to check.
        loaded.push_back(path);
        // The member's address serves as a non-null handle that belongs to this host alone; null
        // stands for a DLL that cannot be loaded.
        return moduleExists ? &module : nullptr;
    }
    // Adds 1 only for the handle given out above; a foreign or null pointer adds 0.
    void ReleaseModule(void* m) override { freed += (m == &module); }

    std::vector<std::string> boxes;
    std::vector<std::string> loaded;
    bool moduleExists = true;
    int module = 0;
    int freed = 0;
};

// A host the library owns, counting into the test's record.
class OwnedHost : public ODThemeHost
{
public:
    // The count is a reference into the test because the host dies with the library and could not
    // be read afterwards.
    explicit OwnedHost(int& released) : m_Released(released) {}
    void ShowStopBox(const char*) override {}
    void* AcquireModule(const char*) override { return &m_Module; }
    void ReleaseModule(void* m) override { m_Released += (m == &m_Module); }

private:
    int& m_Released;
    int m_Module = 0;
};

// Puts counters in place of the window steps, so a test can see whether Init and Exit reached
// them.
class TestLibrary : public CODLibrary
{
public:
    int windows = 0;
    int destroyed = 0;

protected:
    void CreateThemeWindow() override { ++windows; }
    void DestroyThemeWindow() override { ++destroyed; }
};

// Loaders are plain functions without arguments, so their results go into globals, which each test
// resets before it uses them.
int g_loads = 0;
std::vector<int> g_order;
void CountingLoader() { ++g_loads; }
void FirstLoader() { g_order.push_back(1); }
void LastLoader() { g_order.push_back(18); }

void WriteText(const std::string& path, const std::string& text)
{
    kel::test::WriteByteVector(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(ODLibrary, StartAndExitStates)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string ini = dir.File("Kelmora_skn.ini");
    WriteText(ini, "; skin\r\n[Resource]\r\nResFile=ODCtrlRes.dll\r\n[ODButton]\r\nColorBkIn=#255#0#0\r\n"
                   "[ODDialog]\r\nTitleExitBtnPos=(4,65535)\r\n");
    FakeHost host;
    TestLibrary lib;
    lib.Theme().SetHost(&host);
    // The loader must be in place before Init, which runs it.
    ODRegisterThemeLoader(ODLoaderStep::Button, &CountingLoader);
    g_loads = 0;

    // Exit without a start returns 0 and must not reach DestroyThemeWindow.
    EXPECT_EQ(0, lib.Exit());
    EXPECT_EQ(0, lib.destroyed);
    // Mode 1 reads the path as a text ini and loads the module named by ResFile; mode 0 takes the
    // path as a package.
    ASSERT_EQ(1, lib.Init(ini.c_str(), 1));
    EXPECT_EQ(1, g_loads);
    EXPECT_EQ(1, lib.windows);
    EXPECT_TRUE(host.boxes.empty());
    ASSERT_EQ(1u, host.loaded.size());
    EXPECT_NE(std::string::npos, host.loaded[0].find("ODCtrlRes.dll"));
    // Section and key match without regard to case. #255#0#0 puts the first part in the low byte,
    // giving 0x0000FF; the default 7 would show a failed look-up.
    EXPECT_EQ(0x0000FFu, lib.Theme().GetColorValue("odbutton", "colorbkin", 7));
    std::int32_t px = 0, py = 0;
    EXPECT_EQ(1, lib.Theme().GetPoint("ODDialog", "TitleExitBtnPos", px, py));
    EXPECT_EQ(4, px);
    // The value must stay 65535; a pass through a signed 16-bit type would turn it into -1.
    EXPECT_EQ(65535, py);

    // A second start reloads nothing.
    EXPECT_EQ(1, lib.Init("elsewhere.ini", 0));
    EXPECT_EQ(1, g_loads);
    // The first start's path stays, although the second call named another file and another mode.
    EXPECT_EQ(ini, lib.Path());

    EXPECT_EQ(1, lib.Exit());
    EXPECT_EQ(1, lib.destroyed);
    EXPECT_EQ(1, host.freed);
    // After an Exit the library counts as not started, so the next one returns 0 again.
    EXPECT_EQ(0, lib.Exit());
    // The registration is not tied to lib and would outlast this test, so null takes the counter's
    // place.
    ODRegisterThemeLoader(ODLoaderStep::Button, nullptr);
}

TEST(ODLibrary, ALibraryGoingWhileStartedReleasesItsModuleThroughItsHost)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string ini = dir.File("Kelmora_skn.ini");
    WriteText(ini, "[Resource]\r\nResFile=ODCtrlRes.dll\r\n");
    int released = 0;
    {
        // The library owns this host, so its destructor has to release the module while the host
        // still exists. The inner block ends the library's life before the count is read.
        CODLibrary lib(std::make_unique<OwnedHost>(released));
        ASSERT_EQ(1, lib.Init(ini.c_str(), 1));
        EXPECT_EQ(0, released);
    } // no Exit: program end
    EXPECT_EQ(1, released);
}

TEST(ODLibrary, ModeOneFailures)
{
    kel::test::ScratchFolder dir("odctrls");
    // No ini, but the DLL loads: one box, defaults, success.
    FakeHost host;
    TestLibrary lib;
    lib.Theme().SetHost(&host);
    const std::string missingIni = dir.File("none.ini");
    EXPECT_EQ(1, lib.Init(missingIni.c_str(), 1));
    ASSERT_EQ(1u, host.boxes.size());
    // The text is compared byte for byte, so a change of wording or encoding in the library's
    // message fails here.
    EXPECT_EQ("无法找到配置文件，初始化自绘控件类库失败！", host.boxes[0]);
    // With no ini read, the caller's own default comes back.
    EXPECT_EQ(5u, lib.Theme().GetColorValue("ODButton", "ColorBkIn", 5));

    // No DLL: a box and failure; the flag stays clear.
    FakeHost noDll;
    noDll.moduleExists = false;
    TestLibrary lib2;
    lib2.Theme().SetHost(&noDll);
    const std::string ini = dir.File("skin.ini");
    WriteText(ini, "[Resource]\r\nResFile=D:\\elsewhere\\Res.dll\r\n");
    EXPECT_EQ(0, lib2.Init(ini.c_str(), 1));
    EXPECT_FALSE(lib2.IsInitialised());
    ASSERT_EQ(1u, noDll.loaded.size());
    // A ResFile with a full path is used as it stands, without the ini's folder.
    EXPECT_EQ("D:\\elsewhere\\Res.dll", noDll.loaded[0]);
    ASSERT_EQ(1u, noDll.boxes.size());
    EXPECT_EQ("无法找到资源文件，初始化自绘控件类库失败！", noDll.boxes[0]);
    EXPECT_EQ(0, lib2.Exit());

    // An empty path is reported like a missing ini; no path at all fails
    // quietly.
    FakeHost emptyPath;
    TestLibrary lib3;
    lib3.Theme().SetHost(&emptyPath);
    EXPECT_EQ(1, lib3.Init("", 1));
    ASSERT_EQ(1u, emptyPath.boxes.size());
    EXPECT_EQ("无法找到配置文件，初始化自绘控件类库失败！", emptyPath.boxes[0]);
    ASSERT_EQ(1u, emptyPath.loaded.size());
    // With no ini to read, the DLL name is the library's default, and with no folder to put before
    // it the name stays bare.
    EXPECT_EQ("ODCtrlRes.dll", emptyPath.loaded[0]);
    FakeHost noPath;
    TestLibrary lib4;
    lib4.Theme().SetHost(&noPath);
    EXPECT_EQ(0, lib4.Init(nullptr, 1));
    EXPECT_TRUE(noPath.boxes.empty());
    EXPECT_TRUE(noPath.loaded.empty());
}

TEST(ODLibrary, PackageModeLookupsAndFailures)
{
    kel::test::ScratchFolder dir("odctrls");
    const std::string path = dir.File("skin.pkg");
    {
        // The inner block closes the package before Init opens the same file.
        CQVPackage pkg;
        ASSERT_EQ(1, pkg.Open(path.c_str(), 1));
        // A resource is found in two steps: "QVImage" and 12 form the key QVImage12, whose value
        // btn.bmp is the name of the package item holding the bytes.
        const std::string ini = "[Resource]\r\nQVImage12=btn.bmp\r\nCursor5=hand.cur\r\nDialog100=msg.dlg\r\n"
                                "[ODStatic]\r\nBkMode=1\r\n";
        // Init looks for the ini under this item name; the last case below shows the start failing
        // without it.
        ASSERT_EQ(1, pkg.Add("QVTheme.ini", ini.data(), std::int32_t(ini.size()), 0, nullptr, 0, 0));
        ASSERT_EQ(1, pkg.Add("btn.bmp", "BM-image", 8, 0, nullptr, 0, 0));
        ASSERT_EQ(1, pkg.Add("hand.cur", "cursor", 6, 0, nullptr, 0, 0));
        ASSERT_EQ(1, pkg.Add("msg.dlg", "dialog", 6, 0, nullptr, 0, 0));
    }
    FakeHost host;
    TestLibrary lib;
    lib.Theme().SetHost(&host);
    ASSERT_EQ(1, lib.Init(path.c_str(), 0));
    EXPECT_TRUE(host.loaded.empty());
    EXPECT_EQ(1, lib.Theme().GetInt("ODStatic", "BkMode", 0));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(lib.Theme().GetPackageItem(lib.Theme().GetResourceItemName("QVImage", 12).c_str(), bytes));
    EXPECT_EQ(std::string("BM-image"), std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(lib.Theme().GetPackageItem(lib.Theme().GetResourceItemName("Cursor", 5).c_str(), bytes));
    EXPECT_EQ(std::string("cursor"), std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(lib.Theme().GetPackageItem(lib.Theme().GetResourceItemName("Dialog", 100).c_str(), bytes));
    EXPECT_EQ(std::string("dialog"), std::string(bytes.begin(), bytes.end()));
    // A number without a key gives an empty name, and GetPackageItem answers false to that, so the
    // two calls can be chained.
    EXPECT_EQ("", lib.Theme().GetResourceItemName("QVImage", 13));
    EXPECT_FALSE(lib.Theme().GetPackageItem("", bytes));

    // A missing package, and a package without the ini.
    FakeHost h2;
    TestLibrary missing;
    missing.Theme().SetHost(&h2);
    const std::string none = dir.File("none.pkg");
    EXPECT_EQ(0, missing.Init(none.c_str(), 0));
    ASSERT_EQ(1u, h2.boxes.size());
    EXPECT_NE(std::string::npos, h2.boxes[0].find(none));

    const std::string bare = dir.File("bare.pkg");
    {
        CQVPackage pkg;
        ASSERT_EQ(1, pkg.Open(bare.c_str(), 1));
        ASSERT_EQ(1, pkg.Add("other", "x", 1, 0, nullptr, 0, 0));
    }
    FakeHost h3;
    TestLibrary noIni;
    noIni.Theme().SetHost(&h3);
    // Unlike mode 1, which goes on with defaults when the ini is missing, package mode fails.
    EXPECT_EQ(0, noIni.Init(bare.c_str(), 0));
    ASSERT_EQ(1u, h3.boxes.size());
    EXPECT_EQ("无法在资源包中找到配置文件，初始化自绘控件类库失败！", h3.boxes[0]);
}

TEST(ODLibrary, LoadersRunInTheirFixedOrder)
{
    g_order.clear();
    // Registered last step first, so the result 1, 18 can only come from the order of the steps,
    // not from the order of registration.
    ODRegisterThemeLoader(ODLoaderStep::ComboList, &LastLoader);
    ODRegisterThemeLoader(ODLoaderStep::Edit, &FirstLoader);
    ODRunThemeLoaders();
    EXPECT_EQ((std::vector<int>{1, 18}), g_order);
    // A step's section need not carry the step's name: ComboList reads from ODComboBox.
    EXPECT_STREQ("ODComboBox", ODLoaderSection(ODLoaderStep::ComboList));
    EXPECT_STREQ("ScrollBarEx", ODLoaderSection(ODLoaderStep::ScrollBarEx));
    ODRegisterThemeLoader(ODLoaderStep::ComboList, nullptr);
    ODRegisterThemeLoader(ODLoaderStep::Edit, nullptr);
}

} // namespace
