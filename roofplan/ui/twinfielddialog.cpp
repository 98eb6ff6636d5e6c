/*
 * Builds the paired fields of the roof-plan dialogs and keeps them in step with one working copy.
 * The Make functions create the widgets; the Bind functions then attach a getter, a setter and a
 * range to each edit and collect the result in fields_. Values stay in metres or radians, and a
 * twin converts only on its way in and out. Leaving a field leads through FieldLeft to FillFields,
 * which shows all fields anew and ends in ApplyUnitMode. MakeUnitButtons must therefore have run
 * before the first FillFields.
 */
#include "roofplan/ui/twinfielddialog.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/unitconverter.h"
#include "objectdialogs/ui/fieldedit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <numbers>

namespace {
namespace twinfielddialog_detail {

// Captions, metre edits and P edits sit in separate grids, so nothing but a common row height
// keeps a caption beside its edits.
constexpr int kRowHeight = 22;
// Opens the fixed typing limits so wide that TypingTest alone decides; its range is asked for anew
// at each test and can move with the other fields.
constexpr double kUnbounded = 1e300;
// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

// Measured in the widget's own font, so the widths follow the font in use.
int TextWidth(const QWidget* w, const char* sample) {
    return w->fontMetrics().horizontalAdvance(QString::fromUtf8(sample));
}

// A column whose rows are one edit high, so that side-by-side columns line up.
QGridLayout* RowGrid(QWidget* w) {
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    // The same spacing in all the grids is part of what lines the rows up.
    grid->setVerticalSpacing(4);
    return grid;
}

} // namespace twinfielddialog_detail
} // namespace

// planUnit is the length of one P in metres, for example 0.91. It must be positive, because the P
// fields divide by it, and the Bind functions copy it when they are called.
TTwinFieldDialog::TTwinFieldDialog(QWidget* owner, double planUnit)
    : QDialog(owner), planUnit_(planUnit) {
    setModal(true);
}

TTwinFieldDialog::~TTwinFieldDialog() {
    // An edit that still has the focus loses it while the form's widgets are
    // destroyed: that is no leaving of the field.
    for (TFieldEdit* field : fields_) {
        // This has to happen here, while the edits still exist. The derived dialog's members are
        // already gone, and the bound getters and setters may refer to them, so a late exit must
        // not reach a field.
        field->Edit()->removeEventFilter(field);
    }
}

std::string TTwinFieldDialog::Caption() const {
    return windowTitle().toStdString();
}

// Appends one entry to made for each row, headings included, so entries and rows keep the same
// order. Without planPanel there is no P panel and modules receives null. The panels are not
// entered in unitPanels_ here; until the caller does that, the radio buttons do not switch them.
QWidget* TTwinFieldDialog::MakeTwinBlock(QWidget* parent, const char* metrePanel,
                                         const char* planPanel,
                                         const std::vector<TRowNames>& rows,
                                         std::vector<TRowEdits>& made, QWidget** metres,
                                         QWidget** modules) {
    using namespace DialogControls;
    auto* block = new QWidget(parent);
    auto* across = new QHBoxLayout(block);
    across->setContentsMargins(0, 0, 0, 0);
    auto* captions = new QWidget(block);
    auto* captionGrid = twinfielddialog_detail::RowGrid(captions);
    auto* m = new QWidget(block);
    m->setObjectName(QString::fromUtf8(metrePanel));
    auto* mGrid = twinfielddialog_detail::RowGrid(m);
    QWidget* p = nullptr;
    QGridLayout* pGrid = nullptr;
    if (planPanel) {
        p = new QWidget(block);
        p->setObjectName(QString::fromUtf8(planPanel));
        pGrid = twinfielddialog_detail::RowGrid(p);
    }
    int row = 0;
    for (const TRowNames& names : rows) {
        // Pointers not set below stay null: a heading has only its caption, and a metre-only row
        // has no Modules.
        TRowEdits edits;
        edits.Caption = MakeLabel(captions, names.Label, names.Caption, 0, 0, 0);
        edits.Caption->setFixedHeight(twinfielddialog_detail::kRowHeight);
        captionGrid->addWidget(edits.Caption, row, 0);
        if (!names.MetreEdit) {
            // A heading over the rows below: the panels keep its row empty.
            mGrid->setRowMinimumHeight(row, twinfielddialog_detail::kRowHeight);
            if (pGrid) {
                pGrid->setRowMinimumHeight(row, twinfielddialog_detail::kRowHeight);
            }
            made.push_back(edits);
            ++row;
            continue;
        }
        edits.Metres = MakeEdit(m, names.MetreEdit, 0, 0, 0, 12);
        // The sample is a length in feet and inches, the widest text expected, so the edit is wide
        // enough for either unit system.
        edits.Metres->setMinimumWidth(
            twinfielddialog_detail::TextWidth(edits.Metres, "-0000' 00.00\"") + 12);
        mGrid->addWidget(edits.Metres, row, 0);
        // The name comes from the edit's: edt_xl1 gives lbl_edt_xl1_unit. The string is a local so
        // that c_str() stays valid during the call.
        const std::string unitName = std::string("lbl_") + names.MetreEdit + "_unit";
        edits.MetreUnit = MakeLabel(m, unitName.c_str(), "m", 0, 0, 0);
        // Holds the column's width when SetUnitLabels empties the label for imperial units.
        edits.MetreUnit->setMinimumWidth(twinfielddialog_detail::TextWidth(edits.MetreUnit, "m") +
                                         2);
        mGrid->addWidget(edits.MetreUnit, row, 1);
        if (names.PlanEdit && pGrid) {
            edits.Modules = MakeEdit(p, names.PlanEdit, 0, 0, 0, 10);
            edits.Modules->setMinimumWidth(
                twinfielddialog_detail::TextWidth(edits.Modules, "00000.000") + 12);
            pGrid->addWidget(edits.Modules, row, 0);
            const std::string pUnit = std::string("lbl_") + names.PlanEdit + "_unit";
            auto* unit = MakeLabel(p, pUnit.c_str(), "P", 0, 0, 0);
            unit->setMinimumWidth(twinfielddialog_detail::TextWidth(unit, "P") + 2);
            pGrid->addWidget(unit, row, 1);
        }
        made.push_back(edits);
        ++row;
    }
    // An extra row after the last one takes up the spare height, so the rows stay together at the
    // top instead of spreading apart differently in each grid.
    captionGrid->setRowStretch(row, 1);
    mGrid->setRowStretch(row, 1);
    across->addWidget(captions);
    across->addWidget(m);
    if (p) {
        pGrid->setRowStretch(row, 1);
        across->addWidget(p);
    }
    // Both results are optional; a caller that does not need a panel passes null.
    if (metres) {
        *metres = m;
    }
    if (modules) {
        *modules = p;
    }
    return block;
}

// Appends one entry to made per slope. The edits only get their places here; BindSlope connects
// the two of a row to one value.
void TTwinFieldDialog::MakeSlopeRows(QWidget* parent, QBoxLayout* into,
                                     std::initializer_list<TSlopeNames> rows,
                                     std::vector<TSlopeEdits>& made) {
    using namespace DialogControls;
    auto* grid = new QGridLayout();
    // The grid is created without a parent, and into takes it over here.
    into->addLayout(grid);
    int r = 0;
    for (const TSlopeNames& row : rows) {
        TSlopeEdits edits;
        grid->addWidget(MakeLabel(parent, row.Label, row.Caption, 0, 0, 0), r, 0);
        edits.Degrees = MakeEdit(parent, row.DegreeEdit, 0, 0, 0, 10);
        grid->addWidget(edits.Degrees, r, 1);
        grid->addWidget(MakeLabel(parent, row.DegreeUnit, "°", 0, 0, 0), r, 2);
        edits.SunLabel = MakeLabel(parent, row.SunLabel, "寸勾配", 0, 0, 0);
        grid->addWidget(edits.SunLabel, r, 3);
        edits.Sun = MakeEdit(parent, row.SunEdit, 0, 0, 0, 10);
        grid->addWidget(edits.Sun, r, 4);
        grid->addWidget(MakeLabel(parent, row.SunUnit, "寸", 0, 0, 0), r, 5);
        // Both edits get the same width, so the columns stay even from row to row.
        for (QLineEdit* e : {edits.Degrees, edits.Sun}) {
            e->setMinimumWidth(twinfielddialog_detail::TextWidth(e, "00000.00") + 12);
        }
        made.push_back(edits);
        ++r;
    }
    // Columns 0 to 5 hold widgets; the empty seventh takes the spare width and keeps them to the
    // left.
    grid->setColumnStretch(6, 1);
}

void TTwinFieldDialog::MakeUnitButtons(QWidget* parent, QBoxLayout* into, bool startInMetres) {
    using namespace DialogControls;
    // The starting button is checked before the signals are connected, so ApplyUnitMode does not
    // run while the panels and fields may still be unfinished.
    mdl_p_RB = MakeRadio(parent, "mdl_p_RB", "モジュール (P)", 0, 0, 0);
    mdl_m_RB = MakeRadio(parent, "mdl_m_RB", "メートル (m)", 0, 0, 0);
    (startInMetres ? mdl_m_RB : mdl_p_RB)->setChecked(true);
    for (QRadioButton* radio : {mdl_p_RB, mdl_m_RB}) {
        into->addWidget(radio);
        // Switching toggles both buttons, one off and one on. Reacting to the one turned on gives
        // a single update per switch.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                ApplyUnitMode();
            }
        });
    }
    // The text is only a start value until SetUnitLabel writes the real length of one P.
    mdl_unit_lbl = MakeLabel(parent, "mdl_unit_lbl", "1P = 0.910m", 0, 0, 0);
    into->addWidget(mdl_unit_lbl);
}

// get, set and range all work in metres. The range only judges the text while it is typed; keeping
// the stored value within bounds is up to set.
void TTwinFieldDialog::BindLength(QLineEdit* edit, std::function<double()> get,
                                  std::function<void(double)> set,
                                  std::function<FaceItemFields::TRange()> range,
                                  bool storeShown) {
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = ObjectDialogs::TFieldKind::Length;
    spec.Keys = ObjectDialogs::TKeyFilter::UnsignedLength;
    spec.StoreShown = storeShown;
    spec.Typing = {twinfielddialog_detail::kUnbounded, -twinfielddialog_detail::kUnbounded,
                   InputRangeClosed, InputKindLength};
    // The range function is kept, not its result, so bounds that depend on other fields are
    // current at each test.
    spec.TypingTest = [range](double v) { return range().Holds(v); };
    spec.Get = std::move(get);
    spec.Set = std::move(set);
    fields_.push_back(new TFieldEdit(edit, &focusWatch_, std::move(spec), [this] { FieldLeft(); }));
}

// Takes the same metre functions as BindLength and wraps them. With P = 0.91, a value of 1.82 m
// shows as 2.000, and typing 3 passes 2.73 m to set.
void TTwinFieldDialog::BindModules(QLineEdit* edit, std::function<double()> get,
                                   std::function<void(double)> set,
                                   std::function<FaceItemFields::TRange()> range,
                                   bool storeShown) {
    // The lambdas take a copy of the number and so do not need the dialog to read it.
    const double p = planUnit_;
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = ObjectDialogs::TFieldKind::Decimal;
    spec.Keys = ObjectDialogs::TKeyFilter::Decimal;
    spec.Decimals = 3;
    spec.StoreShown = storeShown;
    spec.Typing = {twinfielddialog_detail::kUnbounded, -twinfielddialog_detail::kUnbounded,
                   InputRangeClosed, InputKindNumber};
    // The bounds of a P edit are the metre bounds divided by P.
    spec.TypingTest = [range, p](double v) {
        // Works on a copy of the range: bounds of 0 to 9.1 m become 0 to 10 P, and the number
        // typed is compared in P.
        FaceItemFields::TRange r = range();
        r.Lo /= p;
        r.Hi /= p;
        return r.Holds(v);
    };
    spec.Get = [get = std::move(get), p] { return get() / p; };
    spec.Set = [set = std::move(set), p](double v) { set(v * p); };
    fields_.push_back(new TFieldEdit(edit, &focusWatch_, std::move(spec), [this] { FieldLeft(); }));
}

void TTwinFieldDialog::BindTwin(QLineEdit* metres, QLineEdit* modules,
                                std::function<double()> get, std::function<void(double)> set,
                                std::function<FaceItemFields::TRange()> range, bool storeShown) {
    // BindModules goes first because it receives copies; BindLength then moves the functions away,
    // and in the other order the P field would be bound to empty ones.
    BindModules(modules, get, set, range, storeShown);
    BindLength(metres, std::move(get), std::move(set), std::move(range), storeShown);
}

// Both edits read and write the one angle behind slope, so that double must live as long as the
// fields do. An angle of 45 degrees shows as 10.00 in the sun edit, ten times its tangent.
void TTwinFieldDialog::BindSlope(QLineEdit* degrees, QLineEdit* sun, double* slope) {
    BindNumber(
        degrees, [slope] { return *slope / twinfielddialog_detail::kDegree; },
        [slope](double d) {
            // A negative entry is dropped here, and the refill after leaving the field brings the
            // former slope back into the edit.
            if (d >= 0.0) {
                *slope = FaceItemFields::HouseSlopeFromDegrees(d);
            }
        },
        [] { return FaceItemFields::HouseDegreeSlopeRange(); });
    // The sun edit converts from the same radians, so it follows a change made in degrees at the
    // next refill, and the other way round.
    BindNumber(
        sun, [slope] { return 10.0 * std::tan(*slope); },
        [slope](double s) {
            if (s >= 0.0) {
                *slope = FaceItemFields::HouseSlopeFromSun(s);
            }
        },
        [] { return FaceItemFields::HouseSunSlopeRange(); });
}

double TTwinFieldDialog::ShownSlope(const QLineEdit* degrees) {
    const double d = LeadingNumber(degrees->text().toStdString());
    // The 0.001 makes up for products that fall just short of a whole number: should 26.57 * 100
    // come out as 2656.9999999, floor still gives 2657. Further digits are cut, not rounded, so
    // 26.579 also gives 26.57 degrees.
    return std::floor(d * 100.0 + 0.001) * 0.01 * twinfielddialog_detail::kDegree;
}

// For values without a length unit: get, set and range use the number just as the edit shows it,
// with two decimals. BindSlope does its conversions in the functions it passes in.
void TTwinFieldDialog::BindNumber(QLineEdit* edit, std::function<double()> get,
                                  std::function<void(double)> set,
                                  std::function<FaceItemFields::TRange()> range) {
    ObjectDialogs::TFieldSpec spec;
    spec.Kind = ObjectDialogs::TFieldKind::Decimal;
    spec.Keys = ObjectDialogs::TKeyFilter::Decimal;
    spec.Decimals = 2;
    spec.Typing = {twinfielddialog_detail::kUnbounded, -twinfielddialog_detail::kUnbounded,
                   InputRangeClosed, InputKindNumber};
    spec.TypingTest = [range](double v) { return range().Holds(v); };
    spec.Get = std::move(get);
    spec.Set = std::move(set);
    fields_.push_back(new TFieldEdit(edit, &focusWatch_, std::move(spec), [this] { FieldLeft(); }));
}

// The colours come after all the texts, so they are what remains whatever showing a value did to
// an edit. A dialog that overrides this has to keep that order.
void TTwinFieldDialog::FillFields() {
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
    ApplyUnitMode();
}

void TTwinFieldDialog::ApplyUnitMode() {
    const bool modules = mdl_p_RB->isChecked();
    // The panels are switched before the colours are chosen, because an edit inside a disabled
    // panel reports itself as disabled. Edits outside these panels, such as slopes, are not
    // touched by the mode.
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

void TTwinFieldDialog::SetUnitLabels(const std::vector<QLabel*>& units) {
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* unit : units) {
        // In imperial units the label is emptied, not hidden, so the row keeps its layout.
        unit->setText(metric ? QStringLiteral("m") : QString());
    }
    if (!metric) {
        // The caption is changed in this direction only; a dialog created after a change of units
        // starts again from the text given in MakeUnitButtons.
        mdl_m_RB->setText(QStringLiteral("Foot"));
    }
}

void TTwinFieldDialog::SetUnitLabel() {
    const auto& units = GlobalUnitConverter();
    // planUnit_ is in metres and LengthToString puts it into the current units; the m is added for
    // metric only.
    std::string text = "1P = " + units.LengthToString(planUnit_);
    if (units.IsMetric()) {
        text += "m";
    }
    mdl_unit_lbl->setText(QString::fromStdString(text));
}

void TTwinFieldDialog::AlignEdits() {
    // Reaches only the fields bound so far, so it belongs after the last Bind call.
    for (TFieldEdit* field : fields_) {
        SetEditRightAligned(field->Edit());
    }
}

void TTwinFieldDialog::FieldLeft() {
    // All fields are refilled, not just the twin, since one value can change what others show.
    FillFields();
}

// Does nothing when the focus is on another kind of widget, on an edit that is not bound here, or
// on text the user has not changed. Fields set by the program count as unchanged, because setText
// clears the modified mark.
void TTwinFieldDialog::TakeFocusedField() {
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        for (TFieldEdit* field : fields_) {
            if (field->Edit() == focused && focused->isModified()) {
                field->Exit();
                // Clearing the mark keeps a second call from taking the same text again, which
                // matters for values that move things relative to where they were.
                focused->setModified(false);
            }
        }
    }
}
