/*
 * Builds the modal dialog that sets how the I-V and P-V graphs are drawn, and works directly on
 * the iv_ it is given while it is open. The constructor lays out and connects the controls, the
 * first show fills them from iv_, and leaving a range edit, switching auto range or pressing the
 * adjust button writes back to iv_ before OK is pressed. Cancelling therefore has to undo work,
 * which it does through backup_, taken at construction. The flag closing_ stops late focus changes
 * from storing entries once the dialog is on its way out. Picked modules are chosen in a second
 * dialog that gets the same iv_.
 */
#include "iv/ui/ivgraphfrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "iv/iv.h"
#include "iv/ui/ivgraphmdlfrm.h"
#include "iv/ui/ivpaintbox.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Gives the shared key filter the one-argument form in which the range edits are bound to it.
void IvGraphNumericKey(char& key) {
    FilterNumericKey(key);
}

constexpr int kGraphFormWidth = 336;
constexpr int kGraphFormHeight = 340;

} // namespace

// Takes backup_ in the initialiser list, ahead of anything the body does to iv_. The controls get
// no values here; showEvent loads them.
TIV_Graph_frm::TIV_Graph_frm(QWidget* owner, bool circuitReady, const Tpv& database,
                             Tkage& document, TIV& iv)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      database_(database), document_(document), iv_(iv), circuitReady_(circuitReady), backup_(iv) {
    setObjectName("IV_Graph_frm");
    setWindowTitle(QString::fromUtf8("グラフ"));
    setModal(true);
    setFixedSize(kGraphFormWidth, kGraphFormHeight);

    ChkIVGraph =
        DialogControls::MakeCheckBox(this, "ChkIVGraph", QString::fromUtf8("I-V特性グラフ"), 16, 12,
                                     150, DialogControls::kLowBoxHeight);
    ChkPVGraph =
        DialogControls::MakeCheckBox(this, "ChkPVGraph", QString::fromUtf8("P-V特性グラフ"), 16, 36,
                                     150, DialogControls::kLowBoxHeight);
    ChkMaxPVMarker =
        DialogControls::MakeCheckBox(this, "ChkMaxPVMarker", QString::fromUtf8("最大電力点表示"),
                                     34, 60, 140, DialogControls::kLowBoxHeight);
    ChkAutoRange =
        DialogControls::MakeCheckBox(this, "ChkAutoRange", QString::fromUtf8("自動範囲計算"), 186,
                                     12, 140, DialogControls::kLowBoxHeight);
    BtnAdjustRange = DialogControls::MakeButton(this, "BtnAdjustRange",
                                                QString::fromUtf8("最適範囲調整"), 186, 36, 120);

    // The order matters: the position in this list is also the index in RangeEdits and, by a cast
    // further down, the TRangeEdit whose rules the edit follows. Reordering the names alone would
    // tie an edit to another quantity's limits.
    const char* editNames[IvGraphOptions::kRangeEdits] = {
        "EdtMinVolt", "EdtMaxVolt", "EdtMinAmp", "EdtMaxAmp", "EdtMinPower", "EdtMaxPower"};
    const char* rowNames[3] = {"VoltLbl", "AmpLbl", "PowerLbl"};
    const char* rowCaptions[3] = {"Ｖ", "Ｉ", "Ｐ"};
    const char* waveNames[3] = {"VoltWaveLbl", "AmpWaveLbl", "PowerWaveLbl"};
    const char* unitNames[3] = {"VoltUnitLbl", "AmpUnitLbl", "PowerUnitLbl"};
    const char* unitCaptions[3] = {"（Ｖ）", "（Ａ）", "（Ｗ）"};
    for (int row = 0; row < 3; ++row) {
        const int top = 96 + row * 28;
        DialogControls::MakeFittedLabel(this, rowNames[row], QString::fromUtf8(rowCaptions[row]),
                                        16, top + 3);
        DialogControls::MakeFittedLabel(this, waveNames[row], QString::fromUtf8("～"), 146,
                                        top + 3);
        DialogControls::MakeFittedLabel(this, unitNames[row], QString::fromUtf8(unitCaptions[row]),
                                        270, top + 3);
        for (int k = 0; k < 2; ++k) {
            // Minimum and maximum alternate within a row: row 1 with k = 1 gives 3, the maximum
            // current, placed at left 166 and top 96 + 28 = 124.
            const int i = row * 2 + k;
            RangeEdits[static_cast<std::size_t>(i)] = DialogControls::MakeEdit(
                this, editNames[i], k == 0 ? 40 : 166, top, 100, 0, DialogControls::kLowEditHeight);
        }
    }
    ScaleLbl =
        DialogControls::MakeFittedLabel(this, "ScaleLbl", QString::fromUtf8("目盛形式"), 186, 66);
    Grid1RB = DialogControls::MakeRadio(this, "Grid1RB", QString::fromUtf8("格子1"), 186, 66, 60,
                                        DialogControls::kLowBoxHeight);
    Grid2RB = DialogControls::MakeRadio(this, "Grid2RB", QString::fromUtf8("格子2"), 250, 66, 60,
                                        DialogControls::kLowBoxHeight);
    ScaleLbl->hide();
    Grid1RB->hide();
    Grid2RB->hide();

    ChkModuleIVGraph = DialogControls::MakeCheckBox(this, "ChkModuleIVGraph",
                                                    QString::fromUtf8("各モジュールI-V特性"), 16,
                                                    188, 160, DialogControls::kLowBoxHeight);
    BtnSelectPlottedModule = DialogControls::MakeButton(this, "BtnSelectPlottedModule",
                                                        QString::fromUtf8("選　択"), 186, 185, 90);
    // Matches the check box, which starts unticked; ticking it later runs ChkModuleIVGraphClick,
    // which decides again.
    BtnSelectPlottedModule->setEnabled(false);
    DialogControls::MakeFittedLabel(this, "PlotColorLbl", QString::fromUtf8("プロット色"), 24, 214);
    DialogControls::MakeFittedLabel(this, "ModulePosLbl", QString::fromUtf8("モジュール位置"), 104,
                                    214);
    const char* colorNames[TIV::kMaxPicks] = {"Plot0ColorPnl", "Plot1ColorPnl", "Plot2ColorPnl",
                                              "Plot3ColorPnl"};
    const char* posNames[TIV::kMaxPicks] = {"ModulePos0Txt", "ModulePos1Txt", "ModulePos2Txt",
                                            "ModulePos3Txt"};
    for (int i = 0; i < TIV::kMaxPicks; ++i) {
        const int top = 234 + i * 18;
        auto* swatch = new QFrame(this);
        swatch->setObjectName(colorNames[i]);
        swatch->setFrameShape(QFrame::Box);
        swatch->setGeometry(30, top + 2, 44, 12);
        // Without this the frame would not paint its palette's window colour, which is where
        // ShowPlotColors puts the curve's colour.
        swatch->setAutoFillBackground(true);
        PlotColorPnl[static_cast<std::size_t>(i)] = swatch;
        ModulePosTxt[static_cast<std::size_t>(i)] =
            DialogControls::MakeFittedLabel(this, posNames[i], "", 104, top);
        // The label was fitted to an empty text, so it is widened here for the position written
        // later; from left 104 it ends at 324, inside the 336 of the form.
        ModulePosTxt[static_cast<std::size_t>(i)]->resize(220, 16);
    }
    // Both buttons are placed from the right and bottom edges: OK at 336 - 172 = 164, Cancel at
    // 336 - 89 = 247, both at 340 - 35 = 305.
    OKBtn = DialogControls::MakeButton(this, "OKBtn", "OK", kGraphFormWidth - 172,
                                       kGraphFormHeight - 35);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"),
                                           kGraphFormWidth - 89, kGraphFormHeight - 35);
    OKBtn->setDefault(true);

    ApplyUiFont(this);
    Translation::Translate("TIV_Graph_frm", this);

    for (int i = 0; i < IvGraphOptions::kRangeEdits; ++i) {
        // A fresh constant in each pass, captured by value, so each handler keeps its own edit
        // after the loop has ended.
        const auto edit = static_cast<IvGraphOptions::TRangeEdit>(i);
        DialogControls::BindNumberEdit(
            RangeEdits[static_cast<std::size_t>(i)], &focusWatch_,
            [edit](const std::string& text) { return IvGraphOptions::RangeTextValid(edit, text); },
            [this, edit] { EditExit(edit); }, IvGraphNumericKey);
    }
    connect(ChkIVGraph, &QCheckBox::toggled, this, &TIV_Graph_frm::ChkIVGraphClick);
    connect(ChkPVGraph, &QCheckBox::toggled, this, &TIV_Graph_frm::ChkPVGraphClick);
    connect(ChkAutoRange, &QCheckBox::toggled, this, &TIV_Graph_frm::ChkAutoRangeClick);
    connect(ChkModuleIVGraph, &QCheckBox::toggled, this, &TIV_Graph_frm::ChkModuleIVGraphClick);
    connect(BtnSelectPlottedModule, &QPushButton::clicked, this,
            &TIV_Graph_frm::BtnSelectPlottedModuleClick);
    connect(BtnAdjustRange, &QPushButton::clicked, this, &TIV_Graph_frm::BtnAdjustRangeClick);
    connect(OKBtn, &QPushButton::clicked, this, &TIV_Graph_frm::OKBtnClick);
    // reject is virtual, so this button, Escape and the window's close button all end in the
    // override below and restore iv_.
    connect(CancelBtn, &QPushButton::clicked, this, &TIV_Graph_frm::reject);
    // Kept as a replaceable callable; BtnSelectPlottedModuleClick tests it for empty before the
    // call. exec blocks until the picker closes, so the picks can be read right after it.
    ShowPicker = [this] {
        TIV_Graph_mdl_frm picker(this, document_, iv_);
        picker.exec();
    };

    // Without a ready circuit the user can't change the module curves, yet loading may still tick
    // the box from iv_; ChkModuleIVGraphClick tests circuitReady_ too, so the button stays off
    // then.
    if (!circuitReady_) {
        ChkModuleIVGraph->setEnabled(false);
        BtnSelectPlottedModule->setEnabled(false);
        for (QLabel* text : ModulePosTxt) {
            text->hide();
        }
    }
    IvGraphOptions::DropPicksWithoutCell(iv_);
}

// Raises the flag before the child edits are torn down, so that EditExit does not store from a
// dialog being destroyed.
TIV_Graph_frm::~TIV_Graph_frm() {
    closing_ = true;
}

void TIV_Graph_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come again, for instance after the window was minimised; loading a second
    // time would overwrite what the user has changed since.
    if (shown_) {
        return;
    }
    shown_ = true;
    ShowPlotColors();
    LoadFromCalculator();
    ClearModulePositions();
    if (ChkModuleIVGraph->isChecked()) {
        ShowModulePositions();
    }
}

std::array<std::string, IvGraphOptions::kRangeEdits> TIV_Graph_frm::EditTexts() const {
    std::array<std::string, IvGraphOptions::kRangeEdits> texts;
    for (int i = 0; i < IvGraphOptions::kRangeEdits; ++i) {
        texts[static_cast<std::size_t>(i)] =
            DialogControls::Text(RangeEdits[static_cast<std::size_t>(i)]);
    }
    return texts;
}

void TIV_Graph_frm::SetEditTexts(
    const std::array<std::string, IvGraphOptions::kRangeEdits>& texts) {
    for (int i = 0; i < IvGraphOptions::kRangeEdits; ++i) {
        DialogControls::SetText(RangeEdits[static_cast<std::size_t>(i)],
                                texts[static_cast<std::size_t>(i)]);
    }
}

void TIV_Graph_frm::ShowPlotColors() {
    for (int i = 0; i < TIV::kMaxPicks; ++i) {
        QFrame* swatch = PlotColorPnl[static_cast<std::size_t>(i)];
        QPalette p = swatch->palette();
        p.setColor(QPalette::Window, ToQColor(iv_.PickColor[static_cast<std::size_t>(i)]));
        swatch->setPalette(p);
    }
}

// Ticking a box here fires its toggled handler in the middle of the load. That does no harm to
// iv_, because the one handler that writes to it, ChkAutoRangeClick, writes back the value just
// read.
void TIV_Graph_frm::LoadFromCalculator() {
    ChkIVGraph->setChecked(iv_.ShowIv);
    ChkPVGraph->setChecked(iv_.ShowPv);
    SetEditTexts(IvGraphOptions::RangeTexts(iv_));
    ChkModuleIVGraph->setChecked(iv_.ShowPickCurves != 0);
    if (ChkModuleIVGraph->isChecked()) {
        ShowModulePositions();
    }
    ChkMaxPVMarker->setChecked(iv_.ShowMaxPowerPoint != 0);
    // Set directly because toggled is not emitted when setChecked leaves the state as it was, so
    // ChkPVGraphClick may not have run.
    ChkMaxPVMarker->setEnabled(ChkPVGraph->isChecked());
    ChkAutoRange->setChecked(iv_.AutoRange);
    // Called by hand for the same reason: with all three boxes unticked before and after, no
    // signal would come and the range controls would keep their old enabled state.
    ChkAutoRangeClick();
}

void TIV_Graph_frm::StoreToCalculator() {
    iv_.ShowIv = ChkIVGraph->isChecked();
    iv_.ShowPv = ChkPVGraph->isChecked();
    IvGraphOptions::StoreRanges(iv_, EditTexts());
    // Loading takes any non-zero value as ticked, but storing writes 1 or 0, so a 2 in iv_ comes
    // back as 1.
    iv_.ShowPickCurves = ChkModuleIVGraph->isChecked() ? 1 : 0;
    iv_.ShowMaxPowerPoint = ChkMaxPVMarker->isChecked() ? 1 : 0;
    iv_.AutoRange = ChkAutoRange->isChecked();
}

// The handlers of the three boxes read here all end in this call, so the enabled states follow
// whichever of them changed last.
void TIV_Graph_frm::UpdateRangeControls() {
    const IvGraphOptions::TRangeControls c = IvGraphOptions::RangeControlStates(
        ChkIVGraph->isChecked(), ChkPVGraph->isChecked(), ChkAutoRange->isChecked());
    BtnAdjustRange->setEnabled(c.AdjustButton);
    for (int i = 0; i < IvGraphOptions::kRangeEdits; ++i) {
        RangeEdits[static_cast<std::size_t>(i)]->setEnabled(c.Edits[static_cast<std::size_t>(i)]);
    }
}

void TIV_Graph_frm::ChkIVGraphClick() {
    UpdateRangeControls();
}

void TIV_Graph_frm::ChkPVGraphClick() {
    ChkMaxPVMarker->setEnabled(ChkPVGraph->isChecked());
    UpdateRangeControls();
}

void TIV_Graph_frm::ChkAutoRangeClick() {
    // Written at once, while the other boxes wait for StoreToCalculator; cancelling relies on
    // backup_ to take it back.
    iv_.AutoRange = ChkAutoRange->isChecked();
    UpdateRangeControls();
}

void TIV_Graph_frm::ChkModuleIVGraphClick() {
    if (ChkModuleIVGraph->isChecked()) {
        BtnSelectPlottedModule->setEnabled(circuitReady_);
        ShowModulePositions();
    } else {
        BtnSelectPlottedModule->setEnabled(false);
        // Clears the labels alone. The picks stay in iv_, so ticking the box again shows them
        // again.
        ClearModulePositions();
    }
}

void TIV_Graph_frm::ClearModulePositions() {
    for (QLabel* text : ModulePosTxt) {
        text->clear();
    }
}

void TIV_Graph_frm::ShowModulePositions() {
    // Old texts must go first: when the picks drop from 4 to 2, the loop fills labels 0 and 1 and
    // would leave 2 and 3 showing modules no longer picked.
    ClearModulePositions();
    for (int i = 0; i < std::min(iv_.PickCount, TIV::kMaxPicks); ++i) {
        ModulePosTxt[static_cast<std::size_t>(i)]->setText(
            QString::fromStdString(IvGraphOptions::PickPositionText(iv_, i)));
    }
}

void TIV_Graph_frm::BtnSelectPlottedModuleClick() {
    if (ShowPicker) {
        ShowPicker();
    }
    // Refreshed however the picker was closed, since its result is not looked at; the texts come
    // from iv_ as it now stands.
    ShowModulePositions();
}

void TIV_Graph_frm::BtnAdjustRangeClick() {
    // The current boxes and ranges must be in iv_ first, because the load at the end sets all of
    // them from iv_ and would otherwise drop unsaved changes. The auto range request is set before
    // the calculation and cleared after it, and the load then shows the ranges iv_ holds.
    StoreToCalculator();
    iv_.SetAutoRange();
    iv_.Calculate(document_, database_);
    iv_.ClearAutoRange();
    LoadFromCalculator();
}

// Settles one edit first, then checks the six texts together, since a minimum and a maximum can
// each be acceptable and still not fit each other. Success stores the whole dialog to iv_; failure
// sets the controls back to what iv_ holds.
void TIV_Graph_frm::EditExit(IvGraphOptions::TRangeEdit edit) {
    // Closing the dialog also takes the focus from an edit. After a cancel, storing at that point
    // would put the discarded entries over the restored iv_.
    if (closing_) {
        return;
    }
    QLineEdit* box = RangeEdits[static_cast<std::size_t>(edit)];
    DialogControls::SetText(box,
                            IvGraphOptions::CommitRangeText(iv_, edit, DialogControls::Text(box)));
    std::array<std::string, IvGraphOptions::kRangeEdits> texts = EditTexts();
    if (IvGraphOptions::CheckRanges(texts)) {
        SetEditTexts(texts);
        StoreToCalculator();
    } else {
        LoadFromCalculator();
    }
}

// Writes the texts back to the edits when they pass, as the check works on a copy it may change.
// On failure the edits keep what was typed, and the error is shown if message is set.
bool TIV_Graph_frm::CheckRanges(bool message) {
    std::array<std::string, IvGraphOptions::kRangeEdits> texts = EditTexts();
    const bool ok = IvGraphOptions::CheckRanges(texts);
    if (ok) {
        SetEditTexts(texts);
    } else if (message) {
        Message::TErrorDialog().Show(
            Translation::TransString().GetVesmiraIni()->IV_Parameter_frm.StrangeData);
    }
    return ok;
}

void TIV_Graph_frm::OKBtnClick() {
    // A failed check leaves the dialog open with the entries in place and nothing stored by this
    // handler.
    if (!CheckRanges(true)) {
        return;
    }
    // Enter keeps the focus in an edit: its entry is committed (within its
    // limits) before anything is stored.
    for (QLineEdit* edit : RangeEdits) {
        if (edit->hasFocus()) {
            DialogControls::RunEditExit(edit);
        }
    }
    // Runs again because the exit handler may have changed the texts; it is silent, as the first
    // check has already done the reporting.
    CheckRanges(false);
    StoreToCalculator();
    // Set before accept hides the dialog, so the focus loss that follows does not commit the edit
    // a second time.
    closing_ = true;
    accept();
}

void TIV_Graph_frm::reject() {
    // The order counts: the flag goes up first so that EditExit is inert, iv_ is restored next,
    // and the base class closes the dialog last, with iv_ already back for whoever waits on exec.
    closing_ = true;
    backup_.Restore(iv_);
    QDialog::reject();
}
