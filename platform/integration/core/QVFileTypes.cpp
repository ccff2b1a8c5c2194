/*
 * Lists, in writing order, the registry keys and values that register one file type; the two
 * public functions share one builder and differ only in the launcher text, run.exe plus the game
 * name or the game's own path.
 */
#include "QVFileTypes.h"

namespace {

std::vector<QVRegEntry> Build(const QVFileTypeSpec& spec, const std::string& gamePath,
                              const std::string& launcher)
{
    const std::string root = "Quorvane." + spec.type;
    std::vector<QVRegEntry> entries;
    entries.push_back({root, spec.description, false});
    entries.push_back({root + "\\DefaultIcon",
                       gamePath + "\\" + spec.game + "_Res.Dll," + std::to_string(spec.iconIndex), false});
    entries.push_back({root + "\\Shell\\Open\\Command", launcher + " \"%1\"", false});
    // Flagged when a print-to command follows: both use the same key, so a later write would
    // replace this one.
    if (spec.print)
        entries.push_back({root + "\\Shell\\Print\\Command", launcher + " /p \"%1\"", spec.printTo});
    if (spec.printTo)
        entries.push_back({root + "\\Shell\\Print\\Command",
                           launcher + " /pt \"%1\" \"%2\" \"%3\" \"%4\"", false});
    // Last, so a writer that stops at the first failure does not bind the extension to a
    // half-described type.
    entries.push_back({spec.extension, root, false});
    return entries;
}

} // namespace

std::vector<QVRegEntry> QVFileTypeEntries(const QVFileTypeSpec& spec, const std::string& gamePath,
                                          const std::string& sharePath)
{
    return Build(spec, gamePath, sharePath + "\\run.exe " + spec.game);
}

std::vector<QVRegEntry> QVFileTypeEntriesDirect(const QVFileTypeSpec& spec, const std::string& gamePath)
{
    return Build(spec, gamePath, gamePath + "\\" + spec.game);
}
