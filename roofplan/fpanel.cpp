#include "roofplan/fpanel.h"

#include "localisation/transstring.h"
#include "roofplan/yanemen.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
namespace fpanel_detail {

TPoint2 Rotated(TPoint2 p, double angle) {
    p.Rotate(angle);
    return p;
}

} // namespace fpanel_detail
} // namespace

TF_Panel::TF_Panel(int32_t arrayNo) {
    Reset(arrayNo);
}

TF_Panel::TF_Panel(const TF_Panel& other) : TPlanItem() {
    Reset(-1);
    *this = other;
}

TF_Panel& TF_Panel::operator=(const TF_Panel& other) {
    CopyFrom(other);
    return *this;
}

TF_Panel::~TF_Panel() = default;

int64_t TF_Panel::NewPlanId() {
    static std::atomic<int64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

TPlanItem& TF_Panel::Assign(const TPlanItem* other) {
    if (const auto* panel = dynamic_cast<const TF_Panel*>(other)) {
        CopyFrom(*panel);
    }
    return *this;
}

std::string TF_Panel::GetName() const {
    const auto& items = Translation::TransString().GetVesmiraIni()->Items;
    return type == 0 ? items.PV_Module : items.Array;
}

void TF_Panel::SetFace(TYanemen* face) {
    if (face) {
        AttachToFace(face->GetPanelFace());
    }
}

void TF_Panel::Reset(int32_t arrayNo) {
    face_index = -1;
    selected = false;
    type = -1;
    origin.Set(0.0, 0.0);
    mdl_xw = 0.0;
    mdl_yw = 0.0;
    pitch_LR = 0.0;
    pitch_UD = 0.0;
    maisu = 0;
    for (TPlanModule& cell : cells) {
        cell.Clear();
    }
    ksha = 30.0;
    muki = 0.0;
    Z0 = 0.5;
    keijo_LR = 0;
    keijo_UD = 0;
    group_no = -1;
    group_origin.Set(0.0, 0.0);
    p_pitch.Set(2.0, 2.0);
    group_muki = 0.0;
    group_corner = -1;
    array_no = arrayNo;
    face_offset.Set(0.0, 0.0);
    face_plate_offset.Set(0.0, 0.0);
    face_xw = 0.0;
    face_yw = 0.0;
    face_slope = 0.0;
    face_angle = 0.0;
    plan_origin.Set(0.0, 0.0);
    xw = 0.0;
    yw = 0.0;
    xl1 = 0.0;
    xl2 = 0.0;
    yl1 = 0.0;
    yl2 = 0.0;
    maker = "0";
    kata = "0";
    mdl_hoko = YOKO;
    own_color = false;
    color = 0;
    shade_color = 0;
    line_color = 0;
    reflect_visible = false;
    link_panel = nullptr;
    is_new = true;
    slope_origin.Set(0.0, 0.0);
    face_z0 = 0.0;
}

void TF_Panel::CopyFrom(const TF_Panel& other) {
    if (&other == this) {
        return;
    }
    type = other.type;
    face_index = other.face_index;
    origin = other.origin;
    mdl_xw = other.mdl_xw;
    mdl_yw = other.mdl_yw;
    pitch_LR = other.pitch_LR;
    pitch_UD = other.pitch_UD;
    maisu = other.maisu;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].Assign(other.cells[i]);
    }
    face_plate_offset = other.face_plate_offset;
    face_offset = other.face_offset;
    face_xw = other.face_xw;
    face_yw = other.face_yw;
    face_slope = other.face_slope;
    face_angle = other.face_angle;
    face_z0 = other.face_z0;
    maker = other.maker;
    kata = other.kata;
    mdl_hoko = other.mdl_hoko;
    own_color = other.own_color;
    color = other.color;
    shade_color = other.shade_color;
    line_color = other.line_color;
    reflect_visible = other.reflect_visible;
    if (type >= 0) {
        UpdateExtents();
    }
    selected = other.selected;
    is_new = other.is_new;
    ksha = other.ksha;
    muki = other.muki;
    group_muki = other.group_muki;
    Z0 = other.Z0;
    p_pitch = other.p_pitch;
    keijo_LR = other.keijo_LR;
    keijo_UD = other.keijo_UD;
    group_no = other.group_no;
    group_origin = other.group_origin;
    group_corner = other.group_corner;
    array_no = other.array_no;
    link_panel = other.link_panel;
    plan_id = other.plan_id;
}

void TF_Panel::Place(TPoint2 pos, int32_t col, int32_t row, const TPanelFace& face,
                     bool inFaceFrame, int32_t placeType, int32_t groupNo) {
    type = placeType;
    face_index = face.number;
    group_no = groupNo;
    if (!inFaceFrame) {
        pos = fpanel_detail::Rotated(pos, face.angle);
        pos.x += face.offset.x;
        pos.y += face.offset.y;
    }
    origin = pos;
    if (type == 0) {
        cells[0].link = TPlanModule::kNotConverted;
        cells[0].col = col;
        cells[0].row = row;
        maisu = 1;
    } else if (type == 1) {
        const int32_t across = std::clamp(keijo_LR, 0, kMaxModules);
        const int32_t up = across > 0 ? std::clamp(keijo_UD, 0, kMaxModules / across) : 0;
        for (int32_t r = 0; r < up; ++r) {
            for (int32_t c = 0; c < across; ++c) {
                TPlanModule& cell = cells[static_cast<std::size_t>(r * across + c)];
                cell.link = TPlanModule::kNotConverted;
                cell.col = c;
                cell.row = r;
            }
        }
        maisu = across * up;
    }
    if (type == 0 || type == 1) {
        SetFaceGeometry(face);
        BuildModulePlates(0);
    }
}

void TF_Panel::SetModule(int32_t index, int32_t col, int32_t row, bool remove) {
    if (remove) {
        RemoveModule(index);
        return;
    }
    if (index == -1) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            TPlanModule& cell = cells[i];
            if (cell.link != TPlanModule::kEmpty) {
                continue;
            }
            cell.link = TPlanModule::kNotConverted;
            cell.col = col;
            cell.row = row;
            if (i == 0 || type == 0) {
                BuildModulePlates(static_cast<int32_t>(i));
            }
            ++maisu;
            break;
        }
    } else if (index >= 0 && index < kMaxModules) {
        if (type == 0) {
            cells[static_cast<std::size_t>(index)].col = col;
            cells[static_cast<std::size_t>(index)].row = row;
            BuildModulePlates(index);
        } else if (type == 1 && index == 0) {
            BuildModulePlates(0);
        }
    }
    if (type >= 0) {
        UpdateExtents();
    }
}

void TF_Panel::RemoveModule(int32_t index) {
    if (type == 0) {
        if (index >= 0 && index < kMaxModules && cells[static_cast<std::size_t>(index)].IsUsed()) {
            cells[static_cast<std::size_t>(index)].Clear();
            --maisu;
            if (maisu <= 0) {
                Reset(-1);
            }
        }
    } else if (type == 1) {
        Reset(-1);
    }
    if (type >= 0) {
        UpdateExtents();
    }
}

void TF_Panel::SetFaceGeometry(const TPanelFace& face) {
    face_plate_offset = face.plate_offset;
    face_offset = face.offset;
    face_xw = face.xw;
    face_yw = face.yw;
    face_slope = face.slope;
    face_angle = face.angle;
    face_z0 = face.z0;
    if (type >= 0) {
        UpdateExtents();
    }
}

void TF_Panel::AttachToFace(const TPanelFace& face) {
    if (type >= 0) {
        SetFaceGeometry(face);
        BuildPlates(-1, nullptr, true);
    }
}

double TF_Panel::CellDepth() const {
    return std::cos(face_slope) * (mdl_yw + pitch_UD);
}

void TF_Panel::UpdateExtents() {
    plan_origin = fpanel_detail::Rotated(
        TPoint2(origin.x - face_offset.x, origin.y - face_offset.y), -face_angle);
    const double c = std::cos(face_slope);
    slope_origin.Set(origin.x, c == 0.0 ? 0.0 : origin.y / c);
    int32_t minCol = 9999;
    int32_t maxCol = -9999;
    int32_t minRow = 9999;
    int32_t maxRow = -9999;
    for (const TPlanModule& cell : cells) {
        if (!cell.IsUsed()) {
            continue;
        }
        minCol = std::min(minCol, cell.col);
        maxCol = std::max(maxCol, cell.col);
        minRow = std::min(minRow, cell.row);
        maxRow = std::max(maxRow, cell.row);
    }
    const double p = CellWidth();
    const double q = CellDepth();
    const double left = origin.x + p / 2.0 * minCol;
    const double right = origin.x + p / 2.0 * (maxCol + 2.0);
    const double bottom = origin.y + q * minRow;
    const double top = origin.y + q * (maxRow + 1.0);
    xw = right - left;
    yw = top - bottom;
    xl1 = left;
    xl2 = face_xw - right;
    yl1 = bottom;
    yl2 = face_yw - top;
}

int32_t TF_Panel::GetMinCol(int32_t excludedLink) const {
    int32_t result = 9999;
    for (const TPlanModule& cell : cells) {
        if (cell.IsUsed() && cell.link != excludedLink) {
            result = std::min(result, cell.col);
        }
    }
    return result;
}

int32_t TF_Panel::GetMinRow(int32_t excludedLink) const {
    int32_t result = 9999;
    for (const TPlanModule& cell : cells) {
        if (cell.IsUsed() && cell.link != excludedLink) {
            result = std::min(result, cell.row);
        }
    }
    return result;
}

int32_t TF_Panel::GetMaxRow(int32_t excludedLink) const {
    int32_t result = -9999;
    for (const TPlanModule& cell : cells) {
        if (cell.IsUsed() && cell.link != excludedLink) {
            result = std::max(result, cell.row);
        }
    }
    return result;
}

void TF_Panel::SetLayoutParams(const Tmdl_set_param& params) {
    maker = params.maker;
    kata = params.kata;
    mdl_xw = params.mdl_xw;
    mdl_yw = params.mdl_yw;
    pitch_LR = params.pitch_LR;
    pitch_UD = params.pitch_UD;
    mdl_hoko = params.mdl_hoko;
}

Tmdl_set_param TF_Panel::GetLayoutParams() const {
    Tmdl_set_param params;
    params.maker = maker;
    params.kata = kata;
    params.mdl_xw = mdl_xw;
    params.mdl_yw = mdl_yw;
    params.pitch_LR = pitch_LR;
    params.pitch_UD = pitch_UD;
    params.mdl_hoko = mdl_hoko;
    return params;
}
