/*
 * Shows the result of a locus run in a modal dialog with one tab per recorded day. The constructor
 * builds a single content panel (picture, day information, impact grid), and PageControl1Change
 * moves that panel into the current tab's page and refills it. The tab index is the shared key: it
 * selects the recorder's day, the picture and the locus whose times the legend shows. The legend
 * is a separate window owned by the form; it opens with the form, follows the current tab while
 * visible and is closed in FormClose. Printing and CSV output are handed to the writer, which gets
 * the days of the whole result, not just those of the current tab.
 */
#include "shading/ui/zuzianimationoutputform.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "shading/ui/kisekihanreidlg.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>

// The day's picture, centred and scaled in proportion to fill the box.
class TLocusPictureBox : public QWidget {
public:
    explicit TLocusPictureBox(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ImageCapture"));
    }
    // Takes a null image as well, which empties the box; update() queues the repaint, so nothing
    // is drawn here.
    void SetPicture(const QImage& picture) {
        picture_ = picture;
        update();
    }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Without this check a day with no picture would go on to scale an empty size.
        if (picture_.isNull()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The largest size of the picture's proportions that fits: an 800x600 picture in a 400x400
        // box becomes 400x300, and the next line centres it at x 0, y 50. Small pictures are
        // enlarged too. It is worked out on each paint, so resizing the box needs no other code.
        const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
        const QRect target((width() - size.width()) / 2, (height() - size.height()) / 2,
                           size.width(), size.height());
        painter.drawImage(target, picture_);
    }

private:
    QImage picture_;
};

namespace {

QString OutputText(const std::string& text) {
    return QString::fromStdString(text);
}

// A label of the information panel's two columns.
QLabel* OutputLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    return DialogControls::MakeLabel(parent, name, QString::fromUtf8(text), x, y, 160);
}

constexpr int kGridColumnWidth = 80;
constexpr int kGridFixedWidth = 25;

} // namespace

// Builds all controls first, then translates them, then adapts them to the result: title, hidden
// or disabled controls, tabs and grid headings. The order matters at the end, where the first page
// is filled before the legend exists and before the tab signal is connected.
TZuziAnimationOutputForm::TZuziAnimationOutputForm(QWidget* owner, IZuziAnimationWriter& writer,
                                                   const TLocusResult& result,
                                                   const std::vector<QImage>& pictures)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      writer_(writer), result_(result), pictures_(pictures) {
    setObjectName(QStringLiteral("ZuziAnimationOutputForm"));
    setModal(true);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonPrint = DialogControls::MakeButton(this, "ButtonPrint", "軌跡印刷");
    ButtonCsv = DialogControls::MakeButton(this, "ButtonCsv", "CSVファイルに保存");
    ButtonLegend = DialogControls::MakeButton(this, "ButtonLegend", "凡例");
    ButtonCancel = DialogControls::MakeButton(this, "ButtonCancel", "キャンセル");
    for (QPushButton* b : {ButtonPrint, ButtonCsv, ButtonLegend, ButtonCancel}) {
        b->setMinimumSize(110, 26);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);

    // Parented to the form but not added to its layout: PageControl1Change puts it into a page's
    // layout. There is one set of controls for all days, so whatever is set on them must be set
    // again on each change of tab.
    PanelContent = new QWidget(this);
    PanelContent->setObjectName(QStringLiteral("PanelContent"));
    auto* content = new QHBoxLayout(PanelContent);
    content->setContentsMargins(4, 4, 4, 4);
    PanelLeft = new QWidget(PanelContent);
    PanelLeft->setObjectName(QStringLiteral("PanelLeft"));
    auto* left = new QGridLayout(PanelLeft);
    left->setContentsMargins(0, 0, 0, 0);
    ImageCapture = new TLocusPictureBox(PanelLeft);
    left->addWidget(ImageCapture, 0, 0);
    ButtonOpenGrid = DialogControls::MakeButton(PanelLeft, "ButtonOpenGrid", "<<");
    ButtonOpenGrid->setFixedSize(32, 24);
    // Shares cell 0,0 with the picture, so the button lies over the picture's top right corner and
    // takes no width from it. It starts hidden because the right panel starts open.
    left->addWidget(ButtonOpenGrid, 0, 0, Qt::AlignTop | Qt::AlignRight);
    ButtonOpenGrid->hide();
    content->addWidget(PanelLeft, 1);

    PanelRight = new QWidget(PanelContent);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(0, 0, 0, 0);
    PanelInformation = new QWidget(PanelRight);
    PanelInformation->setObjectName(QStringLiteral("PanelInformation"));
    PanelInformation->setFixedHeight(100);
    LabelDateLabel = OutputLabel(PanelInformation, "LabelDateLabel", "反射光検証日", 4, 4);
    LabelDate = OutputLabel(PanelInformation, "LabelDate", "", 130, 4);
    LabelStartLabel = OutputLabel(PanelInformation, "LabelStartLabel", "検証開始時", 4, 28);
    LabelStart = OutputLabel(PanelInformation, "LabelStart", "", 130, 28);
    LabelStopLabel = OutputLabel(PanelInformation, "LabelStopLabel", "検証終了時", 4, 52);
    LabelStop = OutputLabel(PanelInformation, "LabelStop", "", 130, 52);
    LabelIntervalLabel =
        OutputLabel(PanelInformation, "LabelIntervalLabel", "検証間隔(分)", 4, 76);
    LabelInterval = OutputLabel(PanelInformation, "LabelInterval", "", 130, 76);
    ButtonCloseGrid = DialogControls::MakeButton(PanelInformation, "ButtonCloseGrid", ">>");
    ButtonCloseGrid->setGeometry(300, 4, 32, 24);
    right->addWidget(PanelInformation);

    StringGrid = new TStringGrid(PanelRight);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->SetColCount(5);
    // A starting size of one heading row plus kImpactRows; PageControl1Change sets the count again
    // from the rows of the day shown.
    StringGrid->SetRowCount(1 + Shadow::kImpactRows);
    StringGrid->SetFixedCols(1);
    StringGrid->SetFixedRows(1);
    StringGrid->horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
    StringGrid->verticalHeader()->setDefaultSectionSize(20);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Headings and the first two columns are centred; from column 2 on, the start, stop and
    // interval values below the heading row are aligned right.
    StringGrid->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return Qt::AlignVCenter | (col >= 2 && row >= 1 ? Qt::AlignRight : Qt::AlignHCenter);
    };
    // 25 + 4 * 80 + 20 = 365 pixels: the narrow fixed column, four data columns and room for the
    // vertical scroll bar, which is permanently on. The horizontal bar is off, so a wider column
    // would be cut off with no way to scroll to it. PanelRight takes the same width below.
    StringGrid->setFixedWidth(kGridFixedWidth + 4 * kGridColumnWidth + 20);
    right->addWidget(StringGrid, 1);
    PanelNone = new QWidget(PanelRight);
    PanelNone->setObjectName(QStringLiteral("PanelNone"));
    auto* none = new QVBoxLayout(PanelNone);
    LabelNone = new QLabel(QString::fromUtf8("「反射光検証」チェックがONの物体がありません"),
                           PanelNone);
    LabelNone->setObjectName(QStringLiteral("LabelNone"));
    LabelNone->setWordWrap(true);
    none->addWidget(LabelNone);
    none->addStretch(1);
    // PanelNone and the grid share the same place in the panel; the record count further down
    // decides which of the two is shown.
    PanelNone->hide();
    right->addWidget(PanelNone, 1);
    PanelRight->setFixedWidth(StringGrid->width());
    content->addWidget(PanelRight);

    resize(960, 640);
    // The starting size is also the minimum, so the dialog can be enlarged or maximised but not
    // made smaller than 960x640.
    setMinimumSize(size());
    ApplyUiFont(this);
    ApplyUiFont(StringGrid);
    Translation::Translate("TZuziAnimationOutputForm", this);

    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimationOutput;
    // Set after Translate, so that the title chosen by the kind of locus is the one that remains.
    setWindowTitle(OutputText(result_.LocusReflection ? t.CaptionHansha : t.CaptionZuzi));
    // Shadow loci have no reflection records to list or save. ButtonOpenGrid stays hidden as well,
    // so the user cannot bring the panel back.
    if (!result_.LocusReflection) {
        PanelRight->hide();
        ButtonCsv->hide();
    }
    ButtonPrint->setEnabled(result_.PrinterAvailable);

    const Shadow::TReflectionRecorder& recorder = result_.Recorder;
    // Tabs are added in the recorder's order, so a tab's index is its day's index;
    // PageControl1Change depends on this. Object names count from 1: day 0 is TabSheet1.
    for (std::size_t i = 0; i < recorder.DayCount(); ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        PageControl1->addTab(page, OutputText(TabCaption(result_.LocusPeriodMode,
                                                         static_cast<int>(i),
                                                         recorder.Day(i).Day)));
    }
    // The test covers the whole run, not one day: if any day has records the grid stays, and a day
    // without hits is still shown in it. PageControl1Change uses the same test before filling
    // cells.
    if (recorder.RecordCount() > 0) {
        StringGrid->horizontalHeader()->resizeSection(0, kGridFixedWidth);
        StringGrid->SetCells(0, 0, "");
        StringGrid->SetCells(1, 0, t.GridTitleName);
        StringGrid->SetCells(2, 0, t.GridTitleStart);
        StringGrid->SetCells(3, 0, t.GridTitleStop);
        StringGrid->SetCells(4, 0, t.GridTitleInterval);
    } else {
        StringGrid->hide();
        PanelNone->show();
    }
    // With no tabs there is no page to take the panel, and it would otherwise lie loose over the
    // dialog.
    if (PageControl1->count() == 0) {
        PanelContent->hide();
    }
    // Fills the first page directly, since the signal is not yet connected when the first tab
    // becomes current. The legend is not created yet either, which is why the handler tests
    // legend_.
    PageControl1Change();
    legend_ = new TKiseki_Hanrei_dlg(this);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(ButtonPrint, &QPushButton::clicked, this, &TZuziAnimationOutputForm::ButtonPrintClick);
    connect(ButtonCsv, &QPushButton::clicked, this, &TZuziAnimationOutputForm::ButtonCsvClick);
    connect(ButtonLegend, &QPushButton::clicked, this,
            &TZuziAnimationOutputForm::ButtonLegendClick);
    connect(ButtonCloseGrid, &QPushButton::clicked, this,
            &TZuziAnimationOutputForm::ButtonCloseGridClick);
    connect(ButtonOpenGrid, &QPushButton::clicked, this,
            &TZuziAnimationOutputForm::ButtonOpenGridClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TZuziAnimationOutputForm::~TZuziAnimationOutputForm() = default;

// Gives the step count and times of one day's locus. An index outside Loci, including the -1 a tab
// control without pages reports, gives a count of 0 and no times, so callers need no check of
// their own.
void TZuziAnimationOutputForm::LegendOf(int index, int& count,
                                        std::vector<int32_t>& times) const {
    count = 0;
    times.clear();
    if (index >= 0 && static_cast<std::size_t>(index) < result_.Loci.size()) {
        const auto& locus = result_.Loci[static_cast<std::size_t>(index)];
        count = locus.stepCount;
        times = locus.times;
    }
}

void TZuziAnimationOutputForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    // Running FormShow for them would reopen a legend the user had hidden and move the focus.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// Opens the legend with day 0, the tab a new form starts on, then focuses the first usable button:
// print if enabled, else CSV if not hidden, else cancel.
void TZuziAnimationOutputForm::FormShow() {
    int count = 0;
    std::vector<int32_t> times;
    LegendOf(0, count, times);
    legend_->SetLegend(count, times, TRect());
    legend_->show();
    if (ButtonPrint->isEnabled()) {
        ButtonPrint->setFocus();
    } else if (!ButtonCsv->isHidden()) {
        ButtonCsv->setFocus();
    } else {
        ButtonCancel->setFocus();
    }
}

void TZuziAnimationOutputForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void TZuziAnimationOutputForm::FormClose() {
    if (legend_) {
        legend_->close();
    }
}

// Brings the shared panel to the current tab and loads that day into it: picture, date and times,
// grid rows, then the legend if it is open. It runs once from the constructor and then on each
// change of tab.
void TZuziAnimationOutputForm::PageControl1Change() {
    const int i = PageControl1->currentIndex();
    const Shadow::TReflectionRecorder& recorder = result_.Recorder;
    if (i < 0 || static_cast<std::size_t>(i) >= recorder.DayCount()) {
        return;
    }
    const auto index = static_cast<std::size_t>(i);
    QWidget* page = PageControl1->widget(i);
    // True on the first call, when the form is still the parent, and on each real change of page.
    // Adding the panel to the page's layout also takes it from its former parent; a widget is
    // hidden when its parent changes, hence the show().
    if (PanelContent->parentWidget() != page) {
        page->layout()->addWidget(PanelContent);
        PanelContent->show();
    }
    // A day without a picture gets a null image, so that the previous tab's picture does not stay
    // on view.
    ImageCapture->SetPicture(index < pictures_.size() ? pictures_[index] : QImage());

    const Shadow::TReflectionDay& day = recorder.Day(index);
    const Shadow::TCalcTime& d = day.Day;
    // The date format comes from the ZuziAnimation texts, while the title and grid headings come
    // from ZuziAnimationOutput.
    const auto& t = Translation::TransString().GetVesmiraIni()->ZuziAnimation;
    LabelDate->setText(OutputText(
        Localisation::FormatText(t.CadDay, d.Start.GetMonth(), d.Start.GetDay())));
    LabelStart->setText(OutputText(FormatHourMinute(d.Start.GetHour(), d.Start.GetMinute())));
    LabelStop->setText(OutputText(FormatHourMinute(d.End.GetHour(), d.End.GetMinute())));
    LabelInterval->setText(QString::number(d.Interval));
    if (recorder.RecordCount() > 0) {
        const auto rows = Shadow::ImpactRows(day);
        // The grid holds every row of the day, no more: a day of fewer rows
        // after a longer one leaves none of the other day's behind.
        StringGrid->SetRowCount(1 + static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                // Shifted by one both ways to keep the heading row and the fixed column:
                // rows[0][0] goes to column 1, row 1.
                StringGrid->SetCells(static_cast<int>(c) + 1, static_cast<int>(r) + 1,
                                     rows[r][c]);
            }
        }
    }
    // A hidden legend is left as it is; ButtonLegendClick loads the current day before showing it
    // again.
    if (legend_ && legend_->isVisible()) {
        int count = 0;
        std::vector<int32_t> times;
        LegendOf(i, count, times);
        legend_->UpdateLegend(times, count);
    }
}

void TZuziAnimationOutputForm::ButtonPrintClick() {
    writer_.Print(result_.Days);
}

void TZuziAnimationOutputForm::ButtonCsvClick() {
    writer_.WriteCsv(result_.Days, result_.Recorder);
}

// Toggles the legend. The day may have changed while it was hidden, so its contents are renewed
// before it is shown.
void TZuziAnimationOutputForm::ButtonLegendClick() {
    if (legend_->isVisible()) {
        legend_->hide();
        return;
    }
    int count = 0;
    std::vector<int32_t> times;
    LegendOf(PageControl1->currentIndex(), count, times);
    legend_->UpdateLegend(times, count);
    legend_->show();
}

// ButtonCloseGrid lies inside the panel being hidden, so its counterpart over the picture appears
// and takes the focus. ButtonOpenGridClick reverses this; exactly one of the two buttons should be
// available at a time.
void TZuziAnimationOutputForm::ButtonCloseGridClick() {
    PanelRight->hide();
    ButtonOpenGrid->show();
    ButtonOpenGrid->setFocus();
}

void TZuziAnimationOutputForm::ButtonOpenGridClick() {
    PanelRight->show();
    ButtonOpenGrid->hide();
    ButtonCloseGrid->setFocus();
}
