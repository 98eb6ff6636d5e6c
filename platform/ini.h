#pragma once
// Profile (INI) files with the semantics the system has always relied on:
// section and key names compare without regard to ASCII letter case and to
// blanks around them, values are trimmed and lose one pair of surrounding
// quotes, a missing file, section or key gives the default, and writing one
// key keeps every other line of the file. Files are in the ANSI code page
// (or UTF-8 when they start with a UTF-8 byte-order mark).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Ini {

// One parsed profile file, kept line by line so that a rewrite changes only the
// lines it must.
class TProfile {
public:
    struct TLine {
        std::string text;     // the line as read (UTF-8), without its line end
        std::string key;      // trimmed key name of a "key=value" line, else empty
        std::string value;    // trimmed raw value of a "key=value" line
        bool isKey = false;
    };
    struct TSection {
        std::string name;          // trimmed name between the brackets; empty for lines before any section
        std::vector<TLine> lines;  // the header line is not among them
        std::string header;        // the header line as read
    };

    // Reads a file; a missing or unreadable file, or one in UTF-16 or UTF-32,
    // gives an empty profile and false (and the profile functions do not
    // write over such a file).
    bool Load(const std::string& fileName);
    void Parse(std::string_view utf8Text);
    // Writes the profile to the file through a temporary file beside it.
    bool Save(const std::string& fileName) const;
    std::string Serialize() const;

    // The value of a key, trimmed and without one pair of enclosing quotes.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Sets a key; creates the section (at the end) and the key (at the end of the
    // section's keys) when missing.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes a key; returns whether it was there.
    bool Remove(std::string_view section, std::string_view key);
    // Removes a whole section; returns whether it was there.
    bool RemoveSection(std::string_view section);

    // Every key=value line of a section in file order, values as Get gives them
    // (a repeated key is listed each time); empty when the section is missing.
    // Reads a long section in one pass where a Get per key would scan it each time.
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;
    // Adds a section at the end with these keys and values in order; the caller
    // makes sure that no section of the name is left and the keys are distinct.
    void AppendSection(std::string_view section,
                       const std::vector<std::pair<std::string, std::string>>& entries);

    std::vector<std::string> SectionNames() const;
    // Keys of a section in file order (first occurrence of each).
    std::vector<std::string> KeyNames(std::string_view section) const;
    bool HasSection(std::string_view section) const;

    bool utf8Bom = false;  // the file started with a UTF-8 byte-order mark
    bool utf8Text = false; // the file was UTF-8 beyond ASCII without a mark
    std::vector<TSection> sections;

private:
    TSection* FindSection(std::string_view name);
    const TSection* FindSection(std::string_view name) const;
};

// Case-insensitive comparison of two names after trimming blanks around them.
bool SameName(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);

// Reads one key. The result is at most size - 1 bytes in the ANSI code page
// (a character is never split). A missing file, section or key returns the
// default less its trailing blanks.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& fileName);

// The parsed copy of a file that GetPrivateProfileString reads, shared: it
// stays as it is while the caller holds it, and a call after the file has
// changed (its size or modification time) parses the file anew. Null when the
// file does not exist or cannot be read.
std::shared_ptr<const TProfile> SharedProfile(const std::string& fileName);

// Writes one key, creating the file, the section or the key when missing and
// keeping every other line. Returns false when the file could not be written.
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& fileName);

// While an object of this class lives, writes to its file only change the
// parsed copy; the file is written once, by Flush or at the end of the scope.
// Used where many keys are written in a row (a whole string table).
class TDeferredWrites {
public:
    explicit TDeferredWrites(std::string fileName);
    ~TDeferredWrites();
    TDeferredWrites(const TDeferredWrites&) = delete;
    TDeferredWrites& operator=(const TDeferredWrites&) = delete;
    // Writes the file if any key changed; false when the file could not be written.
    bool Flush();

private:
    std::string fileName_;
};

// Forgets the parsed copies of files kept between calls (tests that change
// files behind the cache's back within one clock tick call this).
void FlushProfileCache();

}  // namespace Platform::Ini
