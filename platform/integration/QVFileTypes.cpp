/*
 * Lists, in writing order, the registry values that tie a file extension to a game. The two public
 * functions differ only in the launch command they hand to Build, which makes the list.
 */
#include "platform/integration/QVFileTypes.h"

namespace {

std::vector<QVRegEntry> Build(const QVFileTypeInfo& info, const std::string& gamePath,
                              const std::string& launcher)
{
    const std::string root = "Quorvane." + info.type;
    std::vector<QVRegEntry> entries;
    entries.push_back({root, info.description, false});
    entries.push_back({root + "\\DefaultIcon",
                       gamePath + "\\" + info.game + "_Res.Dll," + std::to_string(info.iconIndex), false});
    entries.push_back({root + "\\Shell\\Open\\Command", launcher + " \"%1\"", false});
    // With print and printTo both set, two entries share this key. The /p one is marked to fall
    // back, so the /pt one must come directly after it.
    if (info.print)
        entries.push_back({root + "\\Shell\\Print\\Command", launcher + " /p \"%1\"", info.printTo});
    if (info.printTo)
        entries.push_back({root + "\\Shell\\Print\\Command",
                           launcher + " /pt \"%1\" \"%2\" \"%3\" \"%4\"", false});
    // The extension is listed after the entries of the class it points to.
    entries.push_back({info.extension, root, false});
    return entries;
}

} // namespace

std::vector<QVRegEntry> QVFileTypeEntries(const QVFileTypeInfo& info, const std::string& gamePath,
                                          const std::string& sharePath)
{
    return Build(info, gamePath, sharePath + "\\run.exe " + info.game);
}

std::vector<QVRegEntry> QVFileTypeEntriesDirect(const QVFileTypeInfo& info, const std::string& gamePath)
{
    return Build(info, gamePath, gamePath + "\\" + info.game);
}
