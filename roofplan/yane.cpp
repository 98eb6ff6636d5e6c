#include "roofplan/yane.h"

#include "core/sections.h"
#include "localisation/transstring.h"

#include <algorithm>

namespace {
namespace yane_detail {

constexpr int32_t kVertexBytes = 16;

} // namespace yane_detail
} // namespace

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
    if (&other == this) {
        return;
    }
    face_index = other.face_index;
    selected = other.selected;
    roof_no = other.roof_no;
    outline = other.outline;
    faces_.clear();
    for (const auto& face : other.faces_) {
        faces_.push_back(std::make_unique<TYanemen>(*face));
    }
}

TPlanItem& TYane::Assign(const TPlanItem* other) {
    if (const auto* roof = dynamic_cast<const TYane*>(other)) {
        CopyFrom(*roof);
    }
    return *this;
}

bool TYane::Read(HBINFILE file) {
    using namespace yane_detail;
    Clear();
    const TReadResult result = ReadRecord(file, [this](HBINFILE in, int32_t tag, int32_t length) {
        if (tag == 2) {
            roof_no = BinReadIntOr(in, roof_no);
        } else if (tag == 3 && length >= 4) {
            // A count its section cannot hold is cut to the section.
            const int32_t n = std::clamp(BinReadInt(in), 0, (length - 4) / kVertexBytes);
            std::vector<TPoint2> points;
            points.reserve(static_cast<std::size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                const double x = BinReadDouble(in);
                const double y = BinReadDouble(in);
                points.emplace_back(x, y);
            }
            outline.SetPointCount(n);
            outline.SetViewPoints(n, points, true);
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
    const int32_t n = outline.GetPointCount();
    BinWriteLong(file, n);
    for (int32_t i = 0; i < n; ++i) {
        BinWriteDouble(file, outline.GetViewPoint(i).x);
        BinWriteDouble(file, outline.GetViewPoint(i).y);
    }
    return record.End() - start;
}

std::string TYane::GetName() const {
    return Translation::TransString().GetVesmiraIni()->Items.Yane;
}

void TYane::SetYanemenCount(int n) {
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
    if (points.size() < 4) {
        return refuse();
    }
    const auto n = static_cast<int32_t>(points.size() - 1);
    outline.SetPointCount(n);
    outline.SetViewPoints(n, points, true);
    outline.RemoveRedundantPoints();
    if (outline.GetPointCount() < 3 || outline.IsSelfIntersecting()) {
        return refuse();
    }
    roof_no = 0;
    points.clear();
    for (int32_t i = 0; i < outline.GetPointCount(); ++i) {
        points.emplace_back(outline.GetViewPoint(i).x, outline.GetViewPoint(i).y);
    }
    points.push_back(points.front());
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
