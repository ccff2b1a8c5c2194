// An ini text held in memory: sections of key/value pairs, read once from a
// file or a buffer, queried and changed under a lock, written back when it
// changed. A file that starts with the mark 01 BE 02 ED is RC6-enciphered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CQVIniFile
{
public:
    static constexpr std::size_t kMarkSize = 4;
    static const std::uint8_t kMark[kMarkSize];
    static constexpr std::size_t kMaxLine = 8190;   // a line of 8191 bytes fails the load
    static constexpr std::size_t kMaxKey = 8192;
    static constexpr std::size_t kMaxValue = 8191;
    static const char* DefaultKeyText();           // "TWKRPEMA"

    CQVIniFile() = default;
    virtual ~CQVIniFile();
    CQVIniFile(const CQVIniFile&) = delete;
    CQVIniFile& operator=(const CQVIniFile&) = delete;

    // Writes pending changes, then empties the store.
    void Clear();
    int LoadFile(const char* fileName, int encipher, const char* keyText, int create);
    int LoadBuffer(const void* data, std::int32_t length, int encipher, const char* keyText);
    // 1 when nothing needed writing or the file was written whole.
    int SaveFile(const char* fileName = nullptr, const int* encipherOverride = nullptr,
                 const char* keyText = nullptr);

    int GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                  std::int32_t size);
    int GetInt(const char* section, const char* key, int defaultValue);
    void SetString(const char* section, const char* key, const char* value);
    void SetInt(const char* section, const char* key, int value);
    int DeleteSection(const char* section);
    int DeleteKey(const char* section, const char* key);
    // Double-NUL lists of the named sections, or of one section's keys.
    int GetSectionNames(char* buffer, std::int32_t size);
    int GetKeyNames(const char* section, char* buffer, std::int32_t size);

    bool IsDirty() const { return m_Dirty != 0; }
    bool IsLoaded() const { return m_Loaded != 0; }

    // The text as SaveFile writes it, before any enciphering.
    std::string BuildText();

private:
    struct Pair
    {
        std::string key;
        std::string value;
        bool hasValue = true;
    };
    struct Section
    {
        bool named = false;
        std::string name;
        std::vector<Pair> pairs;
    };

    Section* FindSection(const char* name);
    Section* FindOrAddSection(const char* name);
    static Pair* FindPair(Section& section, const char* key);
    bool ParseText(const char* text, std::size_t length);
    void ParseLine(std::string line, std::ptrdiff_t& current);
    void FreeAll();

    std::recursive_mutex m_Lock;
    std::vector<Section> m_Sections;
    std::string m_FileName;
    std::string m_KeyText;
    std::uint32_t m_Dirty = 0;
    std::uint32_t m_Encipher = 0;
    std::uint32_t m_Loaded = 0;
};
