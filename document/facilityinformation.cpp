// The facility block: one tagged section per field, in the order below, then
// the end section. Tags are fixed by the stored format; their order is not the
// record's.

#include "document/facilityinformation.h"

#include "core/sections.h"
#include "platform/codec.h"

#include <array>
#include <cstring>
#include <vector>

namespace Report {

namespace {
namespace facilityblock_detail {

using TText = std::string TFacilityInformation::*;
using TCode = int32_t TFacilityInformation::*;
using TFlag = bool TFacilityInformation::*;

struct TTextTag {
    int32_t tag;
    TText field;
};
struct TCodeTag {
    int32_t tag;
    TCode field;
};
struct TFlagTag {
    int32_t tag;
    TFlag field;
};

using R = TFacilityInformation;

// Tags 2 to 35, written first.
constexpr std::array<TTextTag, 34> kTexts = {{
    {2, &R::ClientName},        {3, &R::ClientFurigana},     {4, &R::PhoneNumber1},
    {5, &R::PhoneNumber2},      {6, &R::FaxNumber},          {7, &R::EMailAddress},
    {8, &R::ClientZipCode},     {9, &R::ClientAddress},      {10, &R::Url},
    {11, &R::ContactPersonnel}, {12, &R::ContactFurigana},   {13, &R::ClientNotes},
    {14, &R::FacilityName},     {15, &R::FacilityID},        {16, &R::SiteZipCode},
    {17, &R::SiteAddress},      {18, &R::SiteNotes},         {19, &R::SiteCapacity},
    {20, &R::OMName},           {21, &R::OMFurigana},        {22, &R::OMPhone},
    {23, &R::OMEMail},          {24, &R::OMZipCode},         {25, &R::OMAddress},
    {26, &R::OMContact},        {27, &R::OMContactFurigana}, {28, &R::OMNotes},
    {29, &R::ManagementNotes},  {30, &R::SiteName},          {31, &R::SellEPCo},
    {32, &R::BuyEPCo},          {33, &R::GridType},          {34, &R::InstallationType},
    {35, &R::Status},
}};
constexpr std::array<TCodeTag, 4> kCodes = {{
    {36, &R::FacilityType},
    {37, &R::Phone1Type},
    {38, &R::Phone2Type},
    {39, &R::OMPhoneType},
}};
constexpr std::array<TFlagTag, 3> kFlags = {{
    {40, &R::CopyClientAddress},
    {41, &R::SameEPCo},
    {42, &R::SyncCapacity},
}};
// Tags 43 to 49, written last.
constexpr std::array<TTextTag, 7> kDates = {{
    {43, &R::Design1Date},
    {44, &R::Design2Date},
    {45, &R::Design3Date},
    {46, &R::ContractDate},
    {47, &R::GroundbreakingDate},
    {48, &R::HandoverDate},
    {49, &R::InterconnectionDate},
}};

template <std::size_t N> TText FindText(const std::array<TTextTag, N>& table, int32_t tag) {
    for (const TTextTag& entry : table) {
        if (entry.tag == tag) {
            return entry.field;
        }
    }
    return nullptr;
}

// The payload's bytes up to its first zero byte (all of them without one).
std::string ReadText(HBINFILE file, int32_t length) {
    std::vector<char> bytes(static_cast<std::size_t>(length));
    const int32_t got = BinReadRaw(file, bytes.data(), length);
    const std::size_t n = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (n == 0) {
        return {};
    }
    const void* zero = std::memchr(bytes.data(), 0, n);
    const std::size_t size =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()) : n;
    return Platform::Codec::ToUtf8(std::string_view(bytes.data(), size));
}

// A 32-bit little-endian value from the payload; bytes the payload lacks count as 0.
int32_t ReadValue(HBINFILE file, int32_t length) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    BinReadRaw(file, bytes, length < 4 ? length : 4);
    return static_cast<int32_t>(
        static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
        (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

} // namespace facilityblock_detail
} // namespace

bool TFacilityInformation::Write(HBINFILE file) const {
    using namespace facilityblock_detail;
    bool ok = true;
    int32_t position = 0;
    auto text = [&](const TTextTag& entry) {
        BinBeginSection(file, entry.tag, position);
        ok = BinWriteZString(file, this->*entry.field) > 0 && ok;
        BinEndSection(file, position);
    };
    for (const TTextTag& entry : kTexts) {
        text(entry);
    }
    for (const TCodeTag& entry : kCodes) {
        BinBeginSection(file, entry.tag, position);
        ok = BinWriteInt(file, this->*entry.field) && ok;
        BinEndSection(file, position);
    }
    for (const TFlagTag& entry : kFlags) {
        BinBeginSection(file, entry.tag, position);
        ok = BinWriteInt(file, this->*entry.field ? 1 : 0) && ok;
        BinEndSection(file, position);
    }
    for (const TTextTag& entry : kDates) {
        text(entry);
    }
    BinBeginSection(file, kEndSectionTag, position);
    BinEndSection(file, position);
    // The section headers report their failures through the file's flag.
    return ok && !BinFailed(file);
}

bool TFacilityInformation::Read(HBINFILE file, int32_t end) {
    using namespace facilityblock_detail;
    // Nothing beyond the enclosing section is taken for a field, even when the
    // block lacks its end section or a text its zero byte.
    TBinReadLimit limit(file, end);
    int32_t start = BinTell(file);
    for (;;) {
        if (start < 0 || start >= end || BinEof(file)) {
            return true;
        }
        if (BinRemaining(file) < 8) {
            return false;
        }
        const int32_t tag = BinReadLong(file);
        const int32_t length = BinReadLong(file);
        // A negative length would walk back (a damaged file could loop
        // forever), one beyond the section reaches into what follows.
        if (length < 0 || length > BinRemaining(file)) {
            return false;
        }
        const int32_t next = start + 8 + length;
        if (tag == kEndSectionTag) {
            BinSeek(file, next, BIN_BEGIN);
            return true;
        }
        if (TText field = FindText(kTexts, tag) ? FindText(kTexts, tag) : FindText(kDates, tag)) {
            this->*field = ReadText(file, length);
        } else if (tag >= 36 && tag <= 39) {
            this->*kCodes[static_cast<std::size_t>(tag - 36)].field = ReadValue(file, length);
        } else if (tag >= 40 && tag <= 42) {
            this->*kFlags[static_cast<std::size_t>(tag - 40)].field = ReadValue(file, length) != 0;
        }
        BinSeek(file, next, BIN_BEGIN);
        start = next;
    }
}

} // namespace Report
