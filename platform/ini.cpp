#include "platform/ini.h"

#include "platform/codec.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace Platform::Ini {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsAsciiText(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view StripQuotes(std::string_view value) {
    if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                              (value.front() == '\'' && value.back() == '\''))) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Parsed files kept between calls: the string tables read well over a thousand
// keys from one file in a row. An entry is used only while the file's size and
// modification time, and the ANSI code page its bytes were decoded in, are
// unchanged.
struct TCacheEntry {
    std::filesystem::file_time_type mtime;
    std::uintmax_t size = 0;
    Codec::TCodePage page = Codec::TCodePage::Cp1252;
    TProfile profile;
    // The copy SharedProfile hands out, made at its first call; reset when
    // collected writes change the profile.
    std::shared_ptr<const TProfile> shared;
};

std::mutex g_cacheMutex;
std::map<std::string, TCacheEntry> g_cache;

// Files whose writes are being collected, with whether a key changed.
std::map<std::string, bool> g_deferred;

bool FileStamp(const std::string& fileName, std::filesystem::file_time_type& mtime,
               std::uintmax_t& size) {
    std::error_code ec;
    mtime = std::filesystem::last_write_time(fileName, ec);
    if (ec) {
        return false;
    }
    size = std::filesystem::file_size(fileName, ec);
    return !ec;
}

// Forgets every cached file but those with collected writes.
void DropUndeferred() {
    for (auto it = g_cache.begin(); it != g_cache.end();) {
        it = g_deferred.count(it->first) != 0 ? std::next(it) : g_cache.erase(it);
    }
}

// Returns the cached profile of a file (loading it when needed), or nullptr when
// the file does not exist.
TProfile* CachedProfile(const std::string& fileName) {
    if (g_deferred.count(fileName) != 0) {
        // Collected writes are newer than the file.
        auto it = g_cache.find(fileName);
        if (it != g_cache.end()) {
            return &it->second.profile;
        }
    }
    std::filesystem::file_time_type mtime;
    std::uintmax_t size;
    if (!FileStamp(fileName, mtime, size)) {
        g_cache.erase(fileName);
        return nullptr;
    }
    auto it = g_cache.find(fileName);
    const Codec::TCodePage page = Codec::AnsiCodePage();
    if (it != g_cache.end() && it->second.mtime == mtime && it->second.size == size &&
        it->second.page == page) {
        return &it->second.profile;
    }
    TCacheEntry entry;
    if (!entry.profile.Load(fileName)) {
        g_cache.erase(fileName);
        return nullptr;
    }
    entry.mtime = mtime;
    entry.size = size;
    entry.page = page;
    if (g_cache.size() > 16) {
        DropUndeferred();
    }
    auto& slot = g_cache[fileName];
    slot = std::move(entry);
    return &slot.profile;
}

void Remember(const std::string& fileName, const TProfile& profile) {
    TCacheEntry entry;
    if (!FileStamp(fileName, entry.mtime, entry.size)) {
        g_cache.erase(fileName);
        return;
    }
    entry.page = Codec::AnsiCodePage();
    entry.profile = profile;
    g_cache[fileName] = std::move(entry);
}

}  // namespace

std::string_view Trim(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsBlank(text[b])) {
        ++b;
    }
    while (e > b && IsBlank(text[e - 1])) {
        --e;
    }
    return text.substr(b, e - b);
}

bool SameName(std::string_view a, std::string_view b) {
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

bool TProfile::Load(const std::string& fileName) {
    sections.clear();
    utf8Bom = false;
    std::string bytes;
    if (!Files::ReadWholeFile(fileName, bytes)) {
        return false;
    }
    // Text in UTF-16 or UTF-32 is not read as the code page's bytes: it
    // would read as no keys, and a write would mix both forms.
    const TextFile::TForm form = TextFile::FormOf(bytes);
    if (form.IsWide()) {
        return false;
    }
    utf8Bom = form.Encoding == TextFile::TEncoding::Utf8 && form.Marked;
    const std::string text = TextFile::Decode(bytes, form);
    utf8Text = form.Encoding == TextFile::TEncoding::Utf8 && !form.Marked && !IsAsciiText(text);
    Parse(text);
    return true;
}

void TProfile::Parse(std::string_view text) {
    sections.clear();
    sections.push_back(TSection{});
    for (const std::string& rawLine : TextFile::SplitLines(text)) {
        const std::string_view raw(rawLine);
        const std::string_view t = Trim(raw);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            if (close == std::string_view::npos) {
                close = t.size();
            }
            TSection s;
            s.name = std::string(Trim(t.substr(1, close - 1)));
            s.header = std::string(raw);
            sections.push_back(std::move(s));
            continue;
        }
        TLine line;
        line.text = std::string(raw);
        if (!t.empty() && t.front() != ';') {
            const std::size_t eq = t.find('=');
            if (eq != std::string_view::npos) {
                line.isKey = true;
                line.key = std::string(Trim(t.substr(0, eq)));
                line.value = std::string(Trim(t.substr(eq + 1)));
            } else {
                // A line without '=' names a key with no value.
                line.isKey = true;
                line.key = std::string(t);
            }
        }
        sections.back().lines.push_back(std::move(line));
    }
}

std::string TProfile::Serialize() const {
    std::string out;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const TSection& s = sections[i];
        if (i > 0) {
            out += s.header.empty() ? "[" + s.name + "]" : s.header;
            out += "\r\n";
        }
        for (const TLine& line : s.lines) {
            out += line.text;
            out += "\r\n";
        }
    }
    return out;
}

bool TProfile::Save(const std::string& fileName) const {
    const std::string text = Serialize();
    if (utf8Text) {
        // Read as UTF-8 without a mark: written back so.
        return Files::WriteFileAtomically(fileName, text);
    }
    if (!utf8Bom) {
        // A text the ANSI code page cannot hold (Japanese in a Western edition)
        // would turn into '?': such a file is written in UTF-8 with a byte-order
        // mark instead, which the reader recognises.
        // Written in the code page only when the reader takes those bytes
        // back as the same text: code-page bytes that are valid UTF-8 too
        // (two half-width katakana make one Cyrillic letter) would be read
        // as UTF-8 the next time.
        std::string bytes = Codec::FromUtf8(text);
        const TextFile::TForm form = TextFile::FormOf(bytes);
        if (!form.IsWide() && TextFile::Decode(bytes, form) == text) {
            return Files::WriteFileAtomically(fileName, bytes);
        }
    }
    return Files::WriteFileAtomically(fileName, std::string(kUtf8Bom) + text);
}

TProfile::TSection* TProfile::FindSection(std::string_view name) {
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (SameName(sections[i].name, name)) {
            return &sections[i];
        }
    }
    return nullptr;
}

const TProfile::TSection* TProfile::FindSection(std::string_view name) const {
    return const_cast<TProfile*>(this)->FindSection(name);
}

std::optional<std::string> TProfile::Get(std::string_view section, std::string_view key) const {
    const TSection* s = FindSection(section);
    if (!s) {
        return std::nullopt;
    }
    for (const TLine& line : s->lines) {
        if (line.isKey && SameName(line.key, key)) {
            return std::string(StripQuotes(line.value));
        }
    }
    return std::nullopt;
}

void TProfile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (sections.empty()) {
        sections.push_back(TSection{});
    }
    const std::string keyName(Trim(key));
    TSection* s = FindSection(section);
    if (!s) {
        // Keep a blank line between the previous section and the new one.
        TSection& prev = sections.back();
        if (!prev.lines.empty() && !Trim(prev.lines.back().text).empty()) {
            prev.lines.push_back(TLine{});
        } else if (sections.size() > 1 && prev.lines.empty()) {
            prev.lines.push_back(TLine{});
        }
        TSection fresh;
        fresh.name = std::string(Trim(section));
        fresh.header = "[" + fresh.name + "]";
        sections.push_back(std::move(fresh));
        s = &sections.back();
    }
    TLine line;
    line.isKey = true;
    line.key = keyName;
    line.value = std::string(value);
    line.text = keyName + "=" + std::string(value);
    for (TLine& existing : s->lines) {
        if (existing.isKey && SameName(existing.key, keyName)) {
            existing = std::move(line);
            return;
        }
    }
    // New keys go after the section's last non-blank line.
    std::size_t at = s->lines.size();
    while (at > 0 && Trim(s->lines[at - 1].text).empty()) {
        --at;
    }
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

bool TProfile::Remove(std::string_view section, std::string_view key) {
    TSection* s = FindSection(section);
    if (!s) {
        return false;
    }
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (it->isKey && SameName(it->key, key)) {
            s->lines.erase(it);
            return true;
        }
    }
    return false;
}

bool TProfile::RemoveSection(std::string_view section) {
    for (std::size_t i = 1; i < sections.size(); ++i) {
        if (SameName(sections[i].name, section)) {
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> TProfile::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    if (const TSection* s = FindSection(section)) {
        for (const TLine& line : s->lines) {
            if (line.isKey) {
                entries.emplace_back(line.key, std::string(StripQuotes(line.value)));
            }
        }
    }
    return entries;
}

void TProfile::AppendSection(std::string_view section,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    if (sections.empty()) {
        sections.push_back(TSection{});
    }
    // The blank line before a new section, as Set leaves it.
    TSection& prev = sections.back();
    if ((!prev.lines.empty() && !Trim(prev.lines.back().text).empty()) ||
        (sections.size() > 1 && prev.lines.empty())) {
        prev.lines.push_back(TLine{});
    }
    TSection fresh;
    fresh.name = std::string(Trim(section));
    fresh.header = "[" + fresh.name + "]";
    fresh.lines.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        TLine line;
        line.isKey = true;
        line.key = std::string(Trim(key));
        line.value = value;
        line.text = line.key + "=" + value;
        fresh.lines.push_back(std::move(line));
    }
    sections.push_back(std::move(fresh));
}

std::vector<std::string> TProfile::SectionNames() const {
    std::vector<std::string> names;
    for (std::size_t i = 1; i < sections.size(); ++i) {
        names.push_back(sections[i].name);
    }
    return names;
}

std::vector<std::string> TProfile::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const TSection* s = FindSection(section);
    if (!s) {
        return names;
    }
    for (const TLine& line : s->lines) {
        if (!line.isKey) {
            continue;
        }
        bool seen = false;
        for (const std::string& n : names) {
            seen = seen || SameName(n, line.key);
        }
        if (!seen) {
            names.push_back(line.key);
        }
    }
    return names;
}

bool TProfile::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t size,
                                    const std::string& fileName) {
    if (size == 0) {
        return {};
    }
    std::string result;
    bool found = false;
    {
        std::lock_guard lock(g_cacheMutex);
        if (const TProfile* p = CachedProfile(fileName)) {
            if (auto v = p->Get(section, key)) {
                result = std::move(*v);
                found = true;
            }
        }
    }
    if (!found) {
        std::string_view d = defaultValue;
        while (!d.empty() && d.back() == ' ') {
            d.remove_suffix(1);
        }
        result = std::string(d);
    }
    return Codec::TruncateEncoded(result, size - 1);
}

std::shared_ptr<const TProfile> SharedProfile(const std::string& fileName) {
    std::lock_guard lock(g_cacheMutex);
    const TProfile* p = CachedProfile(fileName);
    if (!p) {
        return nullptr;
    }
    TCacheEntry& entry = g_cache[fileName];
    if (!entry.shared) {
        entry.shared = std::make_shared<const TProfile>(*p);
    }
    return entry.shared;
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::string& fileName) {
    std::lock_guard lock(g_cacheMutex);
    if (auto d = g_deferred.find(fileName); d != g_deferred.end()) {
        TProfile* p = CachedProfile(fileName);
        if (!p && Files::FileExists(fileName)) {
            return false;  // a file that could not be read is not written over
        }
        if (!p) {
            p = &g_cache[fileName].profile;  // a new file
        }
        p->Set(section, key, value);
        g_cache[fileName].shared.reset();
        d->second = true;
        return true;
    }
    TProfile copy;
    if (const TProfile* p = CachedProfile(fileName)) {
        copy = *p;
    } else if (Files::FileExists(fileName)) {
        return false;  // a file that could not be read is not written over
    }
    copy.Set(section, key, value);
    if (!copy.Save(fileName)) {
        g_cache.erase(fileName);
        return false;
    }
    Remember(fileName, copy);
    return true;
}

TDeferredWrites::TDeferredWrites(std::string fileName) : fileName_(std::move(fileName)) {
    std::lock_guard lock(g_cacheMutex);
    CachedProfile(fileName_);  // start from the file as it is now
    g_deferred.emplace(fileName_, false);
}

TDeferredWrites::~TDeferredWrites() {
    Flush();
    std::lock_guard lock(g_cacheMutex);
    g_deferred.erase(fileName_);
}

bool TDeferredWrites::Flush() {
    std::lock_guard lock(g_cacheMutex);
    auto d = g_deferred.find(fileName_);
    if (d == g_deferred.end() || !d->second) {
        return true;
    }
    d->second = false;
    auto it = g_cache.find(fileName_);
    if (it == g_cache.end()) {
        return true;
    }
    const TProfile profile = it->second.profile;
    if (!profile.Save(fileName_)) {
        g_cache.erase(it);  // later reads see the file as it is
        return false;
    }
    Remember(fileName_, profile);
    return true;
}

void FlushProfileCache() {
    std::lock_guard lock(g_cacheMutex);
    DropUndeferred();
}

}  // namespace Platform::Ini
