/*
 * Keeps an INI text in memory as a list of sections, each with key and value pairs, and writes it
 * back when changed. Loading saves and drops the previous contents, removes the mark and deciphers
 * if the mark is there, then parses line by line. The setters and deleters change the list and
 * raise m_Dirty; SaveFile does nothing without that flag. The public calls that touch the list
 * take m_Lock, which has to be recursive because they call one another while holding it.
 */
#include "platform/util/QVIniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/util/QVCrypt.h"
#include "platform/util/QVFileReplace.h"

namespace {

// Folds only A-Z, so the result does not depend on the locale and bytes of 128 and above must
// match exactly.
bool EqualNoCase(const std::string& a, const char* b)
{
    const std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Removes blanks only; tabs at either end stay part of the text.
std::string TrimSpaces(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Works in place and does not change the length. The callers skip an empty body, so there is a
// first byte to point to.
void Cipher(std::string& bytes, const std::string& keyText, bool encipher)
{
    CQVCrypt crypt;
    // The key length is given in bits: 8 characters make 64.
    crypt.SetKey(keyText.c_str(), std::uint32_t(keyText.size() * 8));
    if (encipher)
        crypt.Encrypt(&bytes[0], std::int32_t(bytes.size()));
    else
        crypt.Decrypt(&bytes[0], std::int32_t(bytes.size()));
}

// lstrcpyn: at most size-1 characters and a terminator; the copied length.
int CopyCut(char* buffer, std::int32_t size, const char* text)
{
    // Needs a size of at least 1, which GetString checks; with 0, size - 1 would turn into a huge
    // unsigned limit.
    std::size_t n = std::strlen(text);
    if (n > std::size_t(size - 1))
        n = std::size_t(size - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
    return int(n);
}

} // namespace

const std::uint8_t CQVIniFile::kMark[CQVIniFile::kMarkSize] = {0x01, 0xBE, 0x02, 0xED};

const char* CQVIniFile::DefaultKeyText()
{
    return "TWKRPEMA";
}

// Destroying the object writes pending changes to the file it was loaded from.
CQVIniFile::~CQVIniFile()
{
    Clear();
}

// Drops everything without saving. With m_Loaded at 0, a later SaveFile writes nothing, so an
// emptied list cannot replace the file.
void CQVIniFile::FreeAll()
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    m_Sections.clear();
    m_Sections.shrink_to_fit();
    m_KeyText.clear();
    m_FileName.clear();
    m_Loaded = 0;
}

void CQVIniFile::Clear()
{
    // Saving comes first because it needs the sections, key text and file name that FreeAll
    // empties.
    SaveFile();
    FreeAll();
}

int CQVIniFile::LoadFile(const char* fileName, int encipher, const char* keyText, int create)
{
    if (fileName == nullptr || *fileName == '\0')
        return 0;
    std::vector<unsigned char> bytes;
    try {
        if (!QVReadWholeFile(fileName, &bytes, create != 0))
            return 0;
        const int ok = LoadBuffer(bytes.data(), std::int32_t(bytes.size()), encipher, keyText);
        if (ok) {
            std::lock_guard<std::recursive_mutex> hold(m_Lock);
            // Set only after LoadBuffer, whose Clear saves the old contents under the old name and
            // then empties m_FileName. Set earlier, the new name would receive the old contents
            // and then be lost.
            m_FileName = fileName;
        }
        return ok;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

int CQVIniFile::LoadBuffer(const void* data, std::int32_t length, int encipher, const char* keyText)
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    // The previous text's pending changes reach its file before it goes.
    Clear();
    // A save that failed inside Clear leaves the flag raised; it must not carry over to the new
    // text.
    m_Dirty = 0;
    try {
        if (length < 0 || (data == nullptr && length > 0))
            return 0;
        std::string text(static_cast<const char*>(data), std::size_t(data ? length : 0));
        const bool wanted = encipher != 0;
        bool enciphered = false;
        if (text.size() >= kMarkSize && std::memcmp(text.data(), kMark, kMarkSize) == 0) {
            enciphered = true;
            text.erase(0, kMarkSize);
        }
        // The stored form differs from the wanted one, so the next save rewrites the file even if
        // no key changes.
        if (enciphered != wanted)
            m_Dirty = 1;
        m_KeyText = keyText != nullptr ? keyText : DefaultKeyText();
        if (enciphered && !text.empty())
            Cipher(text, m_KeyText, false);
        m_Encipher = wanted ? 1 : 0;
        // Names and values are later handled as C strings, which would end at a zero byte, so such
        // a text is refused. m_Loaded is still 0 here from Clear.
        if (text.find('\0') != std::string::npos)
            return 0;
        m_Loaded = 1;
        if (!ParseText(text.data(), text.size())) {
            m_Loaded = 0;
            return 0;
        }
        return 1;
    } catch (const std::bad_alloc&) {
        m_Loaded = 0;
        return 0;
    }
}

bool CQVIniFile::ParseText(const char* text, std::size_t length)
{
    // The current section is held as an index, not a pointer, because adding a section can move
    // the whole vector. -1 means no header has been met yet.
    std::ptrdiff_t current = -1;
    std::size_t start = 0;
    // The <= lets a last line without a line break through. The "\n" of a "\r\n" pair ends an
    // extra empty line, which ParseLine ignores.
    while (start <= length) {
        std::size_t end = start;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        // One overlong line fails the whole load; it is not cut.
        if (end - start > kMaxLine)
            return false;
        ParseLine(std::string(text + start, end - start), current);
        start = end + 1;
    }
    return true;
}

void CQVIniFile::ParseLine(std::string line, std::ptrdiff_t& current)
{
    const std::size_t first = line.find_first_not_of(" \r\n");
    // Comments and empty lines are not stored, so they are gone from the file after the next save.
    if (first == std::string::npos || line[first] == ';')
        return;
    line.erase(0, first);
    if (line[0] == '[') {
        const std::size_t close = line.find(']');
        // A header without "]" or with an empty name is ignored, and the keys below it go to the
        // section before.
        if (close == std::string::npos)
            return;
        const std::string name = TrimSpaces(line.substr(1, close - 1));
        if (name.empty())
            return;
        // A repeated header leads back to the section already there, so both parts merge.
        current = FindOrAddSection(name.c_str()) - m_Sections.data();
        return;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0)
        return;
    const std::string key = TrimSpaces(line.substr(0, equals));
    std::string value = line.substr(equals + 1);
    // The value ends at the first ";": "a=1 ;x" stores "1".
    const std::size_t comment = value.find(';');
    if (comment != std::string::npos)
        value.erase(comment);
    value = TrimSpaces(value);
    // A line such as "a=" leaves no pair, so reading that key gives the default.
    if (key.empty() || value.empty())
        return;
    // Keys above the first header belong to the unnamed section. No named section exists yet at
    // this point, so push_back still puts it at the front.
    if (current < 0) {
        if (Section* unnamed = FindSection(nullptr)) {
            current = unnamed - m_Sections.data();
        } else {
            m_Sections.push_back(Section());
            current = std::ptrdiff_t(m_Sections.size()) - 1;
        }
    }
    Section& section = m_Sections[std::size_t(current)];
    Pair* pair = FindPair(section, key.c_str());
    // For a repeated key the last value wins, while the place and spelling of the first stay.
    if (pair == nullptr) {
        section.pairs.push_back(Pair{key, value, true});
    } else {
        pair->value = value;
        pair->hasValue = true;
    }
}

// A null name stands for the unnamed section. The pointer returned is good only until m_Sections
// grows or shrinks.
CQVIniFile::Section* CQVIniFile::FindSection(const char* name)
{
    for (Section& s : m_Sections) {
        if (name == nullptr ? !s.named : (s.named && EqualNoCase(s.name, name)))
            return &s;
    }
    return nullptr;
}

CQVIniFile::Section* CQVIniFile::FindOrAddSection(const char* name)
{
    if (Section* found = FindSection(name))
        return found;
    Section s;
    if (name == nullptr) {
        // The unnamed section has to stay first: it is written without a header, so anywhere else
        // its keys would be read back as part of the section before it.
        m_Sections.insert(m_Sections.begin(), std::move(s));
        return &m_Sections.front();
    }
    s.named = true;
    s.name = name;
    m_Sections.push_back(std::move(s));
    return &m_Sections.back();
}

CQVIniFile::Pair* CQVIniFile::FindPair(Section& section, const char* key)
{
    for (Pair& p : section.pairs)
        if (EqualNoCase(p.key, key))
            return &p;
    return nullptr;
}

// An unnamed a=1 followed by b=2 in Main gives "a=1\r\n\r\n[Main]\r\nb=2\r\n". Keys without a
// value are left out.
std::string CQVIniFile::BuildText()
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    std::string text;
    for (const Section& s : m_Sections) {
        if (s.named) {
            text += "\r\n[";
            text += s.name;
            text += "]\r\n";
        }
        for (const Pair& p : s.pairs) {
            if (!p.hasValue)
                continue;
            text += p.key;
            text += '=';
            text += p.value;
            text += "\r\n";
        }
    }
    return text;
}

int CQVIniFile::SaveFile(const char* fileName, const int* encipherOverride, const char* keyText)
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    // Nothing to write counts as success. Changes made while no text is loaded are dropped here
    // too.
    if (!m_Dirty || !m_Loaded) {
        m_Dirty = 0;
        return 1;
    }
    // A name passed in serves for this save only; m_FileName is not changed.
    const std::string target = (fileName != nullptr && *fileName != '\0') ? std::string(fileName) : m_FileName;
    if (target.empty())
        return 0;
    try {
        // The whole file is built before anything touches the disk, and an
        // enciphered body is never written without its mark.
        const bool overrideOn = encipherOverride != nullptr && *encipherOverride != 0;
        // The override can only switch enciphering on, and keyText counts only together with it.
        // Otherwise the key from loading is used.
        const bool encipher = m_Encipher != 0 || overrideOn;
        std::string body = BuildText();
        std::string bytes;
        if (encipher) {
            const std::string key = (overrideOn && keyText != nullptr) ? std::string(keyText) : m_KeyText;
            // An empty body is written as the mark alone, which LoadBuffer accepts.
            if (!body.empty())
                Cipher(body, key, true);
            bytes.assign(reinterpret_cast<const char*>(kMark), kMarkSize);
        } else if (body.size() >= kMarkSize && std::memcmp(body.data(), kMark, kMarkSize) == 0) {
            // A plain text whose first key begins with the mark would read
            // back as enciphered: a leading empty line keeps it plain.
            bytes = "\r\n";
        }
        bytes += body;
        // On failure m_Dirty stays raised, so a later save tries again.
        if (!QVReplaceFileContents(target.c_str(), bytes.data(), bytes.size()))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    m_Dirty = 0;
    return 1;
}

int CQVIniFile::GetString(const char* section, const char* key, const char* defaultText, char* buffer,
                          std::int32_t size)
{
    if (buffer == nullptr || key == nullptr || size <= 0)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (Section* s = FindSection(section)) {
        if (Pair* p = FindPair(*s, key)) {
            // A key that exists without a value gives an empty text and returns 1, not the
            // default. In the other cases the result is the copied length: "abcdef" with size 4
            // gives "abc" and 3.
            if (!p->hasValue) {
                buffer[0] = '\0';
                return 1;
            }
            return CopyCut(buffer, size, p->value.c_str());
        }
    }
    if (defaultText == nullptr)
        return 0;
    return CopyCut(buffer, size, defaultText);
}

int CQVIniFile::GetInt(const char* section, const char* key, int defaultValue)
{
    if (key == nullptr)
        return defaultValue;
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    Section* s = FindSection(section);
    Pair* p = s != nullptr ? FindPair(*s, key) : nullptr;
    if (p == nullptr || !p->hasValue)
        return defaultValue;
    // Reads leading digits only: "12ab" gives 12, and a value without digits gives 0, not the
    // default.
    return std::atoi(p->value.c_str());
}

void CQVIniFile::SetString(const char* section, const char* key, const char* value)
{
    if (key == nullptr || value == nullptr || std::strlen(key) > kMaxKey)
        return;
    if (section != nullptr && std::strlen(section) > kMaxKey)
        return;
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    // Raised even when the new value equals the old one.
    m_Dirty = 1;
    try {
        Section* s = FindOrAddSection(section);
        Pair* p = FindPair(*s, key);
        if (p == nullptr) {
            // Added without a value first, so if copying the value runs out of memory, the pair is
            // left in a state the readers handle.
            s->pairs.push_back(Pair{key, std::string(), false});
            p = &s->pairs.back();
        }
        // A value that is too long is not cut: the key stays but loses its value, and BuildText
        // then skips it.
        if (std::strlen(value) <= kMaxValue) {
            p->value = value;
            p->hasValue = true;
        } else {
            p->value.clear();
            p->hasValue = false;
        }
    } catch (const std::bad_alloc&) {
    }
}

void CQVIniFile::SetInt(const char* section, const char* key, int value)
{
    // Enough for the longest int, "-2147483648", which takes 11 characters and a zero.
    char text[16];
    std::snprintf(text, sizeof text, "%0d", value);
    SetString(section, key, text);
}

// Returns 1 whether or not the section existed, but asks for a save only when one was removed.
int CQVIniFile::DeleteSection(const char* section)
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (Section* s = FindSection(section)) {
        m_Sections.erase(m_Sections.begin() + (s - m_Sections.data()));
        m_Dirty = 1;
    }
    return 1;
}

int CQVIniFile::DeleteKey(const char* section, const char* key)
{
    if (key == nullptr)
        return 0;
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (Section* s = FindSection(section))
        if (Pair* p = FindPair(*s, key))
            s->pairs.erase(s->pairs.begin() + (p - s->pairs.data()));
    // Raised even if the key was not found, unlike in DeleteSection.
    m_Dirty = 1;
    return 1;
}

namespace {

// Writes names one after another, each ended by a zero, and one more zero at
// the end; a name that does not fit ends the list there.
int WriteNameList(const std::vector<const std::string*>& names, char* buffer, std::int32_t size)
{
    if (buffer == nullptr || size < 2)
        return 0;
    std::size_t used = 0;
    const std::size_t room = std::size_t(size);
    for (const std::string* name : names) {
        // The 2 covers the name's own zero and the one closing the list. "a" and "bc" need 6
        // bytes; with size 5 only "a" is written and the result is 3.
        if (used + name->size() + 2 > room)
            break;
        std::memcpy(buffer + used, name->c_str(), name->size() + 1);
        used += name->size() + 1;
    }
    // Without any name the buffer still holds a valid empty list of two zeros.
    if (used == 0) {
        buffer[0] = buffer[1] = '\0';
        return 0;
    }
    buffer[used++] = '\0';
    return int(used);
}

} // namespace

int CQVIniFile::GetSectionNames(char* buffer, std::int32_t size)
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    // Holds pointers into m_Sections, so the lock must stay held until the names are copied out.
    std::vector<const std::string*> names;
    for (const Section& s : m_Sections)
        if (s.named)
            names.push_back(&s.name);
    return WriteNameList(names, buffer, size);
}

int CQVIniFile::GetKeyNames(const char* section, char* buffer, std::int32_t size)
{
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    std::vector<const std::string*> names;
    if (Section* s = FindSection(section))
        for (const Pair& p : s->pairs)
            names.push_back(&p.key);
    return WriteNameList(names, buffer, size);
}
