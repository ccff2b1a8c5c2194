/*
 * Finds the shared folder, the relay port and the first address that accepts a registration, each
 * from plain text.
 */
#include "client/LangRscData.h"

#include <cstdlib>
#include <vector>

#include "platform/util/QVText.h"

std::string ShareFolderAbove(const std::string& programFolder)
{
    std::string folder = programFolder;
    // Each pass cuts one level: C:\A\B\C becomes C:\A\B, then C:\A, and the result is C:\A\Share.
    // With fewer than two backslashes the result is empty.
    for (int up = 0; up < 2; ++up) {
        const std::size_t cut = folder.find_last_of('\\');
        if (cut == std::string::npos)
            return std::string();
        folder.erase(cut);
    }
    return folder + "\\Share";
}

int RelayPortFromSection(const char* block, std::size_t size)
{
    if (block == nullptr)
        return kDefaultRelayPort;
    // The last line, which may run to the end of the block without its NUL.
    std::size_t lastStart = 0;
    std::size_t lastEnd = 0;
    std::size_t at = 0;
    // An empty line ends the block, as does its size.
    while (at < size && block[at] != '\0') {
        lastStart = at;
        while (at < size && block[at] != '\0')
            ++at;
        lastEnd = at;
        ++at;
    }
    if (lastEnd == lastStart)
        return kDefaultRelayPort;
    const std::string line(block + lastStart, lastEnd - lastStart);
    // The port is the key, left of the equals sign: 8001=x gives 8001. Without that sign the whole
    // line is read.
    return std::atoi(line.substr(0, line.find('=')).c_str());
}

std::string FirstRegisteredAddress(const std::string& addresses,
                                   const std::function<std::string(const std::string& address)>& registerAt)
{
    if (!registerAt)
        return std::string();
    // QVCutFields gets a writable copy, which must outlive the field pointers.
    std::vector<char> text(addresses.begin(), addresses.end());
    text.push_back('\0');
    std::vector<char*> fields(text.size());
    const int n = QVCutFields(text.data(), fields.data(), static_cast<int>(fields.size()));
    for (int i = 0; i < n; ++i) {
        if (*fields[i] == '\0')
            continue;
        std::string answer = registerAt(fields[i]);
        if (!answer.empty())
            return answer;
    }
    return std::string();
}
