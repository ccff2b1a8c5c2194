// The texts and small files the program reads from disk, the registry,
// other processes and the user: the control library's skin and its values,
// markup, cell texts and saved column layouts; the face packages and phrase
// tables of the theme; the fan composition's hand; message-box and
// hypertext splitting; the copy-data codes of the room client, the music
// and sound commands, the mail command; time spans, dates and version quads; the
// relay table and names; the integration records (room notice and block,
// net skin lines, path macros, ini values, version texts). The first byte
// picks the reader from the table below; the rest is its input.
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "odctrls/ODLibrary.h"
#include "odctrls/ODTheme.h"
#include "odctrls/controls/ODTxtMarkup.h"
#include "odctrls/listctrl/ODCellText.h"
#include "odctrls/listctrl/ODColumnState.h"
#include "graphics/MailCommand.h"
#include "platform/integration/QVIniValues.h"
#include "platform/integration/QVNetSkinItem.h"
#include "platform/integration/QVPathMacro.h"
#include "platform/integration/QVRoomRecords.h"
#include "platform/integration/QVVersionText.h"
#include "platform/relay/QVRelayNames.h"
#include "platform/relay/QVRelayTable.h"
#include "platform/util/QVDateTime.h"
#include "platform/util/QVIniFile.h"
#include "platform/util/QVTimeSpans.h"
#include "platform/util/VersionQuad.h"
#include "ui/HyperTextRuns.h"
#include "ui/MsgBoxLayout.h"
#include "ui/QVDlgGeometry.h"
#include "ui/sound/MusicCommand.h"
#include "ui/sound/SoundPackLookup.h"
#include "ui/sound/SoundRecord.h"
#include "windows/FacePackages.h"
#include "windows/FanComposition.h"
#include "windows/ThemePhrases.h"

using namespace kel;

namespace {
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

std::string Text(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input as a file of its own, removed again when done.
class ScratchFile
{
public:
    ScratchFile(const std::uint8_t* data, std::size_t size)
        : m_Path("/tmp/kel_fuzz_text_" + std::to_string(getpid()) + ".ini")
    {
        if (FILE* f = std::fopen(m_Path.c_str(), "wb")) {
            m_bWritten = std::fwrite(data, 1, size, f) == size;
            std::fclose(f);
        }
    }
    ~ScratchFile() { std::remove(m_Path.c_str()); }
    bool Written() const { return m_bWritten; }
    const char* Path() const { return m_Path.c_str(); }

private:
    std::string m_Path;
    bool m_bWritten = false;
};

class NoModuleHost : public ODThemeHost
{
public:
    void ShowStopBox(const char*) override {}
    void* AcquireModule(const char* path) override { return *path ? this : nullptr; }
    void ReleaseModule(void*) override {}
};

// The skin read as a plain ini (mode 1) or a package (mode 0), its values
// asked for as the control classes ask, then the library's whole start.
void Theme(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::uint32_t mode = data[0] & 1;
    ScratchFile file(data + 1, size - 1);
    if (!file.Written())
        return;
    NoModuleHost host;
    CODTheme theme;
    theme.SetHost(&host);
    if (theme.Load(file.Path(), mode)) {
        char text[64];
        theme.GetString("Button", "Text", "", text, sizeof text);
        Check(std::strlen(text) < sizeof text);
        theme.GetInt("Button", "Height", 0);
        theme.GetColorValue("Button", "TextColor", 0);
        std::int32_t x = 0, y = 0;
        theme.GetPoint("Button", "Offset", x, y);
        theme.GetResourceItemName("Bitmap", 101);
        char names[128];
        theme.GetSectionNames(names, sizeof names);
        theme.GetKeyNames("Resource", names, sizeof names);
        std::vector<std::uint8_t> bytes;
        theme.GetPackageItem(theme.GetResourceItemName("Bitmap", 101).c_str(), bytes);
    }
    CODLibrary library;
    if (library.Init(file.Path(), mode))
        library.Exit();
}

void Markup(const std::uint8_t* data, std::size_t size)
{
    const std::string text = Text(data, size);
    const auto rows = ODParseTxtMarkup(text.c_str(), 0, 0);
    ODDumpTxtMarkup(rows);
    ODJoinTxtRows(rows);
    ODParsePlainText(text.c_str(), 1, 1);
    ODSplitTextRows(text, 0, 2);
    std::string value;
    if (ODMarkupAttribute(text, "color", &value))
        ODParseMarkupColor(value);
}

// Cell texts and saved column layouts of the list control; the first byte
// is the cell or column count.
void ListTexts(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const std::int32_t n = data[0] % 16;
    std::string cells = Text(data + 1, size - 1);
    for (std::int32_t i = 0; i <= n; ++i) {
        const ODCellFields fields = ODCellText::Read(cells, i, 20);
        Check(fields.strText.size() <= 20);
    }
    ODCellFields fields;
    fields.iImage = 1;
    fields.bHasText = true;
    fields.strText = "x";
    ODCellText::Write(cells, n, fields);
    Check(ODCellText::Read(cells, n).strText == "x");
    if (auto state = ODColumnState::Parse(Text(data + 1, size - 1), n)) {
        Check(state->widths.size() == std::size_t(n));
        Check(ODColumnState::Parse(state->Format(), n).has_value());
    }
}

// The face packages' ini and the theme's phrase types and history.
void ThemeTables(const std::uint8_t* data, std::size_t size)
{
    CQVIniFile ini;
    if (ini.LoadBuffer(data, std::int32_t(size), 0, nullptr)) {
        kel::FacePackageList list(kel::LoadFacePackages(ini));
        for (std::int32_t i = 0; i < list.Count(); ++i)
            list.Select(i);
    }
    ThemePhraseTable table;
    table.Load([&](std::int32_t index) {
        const std::size_t at = std::size_t(index - ThemePhraseTable::kFirstIndex);
        return at < size ? std::int32_t(data[at] % 8) - 1 : -1;
    });
    RecentPhrases recent;
    recent.FromHistory(Text(data, size), [&](std::int32_t index) { return table.Has(index); });
    for (std::uint32_t command = ThemePhraseTable::kFirstCategory; command <= ThemePhraseTable::kRecentCategory;
         ++command)
        table.Category(command, recent.List());
    recent.ToHistory();
}

// The fan composition loaded from any melds and hand, then every slot's
// menu tried.
void Composition(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    MeldRecord melds[FanComposition::kMaxMelds + 2] = {};
    TileRecord hand[FanComposition::kMaxHand + 2] = {};
    const std::size_t meldBytes = std::min(size - 2, sizeof melds);
    std::memcpy(melds, data + 2, meldBytes);
    if (size - 2 > meldBytes)
        std::memcpy(hand, data + 2 + meldBytes, std::min(size - 2 - meldBytes, sizeof hand));
    FanComposition composition;
    composition.Load(melds, std::int32_t(data[0] % 10) - 1, hand, std::int32_t(data[1] % 20) - 1);
    for (std::int32_t slot = 0; slot < FanComposition::kMaxHand; ++slot) {
        composition.MenuFor(slot, (slot & 1) != 0);
        composition.FormMeld(slot, kFanMeldChow + (data[1] + slot) % 4, false);
    }
    composition.Dissolve(0);
    composition.BuildHandRecord((data[0] & 0x80) != 0);
    composition.HasFlowerInHand();
}

void Splitting(const std::uint8_t* data, std::size_t size)
{
    const std::string text = Text(data, size);
    for (const std::string& line : kel::SplitMessageLines(text))
        Check(line.size() <= text.size());
    for (const kel::HyperRun& run : kel::SplitHyperText(text))
        Check(run.target.size() <= 255);
    const kel::MailCommand mail = kel::SplitMailCommand(text);
    Check(mail.file.size() + mail.parameters.size() <= text.size() + 2);
}

// What other processes send: the skinned dialogs' copy-data codes, the
// room client's notice and shared block, a music command.
void CopyData(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return;
    std::uint64_t code = 0;
    std::memcpy(&code, data, 8);
    kel::ReadCopyDataCode(code);
    QVRoomNotice notice;
    if (QVReadRoomNotice(code, data + 8, size - 8, notice))
        Check(notice.text.size() < 33);
    QVRoomWindowFromBlock(data + 8, size - 8);
    MusicCommandView view;
    if (ParseMusicCommand(std::uint32_t(code), data + 8, size - 8, &view))
        Check(view.text.size() < size - 8);
}

void Times(const std::uint8_t* data, std::size_t size)
{
    const std::string text = Text(data, size);
    CQVTimeSpans spans;
    // The net skin lines' separators, or the default ones.
    if (size > 0 && (data[0] & 1))
        spans.SetSeparators('-', '&');
    spans.SetClock([](QVSystemTime* now) {
        *now = QVSystemTime{};
        now->wYear = 2024;
        now->wMonth = 6;
        now->wDay = 15;
    });
    // Each line a span; the spans then asked about their own ends.
    std::size_t begin = 0;
    for (int line = 0; line < 16 && begin <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        spans.Add(text.substr(begin, end - begin).c_str(), std::uint32_t(line), line & 1);
        begin = end + 1;
    }
    for (std::int32_t i = 0; i < spans.Count(); ++i) {
        std::uint32_t user = 0;
        spans.Find(&spans.At(i)->start, &user);
    }
    spans.IsAllOver();
    std::tm when{};
    QVParseDateTm(text.c_str(), &when);
    QVParseDateTime(text.c_str());
    char out[64];
    QVFormatTime(out, sizeof out, 86400, text.c_str());
    Check(std::strlen(out) < sizeof out);
}

void Versions(const std::uint8_t* data, std::size_t size)
{
    const std::string text = Text(data, size);
    const VersionQuad quad = VersionQuad::Parse(text.c_str());
    Check(quad.Equals(VersionQuad::Parse(quad.Text().c_str())));
    std::uint64_t packed = 0;
    if (QVParseVersionText(text.c_str(), &packed)) {
        char out[32];
        QVFormatVersion(out, sizeof out, std::uint32_t(packed >> 32), std::uint32_t(packed));
        Check(std::strlen(out) < sizeof out);
    }
    const std::size_t half = text.size() / 2;
    QVResNameMatches(text.substr(0, half).c_str(), text.c_str() + half);
}

void Relay(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const std::uint32_t port = data[0] * 256u + data[1];
    std::vector<std::string> lines;
    const std::string text = Text(data + 2, size - 2);
    std::size_t begin = 0;
    while (begin <= text.size() && lines.size() < 32) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    for (const std::string& line : lines) {
        QVSplitRelayLine(line);
        QVRelayLineServes(line, port);
        std::string name;
        if (QVRelayPlainName(line, name)) {
            // Hexadecimal digits of either case, written back in upper case.
            std::string upper = line;
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            Check(QVRelayStoredName(name, true) == upper);
        }
    }
    QVFindRelayAddress(lines, port);
}

class FixedFolders : public IQVPathMacroSource
{
public:
    bool SystemFolder(std::string* out) override { return *out = "C:\\windows\\system32", true; }
    bool WindowsFolder(std::string* out) override { return *out = "C:\\windows", true; }
    std::string SharePath() override { return "C:\\share\\"; }
    std::string GamePath() override { return "C:\\game\\"; }
    std::string WorldPath(const std::string& name) override { return name.size() < 8 ? "C:\\" + name : ""; }
};

// The integration records: net skin lines, path macros, ini values.
void Integration(const std::uint8_t* data, std::size_t size)
{
    const std::string text = Text(data, size);
    QVNetSkinItem item;
    if (QVParseNetSkinLine(text.c_str(), &item)) {
        Check(std::memchr(item.m_szSkinName, 0, sizeof item.m_szSkinName) != nullptr);
        Check(std::memchr(item.m_szPackage, 0, sizeof item.m_szPackage) != nullptr);
        QVNetSkinPaths(item.m_dwFlags);
    }
    char path[260];
    QVCopyField(path, sizeof path, text.c_str());
    Check(std::strlen(path) < sizeof path);
    FixedFolders folders;
    QVExpandPathMacroWith(path, sizeof path, folders);
    Check(std::strlen(path) < sizeof path);
    QVParseColorText(text.c_str(), 0);
    std::int32_t x = 0, y = 0;
    QVParsePointText(text.c_str(), &x, &y);
}

// Every pack's ini is the input's text; the random choice takes the last.
class IniSoundSource : public ISoundPackSource
{
public:
    explicit IniSoundSource(CQVIniFile& ini) : m_Ini(ini) {}
    std::string ReadEntry(std::uint32_t, const std::string& section, const std::string& key) override
    {
        char value[256] = {};
        m_Ini.GetString(section.c_str(), key.c_str(), "", value, sizeof value);
        return value;
    }
    bool FileExists(const std::string& path) override { return path.size() % 3 != 0; }
    std::uint32_t Random(std::int32_t n) override
    {
        Check(n > 0);
        return std::uint32_t(n - 1);
    }

private:
    CQVIniFile& m_Ini;
};

// A sound request (its five words) played from a pack ini of any text.
void Sound(const std::uint8_t* data, std::size_t size)
{
    SoundRecord record;
    if (size < sizeof record)
        return;
    std::memcpy(&record, data, sizeof record);
    CQVIniFile ini;
    if (!ini.LoadBuffer(data + sizeof record, std::int32_t(size - sizeof record), 0, nullptr))
        return;
    IniSoundSource source(ini);
    std::string path;
    MakeSoundPath(source, "C:\\game", record, &path);
}

using Reader = void (*)(const std::uint8_t*, std::size_t);

// The selectors: the first byte of an input modulo the table's size.
constexpr Reader kReaders[] = {
    Theme,        // 0: the control library's skin (byte 1: mode), then its start
    Markup,       // 1: the static control's markup
    ListTexts,    // 2: list cell texts and saved column layouts
    ThemeTables,  // 3: face packages ini, phrase types and history
    Composition,  // 4: the fan composition's melds and hand
    Splitting,    // 5: message-box lines, hypertext runs, the mail command
    CopyData,     // 6: copy-data codes, room notice and block, music commands
    Times,        // 7: time spans, dates, time formats
    Versions,     // 8: version quads and texts
    Relay,        // 9: the relay table's lines and stored names
    Integration,  // 10: net skin lines, path macros, ini values
    Sound,        // 11: a sound request and the pack ini it is looked up in
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    constexpr std::size_t kCount = sizeof kReaders / sizeof kReaders[0];
    kReaders[data[0] % kCount](data + 1, size - 1);
    return 0;
}
