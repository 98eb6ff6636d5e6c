// The legacy house records of older documents: 32-bit floats and 16-bit
// integers, untagged (document section 266) or with 16-bit tags and no
// lengths (the old form of section 270).
#include "model/house.h"

#include "core/angle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kHouseOldNameField = 21;

// Old tagged record tags.
enum : int16_t {
    kHouseOldEnd = 1,
    kHouseOldCorners = 2,
    kHouseOldHeights = 3,
    kHouseOldShape = 4,
    kHouseOldName = 5,
    kHouseOldTilts = 6,
    kHouseOldAttachment1 = 7,
    kHouseOldAttachment2 = 8,
    kHouseOldAttachment3 = 9,
    kHouseOldThreeTilts = 10,
    kHouseOldBaseHeight = 11,
    kHouseOldCornerFlag = 12,
    kHouseOldColors = 13,
};

// What both legacy forms hold before the tilts and sizes are derived.
struct THouseOldValues {
    double x2 = 0.0;
    double y2 = 0.0;
    double endLength = 0.0;
};

// The floats of each of the three attachment groups.
constexpr int kHouseOldAttachmentFloats[3] = {5, 5, 4};

class THouseOldReader {
public:
    explicit THouseOldReader(HBINFILE file) : file_(file) {}

    bool Need(int32_t bytes) {
        if (BinRemaining(file_) < bytes) {
            BinSetError(file_);
            return false;
        }
        return true;
    }
    // A flag and count floats.
    bool Attachment(TLegacyHouseAttachment& group, int count) {
        if (!Need(2 + 4 * count)) {
            return false;
        }
        group = TLegacyHouseAttachment();
        group.present = BinReadShort(file_) != 0;
        for (int i = 0; i < count; ++i) {
            group.values[static_cast<std::size_t>(i)] = static_cast<float>(BinReadFloat(file_));
        }
        return true;
    }
    // The house's attachment group of the index (0 to 2), its own float count.
    bool Attachment(Thouse_base& house, std::size_t index) {
        return Attachment(house.LegacyAttachments[index], kHouseOldAttachmentFloats[index]);
    }
    bool Name(std::string& name) {
        BinReadString(file_, name, kHouseOldNameField);
        return !BinFailed(file_);
    }
    // Four floats: the first corner and the opposite one. The caller checked the room.
    void Corners(Thouse_base& house, THouseOldValues& old) {
        house.X = BinReadFloat(file_);
        house.Y = BinReadFloat(file_);
        old.x2 = BinReadFloat(file_);
        old.y2 = BinReadFloat(file_);
    }
    // Five floats: top and eave heights, both overhangs, the end reference
    // length. The caller checked the room.
    void Heights(Thouse_base& house, THouseOldValues& old) {
        house.TopHeight = BinReadFloat(file_);
        house.EaveHeight = BinReadFloat(file_);
        house.EaveWidth1 = BinReadFloat(file_);
        house.EaveWidth2 = BinReadFloat(file_);
        old.endLength = BinReadFloat(file_);
        house.LegacyEndLength = static_cast<float>(old.endLength);
    }
    // The main and end tilts (the right end its own when three), then an
    // unused float.
    bool Tilts(Thouse_base& house, bool three) {
        if (!Need(three ? 16 : 12)) {
            return false;
        }
        house.RoofTilt = BinReadFloat(file_);
        house.RoofTiltLeft = BinReadFloat(file_);
        house.RoofTiltRight = three ? BinReadFloat(file_) : house.RoofTiltLeft;
        BinReadFloat(file_);
        return true;
    }

private:
    HBINFILE file_;
};

int16_t HouseOldShape(int16_t shape) {
    return shape < HUS_KIRITUMA || shape > HUS_IRIMOYA ? int16_t{HUS_KIRITUMA} : shape;
}

// The tilts the heights give: the main faces rise over half the body depth,
// the ends over the end reference length less the overhang.
double HouseOldMainTilt(const Thouse_base& house, const THouseOldValues& old) {
    if (house.TopHeight == house.EaveHeight) {
        return Thouse_base::kMinTilt;
    }
    return std::atan2(house.TopHeight - house.EaveHeight, (old.y2 - house.Y) / 2.0);
}

double HouseOldEndTilt(const Thouse_base& house, const THouseOldValues& old) {
    if (house.TopHeight == house.EaveHeight) {
        return Thouse_base::kMinTilt;
    }
    return std::atan2(house.TopHeight - house.EaveHeight, old.endLength - house.EaveWidth1);
}

void HouseOldSizes(Thouse_base& house, const THouseOldValues& old) {
    house.RoofWidth = std::fabs(old.x2 - house.X) + 2.0 * house.EaveWidth2;
    house.RoofDepth = std::fabs(old.y2 - house.Y) + 2.0 * house.EaveWidth1;
}

} // namespace

bool Thouse_base::ReadOldRecord(HBINFILE file) {
    THouseOldReader reader(file);
    THouseOldValues old;
    if (!reader.Need(42)) {
        return false;
    }
    reader.Corners(*this, old);
    reader.Heights(*this, old);
    SetDirection(BinReadFloat(file));
    RoofShape = HouseOldShape(BinReadShort(file));
    for (std::size_t i = 0; i < LegacyAttachments.size(); ++i) {
        if (!reader.Attachment(*this, i)) {
            return false;
        }
    }
    if (!reader.Name(Name) || !reader.Need(2)) {
        return false;
    }
    NameVisible = BinReadShort(file) != 0;

    RoofTilt = HouseOldMainTilt(*this, old);
    RoofTiltLeft = HouseOldEndTilt(*this, old);
    RoofTiltRight = RoofTiltLeft;
    GuardTilts();
    HouseOldSizes(*this, old);
    return true;
}

bool Thouse_base::ReadOldTaggedRecord(HBINFILE file) {
    THouseOldReader reader(file);
    THouseOldValues old;
    RoofTilt = -1.0;
    RoofTiltLeft = -1.0;
    RoofTiltRight = -1.0;
    bool atBodyCorner = false;
    bool ended = false;
    while (!ended) {
        if (!reader.Need(2)) {
            return false;
        }
        const int16_t tag = BinReadShort(file);
        switch (tag) {
        case kHouseOldEnd:
            ended = true;
            break;
        case kHouseOldCorners:
            if (!reader.Need(20)) {
                return false;
            }
            reader.Corners(*this, old);
            SetDirection(BinReadFloat(file));
            break;
        case kHouseOldHeights:
            if (!reader.Need(20)) {
                return false;
            }
            reader.Heights(*this, old);
            break;
        case kHouseOldShape:
            if (!reader.Need(2)) {
                return false;
            }
            RoofShape = HouseOldShape(BinReadShort(file));
            break;
        case kHouseOldName:
            if (!reader.Need(2)) {
                return false;
            }
            NameVisible = BinReadShort(file) != 0;
            if (!reader.Name(Name)) {
                return false;
            }
            break;
        case kHouseOldTilts:
        case kHouseOldThreeTilts:
            if (!reader.Tilts(*this, tag == kHouseOldThreeTilts)) {
                return false;
            }
            break;
        case kHouseOldAttachment1:
        case kHouseOldAttachment2:
        case kHouseOldAttachment3:
            if (!reader.Attachment(*this, static_cast<std::size_t>(tag - kHouseOldAttachment1))) {
                return false;
            }
            break;
        case kHouseOldBaseHeight:
            if (!reader.Need(4)) {
                return false;
            }
            SetBaseHeight(BinReadFloat(file));
            break;
        case kHouseOldCornerFlag:
            if (!reader.Need(4)) {
                return false;
            }
            BinReadShort(file);
            atBodyCorner = BinReadShort(file) != 0;
            break;
        case kHouseOldColors:
            if (!reader.Need(18)) {
                return false;
            }
            IsOwnColor = BinReadShort(file) != 0;
            ColorSub = static_cast<TColor>(BinReadLong(file));
            ColorSubShade = static_cast<TColor>(BinReadLong(file));
            ColorMain = static_cast<TColor>(BinReadLong(file));
            ColorMainShade = static_cast<TColor>(BinReadLong(file));
            break;
        default:
            // A tag of the next record: it is left for its reader.
            BinSeek(file, -2, BIN_CURRENT);
            ended = true;
            break;
        }
    }

    if (!(RoofTilt >= 0.0002)) {
        RoofTilt = HouseOldMainTilt(*this, old);
    }
    if (!(RoofTiltLeft >= 0.0002)) {
        RoofTiltLeft = HouseOldEndTilt(*this, old);
    }
    if (!(RoofTiltRight >= 0.0002)) {
        RoofTiltRight = HouseOldEndTilt(*this, old);
    }
    GuardTilts();

    // The old position is the middle of the turned body unless the record
    // says it is already the body corner.
    const double a = -GetDirection() * Angle::kPi / 180.0;
    const double dx = old.x2 - X;
    const double dy = old.y2 - Y;
    if (!atBodyCorner) {
        X = (X + old.x2) / 2.0 - (std::cos(a) * dx - std::sin(a) * dy) / 2.0;
        Y = (Y + old.y2) / 2.0 - (std::sin(a) * dx + std::cos(a) * dy) / 2.0;
        old.x2 = X + dx;
        old.y2 = Y + dy;
    }
    HouseOldSizes(*this, old);
    const double depth = RoofDepth - 2.0 * EaveWidth1;
    X -= depth * std::sin(a);
    Y += depth * std::cos(a);
    return true;
}

namespace {

// A record without a valid shape builds the gable roof, as the current reader does.
void KeepHouseShape(Thouse_base& house) {
    house.RoofShape = HouseOldShape(static_cast<int16_t>(house.RoofShape));
}

} // namespace

bool THouse::ReadOldest(HBINFILE file) {
    const bool read = ReadOldRecord(file);
    if (read) {
        FinishOldRead();
    }
    return read;
}

bool THouse::ReadOld(HBINFILE file) {
    const bool read = ReadOldTaggedRecord(file);
    if (read) {
        FinishOldRead();
    }
    return read;
}

void THouse::FinishOldRead() {
    KeepHouseShape(*this);
    Plan.roof_shape = RoofShape;
    FinishRead();
}

bool THouse::HasLegacyAttachments() const {
    return std::any_of(LegacyAttachments.begin(), LegacyAttachments.end(),
                       [](const TLegacyHouseAttachment& group) { return group.present; });
}
