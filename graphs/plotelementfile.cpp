/*
 * Stores plot elements as a chain of tagged blocks, one for each class level: window, text,
 * extended text, item. Each public writer first writes its base level and then appends its own
 * block, and the readers take the blocks back in the same order. The file position is all that
 * passes from one level to the next, so a block reader has to leave it at the end of its block.
 * Inside a block the tag decides which fields a record fills, and a field whose record is absent
 * keeps the value the object already had. Pictures are stored as paths only and are loaded, on
 * request, once the path has been read.
 */
#include "graphs/plotelementfile.h"

#include "core/folders.h"
#include "core/logfont.h"
#include "core/sections.h"
#include "graphs/plotrecordfields.h"
#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

namespace Codec = Platform::Codec;

// Writers and readers share these tags: 336 and 337 frame a block, 338 to 340 and 376 belong to
// the window level, 341 to 345 to the text level, 346 to 352 and 378 to the extended level, 353
// and 354 to the item level. Level readers ignore a tag they don't know, so renumbering one would
// silently drop its field from files already written.
constexpr int16_t kElementTagBlockStart = 336;
constexpr int16_t kElementTagBlockEnd = 337;
constexpr int16_t kElementTagRect = 338;
constexpr int16_t kElementTagFrame = 339;
constexpr int16_t kElementTagFill = 340;
constexpr int16_t kElementTagText = 341;
constexpr int16_t kElementTagLineFlags = 342;
constexpr int16_t kElementTagDirection = 343;
constexpr int16_t kElementTagTextColors = 344;
constexpr int16_t kElementTagFont = 345;
constexpr int16_t kElementTagExtraRectA = 346;
constexpr int16_t kElementTagPaths = 347;
constexpr int16_t kElementTagTexts = 348;
constexpr int16_t kElementTagFonts = 349;
constexpr int16_t kElementTagColors = 350;
constexpr int16_t kElementTagExtraRectB = 351;
constexpr int16_t kElementTagScale = 352;
constexpr int16_t kElementTagCaption = 353;
constexpr int16_t kElementTagPicture = 354;
constexpr int16_t kElementTagFrameColors = 376;
constexpr int16_t kElementTagFlag = 378;

// Longest record a block reader takes.
constexpr int32_t kElementRecordMax = 10000;
// Widths of the fixed text fields, closing 0 included, so a path keeps at most 199 encoded bytes.
// The readers use the same widths to step from one text to the next within a record, so they can't
// change on one side only.
constexpr int32_t kElementPathBytes = 200;
constexpr int32_t kElementShortTextBytes = 100;
constexpr int32_t kElementLongTextBytes = 500;

// ---- writing ----

void PlotElFont(HBINFILE file, const LOGFONT& font) {
    TLogFont16 record;
    LogFontTo16(record, font);
    WriteLogFont16(file, record);
}

// A fixed field whose last byte stays 0: the text cut to n - 1 encoded bytes
// without splitting a character.
void PlotElFixedText(HBINFILE file, const std::string& text, int32_t n) {
    BinWriteFixedString(file, Codec::TruncateEncoded(text, static_cast<std::size_t>(n - 1)), n);
}

// Block framing: record 336 with a placeholder, patched by the block's end.
int32_t PlotElBeginBlock(HBINFILE file) {
    const int32_t start = BinTell(file);
    PlotRecordHeader(file, kElementTagBlockStart, 4);
    BinWriteLong(file, 0);
    return start;
}

// Closes the block that began at start and patches its size into the start record. The size runs
// from the first byte of the start record to just past the end record: an item level block takes 8
// + 10 + 214 + 4 = 236 bytes. The result is always true, so a level writer can only fail through
// its fonts.
bool PlotElEndBlock(HBINFILE file, int32_t start) {
    PlotRecordHeader(file, kElementTagBlockEnd, 0);
    const int32_t end = BinTell(file);
    // The placeholder lies behind the 4 byte record header.
    BinSeek(file, start + 4, BIN_BEGIN);
    BinWriteLong(file, end - start);
    // Back to the end, or the next level would overwrite this block.
    BinSeek(file, end, BIN_BEGIN);
    return true;
}

bool PlotElWriteWindow(HBINFILE file, const Twindow& w) {
    const int32_t start = PlotElBeginBlock(file);
    PlotRecordRect(file, kElementTagRect, w.left, w.top, w.right, w.bottom);
    // The stated length must match what follows, here two shorts; the reader finds the next record
    // by it.
    PlotRecordHeader(file, kElementTagFrame, 4);
    PlotRecordShort(file, w.pointerDir);
    PlotRecordShort(file, w.frameStyle);
    PlotRecordColors(file, kElementTagFill, {w.fillColor});
    PlotRecordColors(file, kElementTagFrameColors, {w.frameColor, w.shadowColor});
    return PlotElEndBlock(file, start);
}

bool PlotElWriteTextLevel(HBINFILE file, const TText& t) {
    const int32_t start = PlotElBeginBlock(file);
    // An element of this kind gets no text record, so reading it back leaves labelText as it was.
    if (t.elementKind != kElementWithoutText) {
        PlotRecordHeader(file, kElementTagText, kLabelTextBytes);
        PlotElFixedText(file, t.labelText, kLabelTextBytes);
    }
    // Two bytes for each flag; the loop has to write exactly kLabelSeparators of them to fill the
    // stated length.
    PlotRecordHeader(file, kElementTagLineFlags, 2 * kLabelSeparators);
    for (uint8_t flag : t.separator) {
        PlotRecordShort(file, flag);
    }
    PlotRecordShortRecord(file, kElementTagDirection, t.direction);
    PlotRecordColors(file, kElementTagTextColors, {t.textColor, t.textShadowColor});
    const bool fontFits = PlotRecordNested(file, kElementTagFont, [&] {
        PlotElFont(file, t.baseFont);
        return true;
    });
    // The block is closed first and the font result tested after it; the other way round, a failed
    // font would leave the block without its end record and size.
    return PlotElEndBlock(file, start) && fontFits;
}

bool PlotElWriteExtendedLevel(HBINFILE file, const TTextEx& t) {
    const int32_t start = PlotElBeginBlock(file);
    PlotRecordRect(file, kElementTagExtraRectA, t.extraRectA.left, t.extraRectA.top,
                   t.extraRectA.right, t.extraRectA.bottom);
    PlotRecordHeader(file, kElementTagPaths, 2 * kElementPathBytes);
    PlotElFixedText(file, t.backPicturePath, kElementPathBytes);
    PlotElFixedText(file, t.secondPath, kElementPathBytes);
    // One record holds both texts, 100 + 500 = 600 bytes, each at its full width however short the
    // text is.
    PlotRecordHeader(file, kElementTagTexts, kElementShortTextBytes + kElementLongTextBytes);
    PlotElFixedText(file, t.shortText, kElementShortTextBytes);
    PlotElFixedText(file, t.longText, kElementLongTextBytes);
    const bool fontsFit = PlotRecordNested(file, kElementTagFonts, [&] {
        PlotElFont(file, t.fontA);
        PlotElFont(file, t.fontB);
        return true;
    });
    PlotRecordColors(file, kElementTagColors, {t.colorA, t.colorB, t.colorC});
    PlotRecordRect(file, kElementTagExtraRectB, t.extraRectB.left, t.extraRectB.top,
                   t.extraRectB.right, t.extraRectB.bottom);
    PlotRecordHeader(file, kElementTagScale, 4);
    BinWriteFloat(file, t.scalePercent);
    // Any nonzero flag is stored as 1.
    PlotRecordShortRecord(file, kElementTagFlag, t.flagA != 0 ? 1 : 0);
    return PlotElEndBlock(file, start) && fontsFit;
}

bool PlotElWriteItemLevel(HBINFILE file, const Titem& item) {
    const int32_t start = PlotElBeginBlock(file);
    PlotRecordHeader(file, kElementTagCaption, 6);
    PlotRecordShort(file, item.showCaption != 0 ? 1 : 0);
    PlotRecordShort(file, item.captionX);
    PlotRecordShort(file, item.captionY);
    // The path and five shorts: 200 + 10 = 210 bytes.
    PlotRecordHeader(file, kElementTagPicture, kElementPathBytes + 10);
    PlotElFixedText(file, item.picturePath, kElementPathBytes);
    PlotRecordShort(file, item.pictureLeft);
    PlotRecordShort(file, item.pictureTop);
    PlotRecordShort(file, item.pictureWidth);
    PlotRecordShort(file, item.pictureHeight);
    PlotRecordShort(file, item.keepAspect != 0 ? 1 : 0);
    return PlotElEndBlock(file, start);
}

// ---- reading ----
// Fields of a record that its end cuts off keep their values.

void PlotElGetText(HBINFILE file, std::string& field, int32_t n) {
    // A text is taken whole or not at all. With 250 bytes left in a path record, the first path
    // takes 200 and the second, finding only 50, keeps its old value while the rest is skipped.
    if (BinRemaining(file) >= n) {
        field = BinReadTerminatedString(file, n);
    } else {
        BinSeek(file, BinRemaining(file), BIN_CURRENT);
    }
}

void PlotElGetFont(HBINFILE file, LOGFONT& font) {
    if (BinRemaining(file) < kLogFont16Size) {
        return;
    }
    // Read into a temporary first, so a failed read leaves the caller's font untouched.
    TLogFont16 record;
    if (ReadLogFont16(file, record)) {
        LogFontFrom16(font, record);
    }
}

// One level's block from the file position, records handed to the handler
// with reads limited to the record. The file is left at the block's end.
template <typename Handler> void PlotElReadBlock(HBINFILE file, int32_t end, Handler&& handle) {
    // The caller's end may lie past the end of the file.
    end = std::min(end, BinSize(file));
    int32_t position = BinTell(file);
    // Until a start record states a usable size, the block is taken to fill the whole holding
    // record.
    int32_t blockEnd = end;
    while (position + 4 <= end) {
        const TPlotRecordHead head = PlotRecordHeadAt(file, position);
        const int16_t tag = head.Tag;
        // A zero tag, an impossible length or a record running past the end stops the walk; fields
        // read up to then stay.
        if (tag == 0 || head.Length < 0 || head.Length > kElementRecordMax || head.Next > end) {
            break;
        }
        // The cast can't lose anything, since Next was just found to be no greater than end.
        const auto next = static_cast<int32_t>(head.Next);
        if (tag == kElementTagBlockStart) {
            TBinReadLimit limit(file, next);
            if (BinRemaining(file) >= 4) {
                // Added in 64 bits so that a damaged size can't overflow. For a block at 1000
                // whose first record ends at 1008, a size of 236 gives 1236, while a size of 5
                // gives 1005 and is refused.
                const int64_t stated = static_cast<int64_t>(position) + BinReadLong(file);
                // An end before this record's own end, or past the holding
                // record, is no end: the holding record's end stands.
                blockEnd = stated >= next && stated <= end ? static_cast<int32_t>(stated) : end;
            }
        } else if (tag == kElementTagBlockEnd) {
            position = next;
            break;
        } else {
            TBinReadLimit limit(file, next);
            handle(tag);
        }
        // Moves on by the record's own length, whatever the handler has read of it.
        position = next;
        // Ends the block by its stated size when the end record is missing.
        if (position >= blockEnd) {
            break;
        }
    }
    // Reached however the walk stopped, so a damaged record inside a block doesn't shift the
    // levels after it. Without a usable size this is the end of the holding record, and later
    // levels then find no records and keep their values.
    BinSeek(file, blockEnd, BIN_BEGIN);
}

void PlotElReadWindow(HBINFILE file, Twindow& w, int32_t end) {
    PlotElReadBlock(file, end, [&](int16_t tag) {
        switch (tag) {
        case kElementTagRect:
            PlotRecordGetRect(file, w.left, w.top, w.right, w.bottom);
            break;
        case kElementTagFrame:
            PlotRecordGetShort(file, w.pointerDir);
            PlotRecordGetShort(file, w.frameStyle);
            break;
        case kElementTagFill:
            PlotRecordGetColor(file, w.fillColor);
            break;
        case kElementTagFrameColors:
            PlotRecordGetColor(file, w.frameColor);
            PlotRecordGetColor(file, w.shadowColor);
            break;
        default:
            break;
        }
    });
}

void PlotElReadTextLevel(HBINFILE file, TText& t, int32_t end) {
    PlotElReadBlock(file, end, [&](int16_t tag) {
        switch (tag) {
        case kElementTagText:
            PlotElGetText(file, t.labelText, kLabelTextBytes);
            break;
        case kElementTagLineFlags: {
            // A shorter record sets only the first flags, a longer one is cut to the array's size.
            const int32_t count = std::min(BinRemaining(file) / 2, kLabelSeparators);
            for (int32_t k = 0; k < count; ++k) {
                t.separator[static_cast<std::size_t>(k)] = BinReadShort(file) != 0 ? 1 : 0;
            }
            break;
        }
        case kElementTagDirection:
            PlotRecordGetShort(file, t.direction);
            break;
        case kElementTagTextColors:
            PlotRecordGetColor(file, t.textColor);
            PlotRecordGetColor(file, t.textShadowColor);
            break;
        case kElementTagFont:
            PlotElGetFont(file, t.baseFont);
            // The working font follows the stored one, so any earlier change to it is dropped
            // here.
            t.workFont = t.baseFont;
            break;
        default:
            break;
        }
    });
}

void PlotElReadExtendedLevel(HBINFILE file, TTextEx& t, int32_t end) {
    PlotElReadBlock(file, end, [&](int16_t tag) {
        switch (tag) {
        case kElementTagExtraRectA:
            PlotRecordGetRect(file, t.extraRectA.left, t.extraRectA.top, t.extraRectA.right,
                              t.extraRectA.bottom);
            break;
        case kElementTagPaths:
            PlotElGetText(file, t.backPicturePath, kElementPathBytes);
            PlotElGetText(file, t.secondPath, kElementPathBytes);
            break;
        case kElementTagTexts:
            PlotElGetText(file, t.shortText, kElementShortTextBytes);
            PlotElGetText(file, t.longText, kElementLongTextBytes);
            break;
        case kElementTagFonts:
            PlotElGetFont(file, t.fontA);
            PlotElGetFont(file, t.fontB);
            break;
        case kElementTagColors:
            PlotRecordGetColor(file, t.colorA);
            PlotRecordGetColor(file, t.colorB);
            PlotRecordGetColor(file, t.colorC);
            break;
        case kElementTagExtraRectB:
            PlotRecordGetRect(file, t.extraRectB.left, t.extraRectB.top, t.extraRectB.right,
                              t.extraRectB.bottom);
            break;
        case kElementTagScale:
            PlotRecordGetFloat(file, t.scalePercent);
            break;
        case kElementTagFlag:
            PlotRecordGetFlag(file, t.flagA);
            break;
        default:
            break;
        }
    });
}

void PlotElReadItemLevel(HBINFILE file, Titem& item, int32_t end) {
    PlotElReadBlock(file, end, [&](int16_t tag) {
        switch (tag) {
        case kElementTagCaption:
            PlotRecordGetFlag(file, item.showCaption);
            PlotRecordGetShort(file, item.captionX);
            PlotRecordGetShort(file, item.captionY);
            break;
        case kElementTagPicture:
            PlotElGetText(file, item.picturePath, kElementPathBytes);
            PlotRecordGetShort(file, item.pictureLeft);
            PlotRecordGetShort(file, item.pictureTop);
            PlotRecordGetShort(file, item.pictureWidth);
            PlotRecordGetShort(file, item.pictureHeight);
            PlotRecordGetFlag(file, item.keepAspect);
            break;
        default:
            break;
        }
    });
}

// Gives null for an empty path or a file that isn't there, so a lost picture doesn't stop the
// element from being read.
std::unique_ptr<IChartPicture> PlotElLoadPicture(const std::string& storedPath) {
    if (storedPath.empty()) {
        return nullptr;
    }
    const std::string path = StoredPicturePath(storedPath);
    if (!Platform::Files::FileExists(path)) {
        return nullptr;
    }
    return ChartImageLoader().Load(path);
}

} // namespace

// An absolute path that names an existing regular file wins; anything else is resolved from the
// path as stored, not from its native form. The error code overload keeps a failing file check
// from throwing.
std::string StoredPicturePath(const std::string& storedPath) {
    const std::string native = Platform::Files::NativePath(storedPath);
    std::error_code error;
    if (std::filesystem::path(native).is_absolute() &&
        std::filesystem::is_regular_file(native, error)) {
        return native;
    }
    return ResolveChartPicturePath(storedPath);
}

// The text level is written even if the window level failed, because the reader expects both
// blocks in turn; the results are joined only afterwards. The two writers below do the same with
// their base level.
bool WritePlotText(HBINFILE file, const TText& text) {
    const bool window = PlotElWriteWindow(file, text);
    return PlotElWriteTextLevel(file, text) && window;
}

bool WritePlotTextEx(HBINFILE file, const TTextEx& text) {
    const bool base = WritePlotText(file, text);
    return PlotElWriteExtendedLevel(file, text) && base;
}

bool WritePlotItem(HBINFILE file, const Titem& item) {
    const bool base = WritePlotTextEx(file, item);
    return PlotElWriteItemLevel(file, item) && base;
}

// Both calls get the same end, that of the holding record; the second starts where the first left
// the file.
void ReadPlotText(HBINFILE file, TText& text, int32_t end) {
    PlotElReadWindow(file, text, end);
    PlotElReadTextLevel(file, text, end);
}

void ReadPlotTextEx(HBINFILE file, TTextEx& text, int32_t end, bool loadPictures) {
    ReadPlotText(file, text, end);
    PlotElReadExtendedLevel(file, text, end);
    if (loadPictures) {
        std::unique_ptr<IChartPicture> picture = PlotElLoadPicture(text.backPicturePath);
        // Must be set before the move, which leaves picture null. When loadPictures is false, both
        // the flag and the earlier picture stay as they were.
        text.pictureLoaded = picture ? 1 : 0;
        text.backPicture = std::move(picture);
    }
}

void ReadPlotItem(HBINFILE file, Titem& item, int32_t end, bool loadPictures) {
    ReadPlotTextEx(file, item, end, loadPictures);
    PlotElReadItemLevel(file, item, end);
    if (loadPictures) {
        // A failed load replaces the earlier picture with null.
        item.picture = PlotElLoadPicture(item.picturePath);
    }
}
