#include "roofplan/ui/faceitemdialog.h"

#include "core/canvas.h"
#include "core/command.h"
#include "core/dvkcanvas.h"
#include "core/inputcheck.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "localisation/transstring.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/fusezu.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace faceitemdialog_detail {

constexpr int kRowHeight = 22;
constexpr TColor kButtonFace = 0xF0F0F0;
constexpr TColor kButtonShadow = 0xA0A0A0;
constexpr TColor kButtonHighlight = 0xFFFFFF;
constexpr double kTick = 0.2;
constexpr double kUnbounded = 1e300;

int TextWidth(const QWidget* w, const char* sample) {
    return w->fontMetrics().horizontalAdvance(QString::fromUtf8(sample));
}

// A column whose rows are one edit high, so that side-by-side columns line up.
QGridLayout* RowGrid(QWidget* w) {
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace faceitemdialog_detail
} // namespace

using namespace faceitemdialog_detail;

TFaceItemDialog::TFaceItemDialog(QWidget* owner, double planUnit, TFusezu* plan,
                                 const TPlanItem* edited)
    : QDialog(owner), planUnit_(planUnit), plan_(plan), edited_(edited) {
    setModal(true);
}

TFaceItemDialog::~TFaceItemDialog() = default;

std::string TFaceItemDialog::Caption() const {
    return windowTitle().toStdString();
}

QWidget* TFaceItemDialog::MakeTwinBlock(QWidget* parent, const char* metrePanel,
                                        const char* planPanel, std::initializer_list<TRowNames> rows,
                                        std::vector<TRowEdits>& made, QWidget** metres,
                                        QWidget** modules) {
    using namespace DialogControls;
    auto* block = new QWidget(parent);
    auto* across = new QHBoxLayout(block);
    across->setContentsMargins(0, 0, 0, 0);
    auto* captions = new QWidget(block);
    auto* captionGrid = RowGrid(captions);
    auto* m = new QWidget(block);
    m->setObjectName(QString::fromUtf8(metrePanel));
    auto* mGrid = RowGrid(m);
    QWidget* p = nullptr;
    QGridLayout* pGrid = nullptr;
    if (planPanel) {
        p = new QWidget(block);
        p->setObjectName(QString::fromUtf8(planPanel));
        pGrid = RowGrid(p);
    }
    int row = 0;
    for (const TRowNames& names : rows) {
        TRowEdits edits;
        edits.Caption = MakeLabel(captions, names.Label, names.Caption, 0, 0, 0);
        edits.Caption->setFixedHeight(kRowHeight);
        captionGrid->addWidget(edits.Caption, row, 0);
        edits.Metres = MakeEdit(m, names.MetreEdit, 0, 0, 0, 12);
        edits.Metres->setMinimumWidth(TextWidth(edits.Metres, "-0000' 00.00\"") + 12);
        mGrid->addWidget(edits.Metres, row, 0);
        const std::string unitName = std::string("lbl_") + names.MetreEdit + "_unit";
        edits.MetreUnit = MakeLabel(m, unitName.c_str(), "m", 0, 0, 0);
        edits.MetreUnit->setMinimumWidth(TextWidth(edits.MetreUnit, "m") + 2);
        mGrid->addWidget(edits.MetreUnit, row, 1);
        if (names.PlanEdit && pGrid) {
            edits.Modules = MakeEdit(p, names.PlanEdit, 0, 0, 0, 10);
            edits.Modules->setMinimumWidth(TextWidth(edits.Modules, "00000.000") + 12);
            pGrid->addWidget(edits.Modules, row, 0);
            const std::string pUnit = std::string("lbl_") + names.PlanEdit + "_unit";
            auto* unit = MakeLabel(p, pUnit.c_str(), "P", 0, 0, 0);
            unit->setMinimumWidth(TextWidth(unit, "P") + 2);
            pGrid->addWidget(unit, row, 1);
        }
        made.push_back(edits);
        ++row;
    }
    captionGrid->setRowStretch(row, 1);
    mGrid->setRowStretch(row, 1);
    across->addWidget(captions);
    across->addWidget(m);
    if (p) {
        pGrid->setRowStretch(row, 1);
        across->addWidget(p);
    }
    if (metres) {
        *metres = m;
    }
    if (modules) {
        *modules = p;
    }
    return block;
}

TPreviewBox* TFaceItemDialog::MakePreview(QWidget* parent) {
    PB_Image = new TPreviewBox(parent);
    PB_Image->setObjectName(QStringLiteral("PB_Image"));
    PB_Image->setFixedHeight(180);
    PB_Image->setMinimumWidth(690);
    PB_Image->OnPaint = [this](TCanvas& canvas, const TRect& rect) { Paint(canvas, rect); };
    return PB_Image;
}

QWidget* TFaceItemDialog::MakeSideColumn(QWidget* parent, bool startInMetres) {
    using namespace DialogControls;
    auto* column = new QWidget(parent);
    auto* down = new QVBoxLayout(column);
    down->setContentsMargins(0, 0, 0, 0);
    mdl_p_RB = MakeRadio(column, "mdl_p_RB", "モジュール (P)", 0, 0, 0);
    mdl_m_RB = MakeRadio(column, "mdl_m_RB", "メートル (m)", 0, 0, 0);
    (startInMetres ? mdl_m_RB : mdl_p_RB)->setChecked(true);
    for (QRadioButton* radio : {mdl_p_RB, mdl_m_RB}) {
        down->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                ApplyUnitMode();
            }
        });
    }
    mdl_unit_lbl = MakeLabel(column, "mdl_unit_lbl", "1P = 0.910m", 0, 0, 0);
    down->addWidget(mdl_unit_lbl);
    down->addStretch(1);
    OK_Button = MakeButton(column, "OK_Button", "OK", 0, 0, 75);
    Cancel_Button = MakeButton(column, "Cancel_Button", "キャンセル", 0, 0, 75);
    Del_Button = MakeButton(column, "Del_Button", "削除", 0, 0, 75);
    for (QPushButton* button : {OK_Button, Cancel_Button, Del_Button}) {
        button->setMinimumWidth(75);
        down->addWidget(button);
    }
    connect(OK_Button, &QPushButton::clicked, this, [this] { Commit(); });
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(Del_Button, &QPushButton::clicked, this, [this] { Delete(); });
    return column;
}

void TFaceItemDialog::BindLength(QLineEdit* edit, std::function<double()> get,
                                 std::function<void(double)> set,
                                 std::function<FaceItemFields::TRange()> range,
                                 bool storeShown) {
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = ObjectDialogs::TFieldKind::Length;
    spec.Keys = ObjectDialogs::TKeyFilter::UnsignedLength;
    spec.StoreShown = storeShown;
    spec.Typing = {kUnbounded, -kUnbounded, InputRangeClosed, InputKindLength};
    spec.TypingTest = [range](double v) { return range().Holds(v); };
    spec.Get = std::move(get);
    spec.Set = std::move(set);
    fields_.push_back(new TFieldEdit(edit, std::move(spec), [this] { AfterExit(); }));
}

void TFaceItemDialog::BindModules(QLineEdit* edit, std::function<double()> get,
                                  std::function<void(double)> set,
                                  std::function<FaceItemFields::TRange()> range) {
    const double p = planUnit_;
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = ObjectDialogs::TFieldKind::Decimal;
    spec.Keys = ObjectDialogs::TKeyFilter::Decimal;
    spec.Decimals = 3;
    spec.Typing = {kUnbounded, -kUnbounded, InputRangeClosed, InputKindNumber};
    // The bounds of a P edit are the metre bounds divided by P.
    spec.TypingTest = [range, p](double v) {
        const FaceItemFields::TRange r = range();
        return FaceItemFields::TRange{r.Lo / p, r.Hi / p}.Holds(v);
    };
    spec.Get = [get = std::move(get), p] { return get() / p; };
    spec.Set = [set = std::move(set), p](double v) { set(v * p); };
    fields_.push_back(new TFieldEdit(edit, std::move(spec), [this] { AfterExit(); }));
}

void TFaceItemDialog::BindNumber(QLineEdit* edit, std::function<double()> get,
                                 std::function<void(double)> set,
                                 std::function<FaceItemFields::TRange()> range) {
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = ObjectDialogs::TFieldKind::Decimal;
    spec.Keys = ObjectDialogs::TKeyFilter::Decimal;
    spec.Decimals = 2;
    spec.Typing = {kUnbounded, -kUnbounded, InputRangeClosed, InputKindNumber};
    spec.TypingTest = [range](double v) { return range().Holds(v); };
    spec.Get = std::move(get);
    spec.Set = std::move(set);
    fields_.push_back(new TFieldEdit(edit, std::move(spec), [this] { AfterExit(); }));
}

void TFaceItemDialog::FillFields() {
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
    ApplyUnitMode();
}

void TFaceItemDialog::ApplyUnitMode() {
    const bool modules = mdl_p_RB->isChecked();
    for (const auto& [panel, isModules] : unitPanels_) {
        panel->setEnabled(isModules == modules);
    }
    // An edit that cannot be typed in shows the button face, the others
    // white: they show values of the copy, clamped into their ranges (the
    // text, rounded for showing, may lie a hair outside).
    for (TFieldEdit* field : fields_) {
        if (field->Edit()->isEnabled()) {
            SetEditColor(field->Edit(), InputValidColor);
        } else {
            SetEditColor(field->Edit(), kButtonFace);
        }
    }
}

void TFaceItemDialog::SetUnitLabels(const std::vector<QLabel*>& units) {
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* unit : units) {
        unit->setText(metric ? QStringLiteral("m") : QString());
    }
    if (!metric) {
        mdl_m_RB->setText(QStringLiteral("Foot"));
    }
}

void TFaceItemDialog::SetUnitLabel() {
    const auto& units = GlobalUnitConverter();
    std::string text = "1P = " + units.LengthToString(planUnit_);
    if (units.IsMetric()) {
        text += "m";
    }
    mdl_unit_lbl->setText(QString::fromStdString(text));
}

void TFaceItemDialog::AlignEdits() {
    for (TFieldEdit* field : fields_) {
        SetEditRightAligned(field->Edit());
    }
}

void TFaceItemDialog::AfterExit() {
    // Every field again from the copy, so that twins follow.
    FillFields();
    PB_Image->update();
}

void TFaceItemDialog::Commit() {
    // The field being typed in counts (OK may be pressed from the keyboard).
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        for (TFieldEdit* field : fields_) {
            if (field->Edit() == focused && focused->isModified()) {
                field->Exit();
                focused->setModified(false);
            }
        }
    }
    if (plan_) {
        const int index = plan_->IndexOfItem(edited_);
        if (index >= 0) {
            plan_->com_manager->Execute(NewComSetPlanItem(*plan_, index, WorkingItem()));
        }
    }
    accept();
}

void TFaceItemDialog::Delete() {
    if (plan_) {
        plan_->DeleteItem(edited_);
    }
    accept();
}

double TFaceItemDialog::BeginPreview(TDvkCanvas& canvas, int width, int height, double worldWidth,
                                     double worldHeight) {
    canvas.Brush.Color = kButtonFace;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect(2, 2, width - 2, height - 2));
    canvas.RectangleStyled(0, 0, width, height, 1, kButtonShadow, clNoColor, bsClear);
    canvas.RectangleStyled(1, 1, width - 1, height - 1, 1, kButtonHighlight, clNoColor, bsClear);
    double s = std::min((width - 10) / std::max(worldWidth, 1e-9),
                        (height - 10) / std::max(worldHeight, 1e-9));
    if (!(s > 0.0)) {
        s = 0.0;
    }
    const double o = s > 0.0004 ? -1.5 - 5.0 / s : -1.5;
    previewOrigin_ = o;
    canvas.SetTransform(s, o, s, o, 0, 0, width, height);
    canvas.Font.SetHeight(14);
    return s;
}

void TFaceItemDialog::ChainAlongX(TDvkCanvas& canvas, double y, std::initializer_list<double> xs,
                                  std::initializer_list<int> numbers, double f) {
    const std::vector<double> at(xs);
    canvas.LineWorld(at.front(), y, at.back(), y, kButtonShadow, 1);
    for (double x : at) {
        canvas.LineWorld(x, y - kTick, x, y + kTick);
    }
    std::size_t i = 0;
    for (int n : numbers) {
        if (i + 1 < at.size()) {
            canvas.TextOutWorldFormat((at[i] + at[i + 1]) / 2 - f / 4, y, clBlack, "%d", n);
        }
        ++i;
    }
}

void TFaceItemDialog::ChainAlongY(TDvkCanvas& canvas, double x, std::initializer_list<double> ys,
                                  std::initializer_list<int> numbers, double f) {
    const std::vector<double> at(ys);
    canvas.LineWorld(x, at.front(), x, at.back(), kButtonShadow, 1);
    for (double y : at) {
        canvas.LineWorld(x - kTick, y, x + kTick, y);
    }
    std::size_t i = 0;
    for (int n : numbers) {
        if (i + 1 < at.size()) {
            canvas.TextOutWorldFormat(x - f, (at[i] + at[i + 1]) / 2 + f / 2, clBlack, "%d", n);
        }
        ++i;
    }
}

void TFaceItemDialog::DrawPlate(TDvkCanvas& canvas, const Tplate* plate, TColor fill,
                                TColor outline) {
    if (!plate || plate->GetPointCount() < 3) {
        return;
    }
    std::vector<TPoint3> points;
    for (int i = 0; i < plate->GetPointCount(); ++i) {
        points.push_back(plate->points[static_cast<std::size_t>(i)]);
    }
    canvas.Pen.Width = 3;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = outline;
    canvas.Brush.Color = fill;
    canvas.Brush.Style = bsSolid;
    canvas.PolygonWorld(points.data(), static_cast<int>(points.size()) - 1);
    canvas.Pen.Width = 1;
}

void TFaceItemDialog::Paint(TCanvas& canvas, const TRect& rect) {
    TDvkCanvas dvk;
    dvk.SetHandle(canvas.Handle());
    PaintPreview(dvk, rect.Width(), rect.Height());
}

int RunFaceItemDialog(TFaceItemDialog& dialog, TFusezu& plan) {
    if (!dialog.IsUsable()) {
        return QDialog::Rejected;
    }
    plan.com_manager->BeginGroup();
    const int result = dialog.exec();
    if (result == QDialog::Accepted) {
        plan.com_manager->EndGroup(Translation::TransString().GetVesmiraIni()->Undo.Edit +
                                   dialog.Caption());
    } else {
        plan.com_manager->CancelGroup();
    }
    return result;
}
