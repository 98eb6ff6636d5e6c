// The column settings of a report table in 16-bit tagged records, as the
// .wcs and .ecs files, the project document and the program settings file
// hold them:
//
//   1621 column count N; 1616 item numbers, 1617 decimals, 1618 summary
//   kinds (N x int32 each); 1624 titles and 1625 instantaneous-value names
//   (per column int32 L, then L bytes: the text and a 0); 1620 in-use flags;
//   1622 end.
//
// Older files hold the names in 1619 and 1623, 21 bytes a column. Reading
// ends after 1620; unknown records are stepped over by their length.

#include "reports/chohyo.h"

#include "core/sections.h"
#include "localisation/editiontexts.h"
#include "platform/codec.h"
#include "yield/timeseries.h"
#include "yield/watt.h"

#include <algorithm>
#include <cerrno>

namespace {

namespace Codec = Platform::Codec;

// Each record opens with one of these tags as a 16-bit value, followed by a 16-bit length.
// ReadSettings chooses what to do by the tag alone, so changing a number makes files already saved
// unreadable for that record.
constexpr int16_t kSettingsTagItemNumbers = 1616;
constexpr int16_t kSettingsTagDecimals = 1617;
constexpr int16_t kSettingsTagSummaryKinds = 1618;
constexpr int16_t kSettingsTagOldTitles = 1619;
constexpr int16_t kSettingsTagInUse = 1620;
constexpr int16_t kSettingsTagCount = 1621;
constexpr int16_t kSettingsTagEnd = 1622;
constexpr int16_t kSettingsTagOldInstNames = 1623;
constexpr int16_t kSettingsTagTitles = 1624;
constexpr int16_t kSettingsTagInstNames = 1625;

// The reader's buffer of one counted text: 511 bytes and the 0.
constexpr int32_t kSettingTextBuffer = 512;
// An old name takes this fixed width per column, with no length in front of it.
constexpr int32_t kSettingsOldNameBytes = 21;
// A stored decimal count outside 0 to 8 is read as 0 and does not reject the file.
constexpr int32_t kSettingsMaxDecimals = 8;
// Largest length a record may have to count as written properly. For the int32 records that is
// 8191 columns (32764 bytes); 8192 would need 32768.
constexpr int32_t kSettingsRecordMax = 32767;

// The header is written even when the length does not fit, and then holds only its low 16 bits.
// The returned false is the only sign of that, so callers must carry it up to WriteSettings, which
// fails the save.
bool SettingsHeader(HBINFILE file, int16_t tag, int64_t length) {
    BinWriteShort(file, tag);
    BinWriteShort(file, static_cast<int16_t>(static_cast<uint16_t>(length & 0xFFFF)));
    return length <= kSettingsRecordMax;
}

// The length is announced before the values, so field must yield exactly one int32 per column.
// Three columns give a record length of 12.
template <typename Field>
bool SettingsValues(HBINFILE file, int16_t tag, const std::vector<TFieldConfig>& columns,
                    Field field) {
    const bool fits = SettingsHeader(file, tag, 4 * static_cast<int64_t>(columns.size()));
    for (const TFieldConfig& c : columns) {
        BinWriteLong(file, field(c));
    }
    return fits;
}

// Counted texts, each cut to what the reader's buffer holds.
bool SettingsTexts(HBINFILE file, int16_t tag, const std::vector<TFieldConfig>& columns,
                   bool instNames) {
    // Set by BinBeginSection16 to the place of the 16-bit length, which BinEndSection16 needs
    // again. The text lengths are not known beforehand, so this record cannot use SettingsHeader.
    int32_t position = 0;
    BinBeginSection16(file, tag, position);
    for (const TFieldConfig& c : columns) {
        const std::string text = instNames ? c.GetInstName() : c.GetTitle();
        BinWriteCountedString(
            file, Codec::TruncateEncoded(text, static_cast<std::size_t>(kSettingTextBuffer - 1)));
    }
    // The 2 taken off is the length field itself, which leaves only the counted texts.
    const int32_t length = BinTell(file) - position - 2;
    BinEndSection16(file, position);
    return length <= kSettingsRecordMax;
}

// One int32 a column, as far as the record holds them.
template <typename Field>
void SettingsReadValues(HBINFILE file, std::vector<TFieldConfig>& columns, Field field) {
    // A record with fewer values than columns is accepted: the remaining columns keep what they
    // held before.
    for (TFieldConfig& c : columns) {
        if (BinRemaining(file) < 4) {
            return;
        }
        field(c, BinReadLong(file));
    }
}

// Counted texts of the columns; false for a length below 0 or past the record.
bool SettingsReadTexts(HBINFILE file, std::vector<TFieldConfig>& columns, bool instNames) {
    // Running out of data between two columns is no error and leaves the later texts as they were.
    // Only a bad length makes the caller drop the whole section.
    for (TFieldConfig& c : columns) {
        if (BinRemaining(file) < 4) {
            return true;
        }
        const int32_t length = BinReadLong(file);
        // Tested before the string is allocated, so a damaged length cannot ask for more memory
        // than the record has bytes.
        if (length < 0 || length > BinRemaining(file)) {
            return false;
        }
        std::string bytes(static_cast<std::size_t>(length), '\0');
        BinReadRaw(file, bytes.data(), length);
        // The last of the L bytes is the text's 0 whatever it holds.
        if (!bytes.empty()) {
            bytes.back() = '\0';
        }
        // Cuts at the first 0, so six bytes "Pow", 0, "r", 0 give "Pow". For a length of 0 find
        // returns npos, and the min turns that into size 0.
        bytes.resize(std::min(bytes.find('\0'), bytes.size()));
        const std::string text = Codec::TruncateEncoded(
            Codec::ToUtf8(bytes), static_cast<std::size_t>(kSettingTextBuffer - 1));
        if (instNames) {
            c.SetInstName(text);
        } else {
            c.SetTitle(text);
        }
    }
    return true;
}

// Fixed-width counterpart of SettingsReadTexts. A last piece shorter than 21 bytes is ignored, and
// that column and those after it keep their names.
void SettingsReadOldNames(HBINFILE file, std::vector<TFieldConfig>& columns, bool instNames) {
    for (TFieldConfig& c : columns) {
        if (BinRemaining(file) < kSettingsOldNameBytes) {
            return;
        }
        const std::string text = BinReadTerminatedString(file, kSettingsOldNameBytes);
        if (instNames) {
            c.SetInstName(text);
        } else {
            c.SetTitle(text);
        }
    }
}

} // namespace

// The records lie inside one outer section of the given tag. The count goes first because the
// reader sizes its columns by it, and the in-use flags go after the names because reading stops
// there.
bool Tchohyo::WriteSettings(HBINFILE file, int16_t tag) const {
    int32_t section = 0;
    BinBeginSection16(file, tag, section);
    bool fits = SettingsHeader(file, kSettingsTagCount, 4);
    BinWriteLong(file, static_cast<int32_t>(columns.size()));
    // The call stands left of && so that it runs even when an earlier record did not fit; the
    // other way round, short-circuiting would leave records out.
    fits = SettingsValues(file, kSettingsTagItemNumbers, columns,
                          [](const TFieldConfig& c) { return c.GetItemNo(); }) &&
           fits;
    fits = SettingsValues(file, kSettingsTagDecimals, columns,
                          [](const TFieldConfig& c) { return c.GetDecimals(); }) &&
           fits;
    fits = SettingsValues(file, kSettingsTagSummaryKinds, columns,
                          [](const TFieldConfig& c) { return c.GetSummaryKind(); }) &&
           fits;
    fits = SettingsTexts(file, kSettingsTagTitles, columns, false) && fits;
    fits = SettingsTexts(file, kSettingsTagInstNames, columns, true) && fits;
    fits = SettingsValues(file, kSettingsTagInUse, columns,
                          [](const TFieldConfig& c) { return c.IsInUse() ? 1 : 0; }) &&
           fits;
    SettingsHeader(file, kSettingsTagEnd, 0);
    // The outer section is bound by the same limit, so records that fit one by one can still fail
    // together.
    const int32_t length = BinTell(file) - section - 2;
    BinEndSection16(file, section);
    return fits && length <= kSettingsRecordMax && !BinFailed(file);
}

// Works on a copy of the columns and swaps it in only at the end. On every false return the
// columns are unchanged and the file is back where it stood at the call.
bool Tchohyo::ReadSettings(HBINFILE file, int16_t tag) {
    const int32_t start = BinTell(file);
    int32_t length = 0;
    if (!FindSection16(file, tag, &length)) {
        BinSeek(file, start, BIN_BEGIN);
        return false;
    }
    const int32_t end = BinTell(file) + length;
    TBinReadLimit sectionLimit(file, end);
    // Starting from the present columns lets whatever the section does not give, such as the
    // units, keep its value. Columns added by the count record start as default ones.
    std::vector<TFieldConfig> read = columns;
    bool namesRead = false;
    int32_t position = BinTell(file);
    bool ended = false;
    while (!ended && position < end) {
        // A record needs at least its 4 header bytes; a shorter rest means a damaged section.
        if (end - position < 4) {
            BinSeek(file, start, BIN_BEGIN);
            return false;
        }
        // Seeking to the computed start steps over whatever the previous record's reader left
        // unread.
        BinSeek(file, position, BIN_BEGIN);
        const int16_t recordTag = BinReadShort(file);
        const int32_t recordLength = SectionLength16(recordTag, BinReadShort(file));
        // Summed in 64 bits so that a large length cannot overflow before the comparison with the
        // end. A record at 100 with length 12 leads to 116.
        const int64_t next = static_cast<int64_t>(position) + 4 + recordLength;
        if (recordLength < 0 || next > end) {
            BinSeek(file, start, BIN_BEGIN);
            return false;
        }
        // Keeps the readers below inside this record: their BinRemaining tests then stop at its
        // end and not at the section's.
        TBinReadLimit recordLimit(file, static_cast<int32_t>(next));
        switch (recordTag) {
        case kSettingsTagCount: {
            if (BinRemaining(file) < 4) {
                break;
            }
            // No more columns than the rest of the section could give values.
            const int32_t count = BinReadLong(file);
            // With 200 bytes after this record, room is 50, so a count of 1000 becomes 50 and a
            // negative one 0. The test of next against end above keeps room from being negative,
            // as clamp requires.
            const int32_t room = (end - static_cast<int32_t>(next)) / 4;
            read.resize(static_cast<std::size_t>(std::clamp(count, 0, room)));
            break;
        }
        case kSettingsTagItemNumbers:
            SettingsReadValues(file, read, [](TFieldConfig& c, int32_t v) { c.SetItemNo(v); });
            break;
        case kSettingsTagDecimals:
            SettingsReadValues(file, read, [](TFieldConfig& c, int32_t v) {
                c.SetDecimals(v >= 0 && v <= kSettingsMaxDecimals ? v : 0);
            });
            break;
        case kSettingsTagSummaryKinds:
            SettingsReadValues(file, read, [](TFieldConfig& c, int32_t v) { c.SetSummaryKind(v); });
            break;
        case kSettingsTagInUse:
            SettingsReadValues(file, read, [](TFieldConfig& c, int32_t v) { c.SetInUse(v != 0); });
            // Nothing after the flags is read, so a names record placed behind them would have no
            // effect.
            ended = true;
            break;
        case kSettingsTagEnd:
            ended = true;
            break;
        case kSettingsTagTitles:
        case kSettingsTagInstNames:
            if (!SettingsReadTexts(file, read, recordTag == kSettingsTagInstNames)) {
                BinSeek(file, start, BIN_BEGIN);
                return false;
            }
            // Only the instantaneous-value names count here; a section with titles alone still
            // gets its names from the item numbers below.
            namesRead = namesRead || recordTag == kSettingsTagInstNames;
            break;
        case kSettingsTagOldTitles:
        case kSettingsTagOldInstNames:
            SettingsReadOldNames(file, read, recordTag == kSettingsTagOldInstNames);
            namesRead = namesRead || recordTag == kSettingsTagOldInstNames;
            break;
        default:
            break;
        }
        position = static_cast<int32_t>(next);
    }
    // Done after the loop because it needs the final item numbers. Item numbers start at 1 and
    // channels at 0, so item 3 takes channel 2; an item below 1 gets an empty name.
    if (!namesRead) {
        static const TItemData kNames;
        for (TFieldConfig& c : read) {
            const int32_t item = c.GetItemNo();
            c.SetInstName(item >= 1 ? GetInstantaneousChannelName(kNames, item - 1)
                                    : std::string());
        }
    }
    // From here nothing can fail. columnCount has to follow the new size, and ShowStoredHeadings
    // must come after the move because it works on the member.
    columns = std::move(read);
    columnCount = static_cast<int32_t>(columns.size());
    ShowStoredHeadings();
    // Leaves the file behind the last record handled, which after in-use flags is the start of the
    // end record.
    BinSeek(file, position, BIN_BEGIN);
    return true;
}

// With no standards to compare against, ShowStoredHeadings leaves every text as stored.
std::vector<TFieldConfig> Tchohyo::StandardHeadings(int32_t) const {
    return {};
}

// A heading the edition that saved the file gave (the samples' English
// "Total Irradiation") reads as the current edition gives it; one the user
// typed stays.
void Tchohyo::ShowStoredHeadings() {
    for (TFieldConfig& c : columns) {
        const std::vector<TFieldConfig> standards = StandardHeadings(c.GetItemNo());
        // Tries the standards of the column's item in turn. The first that changes the stored text
        // wins; if none does, the text is taken as the user's own.
        const auto shown = [&](const std::string& stored, auto field) {
            for (const TFieldConfig& standard : standards) {
                const std::string text = Translation::ShownStoredText(stored, field(standard));
                if (text != stored) {
                    return text;
                }
            }
            return stored;
        };
        c.SetTitle(shown(c.GetTitle(), [](const TFieldConfig& f) { return f.GetTitle(); }));
        c.SetUnit(shown(c.GetUnit(), [](const TFieldConfig& f) { return f.GetUnit(); }));
        c.SetInstName(
            shown(c.GetInstName(), [](const TFieldConfig& f) { return f.GetInstName(); }));
    }
}

// The new file counts only once BinCommit succeeds; a failed write is discarded first.
bool Tchohyo::SaveSettingsFile(const std::string& fileName, int16_t tag) const {
    HBINFILE file = BinCreateForSave(fileName);
    if (!file) {
        return false;
    }
    if (!WriteSettings(file, tag)) {
        // The caller says why: the write's error, not the discard's.
        const int error = errno;
        BinDiscard(file);
        errno = error;
        return false;
    }
    return BinCommit(file);
}

// The closer closes the file on either result. When false is returned, the table keeps its present
// columns.
bool Tchohyo::LoadSettingsFile(const std::string& fileName, int16_t tag) {
    HBINFILE file = BinOpen(fileName, "rb");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    return ReadSettings(file, tag);
}
