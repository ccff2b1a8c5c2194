/*
 * Turns a sound request into the path of an existing file. A plan orders the pack and variant
 * pairs to try, the first non-empty entry wins, and one name of its comma list is joined to the
 * pack that held it. Pack entries, file checks and random numbers come through the source
 * interface. Phrase texts skip the plan and try one key in the pack, then in pack 0.
 */
#include "ui/sound/SoundPackLookup.h"

#include "ui/sound/SoundPackNames.h"

// Pack 3 with variant 1 gives (3,1), (0,1), (0,0), (0,-1). Pack 0 with variant -1 gives just
// (0,-1), because the second step equals the first.
std::vector<SoundLookupStep> SoundLookupPlan(std::uint32_t pack, std::int32_t variant)
{
    std::vector<SoundLookupStep> plan;
    auto add = [&plan](SoundLookupStep step) {
        if (plan.empty() || !(plan.back() == step))
            plan.push_back(step);
    };
    add({pack, variant});
    add({0, variant});
    if (variant != -1) {
        if (variant == 1)
            add({0, 0});
        add({0, -1});
    }
    return plan;
}

bool LookupSoundFile(ISoundPackSource& source, std::uint32_t pack, std::uint32_t type, std::uint32_t id,
                     std::int32_t variant, std::string* value)
{
    std::string entry = source.ReadEntry(pack, SoundSectionName(type, id), SoundKeyName(variant));
    if (entry.empty())
        return false;
    if (value != nullptr)
        *value = std::move(entry);
    return true;
}

bool MakeSoundPath(ISoundPackSource& source, const std::string& programFolder, const SoundRecord& record,
                   std::string* path)
{
    std::string value;
    std::uint32_t foundIn = 0;
    bool found = false;
    for (const SoundLookupStep& step : SoundLookupPlan(record.pack, record.variant)) {
        if (LookupSoundFile(source, step.pack, record.type, record.id, step.variant, &value)) {
            foundIn = step.pack;
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    // The splitter writes zeros into its input and returns pointers into it, so this copy must
    // live as long as names is used.
    std::vector<char> text(value.begin(), value.end());
    text.push_back('\0');
    char* names[kMaxSoundNames] = {};
    const int count = SplitSoundList(text.data(), names, kMaxSoundNames);
    if (count == 0)
        return false;
    int chosen = 0;
    if (count > 1) {
        chosen = static_cast<int>(source.Random(count));
        // An answer outside the list falls back to the first name instead of indexing past the
        // stored pointers.
        if (chosen < 0 || chosen >= count)
            chosen = 0;
    }
    std::string built;
    if (!BuildSoundPath(programFolder, foundIn, names[chosen], &built))
        return false;
    // A missing file ends the request: once an entry was found, the later steps of the plan are
    // not tried.
    if (!source.FileExists(built))
        return false;
    if (path != nullptr)
        *path = std::move(built);
    return true;
}

std::string LoadSoundPackText(ISoundPackSource& source, std::uint32_t pack, std::uint32_t id)
{
    constexpr std::uint32_t kPhraseType = 1;
    const std::string section = SoundSectionName(kPhraseType, id);
    std::string text = source.ReadEntry(pack, section, "Text");
    if (text.empty() && pack != 0)
        text = source.ReadEntry(0, section, "Text");
    return text;
}
