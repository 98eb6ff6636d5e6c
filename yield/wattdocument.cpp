// The yield-settings section of the project document, current form: 32-bit
// tagged sections, with the tags of older writers still read.
#include "yield/watt.h"

#include "core/recordread.h"
#include "core/sections.h"
#include "yield/wattold.h"

using namespace PvTemprature;

namespace {

// Stores the yield settings as a sequence of tagged sections and restores them, also accepting
// tags that WriteDocument no longer writes. ReadDocument passes the block through ReadWattSections
// twice, first into a scratch object and then into the real one, and ReadWattSection handles one
// section at a time. Sections are applied in file order, so a later one can overwrite what an
// earlier one set. The WattOld functions translate old values into the present fields. The numbers
// are part of the file format: changing or reusing one would make existing documents read wrongly.
enum : int32_t {
    kTagOldRunMode = 2,
    kTagInterval = 3,
    kTagUserFile = 4,
    kTagOldLoss2 = 5,
    kTagOldSimpleCoeff = 6,
    kTagOldExtras = 7,
    kTagDates = 8,
    kTagMode = 9,
    kTagInverters = 10,
    kTagOldText = 11,
    kTagOldLoss2Monthly = 12,
    kTagOldLoss13 = 13,
    kTagOldInstallMode = 14,
    kTagRunDisplay = 15,
    kTagJis = 16,
    kTagMeasuredKind = 17,
    kTagConditions = 18,
    kTagLoss = 19,
    kTagPvTemp = 20,
    kTagSpare = 21,
    kTagReportSelection = 22,
    kTagPageSelection = 23,
    kTagOutputControl = 24,
    kTagGraph = 25,
    // Written after every tag older readers know, so that they skip it.
    kTagJwaFile = 26,
};

// An inverter record is at least its end section, then its flag.
constexpr int32_t kMinInverterBytes = 12;

void WriteWattFlag(HBINFILE file, bool flag) {
    BinWriteInt(file, flag ? 1 : 0);
}

bool ReadWattFlag(HBINFILE file) {
    return BinReadInt(file) != 0;
}

// Fills the rest of the field with zero bytes, so the text takes kUserFileTextBytes whatever its
// length and the flag written after it keeps its place.
void WriteUserFileText(HBINFILE file, const std::string& text) {
    const int32_t written = BinWriteString(file, text, Twatt::kUserFileTextBytes);
    for (int32_t i = written; i < Twatt::kUserFileTextBytes; ++i) {
        BinWriteChar(file, 0);
    }
}

void WriteSelection(HBINFILE file, const TResultViewSelection& s) {
    for (int32_t v : {s.periodKind, s.inverter, s.year, s.month, s.day, s.dayKind}) {
        BinWriteInt(file, v);
    }
}

// Reads in exactly the order WriteSelection uses. The valid mark is not in the file: it is set
// here, and since ReadDocument clears it beforehand, it tells whether the section was present.
void ReadSelection(HBINFILE file, TResultViewSelection& s) {
    s.periodKind = BinReadInt(file);
    s.inverter = BinReadInt(file);
    s.year = BinReadInt(file);
    s.month = BinReadInt(file);
    s.day = BinReadInt(file);
    s.dayKind = BinReadInt(file);
    s.valid = true;
}

bool ReadInverters(Twatt& watt, HBINFILE file, bool forceInverterModels) {
    const double fixedEfficiency = BinReadDouble(file);
    const double defaultRating = BinReadDouble(file);
    // The file's flag has to stand on the left of the ||. With the operands swapped, a forced
    // setting would skip the read, and the count below would be taken from the flag's bytes.
    const bool useModels = ReadWattFlag(file) || forceInverterModels;
    const int32_t count = BinReadInt(file);
    // Bounds the count by the bytes left before reserving memory. With 100 bytes remaining, at
    // most 8 inverters of 12 bytes or more can follow.
    if (BinFailed(file) || count < 0 || count > BinRemaining(file) / kMinInverterBytes) {
        return false;
    }
    std::vector<Tinv> inverters;
    inverters.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Each inverter starts from the two values at the head of the section, so these must be
        // read before the list.
        Tinv inverter(fixedEfficiency, defaultRating);
        if (inverter.Read(file) == TReadResult::BadLength) {
            return false;
        }
        inverter.FromDatabase = ReadWattFlag(file);
        inverters.push_back(std::move(inverter));
    }
    // Nothing in the settings changes until the whole list has been read; a return above leaves
    // the previous inverters in place.
    watt.fixedInverterEfficiency = fixedEfficiency;
    watt.defaultInverterRating = defaultRating;
    watt.useInverterModels = useModels;
    watt.inverters = std::move(inverters);
    return true;
}

// One section of the current form; false when it is damaged.
bool ReadWattSection(Twatt& watt, HBINFILE f, int32_t tag, int32_t /*length*/,
                     bool forceInverterModels) {
    switch (tag) {
    case kTagOldRunMode:
        WattOld::ApplyRunMode(watt, BinReadInt(f));
        return true;
    case kTagInterval:
        watt.intervalMinutes = BinReadInt(f);
        return true;
    case kTagUserFile:
        watt.useMeasuredFile = ReadWattFlag(f);
        watt.userFileText = BinReadTerminatedString(f, Twatt::kUserFileTextBytes);
        watt.useHaspFile = ReadWattFlag(f);
        return true;
    case kTagOldLoss2:
        watt.lossFactors[0].OtherInclinedIrr.SetAnnual(BinReadDouble(f));
        return true;
    case kTagOldSimpleCoeff: {
        // Read into named variables because C++ does not fix the order in which function arguments
        // are evaluated; three reads inside the call could swap the coefficients.
        const double b1 = BinReadDouble(f);
        const double b2 = BinReadDouble(f);
        const double b3 = BinReadDouble(f);
        WattOld::ApplySimpleCoefficients(watt, b1, b2, b3);
        return true;
    }
    case kTagOldExtras: {
        // Discarded: a nested block cut short inside its section is no damage.
        const bool failedBefore = BinFailed(f);
        Twatt::ReadLegacyExtras(f);
        // Clears only an error raised by this block. One that was already set must stay visible to
        // the caller.
        if (!failedBefore) {
            BinClearError(f);
        }
        return true;
    }
    case kTagDates:
        watt.dialogYear = BinReadInt(f);
        watt.dialogMonth = BinReadInt(f);
        watt.dialogDay = BinReadInt(f);
        watt.calcYear = BinReadInt(f);
        watt.calcMonth = BinReadInt(f);
        watt.calcDay = BinReadInt(f);
        for (bool& selected : watt.monthSelected) {
            selected = ReadWattFlag(f);
        }
        return true;
    case kTagMode:
        watt.calcMode = BinReadInt(f);
        watt.averageDayPattern = BinReadInt(f);
        return true;
    case kTagInverters:
        return ReadInverters(watt, f, forceInverterModels);
    // The content is dropped, but the tag is accepted so that an old document does not count as
    // damaged.
    case kTagOldText:
        return true;
    case kTagOldLoss2Monthly: {
        // Reads over a copy of the current value, then stores it back. It targets the same factor
        // as kTagOldLoss2, so whichever section comes later in the file prevails.
        Tmonthly_val value = watt.lossFactors[0].OtherInclinedIrr;
        value.Read(f);
        watt.lossFactors[0].OtherInclinedIrr = value;
        return true;
    }
    case kTagOldLoss13:
        watt.lossFactors[0].AnnualIrrVar.SetAnnual(BinReadDouble(f));
        watt.lossFactors[0].IrrEffect.SetAnnual(BinReadDouble(f));
        return true;
    case kTagOldInstallMode: {
        const int32_t mode = BinReadInt(f);
        // TheOthers means that three monthly coefficient sets follow the mode. For other modes
        // nothing follows, and the parameters come from the mode itself.
        if (mode == TheOthers) {
            std::vector<Tmonthly_val> values(3);
            for (Tmonthly_val& value : values) {
                value.Read(f);
            }
            // Checked before the values are applied, so a truncated section does not put half-read
            // coefficients into the calculator.
            if (BinFailed(f)) {
                return false;
            }
            watt.SetLegacySimpleCoefficients(values, false, false);
        } else {
            watt.pvTempCalc[0].SetSimpleCalc(TSimpleParam(mode));
        }
        watt.pvTempSelection[0].installMode = mode;
        return true;
    }
    case kTagRunDisplay:
        watt.shadowLinked = BinReadInt(f);
        watt.displayMode = BinReadInt(f);
        return true;
    case kTagJis:
        return watt.jisCoefficients.Read(f);
    case kTagMeasuredKind:
        watt.SetMeasuredMode(BinReadInt(f));
        return true;
    case kTagConditions:
        return watt.ReadResultConditions(f);
    case kTagLoss:
        return watt.ReadLossFactors(f, false);
    case kTagPvTemp:
        return watt.ReadPvTemp(f, false);
    case kTagSpare:
        return watt.ReadSpareIntList(f);
    case kTagReportSelection:
        ReadSelection(f, watt.reportSelection);
        return true;
    case kTagPageSelection:
        ReadSelection(f, watt.pageSelection);
        return true;
    case kTagOutputControl:
        return watt.ReadOutputControl(f);
    case kTagGraph:
        for (bool& automatic : watt.graphAutoRange) {
            automatic = ReadWattFlag(f);
        }
        watt.graphControlRateReference = ReadWattFlag(f);
        return true;
    case kTagJwaFile:
        watt.useJwaFile = ReadWattFlag(f);
        return true;
    default:
        // An unknown tag is not damage, which lets this reader open documents with sections added
        // later.
        return true;
    }
}

// Reads the sections; false for a damaged one (the target then holds part of
// the block and is thrown away by the caller).
bool ReadWattSections(Twatt& watt, HBINFILE file, bool forceInverterModels) {
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE f, int32_t tag, int32_t length) {
        // Charges a section only with a failure that arose while it was being read. If the error
        // was already set on entry, the section's own result alone decides.
        const bool failedBefore = BinFailed(f);
        const bool sound = ReadWattSection(watt, f, tag, length, forceInverterModels);
        return sound && (failedBefore || !BinFailed(f));
    });
    return result != TReadResult::BadLength;
}

} // namespace

// The old combined run mode.
void WattOld::ApplyRunMode(Twatt& watt, int32_t code) {
    // Each row gives shadowLinked, then displayMode. Code 2, for example, sets them to 1 and 0,
    // and code 3 to 1 and 2.
    static constexpr int32_t kModes[4][2] = {{0, 1}, {1, 1}, {1, 0}, {1, 2}};
    if (code >= 0 && code < 4) {
        watt.shadowLinked = kModes[code][0];
        watt.displayMode = kModes[code][1];
    } else {
        watt.shadowLinked = code;
    }
}

// Three annual simple-formula coefficients of an old document.
void WattOld::ApplySimpleCoefficients(Twatt& watt, double b1, double b2, double b3) {
    watt.pvTempSelection[0].installMode = TheOthers;
    std::vector<Tmonthly_val> values(3);
    values[0].SetAnnual(b1);
    values[1].SetAnnual(b2);
    values[2].SetAnnual(b3);
    watt.SetLegacySimpleCoefficients(values, false, false);
}

// Returns the number of bytes written. Within a section the order and width of the fields must
// match the branch for the same tag in ReadWattSection; a field added on one side only shifts all
// that follow it in that section.
int32_t Twatt::WriteDocument(HBINFILE file) const {
    const int32_t begin = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagInterval);
    BinWriteInt(file, intervalMinutes);
    record.Next(kTagUserFile);
    WriteWattFlag(file, useMeasuredFile);
    WriteUserFileText(file, userFileText);
    WriteWattFlag(file, useHaspFile);
    record.Next(kTagDates);
    for (int32_t v : {dialogYear, dialogMonth, dialogDay, calcYear, calcMonth, calcDay}) {
        BinWriteInt(file, v);
    }
    for (bool selected : monthSelected) {
        WriteWattFlag(file, selected);
    }
    record.Next(kTagMode);
    BinWriteInt(file, calcMode);
    BinWriteInt(file, averageDayPattern);
    record.Next(kTagInverters);
    BinWriteDouble(file, fixedInverterEfficiency);
    BinWriteDouble(file, defaultInverterRating);
    WriteWattFlag(file, useInverterModels);
    BinWriteInt(file, static_cast<int32_t>(inverters.size()));
    for (const Tinv& inverter : inverters) {
        inverter.Write(file);
        WriteWattFlag(file, inverter.FromDatabase);
    }
    record.Next(kTagRunDisplay);
    BinWriteInt(file, shadowLinked);
    BinWriteInt(file, displayMode);
    record.Next(kTagJis);
    jisCoefficients.Write(file);
    record.Next(kTagMeasuredKind);
    BinWriteInt(file, GetMeasuredMode());
    record.Next(kTagConditions);
    WriteResultConditions(file);
    record.Next(kTagPvTemp);
    // Writes the same two blocks as WritePvTemp does for slot 0. That method is not const and so
    // cannot be called from here.
    WritePvTempSelection(pvTempSelection[0], file);
    pvTempCalc[0].Write(file, pvTempSelection[0].formulaKind);
    record.Next(kTagLoss);
    WriteLossFactors(file, false);
    record.Next(kTagSpare);
    WriteSpareIntList(file);
    record.Next(kTagReportSelection);
    WriteSelection(file, reportSelection);
    record.Next(kTagPageSelection);
    WriteSelection(file, pageSelection);
    record.Next(kTagOutputControl);
    WriteOutputControl(file);
    record.Next(kTagGraph);
    for (bool automatic : graphAutoRange) {
        WriteWattFlag(file, automatic);
    }
    WriteWattFlag(file, graphControlRateReference);
    record.Next(kTagJwaFile);
    WriteWattFlag(file, useJwaFile);
    return record.End() - begin;
}

bool Twatt::ReadDocument(HBINFILE file, double documentModuleArea, bool forceInverterModels) {
    // A damaged section must change nothing: the block is read once into a
    // scratch object, and only a sound block is read again into this one.
    const int32_t start = BinTell(file);
    {
        Twatt probe;
        if (!ReadWattSections(probe, file, forceInverterModels)) {
            BinSetError(file);
            return false;
        }
    }
    BinSeek(file, start, BIN_BEGIN);

    // Serves as a marker for dialog dates that the file does not supply; the check after reading
    // looks for negative values.
    dialogYear = dialogMonth = dialogDay = -1;
    totalModuleArea = documentModuleArea;
    // Has to precede the sections: ReadResultConditions starts from a copy of resultConditions, so
    // whatever is set there now remains unless the file replaces it.
    CopyModuleAreasToConditions();
    reportSelection.valid = pageSelection.valid = false;
    // The result is not checked, because the same bytes have just passed through the probe.
    ReadWattSections(*this, file, forceInverterModels);
    // The stored result's per-inverter module areas, as its run left them:
    // the graphs and reports of the result read this list.
    inverterModuleAreas = resultConditions.inverterModuleAreas;
    // Done only after all sections have been read, when the inverter list is final.
    for (Tinv& inverter : inverters) {
        inverter.DeriveOutputLimit();
    }
    // One negative part is enough to replace all three, so the dialog never shows a date mixed
    // from two sources. The calculation date has been read by now if the file holds one.
    if (dialogYear < 0 || dialogMonth < 0 || dialogDay < 0) {
        dialogYear = calcYear;
        dialogMonth = calcMonth;
        dialogDay = calcDay;
    }
    // Comes last, so that the settings and dates are already in place when conditions without a
    // stored calculation mode are recorded anew.
    if (!resultConditions.param.calcModeStored) {
        RecordFileConditions();
    }
    return true;
}

// Wraps the conditions in a record of their own with a single section, tag 2, the only tag
// ReadResultConditions interprets.
void Twatt::WriteResultConditions(HBINFILE file) const {
    TWriteRecord record(file);
    record.Begin(2);
    resultConditions.Write(file);
    record.End();
}

bool Twatt::ReadResultConditions(HBINFILE file) {
    // Reads into a copy, so damaged conditions leave both the present ones and the loaded mark as
    // they were. Sections with other tags are passed over as sound.
    TSysInf read = resultConditions;
    const TReadResult result = ReadSoundRecord(
        file, [&read](HBINFILE f, int32_t tag, int32_t) { return tag != 2 || read.Read(f); });
    if (result == TReadResult::BadLength) {
        return false;
    }
    resultConditions = std::move(read);
    resultConditionsLoaded = true;
    return true;
}

// Consumes the old block without keeping anything. Each case must read exactly the fields its tag
// had, because the next tag is expected directly after them; one field too few would make data
// look like a tag.
void Twatt::ReadLegacyExtras(HBINFILE file) {
    // Read in sequence; the lengths are not trusted for skipping, and the
    // caller's read limit keeps every field inside the section.
    while (!BinEof(file) && !BinFailed(file)) {
        const int32_t tag = BinReadInt(file);
        BinReadInt(file);
        if (BinFailed(file) || tag == kEndSectionTag) {
            return;
        }
        std::string text;
        switch (tag) {
        case 2:
            BinReadInt(file);
            BinReadInt(file);
            break;
        case 3:
        case 4:
            text = BinReadFixedString(file, 200);
            for (int i = 0; i < 3; ++i) {
                BinReadDouble(file);
            }
            break;
        case 5:
            // Two cables with two texts and four numbers each, so four texts and eight numbers in
            // all.
            for (int cable = 0; cable < 2; ++cable) {
                text = BinReadFixedString(file, 200);
                text = BinReadFixedString(file, 200);
                for (int i = 0; i < 4; ++i) {
                    BinReadDouble(file);
                }
            }
            break;
        case 6:
            BinReadDouble(file);
            break;
        case 7:
            BinReadInt(file);
            text = BinReadFixedString(file, 500);
            break;
        default:
            return; // nothing more can be placed
        }
    }
}
