// The records of a house and of its sub-roofs in the project document.
#include "model/house.h"

#include "core/recordread.h"

#include <utility>

namespace {

// Every nested block holds at least its end section.
constexpr int32_t kHouseEndSectionBytes = 8;

// Copies a section whose tag the caller does not handle, byte for byte, so that WriteHouseKeptTail
// can put it back on the next save. An empty section is kept too: its tag goes into the list with
// an empty payload. The length becomes the payload size, so it must not be negative.
void ReadHouseKeptSection(HBINFILE file, int32_t tag, int32_t length,
                          std::vector<THouseKeptSection>& sections) {
    THouseKeptSection kept;
    kept.Tag = tag;
    kept.Payload.resize(static_cast<std::size_t>(length));
    if (length > 0) {
        BinReadRaw(file, kept.Payload.data(), length);
    }
    sections.push_back(std::move(kept));
}

// Appends the kept sections in the order they were read. The record must already have begun, since
// each one opens with Next. They go after the known sections, so a section that once stood between
// two known ones moves to the tail when saved.
void WriteHouseKeptTail(TWriteRecord& record, HBINFILE file,
                        const std::vector<THouseKeptSection>& sections) {
    for (const THouseKeptSection& kept : sections) {
        record.Next(kept.Tag);
        if (!kept.Payload.empty()) {
            BinWriteRaw(file, kept.Payload.data(), static_cast<int32_t>(kept.Payload.size()));
        }
    }
}

} // namespace

// ---------------------------------------------------------------- parameters

int32_t Thouse_base::WriteParams(HBINFILE file) const {
    // The start position is taken before the record begins, so the result counts the record's own
    // framing as well as its values. Within a section the values carry no names: their order here
    // is the format, and ReadParams must take them in the same order.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagParamPosition);
    BinWriteDouble(file, X);
    BinWriteDouble(file, Y);
    record.Next(kTagParamShape);
    BinWriteLong(file, RoofShape);
    record.Next(kTagParamSize);
    BinWriteDouble(file, RoofWidth);
    BinWriteDouble(file, RoofDepth);
    record.Next(kTagParamOutline);
    BinWriteDouble(file, OutlineMin.x);
    BinWriteDouble(file, OutlineMin.y);
    BinWriteDouble(file, OutlineMax.x);
    BinWriteDouble(file, OutlineMax.y);
    record.Next(kTagParamOverhangs);
    BinWriteDouble(file, EaveWidth1);
    BinWriteDouble(file, EaveWidth2);
    record.Next(kTagParamHeights);
    BinWriteDouble(file, EaveHeight);
    BinWriteDouble(file, TopHeight);
    record.Next(kTagParamTilts);
    BinWriteDouble(file, RoofTilt);
    BinWriteDouble(file, RoofTiltLeft);
    BinWriteDouble(file, RoofTiltRight);
    record.Next(kTagParamColors);
    BinWriteLong(file, static_cast<int32_t>(ColorSub));
    BinWriteLong(file, static_cast<int32_t>(ColorSubShade));
    BinWriteLong(file, static_cast<int32_t>(ColorMain));
    BinWriteLong(file, static_cast<int32_t>(ColorMainShade));
    return record.End() - start;
}

// Each value is read with the field's present value as the fallback, and a section that is absent
// leaves its fields alone. The fields are set directly as the sections arrive, so a failure part
// way leaves this object partly changed; THus_child::Read and THouse::Read therefore call this on
// a copy.
TReadResult Thouse_base::ReadParams(HBINFILE file, bool subRoof) {
    auto colour = [](HBINFILE in, TColor current) {
        return static_cast<TColor>(BinReadIntOr(in, static_cast<int32_t>(current)));
    };
    // Sections of other tags are passed over by their length.
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagParamPosition:
            X = BinReadDoubleOr(in, X);
            Y = BinReadDoubleOr(in, Y);
            break;
        case kTagParamShape:
            RoofShape = BinReadIntOr(in, RoofShape);
            break;
        case kTagParamSize:
            RoofWidth = BinReadDoubleOr(in, RoofWidth);
            RoofDepth = BinReadDoubleOr(in, RoofDepth);
            break;
        case kTagParamOutline:
            OutlineMin.x = BinReadDoubleOr(in, OutlineMin.x);
            OutlineMin.y = BinReadDoubleOr(in, OutlineMin.y);
            OutlineMax.x = BinReadDoubleOr(in, OutlineMax.x);
            OutlineMax.y = BinReadDoubleOr(in, OutlineMax.y);
            break;
        case kTagParamOverhangs:
            EaveWidth1 = BinReadDoubleOr(in, EaveWidth1);
            EaveWidth2 = BinReadDoubleOr(in, EaveWidth2);
            break;
        case kTagParamHeights:
            EaveHeight = BinReadDoubleOr(in, EaveHeight);
            TopHeight = BinReadDoubleOr(in, TopHeight);
            break;
        case kTagParamTilts:
            RoofTilt = BinReadDoubleOr(in, RoofTilt);
            RoofTiltLeft = BinReadDoubleOr(in, RoofTiltLeft);
            RoofTiltRight = BinReadDoubleOr(in, RoofTiltRight);
            break;
        case kTagParamColors:
            ColorSub = colour(in, ColorSub);
            ColorSubShade = colour(in, ColorSubShade);
            ColorMain = colour(in, ColorMain);
            ColorMainShade = colour(in, ColorMainShade);
            break;
        default:
            break;
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    // The centre is not stored in the record, so it is derived again from the box: corners (2, 4)
    // and (10, 8) give (6, 6). This runs even when the record had no outline section.
    OutlineCentre =
        TPoint2((OutlineMin.x + OutlineMax.x) / 2.0, (OutlineMin.y + OutlineMax.y) / 2.0);
    // The shape was taken unchecked from the record, so it is brought into range only here. An
    // unknown shape means no roof for a sub-roof, but a house falls back to HUS_KIRITUMA.
    const int32_t shape = GetRoofShape();
    if (shape < HUS_KIRITUMA || shape > HUS_IRIMOYA) {
        SetRoofShape(subRoof ? HUS_NONE : HUS_KIRITUMA);
    }
    return result;
}

// ---------------------------------------------------------------- sub-roof

int32_t THus_child::Write(HBINFILE file) const {
    // The parameters form a complete record nested inside the first section, which is why Read
    // hands that section to ReadParams.
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagChildParams);
    WriteParams(file);
    record.Next(kTagChildPlacement);
    BinWriteLong(file, OwnEaves ? 1 : 0);
    BinWriteLong(file, Side);
    BinWriteDouble(file, Offset);
    WriteHouseKeptTail(record, file, KeptSections);
    return record.End() - start;
}

TReadResult THus_child::Read(HBINFILE file) {
    // Reading goes into a copy, which replaces this sub-roof only if the result is not BadLength.
    // The kept sections are emptied first, otherwise reading into a used object would add to the
    // old ones and the next save would write both.
    THus_child read(*this);
    read.KeptSections.clear();
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagChildParams:
            return read.ReadParams(in, true) != TReadResult::BadLength;
        case kTagChildPlacement:
            read.OwnEaves = BinReadIntOr(in, read.OwnEaves) != 0;
            read.Side = BinReadIntOr(in, read.Side);
            read.Offset = BinReadDoubleOr(in, read.Offset);
            break;
        default:
            ReadHouseKeptSection(in, tag, length, read.KeptSections);
            break;
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    *this = read;
    return result;
}

// ---------------------------------------------------------------- house

int32_t THouse::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    // A save always writes zero here, and also resets the word in memory, whatever value Read had
    // found.
    FormatWord = 0;
    TWriteRecord record(file);
    record.Begin(kTagFormat);
    BinWriteLong(file, FormatWord);
    record.Next(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagParams);
    WriteParams(file);
    record.Next(kTagIdPlan);
    BinWriteLong(file, Id);
    BinWriteLong(file, IsPlanMode ? 1 : 0);
    record.Next(kTagSubRoofs);
    // The sub-roofs follow one another in a single section without tags of their own, so the
    // reader depends on this count to know how many to take.
    BinWriteLong(file, static_cast<int32_t>(SubRoofs.size()));
    for (const THus_child& child : SubRoofs) {
        child.Write(file);
    }
    record.Next(kTagPlan);
    Plan.Write(file);
    // Whatever the view shows: a save must not drop the user's check areas.
    for (const Thansha_moni& monitor : Monitors) {
        record.Next(kTagMonitor);
        // Each check area gets its own section with the same tag, so their number is not stored;
        // Read handles them one at a time as the tag comes up again.
        monitor.Write(file);
    }
    WriteHouseKeptTail(record, file, KeptSections);
    return record.End() - start;
}

TReadResult THouse::Read(HBINFILE file) {
    // All sections are read into a reset copy, so damaged input leaves this house as it was. The
    // plan's shape is cleared as well, so that FinishRead can tell whether the plan section
    // supplied one.
    THouse read(*this);
    read.Reset(nullptr);
    read.Plan.roof_shape = HUS_NONE;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagFormat:
            read.FormatWord = BinReadIntOr(in, read.FormatWord);
            break;
        case kTagBase:
            return read.ReadBaseRecord(in) != TReadResult::BadLength;
        case kTagParams:
            return read.ReadParams(in, false) != TReadResult::BadLength;
        case kTagIdPlan:
            read.Id = BinReadIntOr(in, read.Id);
            read.IsPlanMode = BinReadIntOr(in, read.IsPlanMode ? 1 : 0) != 0;
            break;
        case kTagSubRoofs: {
            if (length < 4) {
                break; // no count: the sub-roofs stay
            }
            const int32_t n = BinReadLong(in);
            // The count is checked against the room left before anything is built. A section of 28
            // bytes has 24 after the count, enough for at most three blocks of 8, so a count of 4
            // is refused. A count of zero is valid and empties the list.
            if (n < 0 || n > (length - 4) / kHouseEndSectionBytes) {
                return false;
            }
            read.SubRoofs.clear();
            for (int32_t i = 0; i < n; ++i) {
                // The owner given here is the local copy, which ends with this call; FinishRead
                // attaches the sub-roofs to the real house afterwards.
                THus_child child(&read);
                // A block cut by the section's end is a sub-roof the list
                // promised and does not hold: the list is damaged.
                if (child.Read(in) != TReadResult::Ok) {
                    return false;
                }
                read.SubRoofs.push_back(std::move(child));
            }
            break;
        }
        case kTagPlan:
            return read.Plan.Read(in) != TReadResult::BadLength;
        case kTagMonitor:
            return ReadCheckArea(in, read.Monitors) != TReadResult::BadLength;
        default:
            ReadHouseKeptSection(in, tag, length, read.KeptSections);
            break;
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    // The rebuild flag belongs to this house and not to the record, so its value is carried across
    // the copy.
    const bool needsRebuild = NeedsRebuild;
    CopyFrom(read);
    NeedsRebuild = needsRebuild;
    FormatWord = read.FormatWord;
    FinishRead();
    return result;
}

// Last step of reading, shared with the legacy readers through FinishOldRead, which sets the
// plan's shape beforehand. The plan's shape and the sub-roofs' owner must be settled before the
// rebuild, which works from them.
void THouse::FinishRead() {
    if (Plan.roof_shape < 0) {
        Plan.roof_shape = RoofShape;
    }
    for (THus_child& child : SubRoofs) {
        child.AttachTo(this);
    }
    // The derived heights and the plan's roof faces follow the parameters as
    // read, the outline box standing for the body whatever the mode.
    const bool planMode = IsPlanMode;
    IsPlanMode = true;
    RebuildFromParameters();
    // The mode that was read is put back, so forcing it for the rebuild does not change what the
    // house shows or saves.
    IsPlanMode = planMode;
}
