/*
 * Builds the chart settings dialog for the yearly, payback and charge economy charts, one tab
 * each. The values live in settings_: a handler passes the user's input to it and ShowSettings
 * then copies the whole state back to the widgets, so corrections and refusals become visible. The
 * constructor creates the widgets, and the first show loads the state into them. While
 * ShowSettings writes, updating_ keeps the widgets' signals from coming back as user input. OK
 * takes over a pending entry and stores the settings, while Cancel just closes the dialog.
 */
#include "graphs/ui/ecographfrm.h"

#include "core/numformat.h"
#include "core/programstate.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/qtcanvas.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int kEcoFormWidth = 540;
constexpr int kEcoFormHeight = 390;
constexpr int kEcoRowTop = 14;
constexpr int kEcoRowStep = 26;
constexpr int kEcoEditLeft = 240;
constexpr int kEcoEditWidth = 80;

void EcoGraphNumericKey(char& key) {
    FilterNumericKey(key);
}

// Runs an action on a mouse press on the watched control.
class TEcoGraphPress : public QObject {
public:
    TEcoGraphPress(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            action_();
        }
        // The event is passed on after the action, so the panel still handles the press itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

// Object names for the widgets that every page has under a name of its own, plus the tab caption.
// The table below fills the fields by position, so a new field needs a value at the same place in
// each row.
struct TEcoPageNames {
    const char* sheet;
    const char* caption;
    const char* adjust;
    const char* defaultColor;
    const char* is3D;
    const char* angleGroup;
    const char* jougeLabel;
    const char* jouge;
    const char* jougeUnit;
    const char* sayuLabel;
    const char* sayu;
    const char* sayuUnit;
    const char* digitLabel;
    const char* combo;
    const char* unitLabel;
    const char* wave;
};

// Indexed by page number, so the rows must keep the order of the page constants: yearly, recovery,
// charge.
const TEcoPageNames kEcoPages[kEcoPageCount] = {
    {"TabSheetYearly", "年間グラフ", "BtnAdjustPowerRange", "BtnYearlyDefaultcolor",
     "ChkYearlyIs3D", "GrpYearlyAngle", "LblYearlyAngleJouge", "EdtYearlyAngleJouge",
     "LblYearlyAngleJougeUnit", "LblYearlyAngleSayu", "EdtYearlyAngleSayu",
     "LblYearlyAngleSayuUnit", "LabelYearlySavingDigit", "ComboBoxYearlySavingDigit",
     "LblYearlyPaymentUnit", "LblYearlyPaymentWave"},
    {"TabSheetRecov", "償還グラフ", "BtnAdjustCostRange", "BtnRecovDefaultcolor", "ChkRecovIs3D",
     "GrpRecovAngle", "LblRecovAngleJouge", "EdtRecovAngleJouge", "LblRecovAngleJougeUnit",
     "LblRecovAngleSayu", "EdtRecovAngleSayu", "LblRecovAngleSayuUnit", "LabelRedemptionDigit",
     "ComboBoxRedemptionDigit", "LblCostUnit", "LblCostWave"},
    {"TabSheetCharge", "電気料金グラフ", "BtnAdjustPriceRange", "BtnChargeDefaultcolor",
     "ChkChargeIs3D", "GrpChargeAngle", "LblChargeAngleJouge", "EdtChargeAngleJouge",
     "LblChargeAngleJougeUnit", "LblChargeAngleSayu", "EdtChargeAngleSayu",
     "LblChargeAngleSayuUnit", "LabelChargesDigit", "ComboBoxChargesDigit", "LblPriceUnit",
     "LblPriceWave"},
};

// The check-box captions in table order.
const char* const kEcoSeriesCaptions[kEcoPageCount][kEcoPageSeries] = {
    {"発電電力量", "負荷電力量", "電気料金削減額"},
    {"コスト", "電気料金削減額", nullptr},
    {"売電分電気料金", "買電分電気料金", "電気料金削減額"},
};

// The money range edits of the page (its minimum).
int EcoMoneyEdit(int page) {
    return page == kEcoPageYearly     ? kEdtYearlyPaymentMin
           : page == kEcoPageRecovery ? kEdtCostMin
                                      : kEdtPriceMin;
}

} // namespace

// The plots arrive as charge, recovery, yearly but go to settings_ as yearly, recovery, charge.
// All three have the same type, so the compiler would not notice two of them swapped.
TEco_Graph_frm::TEco_Graph_frm(QWidget* owner, const TCurrency& currency,
                               const TEconomyGraphTables& tables, TGraphPlotEconomy& chargePlot,
                               TGraphPlotEconomy& recovPlot, TGraphPlotEconomy& yearlyPlot)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      settings_(currency, tables, yearlyPlot, recovPlot, chargePlot) {
    setObjectName("Eco_Graph_frm");
    setWindowTitle(QString::fromUtf8("グラフ設定"));
    setModal(true);
    setFixedSize(kEcoFormWidth, kEcoFormHeight);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    PageControl->setGeometry(8, 8, kEcoFormWidth - 16, kEcoFormHeight - 56);
    // The pages must exist before the font and the translation are applied to the dialog, and
    // before the widths are fitted to the texts.
    for (int page = 0; page < kEcoPageCount; ++page) {
        auto* sheet = new QWidget();
        sheet->setObjectName(kEcoPages[page].sheet);
        PageControl->addTab(sheet, QString::fromUtf8(kEcoPages[page].caption));
        BuildPage(sheet, page);
    }

    const int buttons = kEcoFormHeight - 36;
    BtnOpen = DialogControls::MakeButton(this, "BtnOpen", QString::fromUtf8("初期設定に戻す"), 8,
                                         buttons, 110);
    BtnSave = DialogControls::MakeButton(this, "BtnSave", QString::fromUtf8("KSKの保存"), 124,
                                         buttons, 100);
    // Nothing shows the default-chart buttons.
    BtnOpen->hide();
    BtnSave->hide();
    BtnOK = DialogControls::MakeButton(this, "BtnOK", "OK", kEcoFormWidth - 172, buttons);
    BtnCancel = DialogControls::MakeButton(this, "BtnCancel", QString::fromUtf8("キャンセル"),
                                           kEcoFormWidth - 89, buttons);
    BtnOK->setDefault(true);

    // Font and translation come first because the fitting below measures the final texts; a longer
    // translation would otherwise be cut off.
    ApplyUiFont(this);
    Translation::Translate("TEco_Graph_frm", this);
    for (int page = 0; page < kEcoPageCount; ++page) {
        const std::size_t p = static_cast<std::size_t>(page);
        WidenButtonToText(AdjustButtons[p]);
        WidenButtonToText(DefaultColorButtons[p]);
        // Rows are laid out after the buttons have their final widths, so a widened button pushes
        // its neighbour along instead of covering it.
        FlowRow({AdjustButtons[p], DefaultColorButtons[p]}, 8);
        FlowRow({DigitLabels[p], UnitCombos[p]}, 8);
    }
    WidenButtonToText(BtnOK, true);
    WidenButtonToText(BtnCancel, true);
    // OK is placed from Cancel's final position with a gap of 8, so both widths must be settled by
    // now.
    BtnOK->move(BtnCancel->x() - 8 - BtnOK->width(), BtnOK->y());

    connect(BtnOpen, &QPushButton::clicked, this, &TEco_Graph_frm::BtnOpenClick);
    connect(BtnSave, &QPushButton::clicked, this, &TEco_Graph_frm::BtnSaveClick);
    connect(BtnOK, &QPushButton::clicked, this, &TEco_Graph_frm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TEco_Graph_frm::reject);

    // The colour goes in as the dialog's starting colour and comes out as the choice. On cancel it
    // stays untouched and false is returned. Being a replaceable function, it lets a caller supply
    // the colour without opening a dialog.
    PickColor = [this](TColor& color) {
        QColorDialog dialog(ToQColor(color), this);
        dialog.setObjectName(QStringLiteral("ColorDialog1"));
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        color = FromQColor(dialog.selectedColor());
        return true;
    };
}

// Creates one page and enters its widgets in the member arrays at the page's index. RangeEdits is
// the exception: it is one array for the three pages, indexed by the edit constants. Widgets that
// a page does not show are created as well and then hidden, because ShowSettings writes to them
// without asking.
void TEco_Graph_frm::BuildPage(QWidget* sheet, int page) {
    const TEcoPageNames& names = kEcoPages[page];
    const std::size_t p = static_cast<std::size_t>(page);
    int count = 0;
    // The count bounds the loop: the recovery page has two series, so its empty third caption is
    // not reached. The loop index is also the series index in settings_.
    const TEcoGraphSeries* table = EcoGraphPageSeries(page, count);
    for (int i = 0; i < count; ++i) {
        const int top = kEcoRowTop + i * kEcoRowStep;
        QCheckBox* check = DialogControls::MakeCheckBox(
            sheet, table[i].checkName, QString::fromUtf8(kEcoSeriesCaptions[page][i]), 12, top, 170,
            DialogControls::kLowBoxHeight);
        auto* panel = new QFrame(sheet);
        panel->setObjectName(table[i].panelName);
        panel->setFrameShape(QFrame::Box);
        panel->setGeometry(190, top + 1, 36, 16);
        panel->setAutoFillBackground(true);
        panel->setCursor(Qt::PointingHandCursor);
        // Page and index are captured by value, since the loop variables are gone by the time of a
        // click.
        panel->installEventFilter(
            new TEcoGraphPress(panel, [this, page, i] { PanelClick(page, i); }));
        SeriesChecks[p][static_cast<std::size_t>(i)] = check;
        SeriesPanels[p][static_cast<std::size_t>(i)] = panel;
        // The clicked signal comes from the user alone, not from setChecked, so filling the box in
        // ShowSettings does not start this handler.
        connect(check, &QCheckBox::clicked, this, [this, page, i] { SeriesClick(page, i); });
    }
    // The range edits beside the first series of their axis.
    const auto rangeRow = [&](int minEdit, int top, const char* wave, QLabel** unit,
                              const char* unitName, const char* unitText) {
        RangeEdits[static_cast<std::size_t>(minEdit)] =
            DialogControls::MakeEdit(sheet, EcoRangeEditName(minEdit), kEcoEditLeft, top - 2,
                                     kEcoEditWidth, 0, DialogControls::kLowEditHeight);
        DialogControls::MakeFittedLabel(sheet, wave, QString::fromUtf8("～"),
                                        kEcoEditLeft + kEcoEditWidth + 4, top + 1);
        RangeEdits[static_cast<std::size_t>(minEdit + 1)] = DialogControls::MakeEdit(
            sheet, EcoRangeEditName(minEdit + 1), kEcoEditLeft + kEcoEditWidth + 24, top - 2,
            kEcoEditWidth, 0, DialogControls::kLowEditHeight);
        QLabel* label =
            DialogControls::MakeFittedLabel(sheet, unitName, QString::fromUtf8(unitText),
                                            kEcoEditLeft + 2 * kEcoEditWidth + 30, top + 1);
        if (unit) {
            *unit = label;
        }
    };
    // The yearly chart has an energy range and a money range. The money row stands beside the
    // third series, at 14 + 2 x 26 = 66; the other pages have one money range beside the first
    // series.
    if (page == kEcoPageYearly) {
        rangeRow(kEdtPowerMin, kEcoRowTop, "LblPowerWave", nullptr, "LblPowerUnit", "kWh");
        rangeRow(kEdtYearlyPaymentMin, kEcoRowTop + 2 * kEcoRowStep, names.wave, &UnitLabels[p],
                 names.unitLabel, "円");
    } else {
        rangeRow(EcoMoneyEdit(page), kEcoRowTop, names.wave, &UnitLabels[p], names.unitLabel, "円");
    }
    // Room for three series rows is kept on every page, so the buttons sit at 14 + 78 + 6 = 98
    // even where there are two series.
    int top = kEcoRowTop + 3 * kEcoRowStep + 6;
    AdjustButtons[p] = DialogControls::MakeButton(sheet, names.adjust,
                                                  QString::fromUtf8("自動範囲設定"), 12, top, 110);
    DefaultColorButtons[p] = DialogControls::MakeButton(
        sheet, names.defaultColor, QString::fromUtf8("標準設定"), 130, top, 90);
    connect(AdjustButtons[p], &QPushButton::clicked, this,
            [this, page] { AdjustRangeClick(page); });
    connect(DefaultColorButtons[p], &QPushButton::clicked, this,
            [this, page] { DefaultColorClick(page); });
    top += 40;
    if (page == kEcoPageRecovery) {
        // The display period: shown, never edited.
        auto* period = new QGroupBox(QString::fromUtf8("表示期間"), sheet);
        period->setObjectName("PnlTimePeriod");
        period->setGeometry(12, top, 300, 52);
        for (const int edit : {kEdtTimePeriodMin, kEdtTimePeriodMax}) {
            const int left = edit == kEdtTimePeriodMin ? 12 : 126;
            // The parent is the group box, not the sheet, which also keeps these edits out of the
            // input binding further down.
            QLineEdit* e = DialogControls::MakeEdit(period, EcoRangeEditName(edit), left, 20, 80, 0,
                                                    DialogControls::kLowEditHeight);
            e->setFrame(false);
            // ShowSettings fills in the text but enables edits below kEdtTimePeriodMin only, so
            // this one stays disabled.
            e->setEnabled(false);
            RangeEdits[static_cast<std::size_t>(edit)] = e;
        }
        DialogControls::MakeFittedLabel(period, "LblTimePeriodWave", QString::fromUtf8("～"), 98,
                                        22);
        DialogControls::MakeFittedLabel(period, "LblTimePeriodUnit", QString::fromUtf8("年"), 212,
                                        22);
        // The box is 52 high, and 12 more are left as a gap.
        top += 64;
    }
    Is3DChecks[p] =
        DialogControls::MakeCheckBox(sheet, names.is3D, QString::fromUtf8("グラフを3D表示にする"),
                                     12, top, 240, DialogControls::kLowBoxHeight);
    connect(Is3DChecks[p], &QCheckBox::clicked, this, [this, page] { Is3DClick(page); });
    auto* group = new QGroupBox(QString::fromUtf8("グラフの傾き角度"), sheet);
    group->setObjectName(names.angleGroup);
    group->setGeometry(12, top + 26, 300, 76);
    DialogControls::MakeFittedLabel(group, names.jougeLabel, QString::fromUtf8("上下方向"), 14, 24);
    AngleJougeEdits[p] = DialogControls::MakeEdit(group, names.jouge, 110, 20, 70, 0,
                                                  DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(group, names.jougeUnit, QString::fromUtf8("度"), 186, 24);
    DialogControls::MakeFittedLabel(group, names.sayuLabel, QString::fromUtf8("左右方向"), 14, 50);
    AngleSayuEdits[p] =
        DialogControls::MakeEdit(group, names.sayu, 110, 46, 70, 0, DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(group, names.sayuUnit, QString::fromUtf8("度"), 186, 50);
    AngleGroups[p] = group;
    if (page == kEcoPageRecovery) {
        // The payback chart is always drawn flat.
        Is3DChecks[p]->hide();
        group->hide();
    } else {
        // The angle group ends at 26 + 76 = 102 below the check box's top; 10 more separate it
        // from the unit row.
        top += 112;
    }
    DigitLabels[p] = DialogControls::MakeFittedLabel(sheet, names.digitLabel,
                                                     QString::fromUtf8("金額の単位"), 12, top + 4);
    UnitCombos[p] = new QComboBox(sheet);
    UnitCombos[p]->setObjectName(names.combo);
    UnitCombos[p]->setGeometry(110, top, 120, 24);
    // This signal also fires while ShowSettings refills the list, which is why UnitComboChange
    // tests updating_.
    connect(UnitCombos[p], &QComboBox::currentTextChanged, this,
            [this, page] { UnitComboChange(page); });

    // The array covers all pages, so the loop picks the edits of this sheet: slots of pages still
    // to be built are empty, and edits of earlier pages have another parent. Each edit is thus
    // bound once.
    for (int edit = 0; edit < kEcoRangeEditCount; ++edit) {
        QLineEdit* e = RangeEdits[static_cast<std::size_t>(edit)];
        if (!e || e->parentWidget() != sheet || edit >= kEdtTimePeriodMin) {
            continue;
        }
        DialogControls::BindNumberEdit(
            e, &focusWatch_, EcoRangeTextValid,
            [this, edit, e] {
                const std::string text = DialogControls::Text(e);
                // The entry goes to settings_ only if Typed accepts it against the stored text, so
                // merely passing through a field does not run the range rules.
                if (DialogControls::Typed(text,
                                          settings_.rangeText[static_cast<std::size_t>(edit)])) {
                    settings_.RangeExit(edit, text);
                }
                // Runs in either case, so a refused or reformatted entry is replaced by the value
                // that is really stored.
                ShowSettings();
            },
            EcoGraphNumericKey);
    }
    // Both angle edits share one handler; the captured flag picks the stored text to compare with
    // and tells AngleExit which angle is meant.
    for (const bool jouge : {true, false}) {
        QLineEdit* e = jouge ? AngleJougeEdits[p] : AngleSayuEdits[p];
        DialogControls::BindNumberEdit(
            e, &focusWatch_, EcoAngleTextValid,
            [this, page, jouge, e] {
                const std::string text = DialogControls::Text(e);
                // Looked up when the edit is left, not when it is bound, so the comparison uses
                // the current text.
                const TEcoGraphPageState& shown = settings_.pages[static_cast<std::size_t>(page)];
                if (DialogControls::Typed(text, jouge ? shown.angleJouge : shown.angleSayu)) {
                    settings_.AngleExit(page, jouge, text);
                }
                ShowSettings();
            },
            EcoGraphNumericKey);
    }
}

void TEco_Graph_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends this event at every show. Loading once keeps the user's changes when the dialog is
    // hidden and shown again.
    if (shown_) {
        return;
    }
    shown_ = true;
    // Has to come before ShowSettings, which only copies what settings_ already holds.
    settings_.LoadControls();
    PageControl->setCurrentIndex(0);
    for (QLineEdit* edit : {RangeEdits[kEdtTimePeriodMin], RangeEdits[kEdtTimePeriodMax]}) {
        SetEditRightAligned(edit);
    }
    ShowSettings();
}

// Paints the panel in the series colour through its Window palette role, which shows because
// BuildPage turned on autoFillBackground. A page with fewer series has no panel at the last index,
// and the call then does nothing.
void TEco_Graph_frm::ShowPanel(int page, int index) {
    QFrame* panel = SeriesPanels[static_cast<std::size_t>(page)][static_cast<std::size_t>(index)];
    if (!panel) {
        return;
    }
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, ToQColor(settings_.pages[static_cast<std::size_t>(page)]
                                                    .colors[static_cast<std::size_t>(index)]));
    panel->setPalette(palette);
}

// Copies in one direction, from settings_ to the widgets of all three pages. A handler changes
// settings_ first and then calls this; input not yet handed over would be overwritten.
void TEco_Graph_frm::ShowSettings() {
    updating_ = true;
    for (int page = 0; page < kEcoPageCount; ++page) {
        const std::size_t p = static_cast<std::size_t>(page);
        const TEcoGraphPageState& s = settings_.pages[p];
        for (int i = 0; i < kEcoPageSeries; ++i) {
            // The recovery page has no third check box, so its slot is skipped.
            if (QCheckBox* check = SeriesChecks[p][static_cast<std::size_t>(i)]) {
                check->setChecked(s.checked[static_cast<std::size_t>(i)]);
                ShowPanel(page, i);
            }
        }
        Is3DChecks[p]->setChecked(s.is3D);
        DialogControls::SetText(AngleJougeEdits[p], s.angleJouge);
        DialogControls::SetText(AngleSayuEdits[p], s.angleSayu);
        AngleJougeEdits[p]->setEnabled(s.anglesEnabled);
        AngleSayuEdits[p]->setEnabled(s.anglesEnabled);
        QComboBox* combo = UnitCombos[p];
        // Clearing and refilling changes the current text several times. Without updating_, each
        // change would be taken for the user's choice and lead back into this method.
        combo->clear();
        for (const std::string& item : s.unitItems) {
            combo->addItem(QString::fromStdString(item));
        }
        // If the stored unit is not in the list, findText gives -1 and the box shows no selection.
        combo->setCurrentIndex(combo->findText(QString::fromStdString(s.unitText)));
        combo->setVisible(s.unitShown);
        DigitLabels[p]->setVisible(s.unitShown);
        UnitLabels[p]->setText(QString::fromStdString(s.unitLabel));
        UnitLabels[p]->adjustSize();
    }
    for (int edit = 0; edit < kEcoRangeEditCount; ++edit) {
        QLineEdit* e = RangeEdits[static_cast<std::size_t>(edit)];
        // Used without a null test, so every edit index below kEcoRangeEditCount needs an edit
        // made in BuildPage.
        DialogControls::SetText(e, settings_.rangeText[static_cast<std::size_t>(edit)]);
        if (edit < kEdtTimePeriodMin) {
            e->setEnabled(settings_.rangeEnabled[static_cast<std::size_t>(edit)]);
        }
    }
    // An early return added above would leave the flag set, and the check boxes and unit lists
    // would then ignore the user.
    updating_ = false;
}

void TEco_Graph_frm::SeriesClick(int page, int index) {
    if (updating_) {
        return;
    }
    const std::size_t p = static_cast<std::size_t>(page);
    // The box's new state is stored first, because SeriesClicked is given the page alone and works
    // from the stored states.
    settings_.pages[p].checked[static_cast<std::size_t>(index)] =
        SeriesChecks[p][static_cast<std::size_t>(index)]->isChecked();
    settings_.SeriesClicked(page);
    ShowSettings();
}

// Works on a copy of the colour, so a cancelled choice changes nothing. A new colour affects no
// other widget, and repainting the one panel is enough.
void TEco_Graph_frm::PanelClick(int page, int index) {
    TColor color =
        settings_.pages[static_cast<std::size_t>(page)].colors[static_cast<std::size_t>(index)];
    if (PickColor && PickColor(color)) {
        settings_.SetSeriesColor(page, index, color);
        ShowPanel(page, index);
    }
}

void TEco_Graph_frm::DefaultColorClick(int page) {
    settings_.DefaultColors(page);
    ShowSettings();
}

void TEco_Graph_frm::AdjustRangeClick(int page) {
    settings_.AdjustRange(page);
    ShowSettings();
}

void TEco_Graph_frm::Is3DClick(int page) {
    // The new state is passed along, and the refresh then enables or disables the angle edits to
    // match.
    settings_.Is3DClicked(page, Is3DChecks[static_cast<std::size_t>(page)]->isChecked());
    ShowSettings();
}

void TEco_Graph_frm::UnitComboChange(int page) {
    // Stops the changes that ShowSettings itself makes while it rebuilds the list.
    if (updating_) {
        return;
    }
    settings_.UnitChanged(page,
                          UnitCombos[static_cast<std::size_t>(page)]->currentText().toStdString());
    // The refresh brings the unit label and the range texts in line with the new unit; it also
    // rebuilds this list and selects the stored unit again.
    ShowSettings();
}

void TEco_Graph_frm::BtnOpenClick() {
    settings_.RestoreFactory(ProgramFolder());
}

void TEco_Graph_frm::BtnSaveClick() {
    settings_.SaveKsk(ProgramFolder());
}

void TEco_Graph_frm::BtnOKClick() {
    // A pending entry is taken first, as when the focus moves to OK.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        DialogControls::RunEditExit(edit);
    }
    // Stored before the dialog closes, so a caller waiting for the result finds the settings
    // already accepted. Cancel goes straight to reject and skips this step.
    settings_.Accept();
    accept();
}
