// Section 3 of the project document: the calculator without its answers.

#include "iv/iv.h"

#include <algorithm>

namespace {

// No configuration holds more strings than the wiring model (inverters x
// strings per inverter); strings of no positions take no bytes in the file.
constexpr int64_t kMaxStrings = 320000;

// A flag takes a whole int32 in the file, which is why the length checks in Read count 4 bytes for
// it.
void WriteFlag(HBINFILE file, bool flag) {
    BinWriteLong(file, flag ? 1 : 0);
}

// Any nonzero value reads as true, though WriteFlag stores just 0 or 1.
bool ReadFlag(HBINFILE file) {
    return BinReadLong(file) != 0;
}

// The payload of a tree sub-section per inverter and per position.
int32_t InverterBytes(int32_t tag) {
    // A kTree inverter takes 20 bytes: its two counts and its kind as int32, then the boost factor
    // as a double. The older sub-sections hold just the two counts, 8 bytes. These sizes must stay
    // in step with what ReadSystem reads.
    return tag == TIV::kTree ? 3 * 4 + 8 : 2 * 4;
}
int32_t PositionBytes(int32_t tag) {
    // Flag and shade rate take 12 bytes; the array and cell index add 8, except in kTreeShadeOnly,
    // which lacks them.
    return tag == TIV::kTreeShadeOnly ? 4 + 8 : 4 + 8 + 2 * 4;
}

} // namespace

// Swaps 0 with 1 and 2 with 3, so legacy code 2 becomes kind 3. An unknown code falls back to the
// default kind instead of failing the read.
int32_t TIV::ConvertLegacyKind(int32_t code) const {
    switch (code) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
        return 3;
    case 3:
        return 2;
    default:
        return DefaultMpptKind;
    }
}

// Writes the three counts, then for each inverter its own data followed directly by its positions.
// ReadSystem relies on this interleaving. The result is the distance from the record's start to
// its end.
int32_t TIV::WriteSystem(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTree);
    BinWriteLong(file, InverterCount);
    BinWriteLong(file, StringCount);
    BinWriteLong(file, SeriesCount);
    // Stands in for positions the tree lacks. The file must hold exactly InverterCount x
    // StringCount x SeriesCount positions, since the reader derives the size from the counts
    // alone.
    const Tivmodule initial;
    for (int i = 0; i < InverterCount; ++i) {
        // The counts can exceed the tree, so an inverter without an entry is written with zero
        // counts and the default kind and factor.
        const bool present = static_cast<std::size_t>(i) < Syst.Inverters.size();
        if (present) {
            const TivInv& inv = Syst.Inverters[static_cast<std::size_t>(i)];
            BinWriteLong(file, inv.StringCount);
            BinWriteLong(file, inv.SeriesCount);
            BinWriteLong(file, inv.MpptKind);
            BinWriteDouble(file, inv.BoostFactor);
        } else {
            BinWriteLong(file, 0);
            BinWriteLong(file, 0);
            BinWriteLong(file, DefaultMpptKind);
            BinWriteDouble(file, DefaultBoostFactor);
        }
        for (int j = 0; j < StringCount; ++j) {
            for (int k = 0; k < SeriesCount; ++k) {
                const Tivmodule& m = Syst.IsValidIndex(i, j, k) ? Syst.At(i, j, k) : initial;
                WriteFlag(file, m.Shaded);
                BinWriteDouble(file, m.ShadeRate);
                BinWriteLong(file, m.ArrayIndex);
                BinWriteLong(file, m.CellIndex);
            }
        }
    }
    return record.End() - start;
}

// Reads into locals and copies and commits them after the record has proved sound, so a false
// result leaves the object as it was.
bool TIV::ReadSystem(HBINFILE file) {
    int32_t inverters = InverterCount;
    int32_t strings = StringCount;
    int32_t series = SeriesCount;
    // Starting from the present values means that a record without a tree sub-section changes
    // nothing.
    TivSyst tree = Syst;
    bool loaded = TreeLoaded;
    bool kind3 = Kind3Legacy;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        // Sub-sections with other tags are accepted and ignored.
        if (tag != kTree && tag != kTreeNoKind && tag != kTreeShadeOnly) {
            return true;
        }
        if (length < 12) {
            return false;
        }
        const int32_t n = BinReadLong(in);
        const int32_t s = BinReadLong(in);
        const int32_t m = BinReadLong(in);
        // Bounding n x s first also keeps the 64-bit byte count below from overflowing, whatever m
        // is.
        if (n < 0 || s < 0 || m < 0 || int64_t{n} * s > kMaxStrings) {
            return false;
        }
        // For 2 inverters of 3 strings with 10 positions each, kTree needs 2 x 20 + 60 x 20 = 1240
        // bytes.
        const int64_t bytes =
            int64_t{n} * InverterBytes(tag) + int64_t{n} * s * m * PositionBytes(tag);
        // Must come before SetSize, so that a damaged count cannot cause a huge allocation.
        if (bytes > BinRemaining(in)) {
            return false;
        }
        inverters = n;
        strings = s;
        series = m;
        loaded = true;
        tree.SetSize(n, s, m);
        // The older sub-sections have no kind per inverter, so all inverters get the document's
        // legacy one. This works if the legacy kind section came first; if it comes after the
        // tree, Read applies it to the inverters then.
        const int32_t kind = ConvertLegacyKind(LegacyMpptKind);
        for (int i = 0; i < n; ++i) {
            TivInv& inv = tree.Inverters[static_cast<std::size_t>(i)];
            inv.StringCount = BinReadLong(in);
            inv.SeriesCount = BinReadLong(in);
            if (tag == kTree) {
                inv.MpptKind = BinReadLong(in);
                inv.BoostFactor = BinReadDouble(in);
            } else {
                inv.MpptKind = kind;
                if (LegacyBoostFactor >= 0.0) {
                    inv.BoostFactor = LegacyBoostFactor;
                }
                // Once set, the mark stays set; later inverters or sections never clear it.
                kind3 = kind3 || kind == TIV::kStringMpptKind;
            }
            for (int j = 0; j < s; ++j) {
                for (int k = 0; k < m; ++k) {
                    Tivmodule& p = tree.At(i, j, k);
                    p.Shaded = ReadFlag(in);
                    p.ShadeRate = BinReadDouble(in);
                    // Without stored indexes the position keeps those that SetSize gave it.
                    if (tag != kTreeShadeOnly) {
                        p.ArrayIndex = BinReadLong(in);
                        p.CellIndex = BinReadLong(in);
                    }
                }
            }
        }
        return true;
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    // From here on nothing can reject the record, so counts, tree and marks change together.
    InverterCount = inverters;
    StringCount = strings;
    SeriesCount = series;
    Syst = std::move(tree);
    TreeLoaded = loaded;
    Kind3Legacy = kind3;
    return true;
}

// SysInf writes a complete record of its own, which becomes the payload of the one nested section
// here.
int32_t TIV::WriteSysInfRecord(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagNested);
    SysInf.Write(file);
    return record.End() - start;
}

// Reads into a copy, so damage at either level, the wrapper or the record inside it, leaves SysInf
// and SysInfValid untouched.
bool TIV::ReadSysInfRecord(HBINFILE file) {
    TIvSysInf read = SysInf;
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t) {
        // Other sections pass without being read; the nested one fails the whole record just when
        // its own read gives BadLength.
        return tag != kTagNested || read.Read(in) != TReadResult::BadLength;
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    SysInf = std::move(read);
    SysInfValid = true;
    return true;
}

int32_t TIV::WriteThresholdRecord(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagNested);
    WarningThreshold.Write(file);
    return record.End() - start;
}

// Follows the same pattern as ReadSysInfRecord, but has no validity mark to set.
bool TIV::ReadThresholdRecord(HBINFILE file) {
    TWarningThreshold read = WarningThreshold;
    const TReadResult result = ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t) {
        return tag != kTagNested || read.Read(in) != TReadResult::BadLength;
    });
    if (result == TReadResult::BadLength) {
        return false;
    }
    WarningThreshold = read;
    return true;
}

// Writes the sections in a fixed order. There is no legacy kind section, because kind and boost
// factor are stored with each inverter in the tree. Each payload must match the lengths and the
// order of reads in Read.
int32_t TIV::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagSystem);
    WriteSystem(file);
    record.Next(kTagWiringDirection);
    WriteFlag(file, WiringDirection);
    record.Next(kTagShadeDensity);
    BinWriteLong(file, ShadeDensity);
    record.Next(kTagDiodes);
    BinWriteLong(file, UseTemperature);
    BinWriteLong(file, UseBypassDiode);
    BinWriteLong(file, UseBlockingDiode);
    record.Next(kTagFitFlag);
    BinWriteLong(file, FitFlag);
    record.Next(kTagIrradiance);
    BinWriteDouble(file, Irradiance);
    BinWriteDouble(file, Temperature);
    BinWriteDouble(file, AuxValue);
    record.Next(kTagRanges);
    WriteFlag(file, AutoRange);
    // Read fills the same six members in this order; changing one list without the other would mix
    // up the limits.
    for (double v : {VoltMin, VoltMax, CurrentMin, CurrentMax, PowerMin, PowerMax}) {
        BinWriteDouble(file, v);
    }
    record.Next(kTagShow);
    WriteFlag(file, ShowIv);
    WriteFlag(file, ShowPv);
    BinWriteLong(file, ShowMaxPowerPoint);
    record.Next(kTagPicks);
    // The clamped number is used for both the stored count and the loop, so they agree and the
    // pick arrays are not overrun. A PickCount of -1 is stored as 0.
    const int32_t picks = std::clamp<int32_t>(PickCount, 0, kMaxPicks);
    BinWriteLong(file, ShowPickCurves);
    BinWriteLong(file, picks);
    for (int p = 0; p < picks; ++p) {
        BinWriteLong(file, PickInverter[static_cast<std::size_t>(p)]);
        BinWriteLong(file, PickString[static_cast<std::size_t>(p)]);
        BinWriteLong(file, PickModule[static_cast<std::size_t>(p)]);
    }
    record.Next(kTagDirectRatio);
    BinWriteDouble(file, DirectRatio);
    record.Next(kTagSysInf);
    WriteSysInfRecord(file);
    record.Next(kTagThreshold);
    WriteThresholdRecord(file);
    record.Next(kTagCurveOption);
    WriteFlag(file, DocCurveOption);
    for (double v : CurveOptionValues) {
        BinWriteDouble(file, v);
    }
    return record.End() - start;
}

// Sections may come in any order and may be absent; an absent one leaves the member at its present
// value. All reads go to a copy that replaces the object at the end, so a damaged section undoes
// the earlier ones too.
bool TIV::Read(HBINFILE file) {
    TIV work = *this;
    // Makes the mark mean that a tree was read during this call, not by an earlier one; the legacy
    // kind section depends on that.
    work.TreeLoaded = false;
    const TReadResult result =
        ReadSoundRecord(file, [&work](HBINFILE in, int32_t tag, int32_t length) {
            // Sets a minimum only: a longer section is accepted and its extra bytes are not read
            // here.
            auto needs = [length](int32_t bytes) { return length >= bytes; };
            switch (tag) {
            case kTagSystem:
                return work.ReadSystem(in);
            case kTagWiringDirection:
                if (!needs(4)) {
                    return false;
                }
                work.WiringDirection = ReadFlag(in);
                return true;
            case kTagLegacyKind: {
                if (!needs(12)) {
                    return false;
                }
                work.LegacyMpptKind = BinReadLong(in);
                work.LegacyBoostFactor = BinReadDouble(in);
                // The tree came first, so its inverters are updated now. Otherwise the two values
                // just stored wait for ReadSystem to use them.
                if (work.TreeLoaded) {
                    const int32_t kind = work.ConvertLegacyKind(work.LegacyMpptKind);
                    // The smaller of count and tree size keeps the loop inside the tree.
                    const int n = std::min<int>(work.InverterCount,
                                                static_cast<int>(work.Syst.Inverters.size()));
                    for (int i = 0; i < n; ++i) {
                        TivInv& inv = work.Syst.Inverters[static_cast<std::size_t>(i)];
                        inv.MpptKind = kind;
                        // A negative factor means none was given, as in the tree's
                        // older sub-sections: the inverter keeps its own.
                        if (work.LegacyBoostFactor >= 0.0) {
                            inv.BoostFactor = work.LegacyBoostFactor;
                        }
                    }
                    work.Kind3Legacy = work.Kind3Legacy || kind == TIV::kStringMpptKind;
                }
                return true;
            }
            case kTagShadeDensity:
                if (!needs(4)) {
                    return false;
                }
                work.ShadeDensity = BinReadLong(in);
                return true;
            case kTagDiodes:
                if (!needs(12)) {
                    return false;
                }
                work.UseTemperature = BinReadLong(in);
                work.UseBypassDiode = BinReadLong(in);
                work.UseBlockingDiode = BinReadLong(in);
                return true;
            case kTagFitFlag:
                // Restored, unlike the documents of old: it changes yield results.
                if (!needs(4)) {
                    return false;
                }
                work.FitFlag = BinReadLong(in);
                return true;
            case kTagIrradiance:
                if (!needs(24)) {
                    return false;
                }
                work.Irradiance = BinReadDouble(in);
                work.Temperature = BinReadDouble(in);
                work.AuxValue = BinReadDouble(in);
                return true;
            case kTagRanges:
                if (!needs(4 + 6 * 8)) {
                    return false;
                }
                work.AutoRange = ReadFlag(in);
                for (double* v : {&work.VoltMin, &work.VoltMax, &work.CurrentMin, &work.CurrentMax,
                                  &work.PowerMin, &work.PowerMax}) {
                    *v = BinReadDouble(in);
                }
                return true;
            case kTagShow:
                if (!needs(12)) {
                    return false;
                }
                work.ShowIv = ReadFlag(in);
                work.ShowPv = ReadFlag(in);
                work.ShowMaxPowerPoint = BinReadLong(in);
                return true;
            case kTagPicks: {
                if (!needs(8)) {
                    return false;
                }
                work.ShowPickCurves = BinReadLong(in);
                const int32_t n = BinReadLong(in);
                // Only the picks that will be kept have to fit. With a stored count of 6, four
                // picks of 12 bytes are required, 48 bytes in all.
                if (!CountFits(in, std::min<int32_t>(n, kMaxPicks), 12) || n < 0) {
                    return false;
                }
                // More than four picks: the rest is passed over.
                work.PickCount = std::min<int32_t>(n, kMaxPicks);
                for (int p = 0; p < work.PickCount; ++p) {
                    work.PickInverter[static_cast<std::size_t>(p)] = BinReadLong(in);
                    work.PickString[static_cast<std::size_t>(p)] = BinReadLong(in);
                    work.PickModule[static_cast<std::size_t>(p)] = BinReadLong(in);
                }
                return true;
            }
            case kTagDirectRatio:
                if (!needs(8)) {
                    return false;
                }
                work.DirectRatio = BinReadDouble(in);
                return true;
            case kTagSysInf:
                return work.ReadSysInfRecord(in);
            case kTagThreshold:
                return work.ReadThresholdRecord(in);
            case kTagCurveOption:
                if (!needs(4 + 3 * 8)) {
                    return false;
                }
                work.DocCurveOption = ReadFlag(in);
                for (double& v : work.CurveOptionValues) {
                    v = BinReadDouble(in);
                }
                return true;
            default:
                return true; // 8 and unknown tags
            }
        });
    // The copy is dropped here with everything read into it.
    if (result == TReadResult::BadLength) {
        return false;
    }
    *this = std::move(work);
    return true;
}
