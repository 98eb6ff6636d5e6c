/*
 * Edits a roof plan's settings in a working copy and writes them to the caller's object only on
 * OK. The constructor makes the widgets, binds the value edits to fields of the copy, then shows
 * the copy's values. From there the edits, radio buttons and colour panels write into the copy as
 * they are used, and Default and Standard replace it whole and show it again. StoreControls()
 * gathers what the controls still hold; it runs before the copy goes to the target and after a
 * click on a colour panel. Grid step, colour span, snap radius and axis colour are pairs of fields
 * that the form sets together through one control.
 */
#include "roofplan/ui/fszsetteifrm.h"

#include "core/inputcheck.h"
#include "core/ui/dialogcontrols.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/ui/fieldedit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace fszsetteifrm_detail {

// These limits serve twice in BindFields(): as the range given for typing and as the clamp in the
// setters, so both change together when one is edited here.
constexpr double kOriginLimit = 10000.0;
constexpr int kMaxSpan = 100;
constexpr int kMaxSnapRadius = 10000;

// The form's value edits: right-aligned, 90 wide.
QLineEdit* ValueEdit(QWidget* parent, const char* name) {
    QLineEdit* edit = DialogControls::MakeEdit(parent, name, 0);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(90);
    return edit;
}

// A colour panel that is a stop of the tab order (Space chooses).
TColorPanel* ColourPanel(QWidget* parent, const char* name) {
    auto* panel = new TColorPanel(parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setFixedSize(60, 22);
    panel->SetTakesKeys(true);
    return panel;
}

} // namespace fszsetteifrm_detail
} // namespace

// The target must not be null, since it is copied here, and must outlive the dialog, since OK
// writes through the kept pointer. The order of the calls matters: BindFields() needs the edits
// that Build() makes, and LoadControls() shows only the fields that BindFields() has put into the
// list. SetUnitLabels() comes last so that its texts stand over those set while building and
// translating.
TFsz_settei_frm::TFsz_settei_frm(QWidget* owner, TFusezu_info* target, bool hideStandard,
                                 TFusezu_info standard)
    : QDialog(owner), target_(target), work_info(*target), standard_info(std::move(standard)) {
    // PanelClick() reads this member at the time of the click, so a chooser put in its place after
    // construction takes effect at once.
    ChooseColor = [this](TColor current) { return RunColorDialog(this, current); };
    Build(hideStandard);
    BindFields();
    SetRadios();
    LoadControls();
    SetUnitLabels();
}

TFsz_settei_frm::~TFsz_settei_frm() = default;

// Makes the widgets and their connections but shows no values yet. The handlers connected here
// work on work_info, and only the OK handler touches the target.
void TFsz_settei_frm::Build(bool hideStandard) {
    setObjectName(QStringLiteral("TFsz_settei_frm"));
    setWindowTitle(QStringLiteral("詳細設定"));
    auto* rows = new QVBoxLayout(this);

    // Dimensions and the module unit.
    auto* top = new QHBoxLayout();
    QGroupBox* sunpo = DialogControls::MakeGroupBox(this, "RadioGroup_sunpo", "【寸法表示形式】");
    auto* sunpoRows = new QVBoxLayout(sunpo);
    // The button group makes the two choices exclusive and numbers them 0 and 1, the same numbers
    // that sunpo_type takes.
    auto* sunpoGroup = new QButtonGroup(this);
    const char* sunpoNames[2] = {"RadioGroup_sunpo_0", "RadioGroup_sunpo_1"};
    const char* sunpoTexts[2] = {"全体", "個別"};
    for (int i = 0; i < 2; ++i) {
        RadioGroup_sunpo[i] = new QRadioButton(QString::fromUtf8(sunpoTexts[i]), sunpo);
        RadioGroup_sunpo[i]->setObjectName(QString::fromUtf8(sunpoNames[i]));
        sunpoGroup->addButton(RadioGroup_sunpo[i], i);
        sunpoRows->addWidget(RadioGroup_sunpo[i]);
    }
    top->addWidget(sunpo);
    QGroupBox* unit =
        DialogControls::MakeGroupBox(this, "GroupBoxModuleUnit", "【家屋モジュール単位】");
    auto* unitRow = new QHBoxLayout(unit);
    unitRow->addWidget(DialogControls::MakeLabel(unit, "Label1P", "1P ="));
    Edt_module_unit = fszsetteifrm_detail::ValueEdit(unit, "Edt_module_unit");
    unitRow->addWidget(Edt_module_unit);
    QLabel* unitM = DialogControls::MakeLabel(unit, "Label_module_unit_m", "m");
    // The labels that show a bare metre sign are collected so that SetUnitLabels() can blank them
    // when lengths are not metric.
    unitLabels_.push_back(unitM);
    unitRow->addWidget(unitM);
    unitRow->addStretch();
    top->addWidget(unit, 1);
    rows->addLayout(top);

    // The grid.
    QGroupBox* grid = DialogControls::MakeGroupBox(this, "GroupBoxGrid", "グリッド設定");
    auto* gridRows = new QGridLayout(grid);
    gridRows->addWidget(DialogControls::MakeLabel(grid, "LabelInputType", "【入力タイプ】"), 0, 0);
    auto* inputGroup = new QButtonGroup(this);
    const char* moduleNames[2] = {"RadioGroup_module_0", "RadioGroup_module_1"};
    const char* moduleTexts[2] = {"モジュール（Ｐ）", "メートル（ｍ）"};
    auto* inputRow = new QHBoxLayout();
    for (int i = 0; i < 2; ++i) {
        RadioGroup_module[i] = new QRadioButton(QString::fromUtf8(moduleTexts[i]), grid);
        RadioGroup_module[i]->setObjectName(QString::fromUtf8(moduleNames[i]));
        inputGroup->addButton(RadioGroup_module[i], i);
        inputRow->addWidget(RadioGroup_module[i]);
    }
    inputRow->addStretch();
    // Spans four columns, so the long radio texts do not widen the column of the value edits
    // below.
    gridRows->addLayout(inputRow, 0, 1, 1, 4);
    gridRows->addWidget(DialogControls::MakeLabel(grid, "LabelGridUnit", "【グリッド単位】"), 1, 0);
    Edt_GridPerModule = fszsetteifrm_detail::ValueEdit(grid, "Edt_GridPerModule");
    gridRows->addWidget(Edt_GridPerModule, 1, 1);
    gridRows->addWidget(DialogControls::MakeLabel(grid, "LabelGridUnitUnit", "単位"), 1, 2);
    gridRows->addWidget(DialogControls::MakeLabel(grid, "LabelGridOrigin", "【グリッド原点座標】"),
                        2, 0);
    auto* originRow = new QHBoxLayout();
    originRow->addWidget(DialogControls::MakeLabel(grid, "LabelOriginX", "X"));
    edt_grid_X00 = fszsetteifrm_detail::ValueEdit(grid, "edt_grid_X00");
    originRow->addWidget(edt_grid_X00);
    QLabel* xm = DialogControls::MakeLabel(grid, "LabelOriginXUnit", "m");
    unitLabels_.push_back(xm);
    originRow->addWidget(xm);
    originRow->addSpacing(12);
    originRow->addWidget(DialogControls::MakeLabel(grid, "LabelOriginY", "Y"));
    edt_grid_Y00 = fszsetteifrm_detail::ValueEdit(grid, "edt_grid_Y00");
    originRow->addWidget(edt_grid_Y00);
    QLabel* ym = DialogControls::MakeLabel(grid, "LabelOriginYUnit", "m");
    unitLabels_.push_back(ym);
    originRow->addWidget(ym);
    originRow->addStretch();
    gridRows->addLayout(originRow, 2, 1, 1, 4);
    rows->addWidget(grid);

    // Colours and snapping side by side.
    auto* lower = new QHBoxLayout();
    QGroupBox* colours = DialogControls::MakeGroupBox(this, "GroupBoxColour", "色設定");
    auto* colourRows = new QGridLayout(colours);
    pnl_BgColor = fszsetteifrm_detail::ColourPanel(colours, "pnl_BgColor");
    pnl_AxisColor = fszsetteifrm_detail::ColourPanel(colours, "pnl_AxisColor");
    pnl_GridColor1 = fszsetteifrm_detail::ColourPanel(colours, "pnl_GridColor1");
    pnl_GridColor2 = fszsetteifrm_detail::ColourPanel(colours, "pnl_GridColor2");
    colourRows->addWidget(DialogControls::MakeLabel(colours, "LabelBgColor", "【背景色】"), 0, 0);
    colourRows->addWidget(pnl_BgColor, 0, 1);
    colourRows->addWidget(DialogControls::MakeLabel(colours, "LabelAxisColor", "【軸色】"), 1, 0);
    colourRows->addWidget(pnl_AxisColor, 1, 1);
    colourRows->addWidget(DialogControls::MakeLabel(colours, "LabelGridColor", "【グリッド色】"), 2,
                          0);
    auto* gridColours = new QHBoxLayout();
    gridColours->addWidget(pnl_GridColor1);
    gridColours->addWidget(pnl_GridColor2);
    colourRows->addLayout(gridColours, 2, 1);
    colourRows->addWidget(DialogControls::MakeLabel(colours, "LabelColorSpan", "【色変更間隔】"), 3,
                          0);
    edt_GridColorSpan = fszsetteifrm_detail::ValueEdit(colours, "edt_GridColorSpan");
    colourRows->addWidget(edt_GridColorSpan, 3, 1);
    lower->addWidget(colours);
    QGroupBox* snaps = DialogControls::MakeGroupBox(this, "GroupBoxSnap", "スナップ設定");
    auto* snapRows = new QGridLayout(snaps);
    snapRows->addWidget(DialogControls::MakeLabel(snaps, "LabelSnapR", "【スナップ半径】"), 0, 0);
    LabeledEditSnapR = fszsetteifrm_detail::ValueEdit(snaps, "LabeledEditSnapR");
    snapRows->addWidget(LabeledEditSnapR, 0, 1);
    snapRows->addWidget(DialogControls::MakeLabel(snaps, "LabelSnapRUnit", "ピクセル"), 0, 2);
    snapRows->addWidget(DialogControls::MakeLabel(snaps, "LabelSnapColor", "【スナップ色】"), 1, 0);
    pnl_SnapColor = fszsetteifrm_detail::ColourPanel(snaps, "pnl_SnapColor");
    snapRows->addWidget(pnl_SnapColor, 1, 1);
    // The empty third row takes the spare height and keeps the two snap rows at the top when the
    // colour box beside them is taller.
    snapRows->setRowStretch(2, 1);
    lower->addWidget(snaps);
    rows->addLayout(lower);

    auto* buttons = new QHBoxLayout();
    Default_Btn = new QPushButton(QStringLiteral("Default"), this);
    Default_Btn->setObjectName(QStringLiteral("Default_Btn"));
    Standard_Btn = new QPushButton(QStringLiteral("Standard"), this);
    Standard_Btn->setObjectName(QStringLiteral("Standard_Btn"));
    Btn_ok = new QPushButton(QStringLiteral("OK"), this);
    Btn_ok->setObjectName(QStringLiteral("Btn_ok"));
    Btn_Cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a value edit
    // would then press one of them. With this off, Enter in an edit does not close the form or
    // reset the settings.
    for (QPushButton* b : {Default_Btn, Standard_Btn, Btn_ok, Btn_Cancel}) {
        b->setAutoDefault(false);
    }
    buttons->addWidget(Default_Btn);
    buttons->addWidget(Standard_Btn);
    buttons->addStretch();
    buttons->addWidget(Btn_ok);
    buttons->addWidget(Btn_Cancel);
    rows->addLayout(buttons);
    // The button is hidden rather than left out, so its pointer and its connection below are valid
    // in both cases.
    Standard_Btn->setVisible(!hideStandard);

    // StoreControls() has to come before the copy: text typed into an edit that has not been left
    // yet is not in work_info until then.
    connect(Btn_ok, &QPushButton::clicked, this, [this] {
        StoreControls();
        *target_ = work_info;
        accept();
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Changes the working copy only, so Cancel after Default still leaves the target as it was.
    // Both display calls are needed, because LoadControls() does not touch the radio buttons.
    connect(Default_Btn, &QPushButton::clicked, this, [this] {
        work_info.SetDefault();
        SetRadios();
        LoadControls();
    });
    connect(Standard_Btn, &QPushButton::clicked, this, [this] {
        work_info = standard_info;
        SetRadios();
        LoadControls();
    });
    // The handlers pass references to fields of work_info. These stay valid for the life of the
    // form, because Default and Standard change the contents of work_info in place and never swap
    // the object. The axis panel also hands over the Y colour as the twin, as one panel stands for
    // both axes.
    pnl_BgColor->OnClick = [this] { PanelClick(pnl_BgColor, work_info.back_color, nullptr); };
    pnl_AxisColor->OnClick = [this] {
        PanelClick(pnl_AxisColor, work_info.axis_color_x, &work_info.axis_color_y);
    };
    pnl_GridColor1->OnClick = [this] {
        PanelClick(pnl_GridColor1, work_info.grid_color1, nullptr);
    };
    pnl_GridColor2->OnClick = [this] {
        PanelClick(pnl_GridColor2, work_info.grid_color2, nullptr);
    };
    pnl_SnapColor->OnClick = [this] { PanelClick(pnl_SnapColor, work_info.snap_color, nullptr); };
    // The clicked signal is used because setChecked() does not emit it: SetRadios() can set the
    // buttons from work_info without writing back into it.
    for (int i = 0; i < 2; ++i) {
        connect(RadioGroup_module[i], &QRadioButton::clicked, this,
                [this, i] { work_info.input_type = i; });
        connect(RadioGroup_sunpo[i], &QRadioButton::clicked, this,
                [this, i] { work_info.sunpo_type = i; });
    }

    // Comes after the last widget is made, so that font and translation are applied to the
    // complete form.
    ApplyUiFont(this);
    Translation::Translate("TFsz_settei_frm", this);
}

// Ties each value edit to work_info by a getter and a setter. The setters clamp on their own,
// whatever the typing limits let through, so a stored value stays in range. The lambdas hold a
// reference to work_info, which is a member and lives as long as the form.
void TFsz_settei_frm::BindFields() {
    using ObjectDialogs::TFieldKind;
    using ObjectDialogs::TFieldSpec;
    using ObjectDialogs::TKeyFilter;
    TFusezu_info& w = work_info;
    // Shows all the fields and colours again from work_info. The module unit, grid and origin
    // edits get it; the two whole-number edits pass nullptr, as no other control depends on them.
    const auto reload = [this] { LoadControls(); };

    TFieldSpec unit;
    unit.Kind = TFieldKind::Length;
    unit.Keys = TKeyFilter::UnsignedLength;
    unit.Typing = {TFusezu_info::kMaxModuleUnit, 0.0, InputRangeOpenLow, InputKindLength};
    unit.Get = [&w] { return w.module_unit; };
    // Zero is shut out by the open lower end of the typing range, but a tiny positive length is
    // not; the clamp lifts it to kMinModuleUnit.
    unit.Set = [&w](double v) {
        w.module_unit = std::clamp(v, TFusezu_info::kMinModuleUnit, TFusezu_info::kMaxModuleUnit);
    };
    fields_.push_back(new TFieldEdit(Edt_module_unit, &focusWatch_, unit, reload));

    TFieldSpec grid;
    grid.Kind = TFieldKind::Decimal;
    grid.Decimals = 2;
    grid.Keys = TKeyFilter::Decimal;
    // The shown text is rounded to two decimals: a third stays a third.
    grid.StoreShown = false;
    grid.Typing = {TFusezu_info::kMaxGridUnit, 0.0, InputRangeOpenLow, InputKindNumber};
    grid.Get = [&w] { return w.grid_unit_x; };
    // The grid is square as far as this form goes: the X step is shown, and storing it gives Y the
    // same step, even if the two differed before.
    grid.Set = [&w](double v) {
        w.grid_unit_x = w.grid_unit_y =
            std::clamp(v, TFusezu_info::kMinGridUnit, TFusezu_info::kMaxGridUnit);
    };
    fields_.push_back(new TFieldEdit(Edt_GridPerModule, &focusWatch_, grid, reload));

    // One body serves both origin coordinates, told apart by a pointer to member. The lambdas take
    // it as "m = member", by value, because they outlive the loop pass and a structured binding
    // cannot be captured by its plain name before C++20.
    for (auto [edit, member] : {std::pair{edt_grid_X00, &TFusezu_info::grid_origin_x},
                                std::pair{edt_grid_Y00, &TFusezu_info::grid_origin_y}}) {
        TFieldSpec origin;
        origin.Kind = TFieldKind::Length;
        origin.Keys = TKeyFilter::SignedLength;
        origin.Typing = {fszsetteifrm_detail::kOriginLimit, -fszsetteifrm_detail::kOriginLimit,
                         InputRangeClosed, InputKindLength};
        origin.Get = [&w, m = member] { return w.*m; };
        origin.Set = [&w, m = member](double v) {
            w.*m = std::clamp(v, -fszsetteifrm_detail::kOriginLimit,
                              fszsetteifrm_detail::kOriginLimit);
        };
        fields_.push_back(new TFieldEdit(edit, &focusWatch_, origin, reload));
    }

    TFieldSpec span;
    span.Kind = TFieldKind::Count;
    span.Keys = TKeyFilter::Digits;
    span.Typing = {static_cast<double>(fszsetteifrm_detail::kMaxSpan), 0.0, InputRangeClosed,
                   InputKindNumber};
    span.Accepts = ObjectDialogs::AcceptClosedRange(0.0, fszsetteifrm_detail::kMaxSpan);
    span.Get = [&w] { return static_cast<double>(w.color_span_x); };
    // Clamps first and converts after, so the cast cannot overflow: 250 becomes 100, and 12.7
    // becomes 12 because the cast drops the fraction. The factor 1.0 makes the limit a double, as
    // std::clamp needs three arguments of one type. Zero is an allowed span.
    span.Set = [&w](double v) {
        w.color_span_x = w.color_span_y =
            static_cast<int32_t>(std::clamp(v, 0.0, 1.0 * fszsetteifrm_detail::kMaxSpan));
    };
    fields_.push_back(new TFieldEdit(edt_GridColorSpan, &focusWatch_, span, nullptr));

    TFieldSpec snap;
    snap.Kind = TFieldKind::Count;
    snap.Keys = TKeyFilter::Digits;
    snap.Typing = {static_cast<double>(fszsetteifrm_detail::kMaxSnapRadius), 0.0, InputRangeClosed,
                   InputKindNumber};
    snap.Accepts = ObjectDialogs::AcceptClosedRange(0.0, fszsetteifrm_detail::kMaxSnapRadius);
    // The radius is read through GetSnapRadius() but written to two fields, which are therefore
    // equal after a store.
    snap.Get = [&w] { return static_cast<double>(w.GetSnapRadius()); };
    snap.Set = [&w](double v) {
        w.snap_radius = w.snap_radius2 =
            static_cast<int32_t>(std::clamp(v, 0.0, 1.0 * fszsetteifrm_detail::kMaxSnapRadius));
    };
    fields_.push_back(new TFieldEdit(LabeledEditSnapR, &focusWatch_, snap, nullptr));
}

// A stored value other than 1 checks the first button, so there is always one button down in each
// group. Call it together with LoadControls() whenever work_info is replaced as a whole.
void TFsz_settei_frm::SetRadios() {
    RadioGroup_module[work_info.input_type == 1 ? 1 : 0]->setChecked(true);
    RadioGroup_sunpo[work_info.sunpo_type == 1 ? 1 : 0]->setChecked(true);
}

// Goes one way, from work_info to the screen, and overwrites text still being typed. Only the X
// axis colour is shown, for both axes.
void TFsz_settei_frm::LoadControls() {
    for (TFieldEdit* field : fields_) {
        field->Show();
    }
    pnl_AxisColor->SetColor(work_info.axis_color_x);
    pnl_GridColor1->SetColor(work_info.grid_color1);
    pnl_GridColor2->SetColor(work_info.grid_color2);
    pnl_BgColor->SetColor(work_info.back_color);
    pnl_SnapColor->SetColor(work_info.snap_color);
}

// The opposite way to LoadControls(): brings work_info up to date with the screen without closing
// the form.
void TFsz_settei_frm::StoreControls() {
    // Every edit as if it were left: clamped, or the previous value kept.
    for (TFieldEdit* field : fields_) {
        // Leave() gives back the text the edit should now show, and setting it lets the user see a
        // corrected entry when the form stays open, as after a colour click.
        field->Edit()->setText(
            QString::fromStdString(field->Binder().Leave(field->Edit()->text().toStdString())));
    }
    // Writes 0 or 1 only, so another number that came in with the settings is replaced by 0 unless
    // the second button is down.
    work_info.input_type = RadioGroup_module[1]->isChecked() ? 1 : 0;
    work_info.sunpo_type = RadioGroup_sunpo[1]->isChecked() ? 1 : 0;
    // Makes the axes agree even when no colour was chosen: a plan that came with two different
    // axis colours gets the X colour for both on OK.
    work_info.axis_color_y = work_info.axis_color_x;
}

// Works on texts alone and converts no values. With metric units the labels read "m"; otherwise
// they are emptied and the second input choice is renamed to "Foot". The metric case leaves that
// choice with the text it already has.
void TFsz_settei_frm::SetUnitLabels() {
    const bool metric = GlobalUnitConverter().IsMetric();
    for (QLabel* label : unitLabels_) {
        label->setText(metric ? QStringLiteral("m") : QString());
    }
    if (!metric) {
        RadioGroup_module[1]->setText(QStringLiteral("Foot"));
    }
}

// The colour is a reference into work_info, so the choice is in the working copy at once. An empty
// chooser or a cancelled choice changes neither the colour nor the panel. The twin, when given,
// receives the same colour.
void TFsz_settei_frm::PanelClick(TColorPanel* panel, TColor& colour, TColor* twin) {
    if (ChooseColor) {
        if (const std::optional<TColor> chosen = ChooseColor(colour)) {
            colour = *chosen;
            if (twin) {
                *twin = colour;
            }
            panel->SetColor(colour);
        }
    }
    // Runs after a cancelled choice too, so an edit that was being typed in when the panel was
    // used has its text taken.
    StoreControls();
}
