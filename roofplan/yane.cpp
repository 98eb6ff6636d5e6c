/*
 * Keeps a roof's outline and number and owns its faces. SetOutline is where a polygon is accepted
 * or refused, and roof_no records the outcome: Draw shows nothing while it is negative. Faces come
 * separately: SetYanemenCount makes blank ones, the owner fills them through GetYanemen, and
 * FindYanemenAt passes over those still without an outline. Read drops the faces, so they have to
 * be supplied again afterwards.
 */
#include "roofplan/yane.h"

#include "core/sections.h"
#include "localisation/transstring.h"
#include "roofplan/outlinesection.h"

TYane::TYane(const TYane& other) : TPlanItem() {
    Clear();
    CopyFrom(other);
}

TYane& TYane::operator=(const TYane& other) {
    CopyFrom(other);
    return *this;
}

TYane::~TYane() = default;

void TYane::Clear() {
    roof_no = -1;
    selected = false;
    faces_.clear();
}

void TYane::CopyFrom(const TYane& other) {
    // Without this check a self-assignment would empty faces_ before the loop below copies from
    // it.
    if (&other == this) {
        return;
    }
    face_index = other.face_index;
    selected = other.selected;
    roof_no = other.roof_no;
    outline = other.outline;
    display_name = other.display_name;
    faces_.clear();
    for (const auto& face : other.faces_) {
        faces_.push_back(std::make_unique<TYanemen>(*face));
    }
}

TPlanItem& TYane::Assign(const TPlanItem* other) {
    // Null or an item of another kind fails the cast, and the roof stays as it was.
    if (const auto* roof = dynamic_cast<const TYane*>(other)) {
        CopyFrom(*roof);
    }
    return *this;
}

bool TYane::Read(HBINFILE file) {
    Clear();
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t length) {
        if (tag == 2) {
            roof_no = BinReadIntOr(in, roof_no);
        } else if (tag == 3) {
            OutlineSection::Read(in, length, outline);
        }
    });
    return result != TReadResult::BadLength;
}

int32_t TYane::Write(HBINFILE file) const {
    const int32_t start = BinTell(file);
    TWriteRecord record(file);
    record.Begin(2);
    BinWriteLong(file, roof_no);
    record.Next(3);
    OutlineSection::Write(file, outline);
    return record.End() - start;
}

std::string TYane::GetName() const {
    if (!display_name.empty()) {
        return display_name;
    }
    return Translation::TransString().GetVesmiraIni()->Items.Yane;
}

void TYane::SetYanemenCount(int n) {
    // Destroys the old faces, so pointers obtained earlier from GetYanemen are no longer valid.
    faces_.clear();
    for (int i = 0; i < n; ++i) {
        faces_.push_back(std::make_unique<TYanemen>());
        faces_.back()->number = i;
    }
}

TYanemen* TYane::GetYanemen(int i) {
    return i >= 0 && i < GetYanemenCount() ? faces_[static_cast<std::size_t>(i)].get() : nullptr;
}

const TYanemen* TYane::GetYanemen(int i) const {
    return i >= 0 && i < GetYanemenCount() ? faces_[static_cast<std::size_t>(i)].get() : nullptr;
}

bool TYane::SetOutline(std::vector<TPoint2>& points) {
    auto refuse = [&] {
        points.clear();
        roof_no = -1;
        return false;
    };
    // A closed triangle already takes four points. A rectangle arrives as five, and dropping the
    // repeated last one gives n = 4 vertices.
    if (points.size() < 4) {
        return refuse();
    }
    const auto n = static_cast<int32_t>(points.size() - 1);
    outline.SetPointCount(n);
    outline.SetViewPoints(n, points, true);
    outline.RemoveRedundantPoints();
    // By now outline holds the new polygon, so a refusal here does not bring the previous one
    // back; roof_no = -1 marks it as unusable.
    if (outline.GetPointCount() < 3 || outline.IsSelfIntersecting()) {
        return refuse();
    }
    roof_no = 0;
    OutlineSection::ToClosedPoints(outline, points);
    return true;
}

int TYane::FindYanemenAt(double x, double y) const {
    for (const auto& face : faces_) {
        if (face->outline && face->outline->ContainsWithMargin(x, y) >= 0) {
            return face->number;
        }
    }
    return -1;
}
