// A scratch folder for the Win32 sound tests, removed with everything in it.
#pragma once

#include <windows.h>

#include <string>

// Makes a uniquely named folder under the user's temp path and deletes it, with all its contents,
// when the object goes out of scope. Tests put files in it through Write and hand Path to the code
// they exercise. Anything that code adds there is deleted too, so files should be closed before
// the object is destroyed.
class SoundTestFolder
{
public:
    explicit SoundTestFolder(const char* tag)
    {
        char temp[MAX_PATH] = {};
        // The returned path ends in a backslash, so the name can follow directly.
        GetTempPathA(sizeof temp, temp);
        static int serial = 0;
        // The process id separates test programs running at once, and the serial separates folders
        // within one program.
        m_path = std::string(temp) + "kel_" + tag + "_" + std::to_string(GetCurrentProcessId()) + "_" +
                 std::to_string(++serial);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~SoundTestFolder() { Remove(m_path); }
    // A copy would delete the same folder a second time.
    SoundTestFolder(const SoundTestFolder&) = delete;
    SoundTestFolder& operator=(const SoundTestFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // Writes a file (relative name, folders made as needed).
    bool Write(const std::string& relative, const std::string& bytes) const
    {
        const std::string full = m_path + "\\" + relative;
        // For "a\b\c.wav" this makes a, then a\b. A folder that already exists just makes the call
        // fail, which does no harm.
        for (std::size_t at = full.find('\\', m_path.size() + 1); at != std::string::npos;
             at = full.find('\\', at + 1))
            CreateDirectoryA(full.substr(0, at).c_str(), nullptr);
        HANDLE file = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size();
        CloseHandle(file);
        return ok;
    }

private:
    static void Remove(const std::string& folder)
    {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                // Following these two entries would recurse without end or climb out of the
                // folder.
                if (name == "." || name == "..")
                    continue;
                const std::string full = folder + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        // Only an empty folder can be removed, so its contents go first and the search handle is
        // closed.
        RemoveDirectoryA(folder.c_str());
    }

    std::string m_path;
};
