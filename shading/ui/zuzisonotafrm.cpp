/*
 * Runs the modal dialog for the reference time: the time mode, the standard time given by
 * longitude or by UTC difference, and the summer time period. Handlers follow one cycle: ReadTexts
 * copies the inputs into edit_, one rule of edit_ runs, and Refresh writes the whole state back,
 * including what is enabled. refreshing_ keeps the leave rules from starting while Refresh is at
 * work. exits_ remembers the rule of each input, so that OKBtnClick can run the one still due
 * before the configuration is written.
 */
#include "shading/ui/zuzisonotafrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Reads the text as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QLineEdit* SonotaEdit(QWidget* parent, const char* name, int x, int y, int w) {
    QLineEdit* edit =
        DialogControls::MakeEdit(parent, name, x, y, w, 0, DialogControls::kLowEditHeight);
    SetEditRightAligned(edit);
    return edit;
}

// The position is relative to the parent group box. The entries are added later, once the
// translated texts are at hand.
QComboBox* SonotaList(QWidget* parent, const char* name, int x, int y, int w) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(x, y, w, 21);
    return list;
}

// setText moves the cursor to the end and drops selection and undo history. Refresh goes through
// all inputs after every rule, so without this test it would disturb fields that did not change.
void SetTextIfChanged(QLineEdit* edit, const std::string& text) {
    if (edit->text() != Q(text)) {
        edit->setText(Q(text));
    }
}

} // namespace

// config must outlive the dialog: edit_ is loaded from it here and OK writes back to it. The lists
// are filled before the first Refresh, and the handlers are attached after it.
TZuzi_Sonota_frm::TZuzi_Sonota_frm(QWidget* owner, TTimeConfig& config)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      config_(config), edit_(config) {
    setObjectName("Zuzi_Sonota_frm");
    setWindowTitle(QString::fromUtf8("基準時間選択"));
    setModal(true);

    Sonota_kijun_time_rdg = new TRadioGroup(this);
    Sonota_kijun_time_rdg->setObjectName("Sonota_kijun_time_rdg");
    Sonota_kijun_time_rdg->setGeometry(8, 8, 432, 44);
    Sonota_kijun_time_rdg->SetColumns(3);

    GroupBox = new QGroupBox(QString::fromUtf8("標準時の設定"), this);
    GroupBox->setObjectName("GroupBox");
    GroupBox->setGeometry(8, 60, 432, 128);
    RBtnKeido = DialogControls::MakeRadio(GroupBox, "RBtnKeido",
                                          QString::fromUtf8("基準地点の経度で設定"), 12, 20, 170);
    CbxKeido = SonotaList(GroupBox, "CbxKeido", 190, 20, 60);
    EdtKeidoDeg = SonotaEdit(GroupBox, "EdtKeidoDeg", 256, 20, 48);
    QLabel* deg = DialogControls::MakeFittedLabel(GroupBox, "LblKeidoDeg", "度", 308, 23);
    EdtKeidoMin = SonotaEdit(GroupBox, "EdtKeidoMin", 330, 20, 40);
    QLabel* min = DialogControls::MakeFittedLabel(GroupBox, "LblKeidoMin", "分", 374, 23);
    RBtnUTC = DialogControls::MakeRadio(GroupBox, "RBtnUTC", QString::fromUtf8("UTCとの時差で設定"),
                                        12, 48, 170);
    CbxJisa = SonotaList(GroupBox, "CbxJisa", 190, 48, 60);
    EdtUTCHour = SonotaEdit(GroupBox, "EdtUTCHour", 256, 48, 48);
    QLabel* hour = DialogControls::MakeFittedLabel(GroupBox, "LblUTCHour", "時間", 308, 51);
    EdtUTCMin = SonotaEdit(GroupBox, "EdtUTCMin", 340, 48, 40);
    QLabel* utcMin = DialogControls::MakeFittedLabel(GroupBox, "LblUTCMin", "分", 384, 51);
    DialogControls::MakeFittedLabel(GroupBox, "LblKijun1",
                                    "基準となる地点の経度を入力するか、世界標準時からの", 12, 80);
    DialogControls::MakeFittedLabel(GroupBox, "LblKijun2", "時差を入力します。", 12, 100);

    CheckBoxSummerTime = DialogControls::MakeCheckBox(
        this, "CheckBoxSummerTime", QString::fromUtf8("サマータイムを使用する"), 16, 196, 250);
    GroupBoxSummerTime = new QGroupBox(QString::fromUtf8("サマータイム設定"), this);
    GroupBoxSummerTime->setObjectName("GroupBoxSummerTime");
    GroupBoxSummerTime->setGeometry(8, 222, 432, 124);
    QLabel* start = DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblStart", "開始", 12, 23);
    CbxStartSummer = SonotaList(GroupBoxSummerTime, "CbxStartSummer", 48, 20, 64);
    EdtSummerTimeStartDay = SonotaEdit(GroupBoxSummerTime, "EdtSummerTimeStartDay", 118, 20, 36);
    QLabel* startDay =
        DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblStartDay", "日", 158, 23);
    QLabel* end = DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblEnd", "終了", 196, 23);
    CbxEndSummer = SonotaList(GroupBoxSummerTime, "CbxEndSummer", 232, 20, 64);
    EdtSummerTimeEndDay = SonotaEdit(GroupBoxSummerTime, "EdtSummerTimeEndDay", 302, 20, 36);
    QLabel* endDay =
        DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblEndDay", "日", 342, 23);
    QLabel* diff =
        DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblTimeDifference", "時差", 12, 53);
    EdtTimeDifference = SonotaEdit(GroupBoxSummerTime, "EdtTimeDifference", 48, 50, 64);
    QLabel* diffUnit = DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblTimeDifferenceUnit",
                                                       "時間", 118, 53);
    DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblSummer1",
                                    "サマータイムの期間(開始・終了日はサマータイムに含む）", 12,
                                    80);
    DialogControls::MakeFittedLabel(GroupBoxSummerTime, "LblSummer2",
                                    "と標準時からの時差を入力します。", 12, 100);

    OKBtn =
        DialogControls::MakeButton(this, "OKBtn", "OK", 270, 356, 80, DialogControls::kButtonHeight,
                                   DialogControls::TEnter::Default);
    CancelBtn = DialogControls::MakeButton(this, "CancelBtn", QString::fromUtf8("キャンセル"), 360,
                                           356, 80);

    // The labels stand in these lists beside their inputs, so Refresh greys out a value together
    // with its units. The radio buttons are left out, as they follow choiceEnabled and must stay
    // usable to switch between the two ways.
    longitudeInputs_ = {CbxKeido, EdtKeidoDeg, EdtKeidoMin, deg, min};
    utcInputs_ = {CbxJisa, EdtUTCHour, EdtUTCMin, hour, utcMin};
    periodInputs_ = {start,
                     CbxStartSummer,
                     EdtSummerTimeStartDay,
                     startDay,
                     end,
                     CbxEndSummer,
                     EdtSummerTimeEndDay,
                     endDay,
                     diff,
                     EdtTimeDifference,
                     diffUnit};
    resize(448, 390);
    setFixedSize(size());

    ApplyUiFont(this);
    Translation::Translate("TZuzi_Sonota_frm", this);

    // The lists (the original fills them when the form is shown).
    const auto& t = *Translation::TransString().GetVesmiraIni();
    // The order fixes the meaning of modeIndex and of the index given to SelectMode: 0 standard
    // time, 1 local time, 2 automatic.
    Sonota_kijun_time_rdg->SetItems({Q(t.Zuzi_Sonota_frm.StandardTime),
                                     Q(t.Zuzi_Sonota_frm.LocalTime),
                                     Q(t.Zuzi_Sonota_frm.AutoSetUp)});
    // The indexes are stored as they are: longitudeSide 0 is the EL entry and 1 WL, utcSign 0 is
    // plus and 1 minus.
    CbxKeido->addItems({Q(t.Common.EL), Q(t.Common.WL)});
    CbxJisa->addItems({QStringLiteral("+"), QStringLiteral("-")});
    // Both lists hold the same entries in the same order, so startMonth and endMonth are positions
    // in monthItems, counted from 0.
    for (const std::string& month : edit_.monthItems) {
        CbxStartSummer->addItem(Q(month));
        CbxEndSummer->addItem(Q(month));
    }
    // Must come after the lists are filled, since an index set on an empty combo box is lost.
    Refresh();

    // The texts are read first here and in the handlers below. Otherwise Refresh would put the
    // older values of edit_ over what the user has typed but not yet left.
    Sonota_kijun_time_rdg->OnClick = [this] {
        ReadTexts();
        edit_.SelectMode(Sonota_kijun_time_rdg->ItemIndex());
        Refresh();
    };
    connect(RBtnKeido, &QRadioButton::clicked, this, [this] {
        ReadTexts();
        edit_.SetByLongitude(true);
        Refresh();
    });
    connect(RBtnUTC, &QRadioButton::clicked, this, [this] {
        ReadTexts();
        edit_.SetByLongitude(false);
        Refresh();
    });
    connect(CheckBoxSummerTime, &QCheckBox::clicked, this, [this](bool checked) {
        ReadTexts();
        edit_.SetSummerTime(checked);
        Refresh();
    });
    // Ties an input to its leave rule, given as a pointer to a method of edit_. The rule is both
    // connected to the input's signal and stored in exits_ for OKBtnClick.
    auto onExit = [this](QWidget* control, void (TReferenceTimeEdit::*exit)()) {
        auto run = [this, exit] {
            // Refresh can disable the input that has the focus. That takes the focus away and
            // makes a line edit send editingFinished in the middle of the refresh, when some
            // widgets still show old values.
            if (refreshing_) {
                return;
            }
            ReadTexts();
            (edit_.*exit)();
            Refresh();
        };
        exits_[control] = exit;
        // A line edit runs its rule on Enter or when it loses the focus, a list as soon as the
        // user picks an entry. activated does not fire for setCurrentIndex, so Refresh does not
        // set it off.
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            connect(line, &QLineEdit::editingFinished, this, run);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            connect(list, &QComboBox::activated, this, run);
        }
    };
    // Side, degrees and minutes share one rule, so changing any of them has the longitude judged
    // as a whole. The casts give the list one common element type.
    for (QWidget* w : {static_cast<QWidget*>(CbxKeido), static_cast<QWidget*>(EdtKeidoDeg),
                       static_cast<QWidget*>(EdtKeidoMin)}) {
        onExit(w, &TReferenceTimeEdit::LongitudeExit);
    }
    for (QWidget* w : {static_cast<QWidget*>(CbxJisa), static_cast<QWidget*>(EdtUTCHour),
                       static_cast<QWidget*>(EdtUTCMin)}) {
        onExit(w, &TReferenceTimeEdit::UtcExit);
    }
    // Month and day of a date share a rule in the same way, and start and end have one each.
    onExit(CbxStartSummer, &TReferenceTimeEdit::StartSummerExit);
    onExit(EdtSummerTimeStartDay, &TReferenceTimeEdit::StartSummerExit);
    onExit(CbxEndSummer, &TReferenceTimeEdit::EndSummerExit);
    onExit(EdtSummerTimeEndDay, &TReferenceTimeEdit::EndSummerExit);
    onExit(EdtTimeDifference, &TReferenceTimeEdit::TimeDifferenceExit);
    connect(OKBtn, &QPushButton::clicked, this, &TZuzi_Sonota_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the inputs as they stand, without parsing; judging them is left to the rules of edit_. The
// mode, the longitude or UTC choice and the summer time tick are not read here, because their
// handlers pass them to edit_ directly.
void TZuzi_Sonota_frm::ReadTexts() {
    edit_.longitudeSide = CbxKeido->currentIndex();
    edit_.longitudeDegrees = EdtKeidoDeg->text().toStdString();
    edit_.longitudeMinutes = EdtKeidoMin->text().toStdString();
    edit_.utcSign = CbxJisa->currentIndex();
    edit_.utcHours = EdtUTCHour->text().toStdString();
    edit_.utcMinutes = EdtUTCMin->text().toStdString();
    edit_.startMonth = CbxStartSummer->currentIndex();
    edit_.startDay = EdtSummerTimeStartDay->text().toStdString();
    edit_.endMonth = CbxEndSummer->currentIndex();
    edit_.endDay = EdtSummerTimeEndDay->text().toStdString();
    edit_.difference = EdtTimeDifference->text().toStdString();
}

// Shows the complete state of edit_, since one rule may change several inputs. Texts typed since
// the last ReadTexts would be lost, so callers read them first.
void TZuzi_Sonota_frm::Refresh() {
    refreshing_ = true;
    Sonota_kijun_time_rdg->SetItemIndex(edit_.modeIndex);
    // The two buttons share a parent and exclude each other, so the one set to true clears the
    // other. The pair ends up right for either value of byLongitude.
    RBtnKeido->setChecked(edit_.byLongitude);
    RBtnUTC->setChecked(!edit_.byLongitude);
    CbxKeido->setCurrentIndex(edit_.longitudeSide);
    SetTextIfChanged(EdtKeidoDeg, edit_.longitudeDegrees);
    SetTextIfChanged(EdtKeidoMin, edit_.longitudeMinutes);
    CbxJisa->setCurrentIndex(edit_.utcSign);
    SetTextIfChanged(EdtUTCHour, edit_.utcHours);
    SetTextIfChanged(EdtUTCMin, edit_.utcMinutes);
    CheckBoxSummerTime->setChecked(edit_.summerChecked);
    CbxStartSummer->setCurrentIndex(edit_.startMonth);
    SetTextIfChanged(EdtSummerTimeStartDay, edit_.startDay);
    CbxEndSummer->setCurrentIndex(edit_.endMonth);
    SetTextIfChanged(EdtSummerTimeEndDay, edit_.endDay);
    SetTextIfChanged(EdtTimeDifference, edit_.difference);
    RBtnKeido->setEnabled(edit_.choiceEnabled);
    RBtnUTC->setEnabled(edit_.choiceEnabled);
    CheckBoxSummerTime->setEnabled(edit_.choiceEnabled);
    // A disabled group box also disables its children, so the period inputs can be used only if
    // both this flag and periodEnabled are set.
    GroupBoxSummerTime->setEnabled(edit_.summerGroupEnabled);
    for (QWidget* w : longitudeInputs_) {
        w->setEnabled(edit_.longitudeEnabled);
    }
    for (QWidget* w : utcInputs_) {
        w->setEnabled(edit_.utcEnabled);
    }
    for (QWidget* w : periodInputs_) {
        w->setEnabled(edit_.periodEnabled);
    }
    // Cleared only after the loops above, because disabling a focused input there can still set
    // off its leave rule.
    refreshing_ = false;
}

void TZuzi_Sonota_frm::OKBtnClick() {
    // The leave rule of the input that had the focus runs first (again, when
    // the focus change ran it already: the rules give the same result twice).
    QWidget* focused = focusWidget();
    // The focused input was fetched before this call, which makes the button itself the focus
    // widget. It matters when Enter triggers the default button while the cursor is still in an
    // input.
    OKBtn->setFocus();
    // Nothing is found when the focus is on a button or a check box, or when there is no focused
    // widget; those have no leave rule to run.
    if (const auto it = exits_.find(focused); it != exits_.end()) {
        ReadTexts();
        (edit_.*(it->second))();
        Refresh();
    }
    // The only write to the configuration. Cancel goes to reject instead, and the changes in edit_
    // are dropped with the dialog.
    edit_.OK(config_);
    accept();
}
