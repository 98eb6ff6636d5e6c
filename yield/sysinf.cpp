/*
 * Stores a system description as nested blocks of tagged sections and reads it back. The Write
 * methods open their sections through TSysInfWriter and close the block with an end section. The
 * Read methods pick the member by the section's tag, so the order of sections is free, while
 * values within one section must be read in the order they were written. Reading fills a copy that
 * replaces the object only when the block is accepted, and a refused inner block makes the handler
 * of the outer one answer false. A tag in a Write and its case in the matching Read must change
 * together.
 */
#include "yield/sysinf.h"

#include "core/recordread.h"
#include "core/sections.h"
#include "model/meteokind.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sections of one block, written in order, then the end section.
class TSysInfWriter {
public:
    explicit TSysInfWriter(HBINFILE file) : file_(file), record_(file) {}
    // Opens the next section and returns the file, so the call can stand as the file argument of
    // the section's first write. Further values written straight to the file belong to the same
    // section until Section or End is called. The first section starts the record with Begin, the
    // later ones continue it with Next.
    HBINFILE Section(int32_t tag) {
        if (first_) {
            record_.Begin(tag);
            first_ = false;
        } else {
            record_.Next(tag);
        }
        return file_;
    }
    void End() { record_.End(); }

private:
    HBINFILE file_;
    TWriteRecord record_;
    bool first_ = true;
};

void WriteSysInfText(HBINFILE file, const std::string& text) {
    BinWriteCountedString(file, text);
}

// A count of zero or less is an empty text with no bytes.
std::string ReadSysInfText(HBINFILE file) {
    const int32_t count = BinReadInt(file);
    if (count <= 0) {
        return {};
    }
    // BinReadCountedString reads the count itself, so the file goes back over the 4 bytes just
    // taken.
    BinSeek(file, -4, BIN_CURRENT);
    return BinReadCountedString(file);
}

// Stored as a 32-bit 1 or 0; the readers take any value other than 0 as true.
void WriteSysInfFlag(HBINFILE file, bool flag) {
    BinWriteInt(file, flag ? 1 : 0);
}

// The count comes first, then the elements: 8-byte types as doubles, others as 32-bit integers.
// ReadSysInfList chooses by the same size test, so an element type must have the same width on
// both sides.
template <typename T> void WriteSysInfList(HBINFILE file, const std::vector<T>& values) {
    BinWriteInt(file, static_cast<int32_t>(values.size()));
    for (T v : values) {
        if constexpr (sizeof(T) == 8) {
            BinWriteDouble(file, v);
        } else {
            BinWriteInt(file, v);
        }
    }
}

// A count beyond what is left of the section is damage: nothing is reserved for it.
template <typename T> bool ReadSysInfList(HBINFILE file, std::vector<T>& values) {
    const int32_t count = BinReadInt(file);
    // With 20 bytes left after the count, a list of doubles can hold 2 entries at most and a list
    // of 32-bit integers 5.
    if (count < 0 || count > BinRemaining(file) / static_cast<int32_t>(sizeof(T))) {
        return false;
    }
    // Cleared only after the count has passed, so a refused count leaves the list alone and a
    // repeated section replaces the list instead of adding to it.
    values.clear();
    values.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if constexpr (sizeof(T) == 8) {
            values.push_back(BinReadDouble(file));
        } else {
            values.push_back(BinReadInt(file));
        }
    }
    return true;
}

// The strings of each inverter from their counts and every string's modules
// in order; none when the two do not agree or a count is negative.
std::vector<std::vector<int32_t>> SplitStringLengths(const std::vector<int32_t>& counts,
                                                     const std::vector<int32_t>& all) {
    // Counts {2, 1} with modules {10, 10, 12} give {{10, 10}, {12}}. A count of 0 gives an empty
    // list, which keeps the inverter's place.
    std::vector<std::vector<int32_t>> split;
    std::size_t next = 0;
    for (const int32_t count : counts) {
        // Compared with what is left instead of adding to next: next never exceeds all.size(), so
        // the subtraction cannot wrap round.
        if (count < 0 || static_cast<std::size_t>(count) > all.size() - next) {
            return {};
        }
        split.emplace_back(all.begin() + static_cast<std::ptrdiff_t>(next),
                           all.begin() + static_cast<std::ptrdiff_t>(next + count));
        next += static_cast<std::size_t>(count);
    }
    // Counts {2} with three modules leave one over, so the whole split is dropped.
    if (next != all.size()) {
        return {};
    }
    return split;
}

// Reads a block into a working copy, kept only when the block was sound.
template <typename T, typename Handler> bool ReadSysInfBlock(T& target, HBINFILE file, Handler handler) {
    // The copy starts from the target's present values, so a section that the block leaves out
    // keeps what the target held.
    T next = target;
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE f, int32_t tag, int32_t) {
        // The error flag may have been set before this section. Then the handler's answer alone
        // counts; otherwise a read that fails inside the section makes it unsound.
        const bool failedBefore = BinFailed(f);
        const bool sound = handler(next, f, tag);
        return sound && (failedBefore || !BinFailed(f));
    });
    // BadLength is the one result that rejects the block; after any other the copy takes the
    // target's place.
    if (result == TReadResult::BadLength) {
        return false;
    }
    target = std::move(next);
    return true;
}

} // namespace

void TSysInf::TFacilities::Write(HBINFILE file) const {
    TSysInfWriter w(file);
    WriteSysInfText(w.Section(2), areaName);
    // Shares section 2 with the area name, so Read must take the two texts in this order.
    WriteSysInfText(file, placeName);
    BinWriteInt(w.Section(3), meteoDB);
    BinWriteInt(file, metpvYearKind);
    w.End();
}

bool TSysInf::TFacilities::Read(HBINFILE file) {
    return ReadSysInfBlock(*this, file, [](TFacilities& n, HBINFILE f, int32_t tag) {
        if (tag == 2) {
            n.areaName = ReadSysInfText(f);
            n.placeName = ReadSysInfText(f);
        } else if (tag == 3) {
            n.meteoDB = BinReadInt(f);
            n.metpvYearKind = BinReadInt(f);
        }
        // An unknown tag is accepted with nothing read from it, so a block with additional
        // sections can still be loaded. The default cases of the other readers do the same.
        return true;
    });
}

void TSysInf::TParam::Write(HBINFILE file) const {
    TSysInfWriter w(file);
    BinWriteDouble(w.Section(2), inverterEfficiency);
    lossFactors.Write(w.Section(3));
    BinWriteInt(w.Section(4), shadowLinked);
    WriteSysInfFlag(w.Section(5), tempCharacteristic);
    WriteSysInfFlag(w.Section(6), useMeasuredFile);
    BinWriteInt(w.Section(7), averageDayPattern);
    WriteSysInfList(w.Section(8), inverterEfficiencies);
    WriteSysInfFlag(w.Section(9), windDataUse);
    WriteSysInfFlag(w.Section(16), hourlyData);
    WriteSysInfFlag(w.Section(17), useHaspFile);
    WriteSysInfFlag(w.Section(18), useJwaFile);
    // Written whether or not calcModeStored is set, so a block written here reads back with that
    // flag true.
    BinWriteInt(w.Section(19), calcMode);
    // Left out when no months were recorded: the missing section is what makes Read report
    // monthsRecorded as false.
    if (monthsRecorded) {
        HBINFILE section = w.Section(20);
        for (bool month : months) {
            WriteSysInfFlag(section, month);
        }
    }
    w.End();
}

bool TSysInf::TParam::Read(HBINFILE file) {
    // Both flags tell what this block contained, so they are cleared before reading; left alone,
    // they would keep the answer of an earlier read. Clearing them on a second copy keeps the
    // object unchanged if the block is refused.
    TParam start = *this;
    start.calcModeStored = false;
    start.monthsRecorded = false;
    const bool sound = ReadSysInfBlock(start, file, [](TParam& n, HBINFILE f, int32_t tag) {
        switch (tag) {
        case 2:
            n.inverterEfficiency = BinReadDouble(f);
            return true;
        case 3:
            return n.lossFactors.Read(f);
        case 4:
            n.shadowLinked = BinReadInt(f);
            return true;
        case 5:
            n.tempCharacteristic = BinReadInt(f) != 0;
            return true;
        case 6:
            n.useMeasuredFile = BinReadInt(f) != 0;
            return true;
        case 7:
            n.averageDayPattern = BinReadInt(f);
            return true;
        case 8:
            return ReadSysInfList(f, n.inverterEfficiencies);
        case 9:
            n.windDataUse = BinReadInt(f) != 0;
            return true;
        case 16:
            n.hourlyData = BinReadInt(f) != 0;
            return true;
        case 17:
            n.useHaspFile = BinReadInt(f) != 0;
            return true;
        case 18:
            n.useJwaFile = BinReadInt(f) != 0;
            return true;
        case 19:
            n.calcMode = BinReadInt(f);
            n.calcModeStored = true;
            return true;
        case 20:
            // One 32-bit flag per month must be there before the first is taken, so a short
            // section is refused with no month changed.
            if (BinRemaining(f) < 4 * static_cast<int32_t>(n.months.size())) {
                return false;
            }
            for (bool& month : n.months) {
                month = BinReadInt(f) != 0;
            }
            n.monthsRecorded = true;
            return true;
        default:
            return true;
        }
    });
    if (sound) {
        *this = std::move(start);
    }
    return sound;
}

// With at most one inverter, or without counts per inverter, the single parallelCount stands for
// the whole system. Otherwise the counts per inverter are added: 3 inverters with counts {4, -1,
// 5, 7} give 4 + 0 + 5 = 9, as a negative count adds nothing and the fourth entry has no inverter.
int32_t TSysInf::TSpec::SystemParallelCount() const {
    if (inverterCount <= 1 || inverterParallelCounts.empty()) {
        return parallelCount;
    }
    int64_t sum = 0;
    // The list may be shorter or longer than the number of inverters. inverterCount is above 1
    // here, so the cast cannot turn a negative number into a huge one.
    const std::size_t n =
        std::min(inverterParallelCounts.size(), static_cast<std::size_t>(inverterCount));
    for (std::size_t i = 0; i < n; ++i) {
        sum += std::max(inverterParallelCounts[i], 0);
    }
    // Summed in 64 bits and capped, so large counts read from a file end at INT32_MAX instead of
    // overflowing.
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

void TSysInf::TSpec::Write(HBINFILE file) const {
    TSysInfWriter w(file);
    BinWriteDouble(w.Section(2), capacity);
    BinWriteInt(w.Section(3), inverterCount);
    BinWriteInt(file, seriesCount);
    BinWriteInt(file, parallelCount);
    BinWriteInt(w.Section(4), arrayCount);
    BinWriteInt(w.Section(5), moduleCount);
    WriteSysInfList(w.Section(6), inverterCapacities);
    WriteSysInfList(w.Section(7), inverterSeriesCounts);
    WriteSysInfList(w.Section(8), inverterParallelCounts);
    // The nested lists are stored flat: {{10, 10}, {12}} becomes the counts {2, 1} and the modules
    // {10, 10, 12}. Without string lengths both sections are left out.
    if (!stringLengths.empty()) {
        // The strings per inverter, then every string's modules in order.
        std::vector<int32_t> counts;
        std::vector<int32_t> all;
        for (const std::vector<int32_t>& strings : stringLengths) {
            counts.push_back(static_cast<int32_t>(strings.size()));
            all.insert(all.end(), strings.begin(), strings.end());
        }
        WriteSysInfList(w.Section(9), counts);
        WriteSysInfList(w.Section(10), all);
    }
    w.End();
}

bool TSysInf::TSpec::Read(HBINFILE file) {
    // The two lists come in separate sections, so they are collected outside the handler and
    // joined once the whole block has been read.
    std::vector<int32_t> counts;
    std::vector<int32_t> all;
    const bool sound = ReadSysInfBlock(*this, file, [&](TSpec& n, HBINFILE f, int32_t tag) {
        switch (tag) {
        case 2:
            n.capacity = BinReadDouble(f);
            return true;
        case 3:
            n.inverterCount = BinReadInt(f);
            n.seriesCount = BinReadInt(f);
            n.parallelCount = BinReadInt(f);
            return true;
        case 4:
            n.arrayCount = BinReadInt(f);
            return true;
        case 5:
            n.moduleCount = BinReadInt(f);
            return true;
        case 6:
            return ReadSysInfList(f, n.inverterCapacities);
        case 7:
            return ReadSysInfList(f, n.inverterSeriesCounts);
        case 8:
            return ReadSysInfList(f, n.inverterParallelCounts);
        case 9:
            return ReadSysInfList(f, counts);
        case 10:
            return ReadSysInfList(f, all);
        default:
            return true;
        }
    });
    if (sound) {
        // Assigned even when the block had neither section: both lists are then empty and so are
        // the string lengths, unlike the other members, which keep their values. Lists that do not
        // agree also end as empty lengths, without the block being refused.
        stringLengths = SplitStringLengths(counts, all);
    }
    return sound;
}

void TSysInf::TPanelInfo::Write(HBINFILE file) const {
    TSysInfWriter w(file);
    WriteSysInfText(w.Section(2), name);
    WriteSysInfText(w.Section(3), makerModel.first);
    WriteSysInfText(file, makerModel.second);
    BinWriteDouble(w.Section(4), tilt);
    BinWriteDouble(file, azimuth);
    BinWriteInt(w.Section(5), shape);
    BinWriteInt(w.Section(6), moduleCount);
    w.End();
}

bool TSysInf::TPanelInfo::Read(HBINFILE file) {
    return ReadSysInfBlock(*this, file, [](TPanelInfo& n, HBINFILE f, int32_t tag) {
        switch (tag) {
        case 2:
            n.name = ReadSysInfText(f);
            return true;
        case 3:
            // Each text has its own count, so an empty first text takes just 4 bytes and the
            // second still begins in the right place.
            n.makerModel.first = ReadSysInfText(f);
            n.makerModel.second = ReadSysInfText(f);
            return true;
        case 4:
            n.tilt = BinReadDouble(f);
            n.azimuth = BinReadDouble(f);
            return true;
        case 5:
            n.shape = BinReadInt(f);
            return true;
        case 6:
            n.moduleCount = BinReadInt(f);
            return true;
        default:
            return true;
        }
    });
}

void TSysInf::Write(HBINFILE file) const {
    TSysInfWriter w(file);
    WriteSysInfText(w.Section(2), meteoName);
    // Each part is a complete block with its own end section, nested in one section of this block.
    facilities.Write(w.Section(3));
    param.Write(w.Section(4));
    spec.Write(w.Section(5));
    // The panels follow their count as whole blocks, one behind the other in the same section; the
    // end section of each shows the reader where the next begins.
    BinWriteInt(w.Section(6), static_cast<int32_t>(panelInfos.size()));
    for (const TPanelInfo& panel : panelInfos) {
        panel.Write(file);
    }
    BinWriteDouble(w.Section(7), moduleArea);
    WriteSysInfList(w.Section(8), inverterModuleAreas);
    WriteSysInfFlag(w.Section(9), annealEffect);
    WriteSysInfFlag(w.Section(16), uniformInverterEfficiency);
    WriteSysInfFlag(w.Section(17), inverterEfficiencyFromModels);
    // The number of inverters, then for each the number of its entries and the pairs of array
    // index and module count. One inverter with 12 modules of array 0 and 8 of array 2 is stored
    // as 1, 2, 0, 12, 2, 8.
    BinWriteInt(w.Section(18), static_cast<int32_t>(inverterArrayModules.size()));
    for (const auto& modules : inverterArrayModules) {
        BinWriteInt(file, static_cast<int32_t>(modules.size()));
        for (const auto& [array, count] : modules) {
            BinWriteInt(file, array);
            BinWriteInt(file, count);
        }
    }
    w.End();
}

bool TSysInf::Read(HBINFILE file) {
    // The smallest stored panel block is its end section.
    constexpr int32_t kMinPanelBytes = 8;
    return ReadSysInfBlock(*this, file, [](TSysInf& n, HBINFILE f, int32_t tag) {
        switch (tag) {
        case 2:
            n.meteoName = ReadSysInfText(f);
            return true;
        case 3:
            // The inner read works on the copy's part, so even a part that was read well is
            // dropped if the outer block is refused later.
            return n.facilities.Read(f);
        case 4:
            return n.param.Read(f);
        case 5:
            return n.spec.Read(f);
        case 6: {
            const int32_t count = BinReadInt(f);
            // Checked before memory is reserved: with 40 bytes left, 5 panels are possible and a
            // count of 6 is refused.
            if (count < 0 || count > BinRemaining(f) / kMinPanelBytes) {
                return false;
            }
            n.panelInfos.clear();
            n.panelInfos.reserve(static_cast<std::size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                // A new panel for each block, so a section missing from one panel leaves its
                // default and not the value of the panel before.
                TPanelInfo panel;
                if (!panel.Read(f)) {
                    return false;
                }
                n.panelInfos.push_back(std::move(panel));
            }
            return true;
        }
        case 7:
            n.moduleArea = BinReadDouble(f);
            return true;
        case 8:
            return ReadSysInfList(f, n.inverterModuleAreas);
        case 9:
            n.annealEffect = BinReadInt(f) != 0;
            return true;
        case 16:
            n.uniformInverterEfficiency = BinReadInt(f) != 0;
            return true;
        case 17:
            n.inverterEfficiencyFromModels = BinReadInt(f) != 0;
            return true;
        case 18: {
            const int32_t maps = BinReadInt(f);
            // Each inverter takes at least the 4 bytes of its entry count, even with no entries.
            if (maps < 0 || maps > BinRemaining(f) / 4) {
                return false;
            }
            n.inverterArrayModules.clear();
            n.inverterArrayModules.reserve(static_cast<std::size_t>(maps));
            for (int32_t i = 0; i < maps; ++i) {
                const int32_t entries = BinReadInt(f);
                // An entry is a pair of 4-byte integers. In a section holding 1, 2, 0, 12, 2, 8,
                // 16 bytes are left at this point, which is just enough for the 2 entries.
                if (entries < 0 || entries > BinRemaining(f) / 8) {
                    return false;
                }
                std::map<int32_t, int32_t> modules;
                for (int32_t e = 0; e < entries; ++e) {
                    const int32_t array = BinReadInt(f);
                    const int32_t count = BinReadInt(f);
                    modules.emplace(array, count); // a repeated index keeps its first count
                }
                n.inverterArrayModules.push_back(std::move(modules));
            }
            return true;
        }
        default:
            return true;
        }
    });
}

// Decided by the kind of weather data alone; the flag param.hourlyData has no part in it.
bool TSysInf::HasHourlyData() const {
    // The kinds of hourly data: the hourly databases and JWA files.
    const int32_t kind = facilities.meteoDB;
    return Meteo::IsInCategory(kind, 1) || Meteo::IsMeteoDB(kind, 11);
}
