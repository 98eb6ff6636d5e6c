/*
 * Stores and reads the list of module names as records within a record: an outer section with a
 * count, then one small record per entry holding maker and model. Reading collects the entries in
 * a local list and checks counts against the bytes left, so damaged input does not reach the
 * existing list.
 */
#include "iv/ivsysinf.h"

#include "iv/ivanswer.h"

namespace {

// A counted text whose count fits what is left.
bool ReadCounted(HBINFILE in, std::string& text) {
    if (BinRemaining(in) < 4) {
        return false;
    }
    const int32_t k = BinReadLong(in);
    if (k < 0 || k > BinRemaining(in)) {
        return false;
    }
    // Steps back over the count, because BinReadCountedString reads it again itself.
    BinSeek(in, -4, BIN_CURRENT);
    text = BinReadCountedString(in);
    return true;
}

TReadResult ReadPanelInfo(HBINFILE file, TIvSysInf::TPanelInfo& info) {
    return ReadSoundRecord(file, [&info](HBINFILE in, int32_t tag, int32_t) {
        if (tag == TIvSysInf::TPanelInfo::kTagNames) {
            return ReadCounted(in, info.Maker) && ReadCounted(in, info.Model);
        }
        return true;
    });
}

} // namespace

int32_t TIvSysInf::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagPanels);
    BinWriteLong(file, static_cast<int32_t>(PanelInfos.size()));
    for (const TPanelInfo& info : PanelInfos) {
        TWriteRecord one(file);
        one.Begin(TPanelInfo::kTagNames);
        BinWriteCountedString(file, info.Maker);
        BinWriteCountedString(file, info.Model);
        one.End();
    }
    return record.End() - start;
}

TReadResult TIvSysInf::Read(HBINFILE file) {
    std::vector<TPanelInfo> read;
    const TReadResult result =
        ReadSoundRecord(file, [&read](HBINFILE in, int32_t tag, int32_t length) {
            if (tag != kTagPanels) {
                return true;
            }
            const int32_t n = BinReadLong(in);
            // Each entry takes at least kMinRecordSize bytes, so a count that cannot fit is
            // refused before memory is reserved for it.
            if (length < 4 || !CountFits(in, n, kMinRecordSize)) {
                return false;
            }
            read.reserve(read.size() + static_cast<std::size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                TPanelInfo info;
                // Stricter than the outer read: anything but Ok in one entry rejects the list.
                if (ReadPanelInfo(in, info) != TReadResult::Ok) {
                    return false;
                }
                read.push_back(std::move(info));
            }
            return true;
        });
    // A sound record without the section empties the list.
    if (result != TReadResult::BadLength) {
        PanelInfos = std::move(read);
    }
    return result;
}
