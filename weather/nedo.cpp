/*
 * Turns NEDO measurement files into whole-system time steps appended to a TNedoSeries.
 * GetNedoFileKind picks the layout for ReadNedoFile, which parses text lines, while
 * ReadConvertedNedoFile decodes fixed binary records; both build each step in series.working and
 * push a copy of it. SelectNedoDay comes last and cuts the collected steps down to one calendar
 * day. Reading does not clear earlier steps, so a caller that wants one file alone must start with
 * an empty series.
 */
#include "weather/nedo.h"

#include "core/gridtext.h"
#include "core/message.h"
#include "core/numformat.h"
#include "localisation/transstring.h"
#include "model/weatherfileerror.h"
#include "platform/files.h"
#include "platform/textfile.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

class TNedoWarningDialog : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

bool EndsWith(const std::string& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// A whole cell that is one decimal number (blanks around it allowed), else 0.
double CellValue(const std::string& cell) {
    double v = 0;
    std::size_t n = ReadNumberPrefix(cell, v);
    if (n == 0) {
        return 0;
    }
    while (n < cell.size() && (cell[n] == ' ' || cell[n] == '\t')) {
        ++n;
    }
    // Text after the number voids the cell: "12.5 " gives 12.5, but "12x" gives 0.
    return n == cell.size() ? v : 0;
}

int32_t Truncated(double v) {
    // Converting a double outside the int32 range is undefined, so NaN and magnitudes from 2e9 up
    // become 0. In range the fraction is dropped: 3.9 gives 3.
    if (!(std::fabs(v) < 2e9)) {
        return 0;
    }
    return static_cast<int32_t>(v);
}

int32_t NedoYear(int32_t y) {
    if (y < 0 || y >= 100) {
        return y; // written in full
    }
    // 94 becomes 2094 and 95 becomes 1995.
    return y <= 94 ? 2000 + y : 1900 + y;
}

// Looks only at the front of the whole series: a first step at 05:00 gets one copy at hour 0 with
// the same date, minute and values, and the hours between stay unfilled. Once the front is at hour
// 0, further calls add nothing.
void StartAtMidnight(TNedoSeries& series) {
    if (!series.steps.empty() && series.steps.front().time.GetHour() > 0) {
        TNedoStep first = series.steps.front();
        first.time.SetHour(0);
        series.steps.insert(series.steps.begin(), first);
    }
}

// Low byte first: E9 07 gives 0x07E9 = 2025. The unsigned char casts keep a byte of 0x80 or more
// from being sign-extended. The caller must make sure that both bytes exist.
int16_t Short(const std::string& b, std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(b[at])) |
                                static_cast<uint16_t>(static_cast<unsigned char>(b[at + 1]) << 8));
}

// Builds the bit pattern from four bytes, low byte first, whatever the byte order of the host: 00
// 00 80 3F gives 1.0.
float Float(const std::string& b, std::size_t at) {
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

int GetNedoFileKind(const std::string& path) {
    if (EndsWith(path, ".DAT") || EndsWith(path, ".dat")) {
        return NedoOldHourly;
    }
    if (EndsWith(path, ".HDT") || EndsWith(path, ".hdt")) {
        return NedoHourly;
    }
    if (EndsWith(path, ".MDT") || EndsWith(path, ".mdt")) {
        return NedoOneMinute;
    }
    return NedoOther;
}

// Both errors are thrown before the first step is appended, so a failed read leaves the series
// unchanged.
void ReadNedoFile(TNedoSeries& series, int kind, const std::string& path) {
    if (kind != NedoOldHourly && kind != NedoOneMinute && kind != NedoHourly) {
        return;
    }
    std::string bytes;
    TWeatherFileError error;
    error.path = path;
    if (!Platform::Files::ReadWholeFile(Platform::Files::NativePath(path), bytes)) {
        error.kind = TWeatherFileError::TKind::CannotOpen;
        throw EWeatherFileError(error);
    }
    // A blank line would make a step of zeros dated 2000: it is no record.
    std::vector<std::string> lines = Platform::TextFile::Read(bytes).Lines;
    std::erase_if(lines, [](const std::string& l) { return l.empty(); });
    if (lines.empty()) {
        error.kind = TWeatherFileError::TKind::NoData;
        throw EWeatherFileError(error);
    }
    const std::size_t count = SplitCommaText(lines.front()).size();
    // The old hourly layout reads index 13 even when the first line has fewer cells, hence at
    // least 14; cells from count on stay 0.
    std::vector<double> cells(std::max<std::size_t>(count, 14));
    for (const std::string& line : lines) {
        const std::vector<std::string> split = SplitCommaText(line);
        // Without this a short line would inherit cells from the line before it.
        std::fill(cells.begin(), cells.end(), 0.0);
        for (std::size_t c = 0; c < count && c < split.size(); ++c) {
            cells[c] = CellValue(split[c]);
        }
        if (kind == NedoOneMinute) {
            // Per-minute amounts become hourly rates.
            cells[5] *= 60;
            // Of the cells used below, this scales 9 (acw) and 12 (dcw): 0.05 in a minute becomes
            // 3 per hour. Voltage and current in 10 and 11 are not amounts and stay as read.
            for (std::size_t c = 9; c < count; c += 3) {
                cells[c] *= 60;
            }
        }
        TNedoStep& w = series.working;
        w.channelCount = NedoChannel::kChannelCount;
        w.time.SetYear(NedoYear(Truncated(cells[0])));
        series.year = w.time.GetYear();
        w.time.SetMonth(Truncated(cells[1]));
        series.month = w.time.GetMonth();
        w.time.SetDay(Truncated(cells[2]));
        series.day = w.time.GetDay();
        w.time.SetHour(Truncated(cells[3]));
        w.time.SetSecond(0);
        w.time.SetMinute(kind == NedoOldHourly ? 0 : Truncated(cells[4]));

        // Channels that the file has no column for, such as tpv, read 0.
        w.values.fill(0.0);
        w.values[NedoChannel::knisha] = cells[5];
        if (kind == NedoOldHourly) {
            w.values[NedoChannel::dcw] = cells[10];
            w.values[NedoChannel::acw] = cells[13];
            w.values[NedoChannel::dcv] = cells[8];
            w.values[NedoChannel::dci] = cells[9];
            w.values[NedoChannel::tair] = cells[7];
        } else {
            w.values[NedoChannel::dcw] = cells[12];
            w.values[NedoChannel::acw] = cells[9];
            w.values[NedoChannel::dcv] = cells[10];
            w.values[NedoChannel::dci] = cells[11];
            w.values[NedoChannel::tair] = cells[6];
        }
        series.intervalMinutes = kind == NedoOneMinute ? 1 : 60;
        series.steps.push_back(w);
    }
    if (kind != NedoOneMinute) {
        StartAtMidnight(series);
    }
}

// Unlike the text reader, this leaves the interval and date of the series as they were;
// SelectNedoDay sets the date once a day is chosen.
bool ReadConvertedNedoFile(TNedoSeries& series, const std::string& path) {
    std::string b;
    if (!Platform::Files::ReadWholeFile(Platform::Files::NativePath(path), b)) {
        return false;
    }
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kRecord = 34;
    // A record cut short by the end of the file is no step.
    for (std::size_t at = kHeader; at + kRecord <= b.size(); at += kRecord) {
        TNedoStep& w = series.working;
        w.channelCount = NedoChannel::kChannelCount;
        w.time.SetYear(Short(b, at));
        w.time.SetMonth(Short(b, at + 2));
        w.time.SetDay(Short(b, at + 4));
        w.time.SetHour(Short(b, at + 6));
        w.time.SetMinute(Short(b, at + 8));
        w.values.fill(0.0);
        w.values[NedoChannel::knisha] = Float(b, at + 10);
        w.values[NedoChannel::dcv] = Float(b, at + 14);
        w.values[NedoChannel::dci] = Float(b, at + 18);
        w.values[NedoChannel::acw] = Float(b, at + 22);
        w.values[NedoChannel::tpv] = Float(b, at + 26);
        w.values[NedoChannel::tair] = Float(b, at + 30);
        series.steps.push_back(w);
    }
    StartAtMidnight(series);
    return true;
}

bool SelectNedoDay(TNedoSeries& series, int month, int day) {
    std::vector<TNedoStep> kept;
    for (const TNedoStep& s : series.steps) {
        if (s.time.GetMonth() == month && s.time.GetDay() == day) {
            kept.push_back(s);
            series.year = s.time.GetYear();
            series.month = s.time.GetMonth();
            series.day = s.time.GetDay();
        }
    }
    // The steps of other days are lost here, so choosing another day needs a new read. Without a
    // match the series ends up empty but keeps its former date.
    series.steps = std::move(kept);
    if (series.steps.empty()) {
        TNedoWarningDialog dialog;
        dialog.Show(Translation::Texts().MeasuredDay.NoDay);
        return false;
    }
    return true;
}
