/*
 * Builds the list of emote packages and keeps the state of the tabs that show them.
 * LoadFacePackages puts the two built-in sets first and adds the paid ones from the ini file;
 * FacePackageList tracks the selected package and the first visible tab, and MarkOwned moves
 * bought packages forward. The built-in sets must stay at positions 0 and 1, since sorting starts
 * at the third entry. The free functions at the end do the grid and page arithmetic.
 */
#include "windows/FacePackages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/GbkText.h"
#include "platform/util/QVIniFile.h"

namespace kel {

namespace {

// The position in each table is the emote's index, so inserting or reordering entries would rename
// existing emotes. The asserts below tie the tables to the bounds 66 and 30 in BuiltinFaceName.
const char* const kSmallNames[] = {
    "微笑", "大笑", "晕菜", "大虾", "环顾", "调皮", "憨笑", "吐舌", "害羞", "闭嘴", "疑惑", "哭泣", "恶心", "眨眼",
    "汗颜", "挑逗", "耍赖", "亲嘴", "呕吐", "炸晕", "可爱", "愤怒", "口罩", "大哭", "大呼", "睡觉", "色色", "老大",
    "眩晕", "委屈", "大兵", "舔嘴", "海盗", "礼包", "骰子", "饮料", "鲜花", "啤酒", "西瓜", "蛋糕", "钱币", "刺头",
    "手机", "红心", "心碎", "大便", "炸弹", "足球", "南瓜", "茶杯", "钟表", "闪电", "药丸", "盾牌", "音符", "刺刀",
    "手枪", "毒药", "猪头", "男孩", "女孩", "信件", "汗堡", "扑克", "小鱼", "双心"};
const char* const kBigNames[] = {"笑",     "做鬼脸",   "害羞",   "春心激荡", "感动",     "惊讶", "叹气", "疑惑",
                                 "晕",     "我吐",     "哭",     "大哭",     "愤怒",     "痛苦", "拳击", "爆炸",
                                 "奔跑",   "抡锤",     "撒钱",   "拥抱(左)", "拥抱(右)", "鲜花", "凋谢的花", "心",
                                 "破碎的心", "打电话", "手机", "金币", "礼物", "热茶"};
static_assert(sizeof kSmallNames / sizeof kSmallNames[0] == 66, "66 small emote names");
static_assert(sizeof kBigNames / sizeof kBigNames[0] == 30, "30 big emote names");

std::string IniString(CQVIniFile& ini, const char* section, const char* key, const char* fallback)
{
    char buffer[260] = {};
    ini.GetString(section, key, fallback, buffer, sizeof buffer);
    return buffer;
}

bool HasSection(CQVIniFile& ini, const char* section)
{
    std::vector<char> names(64 * 1024, '\0');
    ini.GetSectionNames(names.data(), std::int32_t(names.size()));
    // The names lie one after another, each with its own terminator, and an empty name ends the
    // list. The buffer starts zeroed, so an unfilled one reads as no sections.
    for (const char* at = names.data(); *at != '\0'; at += std::strlen(at) + 1)
        if (GbkEqualNoCase(at, section))
            return true;
    return false;
}

} // namespace

const char* BuiltinFaceName(std::uint32_t kind, std::int32_t index)
{
    if (index < 0)
        return nullptr;
    if (kind == 0)
        return index < 66 ? kSmallNames[index] : nullptr;
    if (kind == 1)
        return index < 30 ? kBigNames[index] : nullptr;
    return nullptr;
}

const char* GetFaceName(std::int32_t set, std::int32_t index)
{
    // Set numbers are not kinds: set 1 is kind 1, the big emotes, but set 2 is kind 0, the small
    // ones.
    if (set == 1)
        return BuiltinFaceName(1, index);
    if (set == 2)
        return BuiltinFaceName(0, index);
    return nullptr;
}

std::vector<FacePackage> LoadFacePackages(CQVIniFile& ini)
{
    std::vector<FacePackage> out;
    FacePackage small;
    small.tabName = "默认表情";
    small.kind = 0;
    small.emoteCount = kSmallFaceCount;
    out.push_back(small);
    FacePackage big;
    big.tabName = "麻将豆宝";
    big.kind = 1;
    big.emoteCount = kBigFaceCount;
    out.push_back(big);

    if (!HasSection(ini, "FaceInfo"))
        return out;
    // The clamp bounds the loop whatever number the file holds; a negative count becomes 0.
    const int count = std::clamp(ini.GetInt("FaceInfo", "Num", 2), 0, 1000);
    for (int j = 0; j < count; ++j) {
        char key[32];
        std::snprintf(key, sizeof key, "Name%d", j);
        FacePackage p;
        p.tabName = IniString(ini, "FaceInfo", key, "表情");
        char section[32];
        std::snprintf(section, sizeof section, "Face%d", j);
        p.packageId = std::uint32_t(ini.GetInt(section, "ID", 0));
        p.emoteCount = std::clamp(ini.GetInt(section, "Num", 0), 0, 10000);
        p.folder = IniString(ini, section, "Name", "");
        for (int n = 0; n < p.emoteCount; ++n) {
            std::snprintf(key, sizeof key, "Tip%d", n);
            p.tips.push_back(IniString(ini, section, key, "表情"));
        }
        // Kinds 0 and 1 belong to the built-in sets, so paid ones start at 2. Each kind is unique,
        // which MarkOwned relies on to find the selection again.
        p.kind = std::uint32_t(j + 2);
        p.sortKey = 1000 + j;
        p.paid = true;
        out.push_back(std::move(p));
    }
    return out;
}

const FacePackage* FacePackageList::CurrentPackage() const
{
    if (m_nCurrent < 0 || m_nCurrent >= Count())
        return nullptr;
    return &m_Packages[std::size_t(m_nCurrent)];
}

bool FacePackageList::Select(std::int32_t index)
{
    if (index < 0 || index >= Count())
        return false;
    m_nCurrent = index;
    return true;
}

bool FacePackageList::MarkOwned(const std::vector<std::uint32_t>& ownedIds)
{
    bool changed = false;
    for (FacePackage& p : m_Packages) {
        if (!p.paid || p.bought)
            continue;
        if (std::find(ownedIds.begin(), ownedIds.end(), p.packageId) != ownedIds.end()) {
            // Lowering by the whole count passes the unbought packages: with 5 packages the paid
            // keys are 1000 to 1002, and buying the last gives 1002 - 5 = 997. The bought flag
            // keeps a key from being lowered twice.
            p.sortKey -= Count();
            p.bought = true;
            changed = true;
        }
    }
    if (!changed || m_Packages.size() <= 2)
        return changed;
    // The kind is saved because sorting moves the elements, and the pointer could then show
    // another package.
    const FacePackage* shown = CurrentPackage();
    const std::uint32_t shownKind = shown != nullptr ? shown->kind : 0;
    std::stable_sort(m_Packages.begin() + 2, m_Packages.end(),
                     [](const FacePackage& a, const FacePackage& b) { return a.sortKey < b.sortKey; });
    for (std::int32_t i = 0; i < Count(); ++i)
        if (m_Packages[std::size_t(i)].kind == shownKind)
            m_nCurrent = i;
    return true;
}

bool FacePackageList::NeedsBuying() const
{
    const FacePackage* p = CurrentPackage();
    return p != nullptr && p->paid && !p->bought;
}

bool FacePackageList::ScrollTabs(std::int32_t delta)
{
    const std::int32_t last = std::max(0, Count() - kVisibleTabs);
    const std::int32_t next = m_nFirstTab + delta;
    // A step past either end is refused whole, not shortened.
    if (next < 0 || next > last)
        return false;
    m_nFirstTab = next;
    return true;
}

std::int32_t FacePackageList::CurrentTab() const
{
    const std::int32_t tab = m_nCurrent - m_nFirstTab;
    return tab >= 0 && tab < kVisibleTabs ? tab : -1;
}

std::int32_t FacePageCount(std::int32_t images)
{
    // Rounds up, so a partly filled last page counts.
    return images <= 0 ? 0 : (images + kFacesPerPage - 1) / kFacesPerPage;
}

QVRect FaceCell(std::int32_t index, std::int32_t w, std::int32_t h)
{
    const std::int32_t inPage = index % kFacesPerPage;
    const std::int32_t r = inPage / kFaceColumns;
    const std::int32_t c = inPage % kFaceColumns;
    QVRect cell;
    // Centres the image in a 40-pixel square with a 2-pixel margin round it: w = 24 in column 0
    // gives left 8 + 1 - 2 = 7 and right 7 + 28 = 35.
    cell.left = (40 - w) / 2 + 1 + kFaceCell * c - 2;
    cell.top = (40 - h) / 2 + 1 + kFaceCell * r - 2;
    cell.right = cell.left + w + 4;
    cell.bottom = cell.top + h + 4;
    return cell;
}

std::int32_t TurnFacePage(std::int32_t page, std::int32_t delta, std::int32_t pages)
{
    const std::int32_t next = page + delta;
    return next >= 0 && next < pages ? next : page;
}

} // namespace kel
