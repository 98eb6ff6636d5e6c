#include "model/pvmodule.h"

#include "platform/codec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct TOldMaker {
    const char* maker;
    const char* file;
};

constexpr std::array<TOldMaker, TOldPvHash::kCount> kOldMakers{{
    {"大同ほくさん", "DAIDO.MDL"},
    {"シャープ", "SHARP.MDL"},
    {"昭和シェル石油", "SSHELL.MDL"},
    {"三菱電機", "MITSUBISHI.MDL"},
    {"京セラ", "KYOSERA.MDL"},
    {"エムエスケイ", "MSK.MDL"},
    {"三洋電機", "SANYO.MDL"},
    {"鐘淵化学工業", "KANEBUTI.MDL"},
    {"BPソーラー", "BP.MDL"},
    {"ｱｽﾄﾛﾊﾟﾜｰ", "AP.MDL"},
    {"キャノン", "CANON.MDL"},
    {"日本電池", "GS.MDL"},
}};

constexpr int32_t kSizesPayload = 24;

} // namespace

void Tpvmodule::Clear() {
    Valid = false;
    Maker.clear();
    Model.clear();
    LongSide = 0.0;
    ShortSide = 0.0;
    kept_.clear();
}

int32_t Tpvmodule::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagNames);
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Maker, kTextField - 1), kTextField);
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Model, kTextField - 1), kTextField);
    for (int32_t tag = kTagNames + 1; tag <= kLastKnownTag; ++tag) {
        const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                       [tag](const TKeptSection& s) { return s.tag == tag; });
        if (tag == kTagSizes) {
            record.Next(tag);
            // The cell count belongs to the data sheet: kept as read, 0 when unknown.
            double cellCount = 0.0;
            if (kept != kept_.end() && kept->payload.size() >= sizeof(double)) {
                std::memcpy(&cellCount, kept->payload.data(), sizeof(double));
            }
            BinWriteDouble(file, cellCount);
            BinWriteDouble(file, LongSide);
            BinWriteDouble(file, ShortSide);
        } else if (kept != kept_.end()) {
            record.Next(tag);
            BinWriteRaw(file, kept->payload.data(), static_cast<int32_t>(kept->payload.size()));
        }
    }
    return record.End() - start;
}

TReadResult Tpvmodule::Read(HBINFILE file) {
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t length) {
        if (tag == kTagNames) {
            Maker = BinReadFixedString(in, kTextField);
            Model = BinReadFixedString(in, kTextField);
            return;
        }
        if (tag <= kTagNames || tag > kLastKnownTag) {
            return;
        }
        TKeptSection section;
        section.tag = tag;
        section.payload.resize(static_cast<std::size_t>(length));
        BinReadRaw(in, section.payload.data(), length);
        if (tag == kTagSizes && length >= kSizesPayload) {
            std::memcpy(&LongSide, section.payload.data() + 8, sizeof(double));
            std::memcpy(&ShortSide, section.payload.data() + 16, sizeof(double));
        }
        const auto old = std::find_if(kept_.begin(), kept_.end(),
                                      [tag](const TKeptSection& s) { return s.tag == tag; });
        if (old != kept_.end()) {
            *old = std::move(section);
        } else {
            kept_.push_back(std::move(section));
        }
    });
    Valid = true;
    return result;
}

bool Tpv::FindModule(Tpvmodule& record) const {
    for (const Tpvmodule& module : Modules) {
        if (module.Valid && module.Maker == record.Maker && module.Model == record.Model) {
            record = module;
            return true;
        }
    }
    return false;
}

std::string TOldPvHash::MakerName(int index) {
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kOldMakers[static_cast<std::size_t>(index)].maker;
}

std::string TOldPvHash::FileName(int index) {
    if (index < 0 || index >= kCount) {
        return {};
    }
    return kOldMakers[static_cast<std::size_t>(index)].file;
}
