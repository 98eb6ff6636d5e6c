/*
 * Edits a working copy of the output control, held in control_; the source passed to the
 * constructor stays as it is. Days of the schedule are keyed on the reference year in
 * selectedDay_, while displayedYear_ is the year shown and decides which days exist. Handlers
 * change the copy first, then repaint the calendar, which reads the copy through a pointer, and
 * refresh the pattern shown for the day. filling_ is set while code fills or sets a combo box, so
 * that handlers can tell this from a choice of the user. The dialog ends by accept, reject or,
 * once CheckReflect allows it, with kReflectResult.
 */
#include "yield/ui/outputpowercontrolfrm.h"

#include "core/message.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/filefilters.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "yield/controlschedule.h"
#include "yield/ui/arbitrarilycapacityfrm.h"
#include "yield/ui/controldates.h"
#include "yield/ui/controlpatternfrm.h"
#include "yield/ui/gridcalendar.h"
#include "yield/ui/patternchartview.h"
#include "yield/ui/repeatschedulefrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using namespace PowerControl;

namespace {

const auto& OcpTexts() {
    return Translation::Texts().OutputPowerControl;
}

// The lowest byte is red and the third is blue: 0x00FF0000 gives red 0, green 0 and blue 255.
QColor OcpColour(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// A warning answered Yes or No.
class TOcpWarningQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbYes, Message::mbNo}; }
};

// The texts hold their line breaks in escaped form, so they are converted before they are shown.
void OcpError(const std::string& text) {
    Message::TErrorDialog dialog;
    dialog.Show(UnescapeNewlines(text));
}

QLabel* OcpLabel(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

// Returns an empty string when the user cancels; both callers take that as nothing to do.
std::string AskOcpPath(QWidget* owner, bool save) {
    QFileDialog dialog(owner);
    dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(QtNameFilters(save ? std::string("OCP File|*.ocp") : OcpTexts().OCPFile));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added by Qt when the typed name has no suffix: "plan" becomes "plan.OCP".
        dialog.setDefaultSuffix(QStringLiteral("OCP"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::string();
    }
    return dialog.selectedFiles().front().toStdString();
}

} // namespace

TFormOutputPowerControlSetting::TFormOutputPowerControlSetting(QWidget* owner,
                                                               std::function<bool()> noResults,
                                                               const TOutputPowerControl& source)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      noResults_(std::move(noResults)), selectedDay_(kReferenceYear, 1, 1, 0, 0, 0) {
    setObjectName("FormOutputPowerControlSetting");
    setWindowTitle(QString::fromUtf8("出力制御"));
    setModal(true);
    setAcceptDrops(true);
    // The handlers open the sub-dialogs and the file dialogs through these three callables, so
    // replacing one changes how that step is answered without touching the handlers.
    RunModal = [](QDialog& dialog) { return dialog.exec(); };
    AskSavePath = [this] { return AskOcpPath(this, true); };
    AskOpenPath = [this] { return AskOcpPath(this, false); };

    CheckBoxValid =
        DialogControls::MakeCheckBox(this, "CheckBoxValid", "出力制御を有効にする", 12, 10, 300);

    GroupBoxTarget = new QGroupBox(QString::fromUtf8("出力制御対象"), this);
    GroupBoxTarget->setObjectName("GroupBoxTarget");
    GroupBoxTarget->setGeometry(8, 36, 330, 58);
    ComboBoxTarget = new QComboBox(GroupBoxTarget);
    ComboBoxTarget->setObjectName("ComboBoxTarget");
    ComboBoxTarget->setGeometry(10, 24, 200, 23);
    ButtonArbitrarily =
        DialogControls::MakeButton(GroupBoxTarget, "ButtonArbitrarily", "容量設定", 220, 23, 100);

    GroupBoxDetail = new QGroupBox(this);
    GroupBoxDetail->setObjectName("GroupBoxDetail");
    GroupBoxDetail->setGeometry(8, 100, 764, 418);
    Label1 = OcpLabel(GroupBoxDetail, "Label1", "OCPファイル", 12, 24);
    ButtonSave = DialogControls::MakeButton(GroupBoxDetail, "ButtonSave", "保存", 110, 19, 75);
    ButtonImport = DialogControls::MakeButton(GroupBoxDetail, "ButtonImport", "読込", 190, 19, 75);

    GroupBoxDate = new QGroupBox(QString::fromUtf8("編集"), GroupBoxDetail);
    // Its title is always the selected day or the no-day text, composed by
    // code: no component name for form translation.
    GroupBoxDate->setGeometry(10, 52, 310, 356);
    LabelPattern = OcpLabel(GroupBoxDate, "LabelPattern", "パターン", 10, 30);
    ComboBoxPatternName = new QComboBox(GroupBoxDate);
    ComboBoxPatternName->setObjectName("ComboBoxPatternName");
    ComboBoxPatternName->setGeometry(90, 26, 100, 23);
    PanelColor2 = new TPanel(GroupBoxDate);
    PanelColor2->setObjectName("PanelColor2");
    PanelColor2->setGeometry(200, 26, 40, 23);
    // Needed for the panel to show its colour: ShowPatternColour sets the palette's window colour,
    // which is painted only with this on.
    PanelColor2->setAutoFillBackground(true);
    Chart = new TPatternChartView(GroupBoxDate);
    Chart->setGeometry(10, 60, 290, 250);
    Chart->SetLabelStep(8);
    ButtonEditPattern =
        DialogControls::MakeButton(GroupBoxDate, "ButtonEditPattern", "追加・編集", 10, 320, 100);
    ButtonRepeat =
        DialogControls::MakeButton(GroupBoxDate, "ButtonRepeat", "繰り返し", 118, 320, 100);

    GroupBoxCarender = new QGroupBox(QString::fromUtf8("制御スケジュール"), GroupBoxDetail);
    GroupBoxCarender->setObjectName("GroupBoxCarender");
    GroupBoxCarender->setGeometry(330, 10, 424, 398);
    ComboBoxYear = new QComboBox(GroupBoxCarender);
    ComboBoxYear->setObjectName("ComboBoxYear");
    ComboBoxYear->setGeometry(10, 24, 70, 23);
    Label25 = OcpLabel(GroupBoxCarender, "Label25", "年のカレンダーを使用", 86, 28);
    Label25->resize(150, 17);
    ComboBoxMonth = new QComboBox(GroupBoxCarender);
    ComboBoxMonth->setObjectName("ComboBoxMonth");
    ComboBoxMonth->setGeometry(244, 24, 66, 23);
    ButtonMonthBack =
        DialogControls::MakeButton(GroupBoxCarender, "ButtonMonthBack", "←", 320, 23, 44);
    // The view starts in January, which has no month before it.
    ButtonMonthBack->setEnabled(false);
    ButtonMonthForward =
        DialogControls::MakeButton(GroupBoxCarender, "ButtonMonthForward", "→", 368, 23, 44);
    PanelCalendar = new QWidget(GroupBoxCarender);
    PanelCalendar->setObjectName("PanelCalendar");
    PanelCalendar->setGeometry(10, 58, 404, 330);

    ButtonRecalculation =
        DialogControls::MakeButton(this, "ButtonRecalculation", "発電量に反映", 8, 528, 130);
    ButtonOk = DialogControls::MakeButton(this, "ButtonOk", "OK", 616, 528, 75);
    ButtonOk->setDefault(true);
    ButtonCancel = DialogControls::MakeButton(this, "ButtonCancel", "キャンセル", 697, 528, 75);

    // Construction in the dialog's order: translation, the copy, the target
    // list, the chart, the month list, the calendar, the view, the switch.
    ApplyUiFont(this);
    Translation::Translate("TFormOutputPowerControlSetting", this);
    setFixedSize(780, 562);

    // Comes before everything that reads the control: the target list, the calendar, the year list
    // and the pattern names.
    control_ = source;
    filling_ = true;
    // The order of the entries must match TControlTarget, because the list index is converted to
    // and from that type. The fourth entry, index 3, is the one with user-defined capacities and
    // brings up the capacity button.
    for (const std::string* text :
         {&OcpTexts().Contract, &OcpTexts().Panel, &OcpTexts().PCS, &OcpTexts().Arbitrarily}) {
        ComboBoxTarget->addItem(QString::fromStdString(*text));
    }
    ComboBoxTarget->setCurrentIndex(static_cast<int>(control_.GetTarget()));
    ButtonArbitrarily->setVisible(ComboBoxTarget->currentIndex() == 3);
    for (int month = 1; month <= 12; ++month) {
        ComboBoxMonth->addItem(ControlMonthName(month));
    }
    filling_ = false;

    // The calendar gets the address of the working copy, so later edits show at its next repaint
    // without being passed on.
    Calendar = new TGridCalendar(PanelCalendar, &control_);
    Calendar->setGeometry(0, 0, PanelCalendar->width(), PanelCalendar->height());
    Calendar->SetStartOfWeek(7);
    // The mouse button is ignored here, so a press with another button than the left also chooses
    // the day to edit.
    Calendar->OnMouseDown = [this](Qt::MouseButton, int x, int y) { CalendarMouseDown(x, y); };

    // Needs the calendar, whose date it sets, and so can't run earlier.
    ReloadView();
    CheckBoxValid->setChecked(control_.Enabled);
    EnableEditControls(CheckBoxValid->isChecked());
    // Has to follow EnableEditControls, which switches both month arrows alike without regard to
    // the month.
    UpdateMonthButtons();

    connect(CheckBoxValid, &QCheckBox::clicked, this,
            &TFormOutputPowerControlSetting::CheckBoxValidClick);
    // currentIndexChanged also fires when code sets the index, hence the test of filling_.
    connect(ComboBoxTarget, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!filling_) {
            ComboBoxTargetChange();
        }
    });
    connect(ButtonArbitrarily, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonArbitrarilyClick);
    // activated fires on a choice by the user and not on setCurrentIndex, so the code can set this
    // list, the year and the month without running their handlers.
    connect(ComboBoxPatternName, &QComboBox::activated, this,
            [this](int) { ComboBoxPatternNameChange(); });
    connect(ButtonEditPattern, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonEditPatternClick);
    connect(ButtonRepeat, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::RepeatPattern);
    connect(ComboBoxYear, &QComboBox::activated, this, [this](int) { ComboBoxYearChange(); });
    connect(ComboBoxMonth, &QComboBox::activated, this, [this](int) { ComboBoxMonthChange(); });
    connect(ButtonMonthBack, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonMonthBackClick);
    connect(ButtonMonthForward, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonMonthForwardClick);
    connect(ButtonSave, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonSaveClick);
    connect(ButtonImport, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonImportClick);
    connect(ButtonRecalculation, &QPushButton::clicked, this,
            &TFormOutputPowerControlSetting::ButtonRecalculationClick);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Without the delete, control_ would be destroyed with the members while the calendar lived on
// until the base class deletes its child widgets.
TFormOutputPowerControlSetting::~TFormOutputPowerControlSetting() {
    // The calendar reads the working copy: it goes first.
    delete Calendar;
}

// Rebuilds the view from the working copy and goes back to 1 January; used at the start and after
// a file was loaded. The order counts: FillYearList sets displayedYear_, which the calendar date
// needs, and the pattern names must be listed before ShowSelectedDay selects one of them.
void TFormOutputPowerControlSetting::ReloadView() {
    FillYearList();
    displayedMonth_ = 1;
    ComboBoxMonth->setCurrentIndex(0);
    Calendar->Layout().SetCalendarDate(displayedYear_, 1, 1);
    selectedDay_ = Ttime(kReferenceYear, 1, 1, 0, 0, 0);
    FillPatternNames();
    ShowSelectedDay();
    UpdateMonthButtons();
}

void TFormOutputPowerControlSetting::FillYearList() {
    displayedYear_ = control_.GetReferenceYear();
    // A reference year of 0 means that none is set; the present year is shown instead, and the
    // copy is not changed by this.
    if (displayedYear_ == 0) {
        displayedYear_ = Ttime(Ttime::Now()).GetYear();
    }
    filling_ = true;
    ComboBoxYear->clear();
    // Stays at the first entry if the loop doesn't meet displayedYear_.
    int selected = 0;
    for (int year = kFirstCalendarYear; year <= kLastCalendarYear; ++year) {
        if (year == displayedYear_) {
            selected = ComboBoxYear->count();
        }
        ComboBoxYear->addItem(QString::number(year));
    }
    ComboBoxYear->setCurrentIndex(selected);
    filling_ = false;
}

void TFormOutputPowerControlSetting::FillPatternNames() {
    filling_ = true;
    ComboBoxPatternName->clear();
    ComboBoxPatternName->addItem(QString::fromStdString(OcpTexts().None));
    // Entry 0 is the text for no pattern and takes the place of pattern index 0. The others follow
    // in the order of control_, so that a list index equals a pattern index; ShowSelectedDay
    // relies on this when it passes on the result of IndexOfId.
    for (int i = 1; i < control_.GetPatternCount(); ++i) {
        ComboBoxPatternName->addItem(QString::number(control_.GetIdAt(i)));
    }
    filling_ = false;
}

void TFormOutputPowerControlSetting::UpdateMonthButtons() {
    // With the control switched off the arrows were disabled by EnableEditControls and must stay
    // so.
    if (!CheckBoxValid->isChecked()) {
        return;
    }
    // In January only forward is possible, in December only back.
    ButtonMonthBack->setEnabled(displayedMonth_ > 1);
    ButtonMonthForward->setEnabled(displayedMonth_ < 12);
}

// Shows displayedMonth_ in the calendar. selectedDay_ is left alone, so the edit group keeps the
// day chosen last until another is clicked.
void TFormOutputPowerControlSetting::ShowMonth() {
    UpdateMonthButtons();
    // Day 1 exists in every month, so it is set first; with the 31st still set, a change from
    // January to February would pass through a date that doesn't exist.
    Calendar->SetDateElement(CalendarLayout::Day, 1);
    Calendar->SetDateElement(CalendarLayout::Month, displayedMonth_);
    Calendar->update();
}

void TFormOutputPowerControlSetting::ComboBoxMonthChange() {
    displayedMonth_ = ComboBoxMonth->currentIndex() + 1;
    ShowMonth();
}

void TFormOutputPowerControlSetting::ButtonMonthBackClick() {
    if (displayedMonth_ > 1) {
        --displayedMonth_;
        // Setting the index doesn't emit activated, so ComboBoxMonthChange doesn't run and
        // ShowMonth has to be called here.
        ComboBoxMonth->setCurrentIndex(displayedMonth_ - 1);
        ShowMonth();
    }
}

void TFormOutputPowerControlSetting::ButtonMonthForwardClick() {
    if (displayedMonth_ < 12) {
        ++displayedMonth_;
        ComboBoxMonth->setCurrentIndex(displayedMonth_ - 1);
        ShowMonth();
    }
}

// Runs from the calendar's OnMouseDown, before the calendar has moved to the clicked day. The day
// is therefore read from the cell under the mouse and not from the calendar's date.
void TFormOutputPowerControlSetting::CalendarMouseDown(int x, int y) {
    int col = -1;
    int row = -1;
    // Text stays empty for a press outside the cells, on the weekday names or on a cell without a
    // day.
    const std::string text =
        Calendar->MouseToCell(x, y, col, row) && row > 0 ? Calendar->GetCellText(col, row) : "";
    if (text.empty()) {
        ShowInvalidDay();
        return;
    }
    // The cell's text is the day number: "15" clicked while March is shown gives 15 March of the
    // reference year, whatever year is displayed.
    selectedDay_ = Ttime(kReferenceYear, displayedMonth_, std::stoi(text), 0, 0, 0);
    ShowSelectedDay();
}

void TFormOutputPowerControlSetting::ShowPatternColour(TColor colour) {
    QPalette pal = PanelColor2->palette();
    pal.setColor(QPalette::Window, OcpColour(colour));
    PanelColor2->setPalette(pal);
    PanelColor2->update();
}

// Brings the edit group in line with selectedDay_: pattern name, colour, chart and title. It reads
// the working copy and changes nothing in it.
void TFormOutputPowerControlSetting::ShowSelectedDay() {
    const int month = selectedDay_.GetMonth();
    const int day = selectedDay_.GetDay();
    // The reference year 2016 has a 29 February, which the displayed year may lack: for 2017 the
    // test is 29 > 28, and the day is shown as invalid. This happens when the year is changed
    // while that day is selected.
    if (day > CalendarLayout::DaysPerMonth(displayedYear_, month)) {
        ShowInvalidDay();
        return;
    }
    const int32_t id = control_.GetPatternIdOfDay(selectedDay_);
    // Guards the index set by code, as it does in the other places that fill this list.
    filling_ = true;
    ComboBoxPatternName->setCurrentIndex(control_.IndexOfId(id));
    filling_ = false;
    ShowPatternColour(control_.GetColorOfDay(selectedDay_));
    TPatternChart chart;
    DrawPatternChart(control_.GetPatternById(id), chart);
    Chart->SetChart(chart);
    // The title names the day in the displayed year, although the schedule was asked with the
    // reference year.
    GroupBoxDate->setTitle(FormatControlDate(QDate(displayedYear_, month, day)));
    // Takes back what ShowInvalidDay did. With the control switched off they remain greyed out,
    // because they lie within the disabled GroupBoxDetail.
    ComboBoxPatternName->setEnabled(true);
    ButtonEditPattern->setEnabled(true);
    ButtonRepeat->setEnabled(true);
}

// Empties the edit group and locks it, so that no pattern can be given to a day that doesn't
// exist. selectedDay_ keeps its former value.
void TFormOutputPowerControlSetting::ShowInvalidDay() {
    filling_ = true;
    // Index -1 leaves the list without a current entry, for which GetSelectedPatternId returns 0.
    ComboBoxPatternName->setCurrentIndex(-1);
    filling_ = false;
    ShowPatternColour(kNonePatternColor);
    Chart->ClearSeries();
    GroupBoxDate->setTitle(QString::fromStdString(OcpTexts().InvalidDate));
    ComboBoxPatternName->setEnabled(false);
    ButtonEditPattern->setEnabled(false);
    ButtonRepeat->setEnabled(false);
}

// Turns the shown entry back into a pattern id: an empty text or the entry for no pattern gives 0,
// while "3" gives 3.
int32_t TFormOutputPowerControlSetting::GetSelectedPatternId() const {
    const QString text = ComboBoxPatternName->currentText();
    if (text.isEmpty() || text.toStdString() == OcpTexts().None) {
        return 0;
    }
    return text.toInt();
}

void TFormOutputPowerControlSetting::ComboBoxPatternNameChange() {
    if (filling_) {
        return;
    }
    const int32_t id = GetSelectedPatternId();
    // The pattern is stored under the reference-year key; id 0 stands for no pattern.
    control_.SetPatternIdOfDay(selectedDay_, id);
    // The colour is read back from the control after the change, so the panel agrees with the
    // calendar cell.
    ShowPatternColour(control_.GetColorOfDay(selectedDay_));
    Calendar->update();
    TPatternChart chart;
    DrawPatternChart(control_.GetPatternById(id), chart);
    Chart->SetChart(chart);
}

// The editor works on a list of patterns taken from the control and starts at the entry chosen in
// the name list. The control takes over the result on acceptance; otherwise nothing changes.
void TFormOutputPowerControlSetting::ButtonEditPatternClick() {
    std::vector<TPattern> patterns;
    control_.GetPatterns(patterns);
    TFormControlPattern editor(this, ComboBoxPatternName->currentIndex(), patterns);
    if (RunModal(editor) != QDialog::Accepted) {
        return;
    }
    control_.SetPatterns(editor.Patterns());
    // Clears and refills the list, which loses the current entry; ShowSelectedDay at the end
    // selects it again.
    FillPatternNames();
    // Must come after SetPatterns, so that the days are checked against the new patterns, and
    // before the calendar and the selected day are shown again.
    control_.RemoveUnusedDays();
    Calendar->update();
    ShowSelectedDay();
}

// Repeats the shown pattern from the selected day on, by the period and dates chosen in a dialog.
// Its button is disabled for an invalid day, so the selected day exists in the displayed year.
void TFormOutputPowerControlSetting::RepeatPattern() {
    const std::string caption =
        OcpTexts().Pattern + ComboBoxPatternName->currentText().toStdString();
    // The dialog deals in dates of the displayed year, so the selected day is moved there from the
    // reference year: 15 March 2016 becomes 15 March 2020 if 2020 is shown.
    const Ttime day(displayedYear_, selectedDay_.GetMonth(), selectedDay_.GetDay(), 0, 0, 0);
    TFormRepeatSchedule dialog(this, caption, day);
    if (RunModal(dialog) != QDialog::Accepted) {
        return;
    }
    // Gets both selectedDay_, on the reference year, and displayedYear_, because the dialog's
    // dates lie in the displayed year and the schedule's keys do not.
    RepeatPatternInYear(control_, selectedDay_, displayedYear_, dialog.PeriodKind(),
                        dialog.StartDate(), dialog.EndDate(), GetSelectedPatternId());
    Calendar->update();
}

// Changing the year clears the whole schedule of the working copy, so nothing is touched until the
// question is answered with Yes.
void TFormOutputPowerControlSetting::ComboBoxYearChange() {
    const int chosen = ComboBoxYear->currentText().toInt();
    // Choosing the present year again asks nothing and keeps the schedule.
    if (filling_ || chosen == displayedYear_) {
        return;
    }
    Message::TConfirmDialog question;
    if (question.Show(UnescapeNewlines(OcpTexts().MsgCalendarYear)) != Message::mrYes) {
        // The list already shows the new year, so it is put back to the one still in use.
        filling_ = true;
        ComboBoxYear->setCurrentIndex(ComboBoxYear->findText(QString::number(displayedYear_)));
        filling_ = false;
        return;
    }
    displayedYear_ = chosen;
    // Day 1 comes first for the same reason as in ShowMonth: 29 February may not exist in the
    // chosen year.
    Calendar->SetDateElement(CalendarLayout::Day, 1);
    Calendar->SetDateElement(CalendarLayout::Year, chosen);
    control_.SetReferenceYear(chosen);
    control_.ClearSchedule();
    Calendar->update();
    // selectedDay_ is kept and checked against the new year; its pattern has gone with the
    // schedule.
    ShowSelectedDay();
}

// The index is converted straight to TControlTarget, which holds as long as the constructor adds
// the entries in that type's order.
void TFormOutputPowerControlSetting::ComboBoxTargetChange() {
    const int index = ComboBoxTarget->currentIndex();
    control_.SetTarget(static_cast<TControlTarget>(index));
    ButtonArbitrarily->setVisible(index == 3);
}

// The dialog starts from the stored capacities. They are read into a local list and written back
// on acceptance, so a cancelled dialog leaves the control as it was.
void TFormOutputPowerControlSetting::ButtonArbitrarilyClick() {
    std::vector<double> capacities;
    control_.GetUserCapacities(capacities);
    TFormArbitrarilyCapacity dialog(this, capacities);
    if (RunModal(dialog) != QDialog::Accepted) {
        return;
    }
    dialog.GetCapacities(capacities);
    control_.SetUserCapacities(capacities);
}

// EnableEditControls turns on both month arrows, so UpdateMonthButtons follows to switch off the
// one that leads out of the year.
void TFormOutputPowerControlSetting::CheckBoxValidClick() {
    control_.Enabled = CheckBoxValid->isChecked();
    EnableEditControls(control_.Enabled);
    UpdateMonthButtons();
}

// Leaves the switch itself, the recalculation button, OK and Cancel out of the list, so they can
// be used while the control is off. Callers run UpdateMonthButtons afterwards.
void TFormOutputPowerControlSetting::EnableEditControls(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             GroupBoxTarget, GroupBoxDetail, ComboBoxTarget, ButtonArbitrarily, ComboBoxYear,
             ButtonMonthBack, ComboBoxMonth, ButtonMonthForward, ComboBoxPatternName,
             ButtonEditPattern, ButtonRepeat, ButtonImport, ButtonSave}) {
        w->setEnabled(enabled);
    }
}

void TFormOutputPowerControlSetting::ButtonSaveClick() {
    const std::string path = AskSavePath();
    if (!path.empty()) {
        control_.SaveToFile(path);
    }
}

void TFormOutputPowerControlSetting::ButtonImportClick() {
    const std::string path = AskOpenPath();
    if (!path.empty()) {
        LoadOcpFile(path);
    }
}

// Shared by the import button and by a dropped file.
void TFormOutputPowerControlSetting::LoadOcpFile(const std::string& path) {
    // A failed load changes nothing of the model but shows January all the same.
    control_.LoadFromFile(path);
    // The year and the patterns can both differ after a load, so the lists are rebuilt along with
    // the selection.
    ReloadView();
    Calendar->update();
}

// Takes exactly one file with the suffix ocp in upper or lower case: "plan.OCP" is loaded, while
// "plan.txt" or two files at once bring the error message.
void TFormOutputPowerControlSetting::DropFiles(const QStringList& paths) {
    if (paths.size() != 1 ||
        QFileInfo(paths.front()).suffix().compare("ocp", Qt::CaseInsensitive) != 0) {
        OcpError(OcpTexts().ErrMsgOCPDrop);
        return;
    }
    LoadOcpFile(paths.front().toStdString());
    // ReloadView has enabled the pattern controls for the selected day, so the state of the switch
    // is applied again, followed by the month arrows.
    EnableEditControls(CheckBoxValid->isChecked());
    UpdateMonthButtons();
}

void TFormOutputPowerControlSetting::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts anything with URLs; the number and type of the files are tested at the drop, where
    // an error can be shown.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TFormOutputPowerControlSetting::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // A URL that isn't a local file gives an empty path, which DropFiles refuses for its
        // missing suffix.
        paths << url.toLocalFile();
    }
    event->acceptProposedAction();
    DropFiles(paths);
}

bool TFormOutputPowerControlSetting::ConfirmCapacityGap() {
    TOcpWarningQuestion question;
    // Closing the box without choosing Yes counts as a refusal.
    return question.Show(UnescapeNewlines(OcpTexts().MsgUnacceptableGap)) == Message::mrYes;
}

// Closes the dialog with the reflect result if the settings allow it. On an error, or when the
// user refuses the capacity gap, it returns early and the dialog stays open with the edits kept.
void TFormOutputPowerControlSetting::ButtonRecalculationClick() {
    // noResults_ may be empty; it is tested before the call, and without it results are taken to
    // exist.
    switch (CheckReflect(control_, noResults_ && noResults_())) {
    case ReflectNotCalculated:
        OcpError(OcpTexts().ReCalculationErrMsgNonCalculation);
        return;
    case ReflectOldData:
        OcpError(OcpTexts().ReCalculationErrMsgOldData);
        return;
    case ReflectPcsSetting:
        OcpError(OcpTexts().ReCalculationErrMsgPcsSetting);
        return;
    case ReflectUserSetting:
        OcpError(OcpTexts().ReCalculationErrMsgArbitrarilySetting);
        return;
    case ReflectCapacityGap:
        if (!ConfirmCapacityGap()) {
            return;
        }
        break;
    case ReflectPossible:
        break;
    }
    // Ends the dialog with a result of its own, by which the caller of exec can tell this way out
    // from OK and Cancel.
    done(kReflectResult);
}
