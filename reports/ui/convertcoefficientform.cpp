/*
 * Runs two dialogs that edit a copy of their settings and write the record back on OK, so Cancel
 * needs no undo. The colour dialog copies six colours into samples_ when shown, lets the buttons
 * or the defaults change that copy, and stores it in OKBtnClick. The factor dialog keeps its copy
 * in two places: the text of the edits and lastValid_, the values that are stored. LabeledEditExit
 * brings text and value together, so it has to run before the values are written. Both
 * constructors lay out their controls after translation, because the widths depend on the
 * translated texts.
 */
#include "reports/ui/convertcoefficientform.h"

#include "core/colorsetting.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/qtcanvas.h"
#include "economics/econo.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "reports/conversionfactors.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {

// One row of the colour dialog: the object names of its button and sample, the caption, and the
// record's colour it edits. The member pointer lets loading, defaults and storing run over the
// same table, so a row cannot be loaded from one colour and stored to another. The row's index is
// also the index into ColorButtons, Samples and samples_.
struct TGraphColorRow {
    const char* button;
    const char* sample;
    const char* caption;
    TColor TColorSetting::*member;
};

// The six colours the dialog edits; the fourth colour of the record is not one.
const std::array<TGraphColorRow, TColor_Select_Graph_frm::kColors> kGraphColorRows = {{
    {"BtnBack", "EdtBack", "背景", &TColorSetting::GraphBack},
    {"BtnGraph", "EdtGraph", "グラフ", &TColorSetting::Graph},
    {"BtnHojo", "EdtHojo", "補助線", &TColorSetting::GraphAuxLine},
    {"BtnMemori", "EdtMemori", "目盛", &TColorSetting::GraphScale},
    {"BtnWaku", "EdtWaku", "枠", &TColorSetting::GraphFrame},
    {"BtnAxCaption", "EdtAxCaption", "軸題", &TColorSetting::GraphAxisTitle},
}};

constexpr int kGraphColorTop = 12;
constexpr int kGraphColorStep = 30;
constexpr int kGraphColorButtonWidth = 100;

void ConvertDecimalKey(char& key) {
    FilterDecimalKey(key);
}

} // namespace

// ---- graph colours ----

TColor_Select_Graph_frm::TColor_Select_Graph_frm(QWidget* owner, TColorSetting* colors)
    : QDialog(owner), colors_(colors) {
    setObjectName(QStringLiteral("Color_Select_Graph_frm"));
    setWindowTitle(QString::fromUtf8("グラフ色設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    for (int i = 0; i < kColors; ++i) {
        const TGraphColorRow& row = kGraphColorRows[static_cast<std::size_t>(i)];
        // Row 2, for example, sits at 12 + 2 * 30 = 72. The left positions given as 0 here are
        // provisional; the final geometry is set at the end of the constructor.
        const int top = kGraphColorTop + i * kGraphColorStep;
        QPushButton* button = DialogControls::MakeButton(
            this, row.button, QString::fromUtf8(row.caption), 12, top, kGraphColorButtonWidth);
        QLineEdit* sample = DialogControls::MakeEdit(this, row.sample, 0, top, 41, 0,
                                                     DialogControls::kLowEditHeight);
        sample->setFrame(false);
        // The edit is a mere colour patch: disabled, it takes neither focus nor typing, and
        // SetEditColor paints it.
        sample->setEnabled(false);
        sample->setReadOnly(true);
        ColorButtons[static_cast<std::size_t>(i)] = button;
        Samples[static_cast<std::size_t>(i)] = sample;
        connect(button, &QPushButton::clicked, this, [this, i] { ColorButtonClick(i); });
    }
    OKBtn = DialogControls::MakeButton(this, "OKBtn", QStringLiteral("OK"), 0, kGraphColorTop, 90);
    OKBtn->setDefault(true);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"), 0,
                                           kGraphColorTop + kGraphColorStep, 90);
    // Level with the fourth colour row, one row's gap below Cancel.
    BtnDefault = DialogControls::MakeButton(this, "BtnDefault", QString::fromUtf8("標準設定"), 0,
                                            kGraphColorTop + 3 * kGraphColorStep, 90);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
    ColorDialog = new QColorDialog(this);
    ColorDialog->setObjectName(QStringLiteral("ColorDialog"));
    RunColorDialog = [](QColorDialog* dialog) { return dialog->exec() == QDialog::Accepted; };

    // Font and translation come before any measuring: both change the text widths that the layout
    // below is computed from.
    ApplyUiFont(this);
    Translation::Translate("TColor_Select_Graph_frm", this);
    // The colour buttons share the width of the widest caption; the samples
    // and the command buttons follow.
    int width = kGraphColorButtonWidth;
    for (QPushButton* button : ColorButtons) {
        width = std::max(width, ButtonTextWidth(button));
    }
    int commandWidth = 90;
    for (QPushButton* button : {OKBtn, CancelBtn, BtnDefault}) {
        commandWidth = std::max(commandWidth, ButtonTextWidth(button));
    }
    for (int i = 0; i < kColors; ++i) {
        const int top = kGraphColorTop + i * kGraphColorStep;
        ColorButtons[static_cast<std::size_t>(i)]->setGeometry(12, top, width, 25);
        Samples[static_cast<std::size_t>(i)]->setGeometry(12 + width + 6, top + 1, 41, 23);
    }
    // The command column starts right of the samples: with the minimum width of 100 that is 12 +
    // 100 + 6 + 41 + 20 = 179, and the dialog becomes 179 + 90 + 12 = 281 wide.
    const int commands = 12 + width + 6 + 41 + 20;
    for (QPushButton* button : {OKBtn, CancelBtn, BtnDefault}) {
        button->setGeometry(commands, button->y(), commandWidth, 25);
    }
    setFixedSize(commands + commandWidth + 12, kGraphColorTop + kColors * kGraphColorStep + 8);
}

void TColor_Select_Graph_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window.
    // Reloading then would throw away colours picked but not yet confirmed.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// Takes the working copy from the record, dropping whatever an earlier, cancelled session left in
// samples_.
void TColor_Select_Graph_frm::FormShow() {
    for (int i = 0; i < kColors; ++i) {
        samples_[static_cast<std::size_t>(i)] =
            colors_->*kGraphColorRows[static_cast<std::size_t>(i)].member;
    }
    ShowSamples();
}

void TColor_Select_Graph_frm::ShowSamples() {
    for (int i = 0; i < kColors; ++i) {
        SetEditColor(Samples[static_cast<std::size_t>(i)], samples_[static_cast<std::size_t>(i)]);
    }
}

void TColor_Select_Graph_frm::ColorButtonClick(int row) {
    ColorDialog->setCurrentColor(ToQColor(SampleColor(row)));
    // A cancelled colour dialog still holds the preset: the sample keeps its colour.
    if (RunColorDialog && RunColorDialog(ColorDialog)) {
        // selectedColor is set when the dialog itself is accepted. A replaced RunColorDialog may
        // return true without that, leaving it invalid; the current colour is taken instead.
        const QColor chosen = ColorDialog->selectedColor().isValid() ? ColorDialog->selectedColor()
                                                                     : ColorDialog->currentColor();
        samples_[static_cast<std::size_t>(row)] = FromQColor(chosen);
        ShowSamples();
    }
}

void TColor_Select_Graph_frm::BtnDefaultClick() {
    // A freshly constructed record supplies the defaults. They go into the working copy, so the
    // user's record stays as it is until OK.
    const TColorSetting defaults;
    for (int i = 0; i < kColors; ++i) {
        samples_[static_cast<std::size_t>(i)] =
            defaults.*kGraphColorRows[static_cast<std::size_t>(i)].member;
    }
    ShowSamples();
}

// Writes the six colours of the table and leaves the record's other members untouched.
void TColor_Select_Graph_frm::OKBtnClick() {
    for (int i = 0; i < kColors; ++i) {
        colors_->*kGraphColorRows[static_cast<std::size_t>(i)].member =
            samples_[static_cast<std::size_t>(i)];
    }
    accept();
}

// ---- conversion factors ----

TFormConvertCoefficient::TFormConvertCoefficient(QWidget* owner, TEcono* econo)
    : QDialog(owner), econo_(econo) {
    setObjectName(QStringLiteral("FormConvertCoefficient"));
    setWindowTitle(QString::fromUtf8("換算係数設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    LabelCrudeOil = DialogControls::MakeFittedLabel(this, "LabelCrudeOil",
                                                    QString::fromUtf8("原油換算"), 16, 16);
    LabeledEditCrudeOil = DialogControls::MakeEdit(this, "LabeledEditCrudeOil", 16, 36, 110, 0,
                                                   DialogControls::kLowEditHeight);
    LabelCrudeOilUnit = DialogControls::MakeFittedLabel(
        this, "LabelCrudeOilUnit", QString::fromUtf8("[リットル/kWh]"), 132, 40);
    LabelCo2 =
        DialogControls::MakeFittedLabel(this, "LabelCo2", QString::fromUtf8("CO2換算"), 16, 70);
    LabeledEditCo2 = DialogControls::MakeEdit(this, "LabeledEditCo2", 16, 90, 110, 0,
                                              DialogControls::kLowEditHeight);
    LabelCo2Unit = DialogControls::MakeFittedLabel(this, "LabelCo2Unit",
                                                   QString::fromUtf8("[kg-CO2/kWh]"), 132, 94);
    ButtonDefault = DialogControls::MakeButton(this, "ButtonDefault", QString::fromUtf8("初期設定"),
                                               16, 130, 90);
    ButtonOk = DialogControls::MakeButton(this, "ButtonOk", QStringLiteral("OK"), 0, 130, 80);
    ButtonOk->setDefault(true);
    ButtonCancel = DialogControls::MakeButton(this, "ButtonCancel", QString::fromUtf8("キャンセル"),
                                              0, 130, 80);
    // The tag picks both the edit and its slot in lastValid_: 0 is crude oil, 1 is CO2. It is
    // captured by value, as the exit hook outlives the loop.
    for (int tag = 0; tag < 2; ++tag) {
        DialogControls::BindNumberEdit(
            Edit(tag), &focusWatch_, ConversionFactorTextValid,
            [this, tag] { LabeledEditExit(tag); }, ConvertDecimalKey);
    }
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonDefaultClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TFormConvertCoefficient", this);
    for (QPushButton* button : {ButtonDefault, ButtonOk, ButtonCancel}) {
        WidenButtonToText(button);
    }
    // The unit labels can reach further right than the buttons in some languages, so the wider of
    // the two sets the dialog's width.
    const int units = std::max(LabelCrudeOilUnit->x() + LabelCrudeOilUnit->width(),
                               LabelCo2Unit->x() + LabelCo2Unit->width());
    FlowRow({ButtonDefault, ButtonOk, ButtonCancel}, 8);
    // Read after FlowRow has placed the buttons; before it, OK and Cancel still stand at x = 0.
    const int right = std::max(units, ButtonCancel->x() + ButtonCancel->width());
    // OK and Cancel keep to the right edge.
    ButtonCancel->move(right - ButtonCancel->width(), ButtonCancel->y());
    ButtonOk->move(ButtonCancel->x() - 8 - ButtonOk->width(), ButtonOk->y());
    setFixedSize(right + 16, 170);
    LoadValues();
}

// Fills lastValid_ from the model first, so each edit has a valid value to fall back on from the
// start.
void TFormConvertCoefficient::LoadValues() {
    lastValid_ = {econo_->CrudeOilFactor, econo_->Co2Factor};
    for (int tag = 0; tag < 2; ++tag) {
        DialogControls::SetText(Edit(tag),
                                FormatConversionFactor(lastValid_[static_cast<std::size_t>(tag)]));
        SetEditRightAligned(Edit(tag));
    }
}

void TFormConvertCoefficient::LabeledEditExit(int tag) {
    QLineEdit* edit = Edit(tag);
    // Apart from LoadValues, this call is the one place where lastValid_ can change, so an entry
    // reaches the model through it alone. The edit is then rewritten with the text returned.
    DialogControls::SetText(edit, ConversionFactorExit(DialogControls::Text(edit),
                                                       lastValid_[static_cast<std::size_t>(tag)]));
}

// Changes the shown texts only. lastValid_ follows when the exit rule runs, at the latest in
// ButtonOkClick, and Cancel still discards the defaults.
void TFormConvertCoefficient::ButtonDefaultClick() {
    DialogControls::SetText(LabeledEditCrudeOil,
                            FormatConversionFactor(TEcono::DefaultCrudeOilFactor()));
    DialogControls::SetText(LabeledEditCo2, FormatConversionFactor(TEcono::DefaultCo2Factor()));
}

void TFormConvertCoefficient::ButtonOkClick() {
    // Each edit's exit rule first: Enter in an edit holding an entry out of
    // range never stores it.
    for (int tag = 0; tag < 2; ++tag) {
        LabeledEditExit(tag);
    }
    // Taken from lastValid_, not parsed from the edits, so an invalid text leaves the previous
    // valid factor in place.
    econo_->CrudeOilFactor = lastValid_[0];
    econo_->Co2Factor = lastValid_[1];
    accept();
}
