/*
 * Builds the ground plate of a PV section from its outline, position and direction, and stores and
 * restores the section as a tagged record. Plate making and name drawing both go through GetPlate,
 * which picks the outline by PlanInput and hands it to MakeGroundPlate. Copy construction,
 * assignment from a section and Read all end in CopyFrom, so a field left out there is lost in
 * each of them.
 */
#include "model/section.h"

#include "core/recordread.h"
#include "core/colorsetting.h"
#include "localisation/transstring.h"
#include "model/placement.h"
#include "model/site.h"

namespace Cad {

TSection::TSection() : ColorMain(DefaultColor()) {}

// The base part starts default-constructed and is filled by CopyBase inside CopyFrom.
TSection::TSection(const TSection& other) : Tbuttai(), ColorMain(DefaultColor()) {
    CopyFrom(other);
}

TSection::~TSection() = default;

TColor TSection::DefaultColor() {
    return TColorSetting().GetSectionColor();
}

void TSection::CopyFrom(const TSection& source) {
    CopyBase(source);
    if (&source != this) {
        Outline = source.Outline;
    }
    ColorMain = source.ColorMain;
    PlanInput = source.PlanInput;
    Plan = source.Plan;
}

// A null source fails both tests and leaves the section unchanged.
Tbuttai& TSection::Assign(const Tbuttai* source) {
    if (const auto* section = dynamic_cast<const TSection*>(source)) {
        CopyFrom(*section);
    } else if (source) {
        CopyBase(*source);
    }
    return *this;
}

void TSection::SetPosition(const TPoint3& p) {
    Tbuttai::SetPosition(TPoint3(p.x, p.y, 0.0));
}

void TSection::SetDefaultShape() {
    Tbuttai::SetDefaultShape();
    Outline.emplace_back(0.0, 0.0);
    Outline.emplace_back(0.0, 10.0);
    Outline.emplace_back(10.0, 10.0);
    Outline.emplace_back(10.0, 0.0);
}

std::string TSection::GetDefaultName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Section;
}

void TSection::ClampToGround() {
    SetBaseHeight(0.0);
}

Tplate TSection::GetPlate() const {
    std::vector<TPoint2> outline;
    // With plan input on and no roof in the plan, the outline stays empty and the plate gets no
    // points.
    if (!PlanInput) {
        outline = Outline;
    } else if (const TYane* roof = Plan.GetYane(0)) {
        const Tplate& plan = roof->GetOutline();
        for (int i = 0; i < plan.GetPointCount(); ++i) {
            outline.emplace_back(plan.GetViewPoint(i).x, plan.GetViewPoint(i).y);
        }
    }
    // Turned counter-clockwise by the direction (a site turns the other way).
    return MakeGroundPlate(X, GetPosition().y, -Direction, outline);
}

int TSection::MakePlates(int, const TColorSetting* colours) {
    SetPlateCount(1);
    Tplate& plate = Plates[0];
    plate = GetPlate();
    // Colour and owner are set after the plate is assigned, since the assignment replaces the
    // whole plate. ColorMain also serves when no colour scheme is passed.
    plate.color = (IsOwnColor || !colours) ? ColorMain : colours->GetSectionColor();
    plate.shadeColor = 0;
    plate.owner = this;
    return 1;
}

void TSection::DrawName(const TNameLabelView& view) const {
    if (!NameVisible) {
        return;
    }
    DrawNameOnPlate(view, GetPlate(), Name);
}

int32_t TSection::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(kTagBase);
    WriteBaseRecord(file);
    record.Next(kTagOutline);
    BinWriteLong(file, static_cast<int32_t>(Outline.size()));
    for (const TPoint2& p : Outline) {
        BinWriteDouble(file, p.x);
        BinWriteDouble(file, p.y);
    }
    record.Next(kTagColor);
    BinWriteLong(file, static_cast<int32_t>(ColorMain));
    record.Next(kTagPlanInput);
    BinWriteLong(file, PlanInput ? 1 : 0);
    record.Next(kTagPlan);
    const TFusezu plan(Plan);
    plan.Write(file);
    return record.End() - start;
}

bool TSection::ReadTag(HBINFILE file, int32_t tag, int32_t length) {
    switch (tag) {
    case kTagBase:
        return ReadBaseRecord(file) != TReadResult::BadLength;
    case kTagOutline: {
        if (length < 4) {
            return true; // no count: the outline stays
        }
        const int32_t n = BinReadLong(file);
        // The count takes 4 bytes and each point 16, so four points need a length of at least 68.
        // The 64-bit product keeps a huge count from overflowing and slipping past the test.
        if (n < 0 || static_cast<int64_t>(n) * 16 > length - 4) {
            return false;
        }
        Outline.clear();
        for (int32_t i = 0; i < n; ++i) {
            const double x = BinReadDouble(file);
            const double y = BinReadDouble(file);
            Outline.emplace_back(x, y);
        }
        return true;
    }
    case kTagColor:
        ColorMain = static_cast<TColor>(BinReadIntOr(file, static_cast<int32_t>(ColorMain)));
        return true;
    case kTagPlanInput:
        PlanInput = BinReadIntOr(file, PlanInput) != 0;
        return true;
    case kTagPlan:
        return Plan.Read(file) != TReadResult::BadLength;
    default:
        return true;
    }
}

TReadResult TSection::Read(HBINFILE file) {
    // Tags are read into a copy, so a record refused halfway leaves this section untouched, and a
    // tag absent from the record keeps its present value.
    TSection read(*this);
    const TReadResult result = ReadSoundRecord(file, [&](HBINFILE in, int32_t tag, int32_t length) {
        return read.ReadTag(in, tag, length);
    });
    if (result == TReadResult::BadLength) {
        return result;
    }
    CopyFrom(read);
    return result;
}

} // namespace Cad
