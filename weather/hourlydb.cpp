#include "weather/hourlydb.h"

#include "core/gridtext.h"
#include "core/numformat.h"
#include "platform/codec.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cerrno>

#include <stdexcept>
#include <utility>

namespace SimulationSetting::Meteo {

namespace {

constexpr std::size_t kMaxDays = 366;

// The UTC offset of a TMY3 header line: station, "name", state, offset, ...
bool HeaderUtcOffset(const std::string& line, double& offset) {
    const std::vector<std::string> f = SplitQuotedText(line, ',', '"', '"');
    if (f.size() < 4) {
        return false;
    }
    double value = 0;
    const std::size_t used = ReadNumberPrefix(f[3], value);
    if (used == 0 || f[3].find_first_not_of(" \t", used) != std::string::npos ||
        !(value >= -12.0 && value <= 14.0)) {
        return false;
    }
    offset = value;
    return true;
}

} // namespace

namespace {

// The first line of the file without its line end; false when the file
// cannot be opened or is empty.
bool ReadFirstLine(const std::string& path, std::string& line) {
    std::FILE* file = Platform::Files::OpenFileToRead(Platform::Files::NativePath(path));
    if (!file) {
        return false;
    }
    // A header line is far shorter; a longer first line is cut, the rest of
    // the file not read.
    Platform::TextFile::TLineReader reader(file, Platform::Codec::AnsiCodePage());
    const bool read = reader.Next(line, 1023);
    std::fclose(file);
    return read;
}

// Field i of the header as a number in [low, high], nothing else in it.
bool HeaderNumber(const std::vector<std::string>& fields, std::size_t i, double low, double high,
                  double& value) {
    if (fields.size() <= i) {
        return false;
    }
    double read = 0;
    const std::size_t used = ReadNumberPrefix(fields[i], read);
    if (used == 0 || fields[i].find_first_not_of(" \t", used) != std::string::npos ||
        !(read >= low && read <= high)) {
        return false;
    }
    value = read;
    return true;
}

} // namespace

bool ReadTmy3HeaderUtcOffset(const std::string& path, double& offset) {
    std::string line;
    return ReadFirstLine(path, line) && HeaderUtcOffset(line, offset);
}

bool ReadTmy3HeaderPosition(const std::string& path, double& latitude, double& longitude,
                            std::string* place) {
    std::string line;
    if (!ReadFirstLine(path, line)) {
        return false;
    }
    // Station, "name", state, offset, latitude, longitude, elevation.
    const std::vector<std::string> f = SplitQuotedText(line, ',', '"', '"');
    double lat = 0;
    double lon = 0;
    if (!HeaderNumber(f, 4, -90.0, 90.0, lat) || !HeaderNumber(f, 5, -180.0, 180.0, lon)) {
        return false;
    }
    latitude = lat;
    longitude = lon;
    if (place) {
        // The name as the station tables show theirs: no blanks around it.
        std::string name = f[1];
        const std::size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::string()
                                          : name.substr(first, name.find_last_not_of(' ') - first + 1);
        *place = std::move(name);
    }
    return true;
}

THourlyDatabase::THourlyDatabase(std::unique_ptr<TParser> p) : parser(std::move(p)) {
    days.reserve(kMaxDays);
}

bool THourlyDatabase::Load(const std::string& path) {
    int why = 0;
    std::FILE* file = Platform::Files::OpenFileToRead(Platform::Files::NativePath(path), &why);
    if (!file) {
        error = TWeatherFileError();
        error.kind = TWeatherFileError::TKind::CannotOpen;
        error.path = path;
        // A file that stands there and cannot be read says why; a missing
        // one is said as it always was.
        error.reason = why == ENOENT || why == ENOTDIR ? 0 : why;
        return false;
    }
    const bool ok = ReadFile(file);
    std::fclose(file);
    error.path = path;
    return ok;
}

bool THourlyDatabase::ReadFile(std::FILE* file) {
    std::vector<TDayData> read;
    read.reserve(kMaxDays);
    // The day being read and its hours so far; each line is cut into its
    // fields once, which are checked and parsed in place.
    TDayData day;
    int hours = 0;
    std::vector<std::string_view> fields;
    fields.reserve(static_cast<std::size_t>(parser->GetFieldCount()));
    std::string line;
    int lineNumber = 0;
    const int headerLines = parser->GetHeaderLineCount();
    error = TWeatherFileError();
    bool headerOffset = false;
    double headerUtcOffset = 0.0;
    // Past a year the lines are only counted, for the message.
    bool beyondYear = false;

    auto takeLine = [&]() {
        const int number = lineNumber++;
        if (number == 0 && headerLines > 0) {
            headerOffset = HeaderUtcOffset(line, headerUtcOffset);
        }
        if (number >= headerLines && !beyondYear) {
            TParser::SplitFields(line, fields);
            const int bad = parser->FirstBadField(fields);
            if (bad != 0) {
                error.kind = TWeatherFileError::TKind::BadField;
                error.line = number + 1;
                error.field = bad;
            } else {
                parser->Parse(fields, hours, day);
                if (++hours == 24) {
                    read.push_back(std::move(day));
                    day = TDayData();
                    hours = 0;
                    beyondYear = read.size() > kMaxDays;
                }
            }
        }
        line.clear();
    };
    auto lineCountError = [&]() {
        error.kind = TWeatherFileError::TKind::LineCount;
        error.count = std::max(lineNumber - headerLines, 0);
        return false;
    };

    // Line by line in whatever form the file was saved, up to the first
    // line that fails.
    Platform::TextFile::TLineReader reader(file, Platform::Codec::AnsiCodePage());
    while (reader.Next(line)) {
        takeLine();
        if (error.kind != TWeatherFileError::TKind::None) {
            return false;
        }
    }
    if (reader.Failed()) {
        error.kind = TWeatherFileError::TKind::CannotOpen;
        return false;
    }
    if (beyondYear || (read.size() != 365 && read.size() != 366)) {
        return lineCountError();
    }
    days = std::move(read);
    hasUtcOffset = headerOffset;
    utcOffset = headerUtcOffset;
    return true;
}

TDayData THourlyDatabase::GetDay(int month, int day) const {
    const int index = DayOfYear(month, day, days.size() == 366) - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= days.size()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    return days[static_cast<std::size_t>(index)];
}

int DayOfYear(int month, int day, bool leap) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int result = day;
    for (int m = 1; m < month && m <= 12; ++m) {
        result += (m == 2 && leap) ? 29 : kLengths[m - 1];
    }
    return result;
}

std::unique_ptr<THourlyDatabase> CreateHourlyDatabase(int kind) {
    std::unique_ptr<TParser> parser = CreateParser(kind);
    if (!parser) {
        return nullptr;
    }
    return std::make_unique<THourlyDatabase>(std::move(parser));
}

TDatabaseSelector::TDatabaseSelector() = default;
TDatabaseSelector::~TDatabaseSelector() = default;

TDayData TDatabaseSelector::GetDayData(const std::string& path, int kind, int month, int day) {
    // A path whose read failed holds no database and is read again.
    if (!database || path != fileName) {
        fileName = path;
        database.reset();
        std::unique_ptr<THourlyDatabase> loaded = CreateHourlyDatabase(kind);
        if (!loaded) {
            throw std::runtime_error("invalid database type");
        }
        if (!loaded->Load(path)) {
            lastError = loaded->Error();
            throw std::runtime_error("fail to read");
        }
        lastError = TWeatherFileError();
        database = std::move(loaded);
    }
    return database->GetDay(month, day);
}

} // namespace SimulationSetting::Meteo
