/*
 * Lets the user edit one module array on a private copy of it and see the outcome at once. The
 * constructor copies the edited array, builds the controls and binds them to getters and setters
 * that work directly on the copy. A changed distance shifts the array's origin, a changed gap,
 * module or direction alters its size, and RebuildArray then recalculates extents and cells for
 * the fields and the preview to read. The selection, size, direction and rebuild steps are
 * virtual, so a derived dialog can take the unbound constructor and put its own behaviour behind
 * the same controls.
 */
#include "roofplan/ui/fszpanelfrm.h"

#include "core/dvkcanvas.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/previewbox.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/yanemen.h"
#include "roofplan/ui/layoutdialogrows.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace FF = FaceItemFields;

namespace {
namespace fszpanelfrm_detail {

// The gaps between modules, like every other gap field.
constexpr double kPanelMaxGap = 10.0;
constexpr TColor kButtonFaceColor = 0xF0F0F0;

} // namespace fszpanelfrm_detail
} // namespace

TFsz_Panel_frm::TFsz_Panel_frm(QWidget* owner, const Tpv* moduleDb, bool metreInput,
                               double unitP, const TYanemen& face, TF_Panel* edited,
                               TFusezu* plan)
    : TFsz_Panel_frm(owner, moduleDb, metreInput, unitP, face, edited, plan, true) {
    // The delegated constructor returns early when Open refuses the item; no control exists then
    // for FinishStart to work on.
    if (usable_) {
        FinishStart();
    }
}

// Starting is left to the derived constructor, because a virtual call made while this one runs
// would reach this class's versions and not the overrides.
TFsz_Panel_frm::TFsz_Panel_frm(QWidget* owner, const Tpv* moduleDb, bool metreInput,
                               double unitP, const TYanemen& face, TF_Panel* edited,
                               TFusezu* plan, TUnbound)
    : TFsz_Panel_frm(owner, moduleDb, metreInput, unitP, face, edited, plan, false) {}

TFsz_Panel_frm::TFsz_Panel_frm(QWidget* owner, const Tpv* moduleDb, bool metreInput,
                               double unitP, const TYanemen& face, TF_Panel* edited,
                               TFusezu* plan, bool bind)
    : TFaceItemDialog(owner, unitP, plan, edited), copy_(-1), moduleDb_(moduleDb) {
    // A null array, or one of negative type, is handed to Open as unfit; the dereference of edited
    // just below counts on Open returning false for it.
    if (!Open("TFsz_Panel_frm", edited && edited->type >= 0, face)) {
        return;
    }
    copy_ = *edited;
    copy_.SetFaceGeometry(face.GetPanelFace());
    // The two sides are kept without regard to direction, so turning the modules reassigns them
    // instead of asking the database. A module of 0.99 by 1.65 has the long side 1.65 whichever
    // way it lies now.
    longSide_ = std::max(copy_.mdl_xw, copy_.mdl_yw);
    shortSide_ = std::min(copy_.mdl_xw, copy_.mdl_yw);
    Build(metreInput, bind);
    choice_->Maker = copy_.maker;
    choice_->Model = copy_.kata;
    Translation::Translate("TFsz_Panel_frm", this);
    Tpvmodule record;
    record.Maker = copy_.maker;
    record.Model = copy_.kata;
    // A null database takes the same branch as a module it does not know, so the dialog also works
    // without one.
    if (moduleDb_ && moduleDb_->FindModule(record)) {
        choice_->FillMakers();
        choice_->FillModels();
    } else {
        // A module the database does not hold keeps its texts and size.
        choice_->ShowOnly();
        Panel_Maker_cmb->setEnabled(false);
        Panel_Kata_cmb->setEnabled(false);
    }
    SetUnitLabel();
    SetUnitLabels(UnitLabelsOf({edt_xw, edt_yw, edt_xl1, edt_xl2, edt_yl1, edt_yl1_2, edt_yl2,
                                edt_yl2_2, edt_mdl_xw, edt_mdl_yw}));
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLineEdit* e : {Edt_pitch_LR, Edt_pitch_UD}) {
        findChild<QLabel*>("lbl_" + e->objectName() + "_unit")
            ->setText(metric ? QStringLiteral("mm") : QString());
    }
    AlignEdits();
    for (QLineEdit* e : {edt_mdl_xw, edt_mdl_yw, Edt_maisu}) {
        SetEditRightAligned(e);
    }
}

TFsz_Panel_frm::~TFsz_Panel_frm() {
    // The edits are children of the dialog and live until the base destructor deletes them, so
    // they are detached while this object is still whole. The list is empty if nothing was bound.
    for (QLineEdit* e : zeroWhenEmpty_) {
        e->removeEventFilter(this);
    }
}

void TFsz_Panel_frm::Build(bool metreInput, bool bind) {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("太陽電池アレイ詳細設定"));
    QBoxLayout* across = MakePreviewOverRow();

    auto* left = new QVBoxLayout();
    across->addLayout(left);
    std::vector<TRowEdits> sizes;
    QWidget* sizeM = nullptr;
    QWidget* sizeP = nullptr;
    Panel1 = MakeTwinBlock(this, "Panel1_m", "Panel1_p",
                           {{"Label31", "１：太陽電池アレイの幅", "edt_xw", "edt_xw_p"},
                            {"Label33", "２：太陽電池アレイの奥行", "edt_yw", "edt_yw_p"}},
                           sizes, &sizeM, &sizeP);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The array's width and depth are results of module size, gaps and count; disabling the panel
    // disables both twins of each edit.
    Panel1->setEnabled(false);
    TakeBoxEdits(sizes, FF::TBoxField::Width);
    left->addWidget(Panel1);
    std::vector<TRowEdits> rows;
    std::vector<TRowNames> distances = ClearanceRows();
    // The slope distances have no P twin: below, so the twins stay in line.
    distances.push_back({"Label5", "( 軒からの斜面距離", "edt_yl1_2", nullptr});
    distances.push_back({"Label8", "( 棟からの斜面距離", "edt_yl2_2", nullptr});
    left->addWidget(
        MakeTwinBlock(this, "edt_m1_pnl", "edt_p1_pnl", distances, rows, &edt_m1_pnl, &edt_p1_pnl));
    TakeBoxEdits(rows, FF::TBoxField::Left);
    // The indices count on ClearanceRows giving exactly four rows, which puts the two slope rows
    // pushed above at 4 and 5. A row added there would shift them.
    edt_yl1_2 = rows[4].Metres;
    edt_yl2_2 = rows[5].Metres;
    for (QLineEdit* e : {edt_xw, edt_yw, edt_xl1, edt_xl2, edt_yl1, edt_yl1_2, edt_yl2, edt_yl2_2,
                         edt_xw_p, edt_yw_p, edt_xl1_p, edt_xl2_p, edt_yl1_p, edt_yl2_p}) {
        e->setMaxLength(12);
    }
    left->addStretch(1);

    // The module: direction, gaps, maker and model, its size and count.
    auto* middle = new QVBoxLayout();
    across->addLayout(middle);
    mdl_hoko_RB = MakeDirectionRow(this, middle);
    // The handlers call virtual methods when the user clicks, after construction has ended, so a
    // derived dialog gets its own overrides.
    mdl_hoko_RB->OnClick = [this] { DirectionClicked(); };
    const TPairRows gaps = MakeGapRows(this, middle, 12, nullptr, nullptr);
    Edt_pitch_LR = gaps.Across.Edit;
    Edt_pitch_UD = gaps.Up.Edit;
    gaps.Grid->setColumnStretch(3, 1);
    const TModuleLists lists = MakeModuleLists(this, middle, 200, 200);
    Panel_Maker_cmb = lists.Makers;
    Panel_Kata_cmb = lists.Models;
    choice_ = std::make_unique<TModuleChoice>(lists, moduleDb_, true);
    choice_->OnChosen = [this] { ApplyModuleSelection(); };
    const TModuleSizePanel size = MakeModuleSizePanel(this, nullptr, nullptr);
    Panel2 = size.Panel;
    edt_mdl_xw = size.Rows.Across.Edit;
    edt_mdl_yw = size.Rows.Up.Edit;
    for (QLineEdit* e : {edt_mdl_xw, edt_mdl_yw}) {
        SetEditColor(e, fszpanelfrm_detail::kButtonFaceColor);
    }
    size.Rows.Grid->setColumnStretch(3, 1);
    middle->addWidget(Panel2);
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setEnabled(false);
    auto* count = new QHBoxLayout(Panel4);
    count->setContentsMargins(0, 0, 0, 0);
    count->addWidget(MakeLabel(Panel4, "Label27", "【モジュール枚数】", 0, 0, 0));
    Edt_maisu = MakeEdit(Panel4, "Edt_maisu", 0, 0, 90, 10);
    SetEditColor(Edt_maisu, fszpanelfrm_detail::kButtonFaceColor);
    count->addWidget(Edt_maisu);
    count->addStretch(1);
    middle->addWidget(Panel4);
    middle->addStretch(1);
    across->addWidget(MakeSideColumn(this, metreInput));

    unitPanels_ = {{edt_m1_pnl, false}, {edt_p1_pnl, true}};
    if (bind) {
        BindDistances();
    }
}

void TFsz_Panel_frm::BindDistances() {
    // The closures below capture c, which names the member copy_ and not a local, so they stay
    // valid after this method returns and read the values of the moment.
    TF_Panel& c = copy_;
    // The array's extents shown only.
    const auto never = [](double) {};
    // The upper bound is beyond any real extent, so a shown width or depth does not count as out
    // of range.
    const auto any = [] { return FF::TRange{0.0, 1e300}; };
    BindLength(edt_xw, [&c] { return c.xw; }, never, any);
    BindModules(edt_xw_p, [&c] { return c.xw; }, never, any);
    BindLength(edt_yw, [&c] { return c.yw; }, never, any);
    BindModules(edt_yw_p, [&c] { return c.yw; }, never, any);

    // A distance moves the origin, cut to 0 or the room on the face.
    enum TSide { kLeft, kRight, kEaves, kRidge };
    const auto value = [&c](TSide side) {
        switch (side) {
        case kLeft: return c.xl1;
        case kRight: return c.xl2;
        case kEaves: return c.yl1;
        case kRidge: return c.yl2;
        }
        return 0.0;
    };
    // What the face leaves free beside the array: a face 8.0 wide with an array of 6.5 leaves 1.5.
    // The floor of 0 covers an array larger than its face and keeps the bounds of the clamp below
    // in order.
    const auto room = [&c](TSide side) {
        return side == kLeft || side == kRight ? std::max(c.face_xw - c.xw, 0.0)
                                               : std::max(c.face_yw - c.yw, 0.0);
    };
    // Works by difference, so the origin need not equal the distance. With 1.5 free and 0.4 at the
    // left, the right distance is 1.1; typing 0.9 there gives d = -0.2 and origin.x grows by 0.2,
    // towards the right end.
    const auto move = [this, &c, value, room](TSide side, double v) {
        v = std::clamp(v, 0.0, room(side));
        const double d = v - value(side);
        switch (side) {
        case kLeft: c.origin.x += d; break;
        case kRight: c.origin.x -= d; break;
        case kEaves: c.origin.y += d; break;
        case kRidge: c.origin.y -= d; break;
        }
        RebuildArray();
    };
    const struct {
        QLineEdit* metres;
        QLineEdit* modules;
        QLineEdit* slope;
        TSide side;
    } distances[] = {{edt_xl1, edt_xl1_p, nullptr, kLeft},
                     {edt_xl2, edt_xl2_p, nullptr, kRight},
                     {edt_yl1, edt_yl1_p, edt_yl1_2, kEaves},
                     {edt_yl2, edt_yl2_p, edt_yl2_2, kRidge}};
    for (const auto& d : distances) {
        const TSide side = d.side;
        auto get = [value, side] { return value(side); };
        auto set = [move, side](double v) { move(side, v); };
        auto range = [room, side] { return FF::TRange{0.0, room(side)}; };
        // Leaving stores nothing more: the shown value would move it again.
        BindLength(d.metres, get, set, range, false);
        BindModules(d.modules, get, set, range, false);
        zeroWhenEmpty_.insert(zeroWhenEmpty_.end(), {d.metres, d.modules});
        if (d.slope) {
            // Along the slope: the horizontal distance over cos(slope).
            const auto cosine = [&c] {
                // The slope is in radians. On a nearly vertical face the cosine is too small to
                // divide by, and a factor of 1 is used instead. At 30 degrees a horizontal 0.866
                // shows as 1.0.
                const double k = std::cos(c.face_slope);
                return k > 1e-9 ? k : 1.0;
            };
            BindLength(
                d.slope, [get, cosine] { return get() / cosine(); },
                [set, cosine](double v) { set(v * cosine()); },
                [range, cosine] {
                    // The limit is scaled like the shown value, so both compare along the slope: a
                    // horizontal room of 1.732 at 30 degrees allows 2.0.
                    FF::TRange r = range();
                    r.Hi /= cosine();
                    return r;
                },
                false);
            zeroWhenEmpty_.push_back(d.slope);
        }
    }
    // The gaps, typed in millimetres (or inches).
    for (auto [edit, member] : {std::pair{Edt_pitch_LR, &c.pitch_LR},
                                std::pair{Edt_pitch_UD, &c.pitch_UD}}) {
        // A plain copy of the pointer, because lambdas cannot capture structured bindings before
        // C++20. It points into copy_, which lives as long as the dialog.
        double* m = member;
        ObjectDialogs::TFieldSpec spec;
        spec.Kind = ObjectDialogs::TFieldKind::SmallLength;
        spec.Keys = ObjectDialogs::TKeyFilter::Pitch;
        spec.Typing = {fszpanelfrm_detail::kPanelMaxGap, 0.0, InputRangeClosed,
                       InputKindSmallLength};
        spec.Get = [m] { return *m; };
        spec.Set = [this, m](double v) {
            *m = std::clamp(v, 0.0, fszpanelfrm_detail::kPanelMaxGap);
            RebuildArray();
        };
        fields_.push_back(
            new TFieldEdit(edit, &focusWatch_, std::move(spec), [this] { FieldLeft(); }));
        zeroWhenEmpty_.push_back(edit);
    }
    // An emptied field counts 0 when it is left; this filter runs before the
    // field's own.
    for (QLineEdit* e : zeroWhenEmpty_) {
        // Qt calls the filter installed last first, so this loop has to stay after all the
        // bindings; otherwise a field would read its empty text before the 0 is put in.
        e->installEventFilter(this);
    }
}

// Blanks count as empty too. The event is passed on, so the normal handling of leaving a field
// then sees the 0.
bool TFsz_Panel_frm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched);
            edit && edit->text().trimmed().isEmpty()) {
            edit->setText(QStringLiteral("0"));
        }
    }
    return TFaceItemDialog::eventFilter(watched, event);
}

void TFsz_Panel_frm::FillFields() {
    const auto& units = GlobalUnitConverter();
    {
        // Showing the stored direction must not pass for a choice by the user, which would resize
        // the array. Any value other than 1 shows as the second item.
        const QSignalBlocker block(mdl_hoko_RB);
        mdl_hoko_RB->SetItemIndex(copy_.mdl_hoko == 1 ? 0 : 1);
    }
    // Module size and count have no binding, so they are written by hand; the base call fills the
    // bound fields.
    edt_mdl_xw->setText(QString::fromStdString(units.LengthToString(copy_.mdl_xw)));
    edt_mdl_yw->setText(QString::fromStdString(units.LengthToString(copy_.mdl_yw)));
    Edt_maisu->setText(QString::number(copy_.maisu));
    TFaceItemDialog::FillFields();
}

// The extents are updated first, before the cells are built. Fields and preview are not touched
// here, which is why ApplyModuleSize refreshes them itself.
void TFsz_Panel_frm::RebuildArray() {
    copy_.UpdateExtents();
    copy_.BuildPlates(-1, nullptr, true);
}

void TFsz_Panel_frm::ApplyModuleSelection() {
    choice_->Maker = copy_.maker = choice_->ShownMaker();
    choice_->Model = copy_.kata = choice_->ShownModel();
    double first = 0.0;
    double second = 0.0;
    // The database may give the sides in either order. If the lookup fails, the former sides stay
    // in force.
    if (choice_->FindShownSides(first, second)) {
        longSide_ = std::max(first, second);
        shortSide_ = std::min(first, second);
    }
    ApplyModuleSize();
}

// Direction 1 lays the long side across: sides 1.65 and 0.99 give mdl_xw 1.65 and mdl_yw 0.99, any
// other direction the reverse.
void TFsz_Panel_frm::ApplyModuleSize() {
    const bool landscape = copy_.mdl_hoko == 1;
    copy_.mdl_xw = landscape ? longSide_ : shortSide_;
    copy_.mdl_yw = landscape ? shortSide_ : longSide_;
    RebuildArray();
    // The shown size and extents follow the module.
    FillFields();
    if (PB_Image) {
        PB_Image->update();
    }
}

void TFsz_Panel_frm::DirectionClicked() {
    copy_.mdl_hoko = mdl_hoko_RB->ItemIndex() == 0 ? 1 : 0;
    ApplyModuleSize();
}

void TFsz_Panel_frm::PaintPreview(TDvkCanvas& canvas, int width, int height) {
    const TF_Panel& c = copy_;
    const double s = BeginPreview(canvas, width, height, c.face_xw + c.face_yw + 3.5,
                                  c.face_yw + 2.5);
    // Written as a negation so that a scale that is not a number also stops the drawing, before
    // the division below.
    if (!(s > 0.0)) {
        return;
    }
    const double th = 14.0 / s;
    DrawPlate(canvas, facePlate_, kSilver, kShadow);
    const double k = std::cos(c.face_slope);
    for (const TPlanModule& cell : c.cells) {
        if (!cell.IsUsed() || !cell.face_plate || cell.face_plate->GetPointCount() < 3) {
            continue;
        }
        const Tplate& plate = *cell.face_plate;
        DrawPlate(canvas, &plate, fszpanelfrm_detail::kButtonFaceColor, kGray);
        Tplate module;
        // A cell includes its gap, half at each end: a cell 1.02 wide with a gap of 0.02 shows a
        // module 1.00 wide. Up the slope the gap is foreshortened like the plan, so at 60 degrees
        // a gap of 0.04 takes 0.01 from each end.
        module.SetRect(TPoint2(plate.GetMinX() + c.pitch_LR / 2, plate.GetMinY() + k * c.pitch_UD / 2),
                       TPoint2(plate.GetMaxX() - c.pitch_LR / 2, plate.GetMaxY() - k * c.pitch_UD / 2));
        module.CopyPointsToView(false);
        DrawPlate(canvas, &module, kGray, kTeal);
    }
    // Four running positions bound three spans, numbered like the rows of the form, 1 being the
    // width. Distances 0.6 and 0.9 around a width of 6.5 give 0, 0.6, 7.1 and 8.0.
    ChainAlongX(canvas, -0.5, {0.0, c.xl1, c.xl1 + c.xw, c.xl1 + c.xw + c.xl2}, {3, 1, 4}, th);
    ChainAlongY(canvas, -0.5, {0.0, c.yl1, c.yl1 + c.yw, c.yl1 + c.yw + c.yl2}, {5, 2, 6}, th);
}
