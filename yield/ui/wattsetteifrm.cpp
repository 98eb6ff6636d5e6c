/*
 * Edits the power calculation settings in standard or document mode, with rules_ holding the
 * values while the dialog shows and collects them. The constructor builds the widgets; Layout runs
 * there and again on the first show, when ShowSettings fills the fields. A change goes to rules_,
 * then UpdateEnabled or ShowPvTemp shows the outcome, and filling_ marks the time when the code
 * itself fills the widgets. OK sends the last input to the rules, keeps the stored result in
 * stored_ and accepts, after which OpenPowerSettingsDialog hands that result to its caller.
 */
#include "yield/ui/wattsetteifrm.h"

#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"
#include "weather/ui/albedodatafrm.h"
#include "yield/pvtempchoice.h"
#include "yield/ui/correctionfactorfrm.h"
#include "yield/ui/monthlyinputfrm.h"
#include "yield/ui/settingsedits.h"
#include "yield/ui/simplepvtempfrm.h"
#include "yield/ui/windusepvtempfrm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace PvTemprature;
using namespace YieldSettingsUi;

namespace {

constexpr int kSetteiWidth = 460;
constexpr int kButtonWidth = 92;

// Builds a rich text tooltip: a bold title, then the lines joined by breaks. Escaping has to come
// before newlines are turned into break tags, or the tags would be escaped too. CR LF has to be
// replaced before the lone LF, or a CR would be left over. Empty lines at the start add no break,
// because the separator depends on the body so far.
QString Hint(const std::string& title, const std::vector<const std::string*>& lines) {
    QString body;
    for (const std::string* line : lines) {
        if (!body.isEmpty()) {
            body += "<br>";
        }
        body += QString::fromStdString(UnescapeNewlines(*line))
                    .toHtmlEscaped()
                    .replace("\r\n", "<br>")
                    .replace('\n', "<br>");
    }
    return "<b>" + QString::fromStdString(title).toHtmlEscaped() + "</b><br>" + body;
}

} // namespace

// stored_ starts as a copy of the given settings and keeps it until OKBtnClick replaces it.
// Widgets of Panel_TPV made here with a top of 0 get their place from Layout, since it depends on
// the mode and on text widths.
TWatt_Settei_frm::TWatt_Settei_frm(QWidget* owner, bool standard, const Tsetubi& setubi,
                                   Twatt& watt)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      rules_(standard, setubi, watt, Platform::IsJapaneseEdition()), stored_(setubi) {
    setObjectName("Watt_Settei_frm");
    setWindowTitle(QString::fromUtf8("電力計算設定"));
    setModal(true);

    // Calculation and display.
    GBox_Watt_Cal_Type = new QGroupBox(QString::fromUtf8("【計算・表示方法】"), this);
    GBox_Watt_Cal_Type->setObjectName("GBox_Watt_Cal_Type");
    RBtn_rendo =
        DialogControls::MakeRadio(GBox_Watt_Cal_Type, "RBtn_rendo", QString::fromUtf8("影連動あり"),
                                  12, 24, 110, DialogControls::kLowBoxHeight);
    RBtn_rendo_off = DialogControls::MakeRadio(GBox_Watt_Cal_Type, "RBtn_rendo_off",
                                               QString::fromUtf8("影連動なし"), 12, 50, 110,
                                               DialogControls::kLowBoxHeight);
    // Each radio pair has its own QButtonGroup, so picking one button turns the other off, and a
    // toggled connection on one of the two is enough.
    auto* rendo = new QButtonGroup(this);
    rendo->addButton(RBtn_rendo);
    rendo->addButton(RBtn_rendo_off);
    RGrp_hyoji = new TRadioGroup(GBox_Watt_Cal_Type);
    RGrp_hyoji->setObjectName("RGrp_hyoji");
    RGrp_hyoji->SetItems({QString::fromUtf8("連続表示"), QString::fromUtf8("非表示"),
                          QString::fromUtf8("逐次表示")});
    RGrp_hyoji->SetColumns(2);
    RGrp_hyoji->setGeometry(130, 14, 300, 56);
    Interval_pnl = new QWidget(GBox_Watt_Cal_Type);
    Interval_pnl->setObjectName("Interval_pnl");
    Interval_pnl->setGeometry(130, 74, 300, 26);
    Lbl_Interval = DialogControls::MakeFittedLabel(Interval_pnl, "Lbl_Interval",
                                                   QString::fromUtf8("計算間隔"), 4, 5);
    Watt_Set_Min_edt = DialogControls::MakeEdit(Interval_pnl, "Watt_Set_Min_edt", 80, 2, 50, 0,
                                                DialogControls::kLowEditHeight);
    Lbl_Minutes = DialogControls::MakeFittedLabel(Interval_pnl, "Lbl_Minutes",
                                                  QString::fromUtf8("分 毎"), 136, 5);

    // Coefficients.
    GBox_Coefficients = new QGroupBox(QString::fromUtf8("【各種係数】"), this);
    GBox_Coefficients->setObjectName("GBox_Coefficients");
    Albedo_lbl = DialogControls::MakeFittedLabel(
        GBox_Coefficients, "Albedo_lbl", QString::fromUtf8("【地面反射係数(Albedo)】"), 12, 24);
    Albedo_btn = DialogControls::MakeButton(GBox_Coefficients, "Albedo_btn",
                                            QString::fromUtf8("係数参考値"), 330, 20, 100);
    RBtn_Albedo_year =
        DialogControls::MakeRadio(GBox_Coefficients, "RBtn_Albedo_year", QString::fromUtf8("通年"),
                                  24, 50, 72, DialogControls::kLowBoxHeight);
    Albedo_edt = DialogControls::MakeEdit(GBox_Coefficients, "Albedo_edt", 98, 49, 60, 0,
                                          DialogControls::kLowEditHeight);
    RBtn_Albedo_mnt =
        DialogControls::MakeRadio(GBox_Coefficients, "RBtn_Albedo_mnt", QString::fromUtf8("月別"),
                                  176, 50, 80, DialogControls::kLowBoxHeight);
    auto* albedo = new QButtonGroup(this);
    albedo->addButton(RBtn_Albedo_year);
    albedo->addButton(RBtn_Albedo_mnt);
    Btn_Albedo_set = DialogControls::MakeButton(GBox_Coefficients, "Btn_Albedo_set",
                                                QString::fromUtf8("設定"), 258, 47);
    Snow_CB = DialogControls::MakeCheckBox(GBox_Coefficients, "Snow_CB",
                                           QString::fromUtf8("積雪データを利用"), 24, 78, 200,
                                           DialogControls::kLowBoxHeight);
    Snow_CB->hide();
    Lbl_Teigen = DialogControls::MakeFittedLabel(GBox_Coefficients, "Lbl_Teigen",
                                                 QString::fromUtf8("【補正係数】"), 12, 110);
    ButtonCorrectionDetailSetting = DialogControls::MakeButton(
        GBox_Coefficients, "ButtonCorrectionDetailSetting", QString::fromUtf8("設定"), 130, 106);

    Panel_TPV = new QWidget(GBox_Coefficients);
    Panel_TPV->setObjectName("Panel_TPV");
    Label_TPV_Title = DialogControls::MakeFittedLabel(Panel_TPV, "Label_TPV_Title",
                                                      QString::fromUtf8("【PV温度計算式】"), 6, 4);
    RBtn_NoWindUseUserSet = DialogControls::MakeRadio(
        Panel_TPV, "RBtn_NoWindUseUserSet", QString::fromUtf8("風速データなし気象データ選択時"), 20,
        26, 200, DialogControls::kLowBoxHeight);
    RBtn_WindUseUserSet = DialogControls::MakeRadio(
        Panel_TPV, "RBtn_WindUseUserSet", QString::fromUtf8("風速データあり気象データ選択時"), 222,
        26, 200, DialogControls::kLowBoxHeight);
    auto* wind = new QButtonGroup(this);
    wind->addButton(RBtn_NoWindUseUserSet);
    wind->addButton(RBtn_WindUseUserSet);
    RBtn_NoWindUseUserSet->hide();
    RBtn_WindUseUserSet->hide();
    Label_SelectFormula = DialogControls::MakeFittedLabel(Panel_TPV, "Label_SelectFormula",
                                                          QString::fromUtf8("使用計算式"), 20, 0);
    ComboBox_FormulaType = new QComboBox(Panel_TPV);
    ComboBox_FormulaType->setObjectName("ComboBox_FormulaType");
    Label_TPV = DialogControls::MakeFittedLabel(Panel_TPV, "Label_TPV",
                                                QString::fromUtf8("PV設置形態"), 20, 0);
    ComboBox_InstallMode = new QComboBox(Panel_TPV);
    ComboBox_InstallMode->setObjectName("ComboBox_InstallMode");
    InstallMode_HintImage = new QLabel(Panel_TPV);
    InstallMode_HintImage->setObjectName("InstallMode_HintImage");
    Label_ModuleType = DialogControls::MakeFittedLabel(
        Panel_TPV, "Label_ModuleType", QString::fromUtf8("モジュールタイプ"), 20, 0);
    ComboBox_ModuleType = new QComboBox(Panel_TPV);
    ComboBox_ModuleType->setObjectName("ComboBox_ModuleType");
    ModuleType_HintImage = new QLabel(Panel_TPV);
    ModuleType_HintImage->setObjectName("ModuleType_HintImage");
    ModuleType_HintImage->hide();
    IsUserCoeff_Label = DialogControls::MakeFittedLabel(
        Panel_TPV, "IsUserCoeff_Label", QString::fromUtf8("ユーザが指定した係数が設定されています"),
        20, 0);
    IsUserCoeff_Label->setStyleSheet("color: #c00000;");
    Btn_TPV_set = DialogControls::MakeButton(Panel_TPV, "Btn_TPV_set",
                                             QString::fromUtf8("詳細設定"), 330, 0, 90);
    const QPixmap hint = HintIcon(20, '?');
    for (QLabel* image : {InstallMode_HintImage, ModuleType_HintImage}) {
        image->setPixmap(hint);
        // The duration is in milliseconds: 1000000 keeps a hint open for over 16 minutes, long
        // enough to read the longer texts.
        image->setToolTipDuration(1000000);
    }

    // JIS coefficients.
    Panel_JIS = new QWidget(this);
    Panel_JIS->setObjectName("Panel_JIS");
    GroupBox_JIS = new QGroupBox(QString::fromUtf8("【JIS C 8907計算時係数】"), Panel_JIS);
    GroupBox_JIS->setObjectName("GroupBox_JIS");
    GroupBox_JIS->setGeometry(0, 0, kSetteiWidth - 16, 82);
    const char* jisNames[4] = {"Edit_JIS_nisha", "Edit_JIS_degrd", "Edit_JIS_kairo",
                               "Edit_JIS_fuka"};
    const char* jisCaptions[4] = {"日射量年変動補正", "経時変化補正", "アレイ回路補正",
                                  "アレイ負荷整合補正"};
    for (int i = 0; i < 4; ++i) {
        // Two columns 215 apart and two rows 28 apart: i = 3 gives left 12 + 215 = 227 and top 22
        // + 28 = 50, with its edit box at 357.
        const int left = 12 + (i % 2) * 215;
        const int top = 22 + (i / 2) * 28;
        JisLabels[i] = DialogControls::MakeFittedLabel(
            GroupBox_JIS, (std::string(jisNames[i]) + "_lbl").c_str(),
            QString::fromUtf8(jisCaptions[i]), left, top + 3);
        JisEdits[i] = DialogControls::MakeEdit(GroupBox_JIS, jisNames[i], left + 130, top, 60, 0,
                                               DialogControls::kLowEditHeight);
        JisEdits[i]->setProperty("tag", 4 + i);
        // i is captured by value because the binding outlives the loop; JisExit needs it to know
        // which of the four fields the text belongs to.
        BindValueEdit(
            JisEdits[i], &focusWatch_, &TPowerSettings::JisTyping,
            [this, i](const std::string& text) { return rules_.JisExit(i, text); },
            FilterDecimalKey);
    }
    Panel_JIS->hide();

    // Buttons.
    OK_pnl = new QWidget(this);
    OK_pnl->setObjectName("OK_pnl");
    Default_Btn = DialogControls::MakeButton(OK_pnl, "Default_Btn", "Default", 0, 6, kButtonWidth);
    Standard_Btn =
        DialogControls::MakeButton(OK_pnl, "Standard_Btn", "Standard", 0, 6, kButtonWidth);
    OKBtn = DialogControls::MakeButton(OK_pnl, "OKBtn", "OK", 0, 6, kButtonWidth);
    OKBtn->setDefault(true);
    CancelBtn = DialogControls::MakeButton(OK_pnl, "CancelBtn", QString::fromUtf8("キャンセル"), 0,
                                           6, kButtonWidth);

    BindValueEdit(
        Watt_Set_Min_edt, &focusWatch_, &TPowerSettings::IntervalTyping,
        [this](const std::string& text) { return rules_.IntervalExit(text); }, FilterDigitKey);
    BindValueEdit(
        Albedo_edt, &focusWatch_, &TPowerSettings::AlbedoTyping,
        [this](const std::string& text) { return rules_.AlbedoExit(text); }, FilterDecimalKey);

    // toggled also comes from setChecked, so this runs during ShowSettings too, where it only
    // writes back the value the rules supplied.
    connect(RBtn_rendo, &QRadioButton::toggled, this, [this] {
        rules_.SetShadowLinked(RBtn_rendo->isChecked());
        UpdateEnabled();
    });
    RGrp_hyoji->OnClick = [this] { rules_.SetDisplayMode(RGrp_hyoji->ItemIndex()); };
    connect(RBtn_Albedo_year, &QRadioButton::toggled, this, [this] {
        rules_.SetAlbedoAnnual(RBtn_Albedo_year->isChecked());
        UpdateEnabled();
    });
    connect(Snow_CB, &QCheckBox::toggled, this, [this](bool checked) {
        rules_.SetSnow(checked);
        UpdateEnabled();
    });
    connect(Btn_Albedo_set, &QPushButton::clicked, this, &TWatt_Settei_frm::Btn_Albedo_setClick);
    connect(Albedo_btn, &QPushButton::clicked, this, &TWatt_Settei_frm::Albedo_btnClick);
    connect(ButtonCorrectionDetailSetting, &QPushButton::clicked, this,
            &TWatt_Settei_frm::ButtonCorrectionDetailSettingClick);
    connect(Btn_TPV_set, &QPushButton::clicked, this, &TWatt_Settei_frm::Btn_TPV_setClick);
    // activated comes only from a choice by the user, and also when the same entry is picked
    // again. Refilling the lists in ShowPvTemp therefore does not reach these handlers.
    connect(ComboBox_FormulaType, &QComboBox::activated, this,
            &TWatt_Settei_frm::ComboBox_FormulaTypeChange);
    connect(ComboBox_InstallMode, &QComboBox::activated, this,
            &TWatt_Settei_frm::ComboBox_InstallModeChange);
    connect(ComboBox_ModuleType, &QComboBox::activated, this,
            &TWatt_Settei_frm::ComboBox_ModuleTypeChange);
    connect(RBtn_NoWindUseUserSet, &QRadioButton::clicked, this, &TWatt_Settei_frm::WindRadioClick);
    connect(RBtn_WindUseUserSet, &QRadioButton::clicked, this, &TWatt_Settei_frm::WindRadioClick);
    connect(Default_Btn, &QPushButton::clicked, this, &TWatt_Settei_frm::Default_BtnClick);
    connect(Standard_Btn, &QPushButton::clicked, this, &TWatt_Settei_frm::Standard_BtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TWatt_Settei_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TWatt_Settei_frm", this);
    AlbedoData = new TAlbedo_data_frm(this);
    // Comes after font and translation, since the widths of the wind choice follow from its texts.
    // showEvent runs it again once the visible parts are settled.
    Layout();
}

// Places the parts from top to bottom and fixes the size. Everything in the lower part of
// Panel_TPV follows from listTop: at 54 the panel is 54 + 84 + 32 = 170 high, at 26 it is 142. The
// 138 in the panel's position and the 138 in the height of GBox_Coefficients have to stay equal,
// or the panel no longer fits its box.
void TWatt_Settei_frm::Layout() {
    const bool standard = rules_.Standard();
    // Without the wind choice (document mode) the lists close up.
    int listTop = standard ? 54 : 26;
    const int rowStep = 28;
    const int panelWidth = kSetteiWidth - 28;
    if (standard) {
        // The wind choice side by side from its design place, further left
        // or one below the other where the texts need the room.
        QRadioButton* without = RBtn_NoWindUseUserSet;
        QRadioButton* with = RBtn_WindUseUserSet;
        const int first = std::max(200, without->sizeHint().width());
        const int second = std::max(200, with->sizeHint().width());
        int left = rules_.Japanese() ? 20 : 100;
        if (left + first + 2 + second > panelWidth) {
            left = 20;
        }
        without->setGeometry(left, 26, first, without->height());
        // At the minimum widths 20 + 200 + 2 + 200 = 422 fits into panelWidth = 432, and the two
        // stay side by side. If the second text needs 230, the sum is 452 and that button goes
        // below the first.
        if (left + first + 2 + second <= panelWidth) {
            with->setGeometry(left + first + 2, 26, second, with->height());
        } else {
            with->setGeometry(left, 26 + without->height() + 4, second, with->height());
            // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap
            // of 9. With buttons 20 high the second has top 50 and bottom 69, so the lists start
            // at 79.
            listTop = with->geometry().bottom() + 1 + 9;
        }
    }
    Label_SelectFormula->move(20, listTop + 3);
    ComboBox_FormulaType->setGeometry(130, listTop, 260, 22);
    Label_TPV->move(20, listTop + rowStep + 3);
    ComboBox_InstallMode->setGeometry(130, listTop + rowStep, 260, 22);
    InstallMode_HintImage->setGeometry(398, listTop + rowStep + 1, 20, 20);
    Label_ModuleType->move(20, listTop + 2 * rowStep + 3);
    ComboBox_ModuleType->setGeometry(130, listTop + 2 * rowStep, 260, 22);
    ModuleType_HintImage->setGeometry(398, listTop + 2 * rowStep + 1, 20, 20);
    IsUserCoeff_Label->move(20, listTop + 3 * rowStep + 6);
    Btn_TPV_set->move(330, listTop + 3 * rowStep + 2);
    const int panelHeight = listTop + 3 * rowStep + 32;
    Panel_TPV->setGeometry(6, 138, panelWidth, panelHeight);

    int top = 8;
    GBox_Watt_Cal_Type->setGeometry(8, top, kSetteiWidth - 16, 106);
    top += 106 + 6;
    GBox_Coefficients->setGeometry(8, top, kSetteiWidth - 16, 138 + panelHeight + 6);
    top += GBox_Coefficients->height() + 6;
    // The constructor's call comes before showEvent has made Panel_JIS visible, so until then the
    // edition decides whether to keep 88 pixels for it. Afterwards the panel's own state counts.
    if (Panel_JIS->isVisibleTo(this) || (!shown_ && rules_.Japanese())) {
        Panel_JIS->setGeometry(8, top, kSetteiWidth - 16, 82);
        top += 82 + 6;
    }
    OK_pnl->setGeometry(0, top, kSetteiWidth, 38);
    // Four buttons of 92 pixels over the panel's free width.
    const int free = (kSetteiWidth - 376) / 3;
    Default_Btn->move(free, 6);
    Standard_Btn->move(Default_Btn->x() + kButtonWidth + 4, 6);
    OKBtn->move(Standard_Btn->x() + kButtonWidth + free, 6);
    CancelBtn->move(OKBtn->x() + kButtonWidth + 4, 6);
    setFixedSize(kSetteiWidth, top + 38 + 4);
}

// Settles on the first show what depends on mode and edition. The visibility calls and shown_ have
// to come before Layout, which reads both. Later shows leave the user's input alone.
void TWatt_Settei_frm::showEvent(QShowEvent* event) {
    if (!shown_) {
        Panel_JIS->setVisible(rules_.Japanese());
        Snow_CB->setVisible(rules_.SnowVisible());
        Standard_Btn->setVisible(!rules_.Standard());
        if (rules_.Standard()) {
            RBtn_NoWindUseUserSet->show();
            RBtn_WindUseUserSet->show();
            RBtn_NoWindUseUserSet->setChecked(true);
        }
        shown_ = true;
        Layout();
        ShowSettings();
        for (QLineEdit* edit : {Watt_Set_Min_edt, Albedo_edt}) {
            SetEditRightAligned(edit);
        }
    }
    QDialog::showEvent(event);
}

// Copies the state of rules_ into the widgets, on the first show and after Default or Standard.
// The JIS fields are filled even while their panel is hidden. filling_ is cleared before
// ShowPvTemp because that method sets and clears the flag itself.
void TWatt_Settei_frm::ShowSettings() {
    filling_ = true;
    // Both radios of a pair must be set: an exclusive group ignores setChecked(false) on its
    // checked button, so when the link is off it is the second line that switches over.
    RBtn_rendo->setChecked(rules_.ShadowLinked());
    RBtn_rendo_off->setChecked(!rules_.ShadowLinked());
    RGrp_hyoji->SetItemIndex(rules_.DisplayMode());
    DialogControls::SetText(Watt_Set_Min_edt, rules_.IntervalText());
    DialogControls::SetText(Albedo_edt, rules_.AlbedoText());
    RBtn_Albedo_year->setChecked(rules_.AlbedoAnnual());
    RBtn_Albedo_mnt->setChecked(!rules_.AlbedoAnnual());
    Snow_CB->setChecked(rules_.Snow());
    for (int i = 0; i < 4; ++i) {
        DialogControls::SetText(JisEdits[i], rules_.JisText(i));
    }
    filling_ = false;
    ShowPvTemp();
    UpdateEnabled();
}

// Rebuilds the three lists from rules_ each time, so a choice in one list can change the entries
// of the others. The current indexes are positions in the lists offered, not formula, mode or type
// codes, which is why the change handlers pass currentIndex back as it is.
void TWatt_Settei_frm::ShowPvTemp() {
    filling_ = true;
    ComboBox_FormulaType->clear();
    for (int32_t formula : rules_.FormulaItems()) {
        ComboBox_FormulaType->addItem(QString::fromStdString(FormulaText(formula)));
    }
    ComboBox_FormulaType->setCurrentIndex(rules_.FormulaItem());
    ComboBox_InstallMode->clear();
    for (int32_t mode : rules_.InstallModeItems()) {
        ComboBox_InstallMode->addItem(QString::fromStdString(InstallModeText(mode)));
    }
    ComboBox_InstallMode->setCurrentIndex(rules_.InstallModeItem());
    ComboBox_ModuleType->clear();
    for (int32_t type : rules_.ModuleItems()) {
        ComboBox_ModuleType->addItem(QString::fromStdString(ModuleTypeText(type)));
    }
    ComboBox_ModuleType->setCurrentIndex(rules_.ModuleItem());
    const bool module = rules_.ModuleVisible();
    Label_ModuleType->setVisible(module);
    ComboBox_ModuleType->setVisible(module);
    ModuleType_HintImage->setVisible(module);
    IsUserCoeff_Label->setVisible(rules_.UserCoeffLabelVisible());
    filling_ = false;
    UpdateHints();
}

// Chooses the tooltip texts from the current selection. The Sandia formula adds one line for Open
// and two for Close; an install mode outside the cases gets a title with no lines below it. The
// pointers lead into the translation data, so no text is copied before Hint builds the result.
void TWatt_Settei_frm::UpdateHints() {
    const auto& t = Translation::TransString().GetVesmiraIni()->PvTemperatureBalloonHint;
    const bool sandia = rules_.Selection().formulaKind == Sandia;
    std::vector<const std::string*> lines;
    switch (rules_.Selection().installMode) {
    case Open:
        lines = {&t.imOpen1, &t.imOpen2};
        if (sandia) {
            lines.push_back(&t.imOpen3);
        }
        break;
    case Close:
        lines = {&t.imClose1};
        if (sandia) {
            lines.push_back(&t.imClose2);
            lines.push_back(&t.imClose3);
        }
        break;
    case TheOthers:
        lines = {&t.imTheOthers1, &t.imTheOthers2};
        break;
    case OnRoof:
        lines = {&t.imOnRoof1, &t.imOnRoof2};
        break;
    case BuiltIn:
        lines = {&t.imBuiltIn};
        break;
    case InsulatedBack:
        lines = {&t.imInsulatedBack1, &t.imInsulatedBack2};
        break;
    default:
        break;
    }
    InstallMode_HintImage->setToolTip(Hint(InstallModeText(rules_.Selection().installMode), lines));
    const int32_t type = rules_.Selection().moduleType;
    const std::string* module = type == GCP ? &t.mtGCP : type == PTS ? &t.mtPTS : &t.mtGCG;
    ModuleType_HintImage->setToolTip(Hint(ModuleTypeText(type), {module}));
}

// The display group follows the radio button itself, while the albedo controls follow the rules. A
// setter therefore has to run before this method, as in the toggled handlers.
void TWatt_Settei_frm::UpdateEnabled() {
    RGrp_hyoji->setEnabled(RBtn_rendo->isChecked());
    RBtn_Albedo_year->setEnabled(rules_.AlbedoRadiosEnabled());
    RBtn_Albedo_mnt->setEnabled(rules_.AlbedoRadiosEnabled());
    Albedo_edt->setEnabled(rules_.AlbedoEditEnabled());
    Btn_Albedo_set->setEnabled(rules_.AlbedoSetEnabled());
}

// The lists are refreshed before the detail dialog opens, so the window behind it already shows
// the new choice. Btn_TPV_setClick refreshes them again once that dialog has closed.
void TWatt_Settei_frm::AfterListChange(bool openDialog) {
    ShowPvTemp();
    if (openDialog) {
        Btn_TPV_setClick();
    }
}

void TWatt_Settei_frm::ComboBox_FormulaTypeChange() {
    if (filling_) {
        return;
    }
    AfterListChange(rules_.FormulaChanged(ComboBox_FormulaType->currentIndex()));
}

void TWatt_Settei_frm::ComboBox_InstallModeChange() {
    // An empty list has the index -1, which is no position in the rules' list, so it is turned
    // away here. The answer of InstallModeChanged decides whether the detail dialog opens next.
    if (filling_ || ComboBox_InstallMode->currentIndex() < 0) {
        return;
    }
    AfterListChange(rules_.InstallModeChanged(ComboBox_InstallMode->currentIndex()));
}

void TWatt_Settei_frm::ComboBox_ModuleTypeChange() {
    if (filling_ || ComboBox_ModuleType->currentIndex() < 0) {
        return;
    }
    AfterListChange(rules_.ModuleChanged(ComboBox_ModuleType->currentIndex()));
}

// The rules switch between the two wind choices, so the lists are refilled at once; otherwise they
// would still show the state of the other one.
void TWatt_Settei_frm::WindRadioClick() {
    rules_.SetWindHolder(RBtn_WindUseUserSet->isChecked());
    ShowPvTemp();
}

// Opens the detail dialog for the current formula kind: Jis, Sandia or, for anything else, the
// simple one. Each case copies its parameters from the holder, passes the copy to the dialog and
// then to the rules. The dialog's result is not looked at, so the rules get the copy after a
// cancel too. ShowPvTemp then shows what they made of it, including the label about user
// coefficients.
void TWatt_Settei_frm::Btn_TPV_setClick() {
    const TPvTempSelection s = rules_.Selection();
    const TCalcPvTemprature& holder = rules_.Holder();
    const auto run = [this](QDialog& dialog) {
        // When set, FormulaDialogOverride is called in place of exec. The dialog object is still
        // constructed, and the closing steps still run.
        if (FormulaDialogOverride) {
            FormulaDialogOverride();
        } else {
            dialog.exec();
        }
    };
    switch (s.formulaKind) {
    case Jis: {
        TJisParam param = holder.GetJisParam();
        TWindUsePvTempfrm dialog(this, rules_.RecommendedFlag(), s.installMode, param);
        run(dialog);
        rules_.JisDialogClosed(param);
        break;
    }
    case Sandia: {
        TSandiaParam param = holder.GetSandiaParam();
        TWindUsePvTempfrm dialog(this, rules_.RecommendedFlag(), s.formulaKind, s.installMode,
                                 s.moduleType, param);
        run(dialog);
        rules_.SandiaDialogClosed(param);
        break;
    }
    default: {
        TSimpleParam param = holder.GetSimpleParam();
        TSimplePvTempfrm dialog(this, rules_.AnnualFlag(), rules_.RecommendedFlag(), s.installMode,
                                param);
        run(dialog);
        rules_.SimpleDialogClosed(param);
        break;
    }
    }
    ShowPvTemp();
}

// The monthly values go in as a pointer to the rules' own array, not as a copy, so no step after
// exec is needed to take over an edit. That array has to stay in place while the dialog is open.
void TWatt_Settei_frm::Btn_Albedo_setClick() {
    const auto& texts = *Translation::TransString().GetVesmiraIni();
    TMonthlyInput_frm input(this, {rules_.Albedo().monthly.data()},
                            {const_cast<double*>(rules_.StandardAlbedo().monthly.data())}, {0.0},
                            {1.0}, {texts.Common.Coeff}, {2}, 2);
    input.setWindowTitle(QString::fromStdString(texts.AlbedoSetting.AlbedoSettingForm));
    input.exec();
}

void TWatt_Settei_frm::Albedo_btnClick() {
    AlbedoData->ShowBeside(this);
}

// Works on copies and writes both back however the dialog was closed. Mind the order: index 0 is
// the document's set and index 1 the user's, while the dialog takes user before document.
void TWatt_Settei_frm::ButtonCorrectionDetailSettingClick() {
    TLossFactor document = rules_.LossFactors(0);
    TLossFactor user = rules_.LossFactors(1);
    TFormCorrectionFactorSetting dialog(this, rules_.Standard(), user, document);
    dialog.exec();
    rules_.LossFactors(0) = document;
    rules_.LossFactors(1) = user;
}

// Default changes rules_ without touching the widgets, so ShowSettings has to follow; the same
// holds for TakeStandard below.
void TWatt_Settei_frm::Default_BtnClick() {
    rules_.Default();
    ShowSettings();
}

void TWatt_Settei_frm::Standard_BtnClick() {
    rules_.TakeStandard();
    ShowSettings();
}

// Enter can trigger the default button while an edit keeps the focus, so its exit step is run here
// first and the rules get the last typed value before Store. The radio and check box states are
// then sent once more, touched or not. stored_ has to be filled before accept(), because the
// caller reads it after exec returns.
void TWatt_Settei_frm::OKBtnClick() {
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget())) {
        DialogControls::RunEditExit(edit);
    }
    rules_.SetShadowLinked(RBtn_rendo->isChecked());
    rules_.SetDisplayMode(RGrp_hyoji->ItemIndex());
    rules_.SetAlbedoAnnual(RBtn_Albedo_year->isChecked());
    rules_.SetSnow(Snow_CB->isChecked());
    stored_ = rules_.Store();
    accept();
}

// Returns 1 on OK and 2 otherwise. Without OK setSetubi is not called, so the caller receives no
// new settings, but the title is delivered either way. A null title or an empty setSetubi is
// skipped.
int OpenPowerSettingsDialog(QWidget* owner, bool standard, const Tsetubi& setubi, Twatt& watt,
                            const std::function<void(const Tsetubi&)>& setSetubi,
                            std::string* title) {
    TWatt_Settei_frm dialog(owner, standard, setubi, watt);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (title) {
        *title = dialog.windowTitle().toStdString();
    }
    if (!accepted) {
        return 2;
    }
    if (setSetubi) {
        setSetubi(dialog.StoredSetubi());
    }
    return 1;
}
