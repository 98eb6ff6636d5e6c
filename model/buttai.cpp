#include "model/buttai.h"
#include "core/angle.h"

#include "model/cadtype.h"
#include "platform/codec.h"

#include <algorithm>
#include <cmath>

namespace {

using Angle::kPi;

struct TBaseFields {
    double x, y, z, direction;
    std::string name;
    bool nameVisible;
    int32_t groupNo;
    bool isOwnColor;
    bool reflectionCheck;
    int32_t id;
};

} // namespace

Tbuttai::Tbuttai() {
    Reset();
}

Tbuttai::Tbuttai(const Tbuttai& other) : Tbuttai() {
    CopyBase(other);
}

Tbuttai::~Tbuttai() {
    ClearExtraPlates();
    ClearPlates();
}

void Tbuttai::SetDirection(double degrees) {
    if (degrees < -1000.0 || degrees > 1000.0) {
        return;
    }
    while (degrees >= 360.0) {
        degrees -= 360.0;
    }
    while (degrees <= -360.0) {
        degrees += 360.0;
    }
    Direction = degrees;
}

double& Tbuttai::GetDirection() {
    return Direction;
}

Tbuttai& Tbuttai::Assign(const Tbuttai* source) {
    if (source) {
        CopyBase(*source);
    }
    return *this;
}

TPoint3 Tbuttai::GetCenter() const {
    const auto [lo, hi] = GetBoundingBox();
    return TPoint3((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0);
}

double Tbuttai::GetTopHeight() const {
    return GetBoundingBox().second.z;
}

void Tbuttai::SetPosition(const TPoint3& p) {
    X = p.x;
    Y = -p.y;
    Z = p.z < 0.0 ? 0.0 : p.z;
}

TPoint3 Tbuttai::GetPosition() const {
    return TPoint3(X, -Y, Z);
}

void Tbuttai::Move(const TPoint3& delta) {
    SetPosition(GetPosition() + delta);
}

void Tbuttai::Rotate(const TPoint3& pivot) {
    SetPosition(RotatePointAbout(GetPosition(), pivot));
    // Through the virtual pair: a free shape keeps its direction elsewhere.
    SetDirection(GetDirection() - pivot.z);
}

void Tbuttai::SetDefaultShape() {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
    Direction = 0.0;
}

void Tbuttai::SetDefaultColor(const TColorSetting*) {
    IsOwnColor = false;
}

int Tbuttai::MakePlates(int, const TColorSetting*) {
    return 0;
}

void Tbuttai::DrawName(const TNameLabelView&) const {}

std::string Tbuttai::GetDefaultName() const {
    return Name;
}

bool Tbuttai::CanAdjustHeight() const {
    return false;
}

void Tbuttai::AdjustHeight(const TSkyline*, const double*) {}

double Tbuttai::GetBaseHeight() const {
    return Z;
}

bool Tbuttai::GetReflectionCheckEnabled() const {
    return ReflectionCheckEnabled;
}

void Tbuttai::SetReflectionCheckEnabled(bool) {}

void Tbuttai::Reset() {
    X = 0.0;
    Y = 0.0;
    Z = 0.0;
    Direction = 0.0;
    Name.clear();
    GroupNo = -1;
    NameVisible = false;
    IsOwnColor = false;
    Id = -1;
    ReflectionCheckEnabled = false;
    ClearPlates();
}

void Tbuttai::CopyBase(const Tbuttai& source) {
    if (&source == this) {
        return;
    }
    X = source.X;
    Y = source.Y;
    Z = source.Z;
    Direction = source.Direction;
    Name = source.Name;
    GroupNo = source.GroupNo;
    NameVisible = source.NameVisible;
    IsOwnColor = source.IsOwnColor;
    Selected = source.Selected;
    Id = source.Id;
    ReflectionCheckEnabled = source.ReflectionCheckEnabled;
    SetPlateCount(source.PlateCount);
    for (int i = 0; i < source.PlateCount; ++i) {
        Plates[static_cast<std::size_t>(i)].CopyFrom(source.Plates[static_cast<std::size_t>(i)]);
        Plates[static_cast<std::size_t>(i)].owner = this;
    }
}

void Tbuttai::ClearPlates() {
    Plates.clear();
    Plates.shrink_to_fit();
    PlateCount = 0;
}

void Tbuttai::SetPlateCount(int n) {
    if (n < 0) {
        n = 0;
    }
    if (PlateCount > 0 && n == 0) {
        Plates.clear();
    } else if (n > PlateCount) {
        Plates.clear();
        Plates.resize(static_cast<std::size_t>(n));
    }
    if (Plates.size() < static_cast<std::size_t>(n)) {
        Plates.resize(static_cast<std::size_t>(n));
    }
    PlateCount = n;
    for (Tplate& plate : Plates) {
        plate.owner = this;
    }
}

void Tbuttai::ClearExtraPlates() {
    ExtraPlates.clear();
}

void Tbuttai::SetBaseHeight(double z) {
    if (z >= 0.0) {
        Z = z;
    }
}

std::pair<TPoint3, TPoint3> Tbuttai::GetBoundingBox() const {
    TPoint3 lo(0.0, 0.0, 0.0);
    TPoint3 hi(0.0, 0.0, 0.0);
    bool any = false;
    for (int i = 0; i < PlateCount; ++i) {
        const Tplate& plate = Plates[static_cast<std::size_t>(i)];
        for (int k = 0; k < plate.GetPointCount(); ++k) {
            const TPoint3& p = plate.points[static_cast<std::size_t>(k)];
            if (!any) {
                lo = p;
                hi = p;
                any = true;
                continue;
            }
            lo.x = std::min(lo.x, p.x);
            lo.y = std::min(lo.y, p.y);
            lo.z = std::min(lo.z, p.z);
            hi.x = std::max(hi.x, p.x);
            hi.y = std::max(hi.y, p.y);
            hi.z = std::max(hi.z, p.z);
        }
    }
    return {lo, hi};
}

Tplate* Tbuttai::FindTopPlateAt(double x, double y, double& height) {
    Tplate* found = nullptr;
    for (int i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        if (!plate.Contains(x, y)) {
            continue;
        }
        const double z = plate.GetZAt(x, y);
        if (z > height) {
            found = &plate;
            height = z;
        }
    }
    return found;
}

bool Tbuttai::PickTopPlateAt(double x, double y, double& height, Tplate* copy, int* index) {
    double bound = -9999.0;
    bool accepted = false;
    for (int i = 0; i < PlateCount; ++i) {
        Tplate& plate = Plates[static_cast<std::size_t>(i)];
        if (plate.GetMaxZ() < bound || !plate.Contains(x, y)) {
            continue;
        }
        const double z = plate.GetZAt(x, y);
        if (z > height) {
            height = z;
            bound = z;
            accepted = true;
            if (copy) {
                copy->CopyFrom(plate);
            }
            if (index) {
                *index = i;
            }
        }
    }
    return accepted;
}

void Tbuttai::BuildHeightLine(double supportHeight) {
    ClearExtraPlates();
    const TPoint3 user = GetPosition();
    const TPoint3 p(user.x, -user.y, user.z);
    if (!(p.z - supportHeight > 0.0)) {
        return;
    }
    auto line = std::make_unique<Tplate>(2);
    line->SetPointCount(2);
    line->SetPoint(0, p);
    line->SetPoint(1, TPoint3(p.x, p.y, supportHeight));
    line->kind = Tplate::kKindHeightLine;
    line->owner = nullptr;
    ExtraPlates.push_back(std::move(line));
}

TPoint2 Tbuttai::WorldToLocal(const Tbuttai& object, const TPoint2& p) {
    const double a = object.Direction * kPi / 180.0;
    const TPoint3 o = object.GetPosition();
    const double dx = p.x - o.x;
    const double dy = p.y - o.y;
    return TPoint2(dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a));
}

TPoint2 Tbuttai::LocalToWorld(const Tbuttai& object, const TPoint2& p) {
    const double a = object.Direction * kPi / 180.0;
    const TPoint3 o = object.GetPosition();
    return TPoint2(o.x + p.x * std::cos(a) - p.y * std::sin(a),
                   o.y + p.x * std::sin(a) + p.y * std::cos(a));
}

TReadResult Tbuttai::ReadBaseRecord(HBINFILE file) {
    TBaseFields f{
        X, Y, Z, Direction, Name, NameVisible, GroupNo, IsOwnColor, ReflectionCheckEnabled, Id};
    const TReadResult result = ReadRecord(file, [&f](HBINFILE in, int32_t tag, int32_t) {
        switch (tag) {
        case kTagPosition:
            f.x = BinReadDoubleOr(in, f.x);
            f.y = BinReadDoubleOr(in, f.y);
            f.z = BinReadDoubleOr(in, f.z);
            f.direction = BinReadDoubleOr(in, f.direction);
            break;
        case kTagOldName:
            f.nameVisible = BinReadIntOr(in, f.nameVisible) != 0;
            BinReadStringOr(in, f.name, kOldNameField);
            break;
        case kTagGroup:
            f.groupNo = BinReadIntOr(in, f.groupNo);
            break;
        case kTagOwnColor:
            f.isOwnColor = BinReadIntOr(in, f.isOwnColor) != 0;
            break;
        case kTagName:
            f.nameVisible = BinReadIntOr(in, f.nameVisible) != 0;
            f.name = BinReadTerminatedStringOr(in, kNameField, f.name);
            break;
        case kTagReflectionCheck:
            f.reflectionCheck = BinReadIntOr(in, f.reflectionCheck) != 0;
            break;
        case kTagId:
            f.id = BinReadIntOr(in, f.id);
            break;
        default:
            break;
        }
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    X = f.x;
    Y = f.y;
    Z = f.z;
    Direction = f.direction;
    Name = f.name;
    NameVisible = f.nameVisible;
    GroupNo = f.groupNo;
    IsOwnColor = f.isOwnColor;
    ReflectionCheckEnabled = f.reflectionCheck;
    Id = f.id;
    return result;
}

int32_t Tbuttai::WriteBaseRecord(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagPosition);
    BinWriteDouble(file, X);
    BinWriteDouble(file, Y);
    BinWriteDouble(file, Z);
    BinWriteDouble(file, const_cast<Tbuttai*>(this)->GetDirection());
    record.Next(kTagGroup);
    BinWriteLong(file, GroupNo);
    record.Next(kTagOwnColor);
    BinWriteLong(file, IsOwnColor ? 1 : 0);
    record.Next(kTagName);
    BinWriteLong(file, NameVisible ? 1 : 0);
    BinWriteFixedString(file, Platform::Codec::TruncateEncoded(Name, kNameField - 1), kNameField);
    record.Next(kTagReflectionCheck);
    BinWriteLong(file, ReflectionCheckEnabled ? 1 : 0);
    record.Next(kTagId);
    BinWriteLong(file, Id);
    return record.End() - start;
}

TPoint3 RotatePointAbout(const TPoint3& p, const TPoint3& pivot) {
    const double a = -pivot.z * kPi / 180.0;
    const double cx = pivot.x;
    const double cy = pivot.y;
    return TPoint3(cx + std::cos(a) * (p.x - cx) - std::sin(a) * (p.y - cy),
                   cy + std::cos(a) * (p.y - cy) + std::sin(a) * (p.x - cx), p.z);
}

TReadResult ReadTaggedRecord(HBINFILE file, TTaggedRecordCallback callback, void* target) {
    return ReadRecord(file, [&](HBINFILE in, int32_t tag, int32_t) {
        if (callback) {
            callback(target, in, tag);
        }
    });
}
