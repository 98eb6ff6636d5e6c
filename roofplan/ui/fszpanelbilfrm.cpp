#include "roofplan/ui/fszpanelbilfrm.h"

#include "core/command.h"
#include "core/dvkcanvas.h"
#include "core/inputcheck.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "model/pvmodule.h"
#include "roofplan/fusezu.h"
#include "roofplan/yanemen.h"
#include "roofplan/ui/layoutdialogrows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
namespace fszpanelbilfrm_detail {

constexpr double kRackDegree = std::numbers::pi / 180.0;
constexpr double kRackMaxGap = 10.0;
constexpr int kRackMaxCount = TF_Panel::kMaxModules;
constexpr double kRackMaxBottom = 1000.0;
constexpr double kRackMaxBottomSingle = 100.0;
constexpr double kRackMinPitch = 0.1;
constexpr double kRackSame = 4e-9;
constexpr TColor kRackFace = 0xF0F0F0;
constexpr TColor kRackSky = 0xF0CAA6; // sky blue (166, 202, 240)
constexpr TColor kRackWhite = 0xFFFFFF;

TPoint2 RackTurned(TPoint2 p, double degrees) {
    const double c = std::cos(degrees * kRackDegree);
    const double s = std::sin(degrees * kRackDegree);
    return TPoint2(p.x * c - p.y * s, p.x * s + p.y * c);
}

// The leading whole number of a text, 0 when it has none.
long RackLeadingLong(const std::string& text) {
    const double v = LeadingNumber(text);
    return std::isfinite(v) ? static_cast<long>(std::clamp(std::trunc(v), -1e9, 1e9)) : 0;
}

// A number read whole; raises for a text that is none.
double RackNumber(const std::string& text) {
    const double v = ParseNumber(text);
    if (!std::isfinite(v)) {
        throw EConvertError(text);
    }
    return v;
}

double RackNumberOr(const std::string& text, double fallback) {
    try {
        return RackNumber(text);
    } catch (const EConvertError&) {
        return fallback;
    }
}

double RackLength(const std::string& text) {
    const double v = GlobalUnitConverter().StringToLength(text);
    return std::isfinite(v) ? v : 0.0;
}

} // namespace fszpanelbilfrm_detail
} // namespace

TFsz_Panel_Bil_frm::TFsz_Panel_Bil_frm(QWidget* owner, const Tpv* moduleDb, int metreInput,
                                       double unitP, const TYanemen& face, TF_Panel* edited,
                                       TFusezu* plan)
    : TFsz_Panel_frm(owner, moduleDb, metreInput != 0, unitP, face, edited, plan, TUnbound{}) {
    setObjectName(QStringLiteral("TFsz_Panel_Bil_frm"));
    if (!IsUsable()) {
        return;
    }
    setWindowTitle(QStringLiteral("架台アレイ詳細設定"));
    // The distances are those of the rack position from the face's ends.
    const std::pair<const char*, const char*> captions[] = {
        {"Label2", "１：屋根左端からの距離"},
        {"Label1", "２：屋根右端からの距離"},
        {"Label4", "３：屋根下端からの距離"},
        {"Label7", "４：屋根上端からの距離"}};
    for (const auto& [name, text] : captions) {
        findChild<QLabel*>(QString::fromUtf8(name))->setText(QString::fromUtf8(text));
    }
    if (plan_) {
        const TPanelFace panelFace = face.GetPanelFace();
        const std::vector<TF_Panel*> arrays = plan_->GetPanelList();
        for (std::size_t i = 0; i < arrays.size(); ++i) {
            TF_Panel* array = arrays[i];
            if (array->type != 1) {
                continue;
            }
            org_panels.push_back(array);
            if (array == edited) {
                work_panels.push_back(&copy_);
                continue;
            }
            auto copy = std::make_unique<TF_Panel>(static_cast<int32_t>(i));
            copy->CopyFrom(*array);
            copy->SetFaceGeometry(panelFace);
            work_panels.push_back(copy.get());
            owned_.push_back(std::move(copy));
        }
    }
    BuildArrayPanel();
    BindEdits();
    SetKeyFilters();
    UpdateUnitLabels();
    for (QWidget* hidden : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(edt_yl1_2),
                            static_cast<QWidget*>(edt_yl2_2)}) {
        hidden->hide();
    }
    for (const char* name : {"Label5", "Label8", "lbl_edt_yl1_2_unit", "lbl_edt_yl2_2_unit"}) {
        if (auto* label = findChild<QLabel*>(QString::fromUtf8(name))) {
            label->hide();
        }
    }
    TargetClicked();
    for (QLineEdit* e :
         {LabeledEdit_pnl_pitch_LR, LabeledEdit_pnl_pitch_UD, LabeledEdit_ksha, LabeledEdit_x_su,
          LabeledEdit_y_su, LabeledEdit_Z0, LabeledEdit_pnl_width, LabeledEdit_pnl_length,
          LabeledEdit_pnl_depth, LabeledEdit_muki, edt_xl1, edt_xl1_p, edt_xl2, edt_xl2_p, edt_yl1,
          edt_yl1_p, edt_yl2, edt_yl2_p, Edt_pitch_LR, Edt_pitch_UD, edt_mdl_xw, edt_mdl_yw,
          Edt_maisu}) {
        SetEditRightAligned(e);
    }
    Translation::Translate("TFsz_Panel_Bil_frm", this);
    RebuildArray();
    FillFields();
    adjustSize();
    setFixedSize(sizeHint());
}

TFsz_Panel_Bil_frm::~TFsz_Panel_Bil_frm() {
    // The focused edit losing the focus while the form goes is no leaving.
    for (const TRackEdit& e : edits_) {
        e.Edit->removeEventFilter(this);
    }
}

void TFsz_Panel_Bil_frm::BuildArrayPanel() {
    using namespace DialogControls;
    Panel_array = new QWidget(this);
    Panel_array->setObjectName(QStringLiteral("Panel_array"));
    auto* column = new QVBoxLayout(Panel_array);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout();
    column->addLayout(grid);
    int row = 0;
    const auto heading = [&](const char* name, const char* text) {
        grid->addWidget(MakeLabel(Panel_array, name, text, 0, 0, 0), row++, 0, 1, 3);
    };
    const auto edit = [&](QWidget* parent, QGridLayout* into, int& r, const char* name,
                          const char* caption, const char* unit, int maxLength) {
        const std::string base(name);
        into->addWidget(MakeLabel(parent, (base + "_Label").c_str(), caption, 0, 0, 0), r, 0);
        QLineEdit* e = MakeEdit(parent, name, 0, 0, 90, maxLength);
        into->addWidget(e, r, 1);
        into->addWidget(MakeLabel(parent, ("lbl_" + base + "_unit").c_str(), unit, 0, 0, 0), r, 2);
        ++r;
        return e;
    };
    heading("Label_pnl_pitch", "【アレイ間隔】");
    LabeledEdit_pnl_pitch_LR =
        edit(Panel_array, grid, row, "LabeledEdit_pnl_pitch_LR", "左右", "m", 12);
    LabeledEdit_pnl_pitch_UD =
        edit(Panel_array, grid, row, "LabeledEdit_pnl_pitch_UD", "上下", "m", 12);
    LabeledEdit_ksha = edit(Panel_array, grid, row, "LabeledEdit_ksha", "【傾斜角】", "°", 10);
    heading("Label_keijo", "【アレイ形状】");
    LabeledEdit_x_su = edit(Panel_array, grid, row, "LabeledEdit_x_su", "左右", "枚", 10);
    LabeledEdit_y_su = edit(Panel_array, grid, row, "LabeledEdit_y_su", "上下", "枚", 10);
    LabeledEdit_Z0 = edit(Panel_array, grid, row, "LabeledEdit_Z0", "【底面高さ】", "m", 12);
    LabeledEdit_muki = edit(Panel_array, grid, row, "LabeledEdit_muki", "【アレイ向き】", "°", 10);
    grid->setColumnStretch(3, 1);

    GroupBox_size = new QGroupBox(QStringLiteral("【アレイサイズ】"), Panel_array);
    GroupBox_size->setObjectName(QStringLiteral("GroupBox_size"));
    GroupBox_size->setEnabled(false);
    auto* sizes = new QGridLayout(GroupBox_size);
    int r = 0;
    LabeledEdit_pnl_width = edit(GroupBox_size, sizes, r, "LabeledEdit_pnl_width", "左右", "m", 12);
    LabeledEdit_pnl_length =
        edit(GroupBox_size, sizes, r, "LabeledEdit_pnl_length", "上下", "m", 12);
    LabeledEdit_pnl_depth =
        edit(GroupBox_size, sizes, r, "LabeledEdit_pnl_depth", "(奥行き", "m)", 12);
    sizes->setColumnStretch(3, 1);
    for (QLineEdit* e : {LabeledEdit_pnl_width, LabeledEdit_pnl_length, LabeledEdit_pnl_depth}) {
        SetEditColor(e, kButtonFace);
    }
    column->addWidget(GroupBox_size);

    RadioGroup_target = new TRadioGroup(Panel_array);
    RadioGroup_target->setObjectName(QStringLiteral("RadioGroup_target"));
    RadioGroup_target->setTitle(QStringLiteral("【設定範囲】"));
    RadioGroup_target->SetColumns(3);
    RadioGroup_target->SetItems(
        {QStringLiteral("アレイ群"), QStringLiteral("アレイ単体"), QStringLiteral("全体")});
    RadioGroup_target->SetItemIndex(kGroup);
    RadioGroup_target->OnClick = [this] { TargetClicked(); };
    column->addWidget(RadioGroup_target);
    column->addStretch(1);

    // Beside the array's own fields, before the buttons.
    auto* down = qobject_cast<QBoxLayout*>(layout());
    auto* across = down ? qobject_cast<QBoxLayout*>(down->itemAt(1)->layout()) : nullptr;
    if (across) {
        across->insertWidget(across->count() - 1, Panel_array);
    }
}

void TFsz_Panel_Bil_frm::Bind(QLineEdit* edit, std::function<void(const std::string&)> leave,
                              std::function<bool(const std::string&)> valid, QWidget* unitPanel) {
    edits_.push_back({edit, std::move(leave), std::move(valid), unitPanel});
    const std::size_t index = edits_.size() - 1;
    connect(edit, &QLineEdit::textChanged, this, [this, index] { Check(edits_[index]); });
    edit->installEventFilter(this);
}

void TFsz_Panel_Bil_frm::BindEdits() {
    const double p = planUnit_;
    const auto length = [](double lo, std::function<double()> hi) {
        return [lo, hi](const std::string& t) {
            return CheckInputValue(t, hi(), lo, InputRangeClosed, InputKindLength);
        };
    };
    const auto number = [](double lo, std::function<double()> hi) {
        return [lo, hi](const std::string& t) {
            return CheckInputValue(t, hi(), lo, InputRangeClosed, InputKindNumber);
        };
    };
    const TF_Panel& w = copy_;
    const auto faceX = [&w] { return w.face_xw; };
    const auto faceY = [&w] { return w.face_yw; };
    const auto faceXP = [&w, p] { return w.face_xw / p; };
    const auto faceYP = [&w, p] { return w.face_yw / p; };
    // Distances 1 to 4, in metres and in P.
    const struct {
        QLineEdit* metres;
        QLineEdit* modules;
        std::function<double()> hi, hiP;
    } distances[] = {{edt_xl1, edt_xl1_p, faceX, faceXP},
                     {edt_xl2, edt_xl2_p, faceX, faceXP},
                     {edt_yl1, edt_yl1_p, faceY, faceYP},
                     {edt_yl2, edt_yl2_p, faceY, faceYP}};
    for (int d = 0; d < 4; ++d) {
        Bind(
            distances[d].metres, [this, d](const std::string& t) { MoveDistance(d, false, t); },
            length(0.0, distances[d].hi), edt_m1_pnl);
        Bind(
            distances[d].modules, [this, d](const std::string& t) { MoveDistance(d, true, t); },
            number(0.0, distances[d].hiP), edt_p1_pnl);
    }
    // The module gaps.
    for (bool up : {false, true}) {
        Bind(
            up ? Edt_pitch_UD : Edt_pitch_LR,
            [this, up](const std::string& t) {
                const double v = std::clamp(GlobalUnitConverter().StringToSmallLength(t), 0.0,
                                            fszpanelbilfrm_detail::kRackMaxGap);
                for (TF_Panel* a : Targets()) {
                    (up ? a->pitch_UD : a->pitch_LR) = std::isfinite(v) ? v : 0.0;
                }
            },
            [](const std::string& t) {
                return CheckInputValue(t, fszpanelbilfrm_detail::kRackMaxGap, 0.0, InputRangeClosed,
                                       InputKindSmallLength);
            });
    }
    // Modules across and up.
    for (bool up : {false, true}) {
        Bind(
            up ? LabeledEdit_y_su : LabeledEdit_x_su,
            [this, up](const std::string& t) {
                const long n = std::clamp(fszpanelbilfrm_detail::RackLeadingLong(t), 1L,
                                          static_cast<long>(fszpanelbilfrm_detail::kRackMaxCount));
                for (TF_Panel* a : Targets()) {
                    (up ? a->keijo_UD : a->keijo_LR) = static_cast<int32_t>(n);
                    a->maisu = a->keijo_LR * a->keijo_UD;
                }
            },
            [](const std::string& t) {
                return CheckInputValue(t, fszpanelbilfrm_detail::kRackMaxCount, 0.0,
                                       InputRangeOpenLow, InputKindCount);
            });
    }
    Bind(
        LabeledEdit_Z0,
        [this](const std::string& t) {
            const double hi = RadioGroup_target->ItemIndex() == kSingle
                                  ? fszpanelbilfrm_detail::kRackMaxBottomSingle
                                  : fszpanelbilfrm_detail::kRackMaxBottom;
            const double v = std::clamp(fszpanelbilfrm_detail::RackLength(t), 0.0, hi);
            for (TF_Panel* a : Targets()) {
                a->Z0 = v;
            }
        },
        length(0.0, [] { return fszpanelbilfrm_detail::kRackMaxBottom; }));
    Bind(
        LabeledEdit_ksha,
        [this](const std::string& t) {
            const double v = std::clamp(fszpanelbilfrm_detail::RackNumberOr(t, 0.0), 0.0, 90.0);
            for (TF_Panel* a : Targets()) {
                a->ksha = v;
            }
        },
        number(0.0, [] { return 90.0; }));
    const auto pitchRange = [&w](const std::string& t) {
        return CheckInputValue(t, w.face_xw + w.face_yw, fszpanelbilfrm_detail::kRackMinPitch,
                               InputRangeClosed, InputKindLength);
    };
    Bind(
        LabeledEdit_pnl_pitch_LR, [this](const std::string& t) { SetArrayPitch(false, t); },
        pitchRange);
    Bind(
        LabeledEdit_pnl_pitch_UD, [this](const std::string& t) { SetArrayPitch(true, t); },
        pitchRange);
    Bind(
        LabeledEdit_muki, [this](const std::string& t) { SetAzimuth(t); },
        number(-360.0, [] { return 360.0; }));
}

void TFsz_Panel_Bil_frm::SetKeyFilters() {
    const auto& units = GlobalUnitConverter();
    const auto digits = [](char key) {
        FilterDigitKey(key);
        return key != 0;
    };
    const auto numeric = [](char key) { return FilterNumericKey(key); };
    const auto lengthKey = [&units](char key) {
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
    };
    const auto smallKey = [&units](char key) {
        return units.IsMetric() ? units.IsNumberKey(key) : units.IsInchKey(key);
    };
    const auto decimal = [](char key) {
        FilterDecimalKey(key);
        return key != 0;
    };
    for (QLineEdit* e : {LabeledEdit_x_su, LabeledEdit_y_su}) {
        FilterEditKeys(e, digits);
    }
    for (QLineEdit* e : {LabeledEdit_ksha, LabeledEdit_muki}) {
        FilterEditKeys(e, numeric);
    }
    for (QLineEdit* e : {LabeledEdit_pnl_pitch_LR, LabeledEdit_pnl_pitch_UD, LabeledEdit_Z0,
                         edt_xl1, edt_xl2, edt_yl1, edt_yl2}) {
        FilterEditKeys(e, lengthKey);
    }
    for (QLineEdit* e : {Edt_pitch_LR, Edt_pitch_UD, edt_yl2_p}) {
        FilterEditKeys(e, smallKey);
    }
    for (QLineEdit* e : {edt_xl1_p, edt_xl2_p, edt_yl1_p}) {
        FilterEditKeys(e, decimal);
    }
}

void TFsz_Panel_Bil_frm::UpdateUnitLabels() {
    const bool metric = GlobalUnitConverter().IsMetric();
    const auto unit = [this](QLineEdit* e) {
        return findChild<QLabel*>("lbl_" + e->objectName() + "_unit");
    };
    for (QLineEdit* e : {edt_xl1, edt_xl2, edt_yl1, edt_yl2, LabeledEdit_pnl_pitch_LR,
                         LabeledEdit_pnl_pitch_UD, LabeledEdit_Z0, edt_mdl_xw, edt_mdl_yw,
                         LabeledEdit_pnl_width, LabeledEdit_pnl_length}) {
        if (QLabel* label = unit(e)) {
            label->setText(metric ? QStringLiteral("m") : QString());
        }
    }
    for (QLineEdit* e : {Edt_pitch_LR, Edt_pitch_UD}) {
        if (QLabel* label = unit(e)) {
            label->setText(metric ? QStringLiteral("mm") : QString());
        }
    }
    unit(LabeledEdit_pnl_depth)->setText(metric ? QStringLiteral("m)") : QStringLiteral(")"));
    if (!metric) {
        mdl_m_RB->setText(QStringLiteral("Foot"));
    }
}

void TFsz_Panel_Bil_frm::TargetClicked() {
    const bool pitch = RadioGroup_target->ItemIndex() != kSingle;
    LabeledEdit_pnl_pitch_LR->setEnabled(pitch);
    LabeledEdit_pnl_pitch_UD->setEnabled(pitch);
    for (QLineEdit* e : {LabeledEdit_pnl_pitch_LR, LabeledEdit_pnl_pitch_UD}) {
        SetEditColor(e, pitch ? fszpanelbilfrm_detail::kRackWhite : kButtonFace);
    }
}

std::vector<TF_Panel*> TFsz_Panel_Bil_frm::Targets() const {
    const int range = RadioGroup_target->ItemIndex();
    if (range == kSingle) {
        return {const_cast<TF_Panel*>(&copy_)};
    }
    std::vector<TF_Panel*> targets;
    for (TF_Panel* a : work_panels) {
        if (range == kAll || a->group_no == copy_.group_no) {
            targets.push_back(a);
        }
    }
    if (targets.empty()) {
        targets.push_back(const_cast<TF_Panel*>(&copy_));
    }
    return targets;
}

void TFsz_Panel_Bil_frm::Check(const TRackEdit& e) {
    if (e.UnitPanel) {
        SetEditColor(e.Edit, kButtonFace);
        if (!e.UnitPanel->isEnabled()) {
            return;
        }
    }
    if (!e.Edit->isEnabled()) {
        return;
    }
    SetEditValidColor(e.Edit, e.Valid(e.Edit->text().toStdString()));
}

void TFsz_Panel_Bil_frm::Leave(const TRackEdit& e) {
    if (!e.Edit->isModified()) {
        return;
    }
    e.Edit->setModified(false);
    try {
        e.Leave(e.Edit->text().toStdString());
    } catch (const std::exception&) {
        // A text that cannot be read stores nothing: the edit shows the value again.
    }
    Refresh();
}

void TFsz_Panel_Bil_frm::Refresh() {
    RebuildArray();
    FillFields();
    if (PB_Image) {
        PB_Image->update();
    }
}

bool TFsz_Panel_Bil_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (const TRackEdit& e : edits_) {
                if (e.Edit == watched && e.Edit->isEnabled()) {
                    Leave(e);
                    break;
                }
            }
        }
    }
    return TFsz_Panel_frm::eventFilter(watched, event);
}

void TFsz_Panel_Bil_frm::MoveDistance(int distance, bool inModules, const std::string& text) {
    TF_Panel& w = copy_;
    const bool across = distance < 2;
    const double extent = across ? w.face_xw : w.face_yw;
    // P edits read a plain number; a text that is none leaves the racks.
    double v = inModules ? fszpanelbilfrm_detail::RackNumber(text) * planUnit_
                         : fszpanelbilfrm_detail::RackLength(text);
    v = std::clamp(v, 0.0, std::max(extent, 0.0));
    double current = 0.0;
    switch (distance) {
    case 0: current = w.origin.x; break;
    case 1: current = w.face_xw - w.origin.x; break;
    case 2: current = w.origin.y; break;
    default: current = w.face_yw - w.origin.y; break;
    }
    const double d = v - current;
    TPoint2 move;
    switch (distance) {
    case 0: move.Set(d, 0.0); break;
    case 1: move.Set(-d, 0.0); break;
    case 2: move.Set(0.0, d); break;
    default: move.Set(0.0, -d); break;
    }
    const bool single = RadioGroup_target->ItemIndex() == kSingle;
    for (TF_Panel* a : Targets()) {
        a->origin.x += move.x;
        a->origin.y += move.y;
        if (!single) {
            a->group_origin.x += move.x;
            a->group_origin.y += move.y;
        }
    }
}

void TFsz_Panel_Bil_frm::SetArrayPitch(bool up, const std::string& text) {
    if (RadioGroup_target->ItemIndex() == kSingle) {
        return;
    }
    const double room = copy_.face_xw + copy_.face_yw;
    const double v =
        std::clamp(fszpanelbilfrm_detail::RackLength(text), fszpanelbilfrm_detail::kRackMinPitch,
                   std::max(room, fszpanelbilfrm_detail::kRackMinPitch));
    for (TF_Panel* a : Targets()) {
        const TPoint2 old = a->p_pitch;
        const TPoint2 now = up ? TPoint2(old.x, v) : TPoint2(v, old.y);
        a->p_pitch = now;
        // The offset from the reference in the group's turned axes, scaled.
        TPoint2 d = fszpanelbilfrm_detail::RackTurned(
            TPoint2(a->origin.x - a->group_origin.x, a->origin.y - a->group_origin.y),
            a->group_muki);
        if (std::abs(old.x) > fszpanelbilfrm_detail::kRackSame) {
            d.x = d.x * now.x / old.x;
        }
        if (std::abs(old.y) > fszpanelbilfrm_detail::kRackSame) {
            d.y = d.y * now.y / old.y;
        }
        d = fszpanelbilfrm_detail::RackTurned(d, -a->group_muki);
        a->origin.Set(a->group_origin.x + d.x, a->group_origin.y + d.y);
    }
}

void TFsz_Panel_Bil_frm::SetAzimuth(const std::string& text) {
    double a = fszpanelbilfrm_detail::RackNumber(text);
    while (a > 180.0) {
        a -= 360.0;
    }
    while (a <= -180.0) {
        a += 360.0;
    }
    if (RadioGroup_target->ItemIndex() == kSingle) {
        copy_.muki = a;
        copy_.group_muki = a;
        return;
    }
    for (TF_Panel* rack : Targets()) {
        // Clockwise by the change of the group's angle, about its reference.
        const double c = -(a - rack->group_muki);
        const TPoint2 d = fszpanelbilfrm_detail::RackTurned(
            TPoint2(rack->origin.x - rack->group_origin.x, rack->origin.y - rack->group_origin.y),
            c);
        rack->origin.Set(rack->group_origin.x + d.x, rack->group_origin.y + d.y);
        rack->muki = a;
        rack->group_muki = a;
    }
}

void TFsz_Panel_Bil_frm::RebuildArray() {
    for (TF_Panel* a : Targets()) {
        a->UpdateExtents();
        a->BuildPlates(-1, nullptr, true);
    }
}

void TFsz_Panel_Bil_frm::ApplyModuleSelection() {
    choice_->Maker = choice_->ShownMaker();
    choice_->Model = choice_->ShownModel();
    for (TF_Panel* a : Targets()) {
        a->maker = choice_->Maker;
        a->kata = choice_->Model;
    }
    choice_->FindShownSides(longSide_, shortSide_);
    ApplyModuleSize();
}

void TFsz_Panel_Bil_frm::ApplyModuleSize() {
    const bool landscape = copy_.mdl_hoko == 1;
    for (TF_Panel* a : Targets()) {
        a->mdl_xw = landscape ? longSide_ : shortSide_;
        a->mdl_yw = landscape ? shortSide_ : longSide_;
    }
    Refresh();
}

void TFsz_Panel_Bil_frm::DirectionClicked() {
    const int orientation = mdl_hoko_RB->ItemIndex() == 0 ? 1 : 0;
    for (TF_Panel* a : Targets()) {
        a->mdl_hoko = orientation;
    }
    ApplyModuleSize();
}

void TFsz_Panel_Bil_frm::FillFields() {
    const auto& units = GlobalUnitConverter();
    const TF_Panel& w = copy_;
    const double p = planUnit_;
    const auto set = [](QLineEdit* e, const std::string& text) {
        e->setText(QString::fromStdString(text));
        e->setModified(false);
    };
    const auto length = [&units](double v) { return units.LengthToString(v); };
    const auto modules = [p](double v) { return FormatFixed(v / p, 3); };
    const double distances[] = {w.origin.x, w.face_xw - w.origin.x, w.origin.y,
                                w.face_yw - w.origin.y};
    QLineEdit* metres[] = {edt_xl1, edt_xl2, edt_yl1, edt_yl2};
    QLineEdit* planUnits[] = {edt_xl1_p, edt_xl2_p, edt_yl1_p, edt_yl2_p};
    for (int d = 0; d < 4; ++d) {
        set(metres[d], length(distances[d]));
        set(planUnits[d], modules(distances[d]));
    }
    for (QLineEdit* e : {edt_xw, edt_yw, edt_yl1_2, edt_yl2_2}) {
        set(e, length(0.0));
    }
    for (QLineEdit* e : {edt_xw_p, edt_yw_p}) {
        set(e, modules(0.0));
    }
    set(Edt_pitch_LR, units.SmallLengthToString(w.pitch_LR));
    set(Edt_pitch_UD, units.SmallLengthToString(w.pitch_UD));
    {
        const QSignalBlocker block(mdl_hoko_RB);
        mdl_hoko_RB->SetItemIndex(w.mdl_hoko == 1 ? 0 : 1);
    }
    set(edt_mdl_xw, length(w.mdl_xw));
    set(edt_mdl_yw, length(w.mdl_yw));
    set(Edt_maisu, std::to_string(static_cast<long long>(w.keijo_LR) * w.keijo_UD));
    set(LabeledEdit_pnl_pitch_LR, length(w.p_pitch.x));
    set(LabeledEdit_pnl_pitch_UD, length(w.p_pitch.y));
    set(LabeledEdit_ksha, FormatFixed(w.ksha, 2));
    set(LabeledEdit_muki, FormatFixed(w.muki, 2));
    set(LabeledEdit_x_su, std::to_string(w.keijo_LR));
    set(LabeledEdit_y_su, std::to_string(w.keijo_UD));
    set(LabeledEdit_Z0, length(w.Z0));
    const double depth = w.keijo_UD * (w.mdl_yw + w.pitch_UD);
    set(LabeledEdit_pnl_width, length(w.keijo_LR * (w.mdl_xw + w.pitch_LR)));
    set(LabeledEdit_pnl_length, length(depth));
    set(LabeledEdit_pnl_depth,
        length(depth * std::cos(w.ksha * fszpanelbilfrm_detail::kRackDegree)));
    TFaceItemDialog::FillFields();
}

void TFsz_Panel_Bil_frm::ApplyUnitMode() {
    TFsz_Panel_frm::ApplyUnitMode();
    // The edits that can be typed in white, the others the button face.
    for (const TRackEdit& e : edits_) {
        SetEditColor(e.Edit, e.Edit->isEnabled() ? fszpanelbilfrm_detail::kRackWhite : kButtonFace);
    }
}

void TFsz_Panel_Bil_frm::PaintPreview(TDvkCanvas& canvas, int width, int height) {
    const TF_Panel& w = copy_;
    const double X = w.face_xw;
    const double Y = w.face_yw;
    const double s = BeginPreview(canvas, width, height, X + Y + 3.5, Y + 2.5);
    if (!(s > 0.0)) {
        return;
    }
    const double th = 14.0 / s;
    DrawPlate(canvas, facePlate_, kSilver, kShadow);
    const auto outline = [](const TF_Panel* a) { return a->cells[0].face_plate.get(); };
    for (const TF_Panel* a : work_panels) {
        if (a != &w && a->group_no != w.group_no) {
            DrawPlate(canvas, outline(a), fszpanelbilfrm_detail::kRackFace, kGray);
        }
    }
    for (const TF_Panel* a : work_panels) {
        if (a != &w && a->group_no == w.group_no) {
            DrawPlate(canvas, outline(a), fszpanelbilfrm_detail::kRackFace,
                      fszpanelbilfrm_detail::kRackSky);
        }
    }
    DrawPlate(canvas, outline(&w), kGray, kTeal);
    canvas.CircleWorld(w.origin.x, w.origin.y, 2.0 / s, clBlack, 1, psSolid, clBlack, bsSolid);
    ChainAlongX(canvas, -0.5, {0.0, w.origin.x, X}, {1, 2}, th);
    ChainAlongY(canvas, -0.5, {0.0, w.origin.y, Y}, {3, 4}, th);
}

bool TFsz_Panel_Bil_frm::CanCommit() {
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        for (const TRackEdit& e : edits_) {
            if (e.Edit == focused) {
                Leave(e);
            }
        }
    }
    // A rack holds at most 400 modules: more is refused here rather than
    // cut when the rack is laid.
    for (const TF_Panel* a : work_panels) {
        if (static_cast<long long>(a->keijo_LR) * a->keijo_UD >
            fszpanelbilfrm_detail::kRackMaxCount) {
            Message::GetMessageSink().ShowMessage(Translation::Texts().Fusezu.msg_ModuleOfArray,
                                                  Message::mtError, {Message::mbOK});
            return false;
        }
    }
    return true;
}

void TFsz_Panel_Bil_frm::CommitToPlan() {
    if (!plan_) {
        return;
    }
    for (std::size_t i = 0; i < work_panels.size(); ++i) {
        TF_Panel& w = *work_panels[i];
        const TF_Panel& o = *org_panels[i];
        const int across = std::max(w.keijo_LR, 1);
        const int up = std::max(w.keijo_UD, 1);
        const int n = across * up;
        // Each module keeps its wiring where its column and row stay; new
        // positions are not yet converted.
        const auto linkAt = [&o](int c, int r) {
            for (const TPlanModule& cell : o.cells) {
                if (cell.IsUsed() && cell.col == c && cell.row == r) {
                    return cell.link;
                }
            }
            return TPlanModule::kNotConverted;
        };
        std::vector<int32_t> links(static_cast<std::size_t>(n));
        for (int r = 0; r < up; ++r) {
            for (int c = 0; c < across; ++c) {
                links[static_cast<std::size_t>(c + r * across)] = linkAt(c, r);
            }
        }
        for (int j = 0; j < TF_Panel::kMaxModules; ++j) {
            TPlanModule& cell = w.cells[static_cast<std::size_t>(j)];
            if (j >= n) {
                cell.Clear();
                continue;
            }
            cell.link = links[static_cast<std::size_t>(j)];
            cell.col = j % across;
            cell.row = j / across;
        }
        w.maisu = n;
        w.UpdateExtents();
        w.BuildPlates(-1, nullptr, true);
        const int index = plan_->IndexOfItem(&o);
        if (index >= 0) {
            plan_->com_manager->Execute(NewComSetPlanItem(*plan_, index, w));
        }
    }
}

void TFsz_Panel_Bil_frm::DeleteFromPlan() {
    if (!plan_) {
        return;
    }
    const int range = RadioGroup_target->ItemIndex();
    for (TF_Panel* a : org_panels) {
        if (range == kAll || (range == kSingle && a == edited_) ||
            (range == kGroup && a->group_no == copy_.group_no)) {
            plan_->DeleteItem(a);
        }
    }
}
