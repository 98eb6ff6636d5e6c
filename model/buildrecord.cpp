// The building's records in the project document, the old record form and the
// initialisers with which old documents' legacy parts become buildings.
#include "model/build.h"

#include "core/colorsetting.h"
#include "core/recordread.h"
#include "localisation/transstring.h"
#include "model/solidrecord.h"

#include <algorithm>
#include <cmath>

namespace {

// Old record tags (16-bit).
enum : int16_t {
    kOldCorners = 2,
    kOldName = 3,
    kOldBaseHeight = 4,
    kOldNameVisible = 5,
    kOldParapetAntenna = 6,
    kOldBlocks = 7,
    kOldBasePoint = 8,
    kOldVertices = 9,
    kOldIgnoredLongs = 11,
    kOldIgnoredFloat = 12,
    kOldDirection = 13,
    kOldColors = 14,
    kOldEdgeFlags = 15,
    kOldMonitor = 16,
    kOldGroup = 17,
    kOldIgnored1900 = 1900,
};

// From this document version on, old tag 14 holds the colours.
constexpr int kColorsSinceVersion = 5;

} // namespace

void Tbuild::RepairBasePoint() {
    if (BasePoint.x < kUnset || BasePoint.y < kUnset) {
        return;
    }
    double x = Vertices[0].x;
    double y = Vertices[0].y;
    for (const TPoint2& v : Vertices) {
        x = std::min(x, v.x);
        y = std::min(y, v.y);
    }
    BasePoint = TPoint2(x, y);
}

int32_t Tbuild::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    const int32_t n = std::clamp(VertexCount, 0, kMaxVertices);
    TWriteRecord record(file);
    record.Begin(kTagReserved);
    BinWriteLong(file, 0);
    record.Next(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagVertices);
    BinWriteLong(file, n);
    for (int i = 0; i < n; ++i) {
        BinWriteDouble(file, Vertices[static_cast<std::size_t>(i)].x);
        BinWriteDouble(file, Vertices[static_cast<std::size_t>(i)].y);
    }
    record.Next(kTagBasePoint);
    BinWriteDouble(file, BasePoint.x);
    BinWriteDouble(file, BasePoint.y);
    BinWriteDouble(file, Height);
    record.Next(kTagParapet);
    BinWriteLong(file, ParapetChecked ? 1 : 0);
    BinWriteDouble(file, ParapetHeight);
    BinWriteLong(file, ParapetPlateCount);
    BinWriteLong(file, n);
    for (int i = 0; i < n; ++i) {
        BinWriteLong(file, EdgeParapet[static_cast<std::size_t>(i)] ? 1 : 0);
    }
    record.Next(kTagIdPlan);
    BinWriteLong(file, Id);
    BinWriteLong(file, PlanChecked ? 1 : 0);
    record.Next(kTagPlan);
    Plan.Write(file);
    record.Next(kTagColors);
    WriteColorPair(file, ColorSub, ColorSubShade);
    WriteColorPair(file, ColorMain, ColorMainShade);
    // The document keeps a building's monitors nowhere else.
    WriteMonitorSection(record, file, kTagMonitors, Monitors);
    return record.End() - start;
}

TReadResult Tbuild::Read(HBINFILE file, const TColorSetting* colours) {
    Tbuild read(*this);
    read.Reserved = Reserved;
    read.IsOwnColor = false;
    if (colours) {
        read.ColorMain = colours->BuildWall;
        read.ColorSub = colours->BuildWall;
        read.ColorMainShade = colours->BuildWallShade;
        read.ColorSubShade = colours->BuildWallShade;
    }
    read.Monitors.clear();

    // Not a count that its section cannot hold, nor one beyond the vertex slots.
    auto countFits = [](int32_t count, int32_t length, int32_t fixed, int32_t each) {
        return count >= 0 && count <= kMaxVertices &&
               static_cast<int64_t>(fixed) + static_cast<int64_t>(count) * each <= length;
    };
    // The base record and the monitors as every solid's; the two colour pairs here.
    const auto section = [&](HBINFILE in, int32_t tag, int32_t length) {
        switch (tag) {
        case kTagReserved:
            read.Reserved = BinReadIntOr(in, read.Reserved);
            break;
        case kTagVertices: {
            if (length < 4) {
                break; // no count: the outline stays
            }
            const int32_t n = BinReadLong(in);
            if (!countFits(n, length, 4, 16)) {
                return false;
            }
            for (int32_t i = 0; i < n; ++i) {
                const double x = BinReadDouble(in);
                const double y = BinReadDouble(in);
                read.Vertices[static_cast<std::size_t>(i)] = TPoint2(x, y);
            }
            read.VertexCount = n;
            break;
        }
        case kTagBasePoint: {
            const double x = BinReadDoubleOr(in, read.BasePoint.x);
            const double y = BinReadDoubleOr(in, read.BasePoint.y);
            read.BasePoint = TPoint2(x, y);
            read.Height = BinReadDoubleOr(in, read.Height);
            break;
        }
        case kTagParapet: {
            read.ParapetChecked = BinReadIntOr(in, read.ParapetChecked) != 0;
            read.ParapetHeight = BinReadDoubleOr(in, read.ParapetHeight);
            read.ParapetPlateCount = BinReadIntOr(in, read.ParapetPlateCount);
            if (length < 20) {
                break; // no count: the edge flags stay
            }
            const int32_t k = BinReadLong(in);
            if (!countFits(k, length, 20, 4)) {
                return false;
            }
            for (int32_t i = 0; i < k; ++i) {
                read.EdgeParapet[static_cast<std::size_t>(i)] = BinReadLong(in) != 0;
            }
            break;
        }
        case kTagIdPlan:
            read.Id = BinReadIntOr(in, read.Id);
            read.PlanChecked = BinReadIntOr(in, read.PlanChecked) != 0;
            break;
        case kTagPlan:
            return read.Plan.Read(in) != TReadResult::BadLength;
        case kTagColors:
            ReadColorPair(in, read.ColorSub, read.ColorSubShade);
            ReadColorPair(in, read.ColorMain, read.ColorMainShade);
            break;
        default:
            break;
        }
        return true;
    };
    const TReadResult result = ReadSolidSections(file, read, {kTagBase, 0, kTagMonitors}, section);
    if (result == TReadResult::BadLength) {
        return result;
    }
    Assign(read);
    Reserved = read.Reserved;
    RepairBasePoint();
    return result;
}

bool Tbuild::ReadOld(HBINFILE file, int documentVersion) {
    auto readName = [file](std::string& name) {
        BinReadString(file, name, kOldNameField);
        return !BinFailed(file);
    };
    Monitors.clear();
    while (OldRecordHas(file, 2)) {
        const int16_t tag = BinReadShort(file);
        switch (tag) {
        case kOldCorners:
            if (!OldRecordHas(file, 36)) {
                return false;
            }
            ClearVertices();
            for (int i = 0; i < 4; ++i) {
                const double x = BinReadFloat(file);
                const double y = BinReadFloat(file);
                Vertices[static_cast<std::size_t>(i)] = TPoint2(x, y);
            }
            VertexCount = 4;
            Height = BinReadFloat(file);
            break;
        case kOldName:
            if (!readName(Name)) {
                return false;
            }
            break;
        case kOldBaseHeight:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            SetBaseHeight(BinReadFloat(file));
            break;
        case kOldNameVisible:
            if (!OldRecordHas(file, 2)) {
                return false;
            }
            NameVisible = BinReadShort(file) != 0;
            break;
        case kOldParapetAntenna:
            if (!OldRecordHas(file, 28)) {
                return false;
            }
            ParapetChecked = BinReadShort(file) != 0;
            ParapetHeight = BinReadFloat(file);
            LegacyAntenna.present = BinReadShort(file) != 0;
            LegacyAntenna.x = BinReadFloat(file);
            LegacyAntenna.y = BinReadFloat(file);
            LegacyAntenna.height = BinReadFloat(file);
            LegacyAntenna.size = BinReadFloat(file);
            LegacyAntenna.direction = BinReadFloat(file);
            break;
        case kOldBlocks: {
            if (!OldRecordHas(file, 2)) {
                return false;
            }
            const int16_t k = BinReadShort(file);
            // More blocks than a building holds cannot come from a sound file.
            if (k < 0 || k > kMaxLegacyBlocks) {
                BinSetError(file);
                return false;
            }
            for (int b = 0; b < k; ++b) {
                if (!OldRecordHas(file, 38)) {
                    return false;
                }
                TLegacyRoofBlock& block = LegacyBlocks[static_cast<std::size_t>(b)];
                for (int i = 0; i < 4; ++i) {
                    block.xs[static_cast<std::size_t>(i)] = BinReadFloat(file);
                    block.ys[static_cast<std::size_t>(i)] = BinReadFloat(file);
                }
                block.height = static_cast<float>(BinReadFloat(file));
                block.nameVisible = BinReadShort(file) != 0;
                if (!readName(block.name)) {
                    return false;
                }
            }
            LegacyBlockCount = k;
            break;
        }
        case kOldBasePoint: {
            if (!OldRecordHas(file, 8)) {
                return false;
            }
            const double x = BinReadFloat(file);
            const double y = BinReadFloat(file);
            BasePoint = TPoint2(x, y);
            break;
        }
        case kOldVertices: {
            if (!OldRecordHas(file, 2)) {
                return false;
            }
            const int16_t n = BinReadShort(file);
            if (n < 0 || n > kMaxVertices) {
                BinSetError(file);
                return false;
            }
            if (!OldRecordHas(file, 8 * n)) {
                return false;
            }
            ClearVertices();
            for (int i = 0; i < n; ++i) {
                const double x = BinReadFloat(file);
                const double y = BinReadFloat(file);
                Vertices[static_cast<std::size_t>(i)] = TPoint2(x, y);
            }
            VertexCount = n;
            break;
        }
        case kOldIgnoredLongs:
            if (!OldRecordHas(file, 16)) {
                return false;
            }
            BinSeek(file, 16, BIN_CURRENT);
            break;
        case kOldIgnoredFloat:
            if (!OldRecordHas(file, 4)) {
                return false;
            }
            BinSeek(file, 4, BIN_CURRENT);
            break;
        case kOldDirection:
            if (!ReadOldDirection(file, *this)) {
                return false;
            }
            break;
        case kOldColors:
            // Both forms are 18 bytes: an int16 and two doubles before the
            // colours, an int16 and four int32 colours since.
            if (!OldRecordHas(file, 18)) {
                return false;
            }
            if (documentVersion < kColorsSinceVersion) {
                BinSeek(file, 18, BIN_CURRENT);
            } else {
                IsOwnColor = BinReadShort(file) != 0;
                ColorSub = static_cast<TColor>(BinReadLong(file));
                ColorSubShade = static_cast<TColor>(BinReadLong(file));
                ColorMain = static_cast<TColor>(BinReadLong(file));
                ColorMainShade = static_cast<TColor>(BinReadLong(file));
            }
            break;
        case kOldEdgeFlags:
            if (!OldRecordHas(file, 24)) {
                return false;
            }
            BinReadShort(file);
            for (bool& flag : EdgeParapet) {
                flag = BinReadShort(file) != 0;
            }
            ParapetPlateCount = BinReadShort(file);
            break;
        case kOldMonitor:
            if (!ReadOldMonitor(file, Monitors)) {
                return false;
            }
            break;
        case kOldGroup:
            if (!OldRecordHas(file, 2)) {
                return false;
            }
            GroupNo = BinReadShort(file);
            break;
        case kOldIgnored1900:
            if (!OldRecordHas(file, 18)) {
                return false;
            }
            BinSeek(file, 18, BIN_CURRENT);
            break;
        default:
            // The end tag, or any tag this form does not know, ends the record.
            RepairBasePoint();
            return true;
        }
    }
    return false;
}

void Tbuild::InitVeranda(float a, float b, float height, float c, float d, float e, float base,
                         int32_t index) {
    const float left = c + d;
    ClearVertices();
    Vertices[0] = TPoint2(left, e);
    Vertices[1] = TPoint2(left, e - b);
    Vertices[2] = TPoint2(left + a, e - b);
    Vertices[3] = TPoint2(left + a, e);
    VertexCount = 4;
    BasePoint = TPoint2(left, e);
    Height = height;
    SetBaseHeight(base);
    Name =
        Translation::TransString().GetVesmiraIni()->Items.Veranda + " " + std::to_string(index + 1);
}

void Tbuild::InitBayWindow(float a, float b, float c, float d, float e, float f, float g, float h,
                           float l, int32_t m, int32_t index) {
    const float mid = (b + c) * 0.5f;
    const float k = l - std::fabs(c - b) * 0.5f;
    double e1 = 0.0;
    double e2 = 0.0;
    double base = 0.0;
    if (m == 3 || k < 0.0f) {
        const float s = (e - d) / (mid - b);
        const float q = mid + k;
        e1 = (q - b) * s + d + 0.01;
        e2 = (q - g - b) * s + d + 0.01;
        base = std::max(e1, e2);
    } else {
        const float s = (e - d) / (mid - c);
        const float q = mid + k + g;
        e1 = (q - c) * s + d + 0.01;
        e2 = (q - g - c) * s + d + 0.01;
        base = std::min(e1, e2);
    }
    const float left = a + h;
    ClearVertices();
    Vertices[0] = TPoint2(left, b + l + g);
    Vertices[1] = TPoint2(left, b + l);
    Vertices[2] = TPoint2(left + f, b + l);
    Vertices[3] = TPoint2(left + f, b + l + g);
    VertexCount = 4;
    BasePoint = TPoint2(left, b + l + g);
    Height = std::fabs(e1 - e2);
    SetBaseHeight(base);
    Name = Translation::TransString().GetVesmiraIni()->Items.Bay_window + " " +
           std::to_string(index + 1);
}

void Tbuild::InitRoofBlock(const double xs[4], const double ys[4], float height, bool nameVisible,
                           const std::string& name, double level, double z, const TPoint2& origin) {
    ClearVertices();
    for (int i = 0; i < 4; ++i) {
        Vertices[static_cast<std::size_t>(i)] = TPoint2(origin.x + xs[i], origin.y + ys[i]);
    }
    VertexCount = 4;
    Height = height;
    SetBaseHeight(level + z);
    NameVisible = nameVisible;
    Name = name;
    BasePoint = origin;
}
