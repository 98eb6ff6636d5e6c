/*
 * Edits one array's module choice and the calculator's settings, which go to different places: the
 * choice replaces the array in the document, the settings are written into the calculator. The
 * texts last shown are kept as a baseline against which the edits are compared when they are
 * stored. After a change of array, maker or model the handlers store the choice, refresh the
 * module from the database and show everything again, in that order. One flag mutes the handlers
 * while the controls are being filled, another once the dialog closes; Cancel restores the
 * calculator from the backup.
 */
#include "iv/ui/ivparameterfrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "document/cadmanager.h"
#include "document/kage.h"
#include "iv/ui/ivpaintbox.h"
#include "iv/ui/pnlnissyakyodofrm.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/panel.h"
#include "model/pvmodule.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// This and the digit version have the plain signature that the row table needs for its function
// pointers.
void IvParameterNumberKey(char& key) {
    FilterNumericKey(key);
}

void IvParameterDigitKey(char& key) {
    FilterDigitKey(key);
}

// A null filter means that the row's edit gets no key filter.
struct TParameterRow {
    const char* caption;
    const char* unit;
    void (*filter)(char&);
};

// The order must follow TParameterEdit: the same index selects the row here, the edit's name and
// its place in Edits.
const std::array<TParameterRow, IvParameters::kModuleEdits> kModuleRows{{
    {"Voc (開放電圧)", "V", IvParameterNumberKey},
    {"I sc (短絡電流)", "A", IvParameterNumberKey},
    {"Vpm (最大出力時電圧)", "V", IvParameterNumberKey},
    {"I pm (最大出力時電流)", "A", IvParameterNumberKey},
    {"Pmax (最大出力)", "W", IvParameterNumberKey},
    {"セル直列結線数", "枚", IvParameterDigitKey},
    {"ダイオード性能指数", "", IvParameterNumberKey},
    {"ダイオードファクタ", "", IvParameterNumberKey},
    {"バイパスダイオードファクタ", "", IvParameterNumberKey},
    {"ブロッキングダイオードファクタ", "", nullptr},
    {"ダイオード飽和電流", "A", nullptr},
    {"バイパスダイオード飽和電流", "A", nullptr},
    {"ブロッキングダイオード飽和電流", "A", nullptr},
    {"発生光起電流", "A", IvParameterNumberKey},
    {"直列抵抗", "Ω", IvParameterNumberKey},
    {"並列抵抗", "Ω", IvParameterNumberKey},
}};

constexpr int kParameterFormWidth = 600;
constexpr int kParameterFormHeight = 560;
constexpr int kParameterRowPitch = 24;
constexpr int kParameterEditLength = 16;

// Hidden rows still get their controls, so loops over the whole Edits array meet no null pointer.
bool IsHiddenParameterRow(int edit) {
    return edit == IvParameters::Dfb || edit == IvParameters::Iob;
}

QString ParameterText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Builds and connects the controls but fills in no data; that waits for the first show. The backup
// is taken in the initialiser list, before a handler can write to the calculator.
TIV_Parameter_frm::TIV_Parameter_frm(QWidget* owner, const Tpv& database, TCadManager& model,
                                     TIV& iv)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      database_(database), model_(model), iv_(iv), arrays_(model.Panels), backup_(iv) {
    setObjectName("IV_Parameter_frm");
    setWindowTitle(QString::fromUtf8("パラメータ"));
    setModal(true);
    setFixedSize(kParameterFormWidth, kParameterFormHeight);

    DialogControls::MakeFittedLabel(this, "ArrayNameLbl",
                                    QString::fromUtf8("【太陽電池アレイ名称】"), 12, 10);
    IV_PV_Meisyo_cmb = new QComboBox(this);
    IV_PV_Meisyo_cmb->setObjectName("IV_PV_Meisyo_cmb");
    IV_PV_Meisyo_cmb->setGeometry(12, 28, 290, 22);
    DialogControls::MakeFittedLabel(this, "ModuleLbl",
                                    QString::fromUtf8("【使用太陽電池モジュール】"), 12, 60);
    DialogControls::MakeFittedLabel(this, "MakerLbl", QString::fromUtf8("メーカー名"), 20, 84);
    IV_PV_Maker_cmb = new QComboBox(this);
    IV_PV_Maker_cmb->setObjectName("IV_PV_Maker_cmb");
    IV_PV_Maker_cmb->setGeometry(92, 80, 210, 22);
    DialogControls::MakeFittedLabel(this, "ModelLbl", QString::fromUtf8("型式"), 20, 112);
    IV_PV_Kata_cmb = new QComboBox(this);
    IV_PV_Kata_cmb->setObjectName("IV_PV_Kata_cmb");
    IV_PV_Kata_cmb->setGeometry(92, 108, 210, 22);
    QLabel* crystal = DialogControls::MakeFittedLabel(
        this, "CrystalLbl", QString::fromUtf8("結晶構造(未使用)"), 20, 140);
    IV_PV_kesho_cmb = new QComboBox(this);
    IV_PV_kesho_cmb->setObjectName("IV_PV_kesho_cmb");
    crystal->hide();
    IV_PV_kesho_cmb->hide();

    auto* group = new QGroupBox(QString::fromUtf8("太陽電池モジュールデータ"), this);
    group->setObjectName("ModuleDataGrp");
    group->setGeometry(12, 140, 300, 410);
    // Counts visible rows only. A hidden row does not advance it, so the next visible row takes
    // the same place and no gap appears. With 14 visible rows the note below them starts at 24 +
    // 14 * 24 + 4 = 364.
    int row = 0;
    for (int i = 0; i < IvParameters::kModuleEdits; ++i) {
        const TParameterRow& r = kModuleRows[static_cast<std::size_t>(i)];
        // The third visible row has its edit at 24 + 2 * 24 = 72 and its labels 3 lower, at 75.
        const int top = 24 + row * kParameterRowPitch;
        const std::string name =
            IvParameters::EditName(static_cast<IvParameters::TParameterEdit>(i));
        QLabel* caption = DialogControls::MakeFittedLabel(
            group, (name + "_lbl").c_str(), QString::fromUtf8(r.caption), 10, top + 3);
        QLineEdit* edit = DialogControls::MakeEdit(group, name.c_str(), 186, top, 76, 0,
                                                   DialogControls::kLowEditHeight);
        QLabel* unit = DialogControls::MakeFittedLabel(group, (name + "_unit").c_str(),
                                                       QString::fromUtf8(r.unit), 268, top + 3);
        // Module values can be read but not typed over; they change through the choice of maker
        // and model.
        edit->setReadOnly(true);
        edit->setMaxLength(kParameterEditLength);
        if (r.filter) {
            // A filter refuses a key by setting it to zero, which the lambda turns into false. The
            // pointer is copied into the lambda, so nothing refers to the loop's variables later.
            FilterEditKeys(edit, [filter = r.filter](char key) {
                filter(key);
                return key != 0;
            });
        }
        SetEditRightAligned(edit);
        Edits[static_cast<std::size_t>(i)] = edit;
        if (IsHiddenParameterRow(i)) {
            caption->hide();
            edit->hide();
            unit->hide();
        } else {
            ++row;
        }
    }
    auto* note = new QLabel(
        QString::fromUtf8("※ 基準条件 (日射強度 1.0kW/㎡ 、PV温度 25℃、AM 1.5）での値を入力"),
        group);
    note->setObjectName("ReferenceNoteLbl");
    note->setWordWrap(true);
    note->setGeometry(10, 24 + row * kParameterRowPitch + 4, 280, 40);

    const int right = 330;
    DialogControls::MakeFittedLabel(this, "IV_T_lbl", QString::fromUtf8("PV温度"), right, 32);
    Edits[IvParameters::Temperature] =
        DialogControls::MakeEdit(this, IvParameters::EditName(IvParameters::Temperature),
                                 right + 80, 28, 70, 0, DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(this, "IV_T_unit", QString::fromUtf8("℃"), right + 156, 32);
    auto* irradiance = new QGroupBox(QString::fromUtf8("日射強度"), this);
    irradiance->setObjectName("IrradianceGrp");
    irradiance->setGeometry(right, 64, 256, 150);
    IV_Nisha_Rendo_RB = DialogControls::MakeRadio(irradiance, "IV_Nisha_Rendo_RB",
                                                  QString::fromUtf8("3D CAD連動(晴れの日)"), 10, 24,
                                                  236, DialogControls::kLowBoxHeight);
    IV_Panel_btn = DialogControls::MakeButton(irradiance, "IV_Panel_btn",
                                              QString::fromUtf8("アレイ別日射参照"), 28, 46, 140);
    IV_Panel_btn->setEnabled(false);
    IV_Nisha_Direct_RB = DialogControls::MakeRadio(irradiance, "IV_Nisha_Direct_RB",
                                                   QString::fromUtf8("入力値で計算"), 10, 80, 236,
                                                   DialogControls::kLowBoxHeight);
    Edits[IvParameters::Irradiance] =
        DialogControls::MakeEdit(irradiance, IvParameters::EditName(IvParameters::Irradiance), 28,
                                 104, 70, 0, DialogControls::kLowEditHeight);
    IV_Is_unit_lbl = DialogControls::MakeFittedLabel(irradiance, "IV_Is_unit",
                                                     QString::fromUtf8("kW/㎡"), 104, 108);
    DialogControls::MakeFittedLabel(irradiance, "IV_d_rate_lbl", QString::fromUtf8("( 直達比率 "),
                                    28, 128);
    Edits[IvParameters::DirectRatio] =
        DialogControls::MakeEdit(irradiance, IvParameters::EditName(IvParameters::DirectRatio), 110,
                                 124, 44, 0, DialogControls::kLowEditHeight);
    DialogControls::MakeFittedLabel(irradiance, "IV_d_rate_unit", QString::fromUtf8("% )"), 160,
                                    128);
    // The group makes the two buttons exclusive, so the first one's toggled signal reports a
    // switch in either direction.
    auto* source = new QButtonGroup(this);
    source->addButton(IV_Nisha_Rendo_RB);
    source->addButton(IV_Nisha_Direct_RB);
    // Three characters are enough for a ratio of 100 percent.
    for (int i = IvParameters::Temperature; i < IvParameters::kEdits; ++i) {
        Edits[static_cast<std::size_t>(i)]->setMaxLength(
            i == IvParameters::DirectRatio ? 3 : kParameterEditLength);
    }

    IV_ondo_chk = DialogControls::MakeCheckBox(this, "IV_ondo_chk", QString::fromUtf8("温度特性"),
                                               right, 228, 200, DialogControls::kLowBoxHeight);
    IV_bipas_chk =
        DialogControls::MakeCheckBox(this, "IV_bipas_chk", QString::fromUtf8("バイパスダイオード"),
                                     right, 252, 200, DialogControls::kLowBoxHeight);
    IV_brock_chk = DialogControls::MakeCheckBox(this, "IV_brock_chk",
                                                QString::fromUtf8("ブロッキングダイオード"), right,
                                                276, 200, DialogControls::kLowBoxHeight);

    // Kept from the form resource; no behaviour.
    auto* curvePanel = new QWidget(this);
    curvePanel->setObjectName("CurvePnl");
    curvePanel->setGeometry(right, 310, 256, 120);
    DialogControls::MakeCheckBox(curvePanel, "ShowCurveChk", "Show I-V curve (Power calc.)", 0, 0,
                                 250, DialogControls::kLowBoxHeight);
    DialogControls::MakeButton(curvePanel, "ResetRangeBtn", "Reset range", 0, 24, 100);
    const char* curveEdits[3] = {"P", "I", "V"};
    for (int i = 0; i < 3; ++i) {
        DialogControls::MakeFittedLabel(curvePanel, (std::string(curveEdits[i]) + "Lbl").c_str(),
                                        curveEdits[i], 0, 56 + i * 22);
        DialogControls::MakeEdit(curvePanel, (std::string(curveEdits[i]) + "Edt").c_str(), 20,
                                 52 + i * 22, 80, 0, DialogControls::kLowEditHeight);
    }
    curvePanel->hide();

    OKBtn = DialogControls::MakeButton(this, "OKBtn", "OK", kParameterFormWidth - 172,
                                       kParameterFormHeight - 37);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"),
                                           kParameterFormWidth - 89, kParameterFormHeight - 37);
    OKBtn->setDefault(true);

    // Font and translation come after the last control is made, so that none is left out.
    ApplyUiFont(this);
    Translation::Translate("TIV_Parameter_frm", this);

    // From Temperature on, the edits hold the conditions, which the user can type in; the module
    // edits before them are read-only and need no such binding.
    for (int i = IvParameters::Temperature; i < IvParameters::kEdits; ++i) {
        const auto edit = static_cast<IvParameters::TParameterEdit>(i);
        DialogControls::BindNumberEdit(
            Edits[static_cast<std::size_t>(i)], &focusWatch_,
            [this, edit](const std::string& text) {
                // The check takes the texts last shown with just this edit's text replaced, so an
                // unfinished entry in another edit cannot make this one fail.
                IvParameters::TTexts texts = shown_;
                texts[edit] = text;
                return IvParameters::CheckInput(texts);
            },
            [this, edit] { EditExit(edit); },
            edit == IvParameters::DirectRatio ? IvParameterDigitKey : IvParameterNumberKey);
    }
    // The activated signal comes from the user's choice and not from setCurrentIndex, so refilling
    // the combo boxes does not call these handlers again.
    connect(IV_PV_Meisyo_cmb, &QComboBox::activated, this,
            &TIV_Parameter_frm::IV_PV_Meisyo_cmbChange);
    connect(IV_PV_Maker_cmb, &QComboBox::activated, this,
            &TIV_Parameter_frm::IV_PV_Maker_cmbChange);
    connect(IV_PV_Kata_cmb, &QComboBox::activated, this, &TIV_Parameter_frm::IV_PV_Kata_cmbChange);
    connect(IV_Nisha_Rendo_RB, &QRadioButton::toggled, this,
            &TIV_Parameter_frm::IV_Nisha_Rendo_RBClick);
    // Unlike activated, toggled also fires when the code sets a box; StoreOptions therefore tests
    // the showing flag.
    for (QCheckBox* check : {IV_ondo_chk, IV_bipas_chk, IV_brock_chk}) {
        connect(check, &QCheckBox::toggled, this, &TIV_Parameter_frm::StoreOptions);
    }
    connect(IV_Panel_btn, &QPushButton::clicked, this, &TIV_Parameter_frm::IV_Panel_btnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TIV_Parameter_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TIV_Parameter_frm::reject);
    // Kept in a replaceable function; by default it runs the irradiance table modally on top of
    // this dialog.
    ShowIrradianceTable = [this] {
        TIV_Pnl_Nissyakyodo_frm table(this, model_);
        table.exec();
    };
}

TIV_Parameter_frm::~TIV_Parameter_frm() {
    // Destroying the form can move the focus out of an edit; with the flag set, the exit handler
    // then stores nothing.
    closing_ = true;
}

void TIV_Parameter_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The contents are filled once; showing the dialog again keeps what the user has entered.
    if (shownOnce_) {
        return;
    }
    shownOnce_ = true;
    // The order matters: the lists are filled for the selected array, then its module is refreshed
    // from the database, and the texts are shown last so that they come from the refreshed module.
    FillArrayNames();
    FillMakers();
    FillModels();
    ApplyDatabaseModule();
    ShowModuleData();
}

// Null when the selection lies outside the list, as it does with no arrays at all. The pointer is
// looked up on each call because Replace swaps the array in the document.
const Tpanel* TIV_Parameter_frm::SelectedArray() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(arrays_.size())) {
        return nullptr;
    }
    return arrays_[static_cast<std::size_t>(selected_)];
}

IvParameters::TTexts TIV_Parameter_frm::EditTexts() const {
    IvParameters::TTexts texts;
    for (int i = 0; i < IvParameters::kEdits; ++i) {
        texts[static_cast<std::size_t>(i)] =
            DialogControls::Text(Edits[static_cast<std::size_t>(i)]);
    }
    return texts;
}

// Items stand in the order of arrays_, so the combo box index serves directly as the selection,
// even when two arrays have the same name.
void TIV_Parameter_frm::FillArrayNames() {
    IV_PV_Meisyo_cmb->clear();
    for (const Tpanel* array : arrays_) {
        IV_PV_Meisyo_cmb->addItem(ParameterText(array->Name));
    }
    IV_PV_Meisyo_cmb->setCurrentIndex(arrays_.empty() ? -1 : 0);
}

void TIV_Parameter_frm::FillMakers() {
    IV_PV_Maker_cmb->clear();
    std::vector<std::string> makers = IvParameters::MakerList(database_);
    std::sort(makers.begin(), makers.end());
    for (const std::string& maker : makers) {
        IV_PV_Maker_cmb->addItem(ParameterText(maker));
    }
    const Tpanel* array = SelectedArray();
    // The list is sorted, so the maker is found by its text. A maker missing from the database
    // gives -1, which leaves the box without a selection.
    IV_PV_Maker_cmb->setCurrentIndex(
        array ? IV_PV_Maker_cmb->findText(ParameterText(array->Module.Maker)) : -1);
}

void TIV_Parameter_frm::FillModels() {
    IV_PV_Kata_cmb->clear();
    const Tpanel* array = SelectedArray();
    if (!array) {
        return;
    }
    // The models belong to the maker stored in the array, not to the one in the combo box. A newly
    // chosen maker must be stored before this runs.
    for (const std::string& model : IvParameters::ModelList(database_, array->Module.Maker)) {
        IV_PV_Kata_cmb->addItem(ParameterText(model));
    }
    IV_PV_Kata_cmb->setCurrentIndex(IV_PV_Kata_cmb->findText(ParameterText(array->Module.Model)));
}

// Fills the controls from the selected array and the calculator. The flag is needed because
// StoreOptions writes four options at once: the first box set here would otherwise store the old
// states of the others over the calculator's values.
void TIV_Parameter_frm::ShowModuleData() {
    showing_ = true;
    const Tpanel* array = SelectedArray();
    // These texts become the new baseline for later comparisons. Without an array they come from a
    // default module.
    shown_ = IvParameters::ShowTexts(array ? array->Module : Tpvmodule(), iv_);
    for (int i = 0; i < IvParameters::kEdits; ++i) {
        DialogControls::SetText(Edits[static_cast<std::size_t>(i)],
                                shown_[static_cast<std::size_t>(i)]);
    }
    IV_bipas_chk->setChecked(iv_.UseBypassDiode != 0);
    IV_brock_chk->setChecked(iv_.UseBlockingDiode != 0);
    IV_ondo_chk->setChecked(iv_.UseTemperature != 0);
    if (iv_.UseCadIrradiance) {
        IV_Nisha_Rendo_RB->setChecked(true);
    } else {
        IV_Nisha_Direct_RB->setChecked(true);
    }
    // Called directly, because no toggled signal comes when the button already has the right
    // state, and the irradiance controls would then not be adjusted. Its own store does nothing,
    // as the showing flag is still set.
    IV_Nisha_Rendo_RBClick();
    // Maker and model can be changed only for an array whose HostId is negative; with a host, or
    // with no array, both boxes are locked.
    const bool freeStanding = array && array->HostId < 0;
    IV_PV_Maker_cmb->setEnabled(freeStanding);
    IV_PV_Kata_cmb->setEnabled(freeStanding);
    showing_ = false;
}

// Writes the three check boxes and the irradiance source together, so it may run only when the
// controls already show the calculator's state.
void TIV_Parameter_frm::StoreOptions() {
    if (showing_ || closing_) {
        return;
    }
    iv_.UseBypassDiode = IV_bipas_chk->isChecked() ? 1 : 0;
    iv_.UseBlockingDiode = IV_brock_chk->isChecked() ? 1 : 0;
    iv_.UseTemperature = IV_ondo_chk->isChecked() ? 1 : 0;
    iv_.UseCadIrradiance = IV_Nisha_Rendo_RB->isChecked();
}

// Swaps the selected array in the document for the edited copy. The selection is not tested here,
// as both callers have returned already when there is none.
void TIV_Parameter_frm::Replace(const Tpanel& copy) {
    model_.GetButtaiManager().Replace(SelectedArray(), &copy);
}

// Works on a copy of the array and replaces the original at the end. Maker and model are taken
// from the combo boxes, which must therefore already match the selected array.
void TIV_Parameter_frm::StoreModuleData() {
    const Tpanel* array = SelectedArray();
    if (!array) {
        return;
    }
    Tpanel copy(*array);
    copy.Module.Maker = IV_PV_Maker_cmb->currentText().toStdString();
    copy.Module.Model = IV_PV_Kata_cmb->currentText().toStdString();
    copy.SetModule(database_);
    const IvParameters::TTexts texts = EditTexts();
    // Texts that fail the check leave the calculator's settings alone, while the options and the
    // module choice are still stored.
    if (IvParameters::CheckInput(texts)) {
        IvParameters::StoreChangedSettings(iv_, texts, shown_);
    }
    StoreOptions();
    Replace(copy);
}

// Looks up the module's data in the database first and fits the diode parameters afterwards, on
// the module as the lookup left it, then replaces the array.
void TIV_Parameter_frm::ApplyDatabaseModule() {
    const Tpanel* array = SelectedArray();
    if (!array) {
        return;
    }
    Tpanel copy(*array);
    database_.FindModule(copy.Module);
    copy.Module.FitDiodeParameters(false);
    Replace(copy);
}

void TIV_Parameter_frm::IV_PV_Meisyo_cmbChange(int index) {
    // An index of -1 is treated as the first array.
    selected_ = std::max(index, 0);
    // The edits and the baseline are switched to the new array first, then the lists. Only then
    // may the store run, since it copies maker and model from the combo boxes; run earlier, it
    // would give the new array the module of the previous one.
    ShowModuleData();
    FillMakers();
    FillModels();
    StoreModuleData();
    ApplyDatabaseModule();
    ShowModuleData();
}

// Stores twice. Going from maker A with model X to maker B, the first store writes B into the
// array so that the lists can be filled for B; then B's first model is selected, and the second
// store writes that pair.
void TIV_Parameter_frm::IV_PV_Maker_cmbChange(int) {
    StoreModuleData();
    FillMakers();
    FillModels();
    // Takes the first model whatever the refill has found, or none when the maker has no models.
    IV_PV_Kata_cmb->setCurrentIndex(IV_PV_Kata_cmb->count() > 0 ? 0 : -1);
    StoreModuleData();
    ApplyDatabaseModule();
    ShowModuleData();
}

// The maker is unchanged, so the lists need no refill.
void TIV_Parameter_frm::IV_PV_Kata_cmbChange(int) {
    StoreModuleData();
    ApplyDatabaseModule();
    ShowModuleData();
}

// The typed irradiance and its unit are shown only for direct input, the per-array table is
// offered only with the CAD source. The choice is then stored, unless the controls are just being
// filled.
void TIV_Parameter_frm::IV_Nisha_Rendo_RBClick() {
    const bool cad = IV_Nisha_Rendo_RB->isChecked();
    IV_Panel_btn->setEnabled(cad);
    Edits[IvParameters::Irradiance]->setVisible(!cad);
    IV_Is_unit_lbl->setVisible(!cad);
    StoreOptions();
}

void TIV_Parameter_frm::IV_Panel_btnClick() {
    if (ShowIrradianceTable) {
        ShowIrradianceTable();
    }
}

// Runs when the focus leaves a condition edit, and stores a changed text at once if the whole set
// passes the check.
void TIV_Parameter_frm::EditExit(IvParameters::TParameterEdit edit) {
    if (closing_ || showing_) {
        return;
    }
    const IvParameters::TTexts texts = EditTexts();
    // An untouched edit stores nothing: its text is the rounded display.
    if (texts[edit] == shown_[edit]) {
        return;
    }
    if (IvParameters::CheckInput(texts)) {
        IvParameters::StoreChangedSettings(iv_, texts, shown_);
    }
    // Runs after a failed check too: a refused entry is replaced by the calculator's value, and an
    // accepted one becomes the new baseline.
    ShowModuleData();
}

void TIV_Parameter_frm::OKBtnClick() {
    const IvParameters::TTexts texts = EditTexts();
    // Bad input keeps the dialog open with the texts as typed, and this click stores nothing.
    if (!IvParameters::CheckInput(texts)) {
        Message::TErrorDialog().Show(
            Translation::TransString().GetVesmiraIni()->IV_Parameter_frm.StrangeData);
        return;
    }
    IvParameters::StoreChangedSettings(iv_, texts, shown_);
    // Must come before the closing flag is set, because StoreOptions returns at once after that.
    StoreOptions();
    closing_ = true;
    accept();
}

void TIV_Parameter_frm::reject() {
    // Set before the restore and the closing, so that an edit losing the focus cannot write its
    // text over the restored settings.
    closing_ = true;
    backup_.Restore(iv_);
    QDialog::reject();
}

int ShowIVParameterDialog(QWidget* owner, TIVParameterDialogArgs& args, TIV& iv) {
    static const Tpv kNoModules;
    TIV_Parameter_frm form(owner, args.Modules ? *args.Modules : kNoModules,
                           args.Document.GetCadManager(), iv);
    // Read after construction, so the caller gets the translated title.
    args.Caption = form.windowTitle().toStdString();
    return form.exec() == QDialog::Accepted ? Message::mrOk : Message::mrCancel;
}

// Registers the dialog with the document. The calculator is asked for at each opening, not now,
// and when there is none the call counts as cancelled. The owner is kept as a plain pointer and
// must live as long as the handler can be called.
void InstallIVParameterDialog(Tkage& document, std::function<TIV*()> calculator, QWidget* owner) {
    document.Dialogs.IVParameterDialog = [calculator = std::move(calculator),
                                          owner](TIVParameterDialogArgs& args) {
        TIV* iv = calculator ? calculator() : nullptr;
        return iv ? ShowIVParameterDialog(owner, args, *iv) : Message::mrCancel;
    };
}
