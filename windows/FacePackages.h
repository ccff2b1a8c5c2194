// The emote window's model: the two built-in packages of small and big
// pictures and the packages that "face\Face.ini" describes, which of them
// the user owns, their order as tabs, and the 6 x 6 grid pages of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/QVRect.h"

class CQVIniFile;

namespace kel {

constexpr std::int32_t kFaceColumns = 6;
constexpr std::int32_t kFaceRows = 6;
constexpr std::int32_t kFacesPerPage = kFaceColumns * kFaceRows;
constexpr std::int32_t kFaceCell = 41;            // cell pitch of the grid
constexpr std::int32_t kSmallFaceCount = 60;      // "face\small\%d.gif"
constexpr std::int32_t kBigFaceCount = 30;        // "face\big\%d.gif"
constexpr std::int32_t kVisibleTabs = 4;
constexpr std::uint32_t kFaceButtonBase = 10000;  // emote button ids: 10000 + index
// Grid windows: 2000 + the package's kind, clear of the window's own
// buttons 1000..1004.
constexpr std::uint32_t kFaceGridBase = 2000;

// One tab of the emote window.
struct FacePackage {
    std::string tabName;
    std::uint32_t kind = 0;       // sent with the emote: 0, 1, or 2 + the file's index
    std::uint32_t packageId = 0;  // "ID" of the file's package; 0 for the built-in ones
    std::string folder;           // "Name": the folder under "face"
    std::int32_t sortKey = 0;
    bool bought = false;
    bool paid = false;            // a package of the file
    std::vector<std::string> tips;  // one per emote
    std::int32_t emoteCount = 0;
};

// The tooltip of an emote of a built-in package, or null beyond its table.
const char* BuiltinFaceName(std::uint32_t kind, std::int32_t index);
// The same names by the face button's sets: 1 the big pictures, 2 the
// small ones; null for any other set or beyond the set's table.
const char* GetFaceName(std::int32_t set, std::int32_t index);

// Reads the packages: the two built-in ones, then each "Face%d" section
// counted by "FaceInfo"/"Num". A file without "FaceInfo" has no packages
// of its own (the count's default of 2 applies only to a section that
// lacks the key).
std::vector<FacePackage> LoadFacePackages(CQVIniFile& ini);

// The packages in tab order and the one shown.
class FacePackageList {
public:
    explicit FacePackageList(std::vector<FacePackage> packages = {}) : m_Packages(std::move(packages)) {}

    const std::vector<FacePackage>& Packages() const { return m_Packages; }
    std::int32_t Count() const { return std::int32_t(m_Packages.size()); }
    std::int32_t Current() const { return m_nCurrent; }
    const FacePackage* CurrentPackage() const;
    bool Select(std::int32_t index);

    // Marks the packages whose id the user owns as bought and moves them
    // before the others (each group keeps its file order); the shown
    // package stays shown wherever it moves. False when nothing changed.
    bool MarkOwned(const std::vector<std::uint32_t>& ownedIds);

    // The buy-now button: a paid package that is not bought.
    bool NeedsBuying() const;

    // The tab strip: the first visible tab moves within 0..count - 4; the
    // pressed tab is the shown package's place among the four, -1 when it
    // is scrolled out.
    std::int32_t FirstTab() const { return m_nFirstTab; }
    bool ScrollTabs(std::int32_t delta);
    std::int32_t CurrentTab() const;

private:
    std::vector<FacePackage> m_Packages;
    std::int32_t m_nCurrent = 0;
    std::int32_t m_nFirstTab = 0;
};

// Pages of a grid of `images` emotes, and the button rectangle of an emote
// (cell centred on the first image's w x h, grown by 2 pixels each side).
std::int32_t FacePageCount(std::int32_t images);
QVRect FaceCell(std::int32_t index, std::int32_t w, std::int32_t h);
// The page one step on (delta -1 or +1), or the same page at an end.
std::int32_t TurnFacePage(std::int32_t page, std::int32_t delta, std::int32_t pages);

} // namespace kel
