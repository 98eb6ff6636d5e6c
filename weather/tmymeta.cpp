#include "weather/tmymeta.h"

#include "core/numformat.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <charconv>
#include <cmath>

namespace Meteo::TMY {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

template <typename T> bool Strict(std::string_view text, T& value) {
    std::string_view s = Trimmed(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) {
        return false;
    }
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    value = v;
    return true;
}

bool StationOfLine(const std::string& line, TStation& out) {
    const auto f = SplitQuotedText(line, ',', '"', '"');
    if (f.size() < 7) {
        return false;
    }
    TStation s;
    if (!Strict(f[0], s.identifier) || !Strict(f[3], s.location.latitude) ||
        !Strict(f[4], s.location.longitude) || !Strict(f[5], s.timeZone) ||
        !Strict(f[6], s.location.elevation)) {
        return false;
    }
    s.name = f[1];
    s.state = f[2];
    out = std::move(s);
    return true;
}

} // namespace

void TMeta::LoadFromText(std::string_view bytes) {
    std::vector<TStation> read;
    // In UTF-8 whatever form the list was saved in.
    for (const std::string& line : Platform::TextFile::Read(bytes).Lines) {
        TStation station;
        if (StationOfLine(line, station)) {
            read.push_back(std::move(station));
        }
    }
    stations = std::move(read);
}

bool TMeta::LoadFromFile(const std::string& path) {
    std::string bytes;
    if (!Platform::Files::ReadWholeFile(Platform::Files::NativePath(path), bytes)) {
        return false;
    }
    LoadFromText(bytes);
    return true;
}

} // namespace Meteo::TMY
