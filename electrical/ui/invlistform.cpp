/*
 * Builds a grid with one column per inverter record and a matching check box for each, sized from
 * the number of records passed in. The constructor makes and places the controls; showing the
 * dialog fills the cells from inverters_, the working copy. Clicks on the boxes, the two
 * select-all buttons and the rectangle drag change the check marks and end in UpdateButtons, which
 * decides what can be pressed next. The image under the boxes forwards its mouse events to the
 * form, which holds the drag state, while a timer scrolls the box during a drag. Edits stay in
 * inverters_ until OkClick copies them to the caller's vector.
 */
#include "electrical/ui/invlistform.h"

#include "core/ui/stringgrid.h"
#include "electrical/inverterlist.h"
#include "electrical/ui/invform.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

using namespace InverterList;

namespace {

// Built-in row titles; a language file replaces them by the grid's keys.
const char* const kRowTitles[kRowCount] = {"メーカー名",
                                           "型番",
                                           "定格出力電圧(V)",
                                           "運転可能電圧範囲(最小)(V)",
                                           "運転可能電圧範囲(最大)(V)",
                                           "定格容量(kW)",
                                           "PCS動作容量最大値(kW)",
                                           "最大入力電流(PCS全体)(A)",
                                           "MPPT動作電圧範囲(最小)(V)",
                                           "MPPT動作電圧範囲(最大)(V)",
                                           "入力方式",
                                           "起動電圧(V)",
                                           "起動電流(A)",
                                           "停止電圧(V)",
                                           "停止電流(A)",
                                           "電力変換効率(代表値)",
                                           "電力変換効率(詳細)"};

// Both heights go into CheckArea together with the number of boxes; the panel and scroll box take
// their final sizes from its result.
constexpr int kDesignPanelHeight = 48;
constexpr int kDesignScrollHeight = 125;

// The surface under the check boxes: the button face, and the selection
// rectangle drawn over it while a drag goes on.
class TBandImage : public QWidget {
public:
    // The image keeps no drag state of its own: it asks the form whether a drag is on and where
    // the band lies, so the form calls update() after each change.
    explicit TBandImage(TIV_inv_Kousei_frm* form, QWidget* parent) : QWidget(parent), form_(form) {
        setObjectName("Image_Inv");
        setAutoFillBackground(false);
    }

protected:
    // Automatic background filling is off, so the face colour has to be painted here before the
    // band, which also wipes the band of the previous paint.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        if (form_->Dragging()) {
            p.setPen(QPen(Qt::blue, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(form_->BandRect());
        }
    }
    // Press and release pass button(), the one that changed; the move handler passes buttons(),
    // the ones held, because Qt reports no single button for a move.
    void mousePressEvent(QMouseEvent* e) override {
        form_->ImageMouseDown(e->button(), e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        form_->ImageMouseMove(e->buttons(), e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        form_->ImageMouseUp(e->button(), e->position().toPoint());
    }
    void enterEvent(QEnterEvent*) override {
        // Taking the focus may scroll the box; keep where it was.
        if (auto* area = form_->ScrollBox()) {
            const int pos = area->verticalScrollBar()->value();
            form_->Panel()->setFocus();
            area->verticalScrollBar()->setValue(pos);
        }
    }

private:
    TIV_inv_Kousei_frm* form_;
};

// The scroll box: the wheel moves it by 8 pixels.
class TWheelScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    // The step does not depend on how far the wheel turned, and setValue keeps the result within
    // the bar's range. Accepting the event stops it from going on to the parent.
    void wheelEvent(QWheelEvent* e) override {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() + (e->angleDelta().y() < 0 ? 8 : -8));
        e->accept();
    }
};

} // namespace

// targets is dereferenced in the initialiser list, so it must not be null, and the vector has to
// stay alive until OkClick has written to it.
TIV_inv_Kousei_frm::TIV_inv_Kousei_frm(QWidget* owner, std::vector<Tinv>* targets,
                                       bool usePhotonData, const TEquipmentFolders& folders)
    : QDialog(owner), targets_(targets), inverters_(*targets), usePhotonData_(usePhotonData),
      folders_(folders) {
    setObjectName("IV_inv_Kousei_frm");
    setWindowTitle(QString::fromUtf8("パワーコンディショナー詳細設定一覧"));
    // EditRecord is a public hook with this default: a modal settings dialog working on the record
    // it is given. A caller may set another function, as long as it returns true just when the
    // record was confirmed.
    EditRecord = [this](Tinv& record) {
        TINVForm dialog(this, usePhotonData_, &record, folders_);
        return dialog.exec() == QDialog::Accepted;
    };
    ApplyUiFont(this);
    // Columns and boxes stop at kMaxInverters. With 450 records 400 are shown; the other 50 stay
    // in inverters_ and go back unchanged on OK.
    const int n = std::min(static_cast<int>(inverters_.size()), kMaxInverters);

    auto* title = new QLabel(QString::fromUtf8("【パワーコンディショナー一覧】"), this);
    title->setObjectName("Label1");
    title->move(8, 8);
    title->adjustSize();

    grid_ = new TStringGrid(this);
    grid_->setObjectName("StringGrid1");
    // Three columns are a starting size; the real count, n + 1, is set once the titles have been
    // translated and measured.
    grid_->SetColCount(3);
    grid_->SetRowCount(kRowCount + 1);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < kRowCount; ++r) {
        grid_->SetCells(0, r + 1, kRowTitles[r]);
    }
    // Headings and row titles are centred, the two name rows (maker and model) are set left, and
    // the remaining rows are set right like numbers.
    grid_->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        if (col == 0 || row == 0)
            return Qt::AlignCenter;
        if (row == 1 || row == 2)
            return Qt::AlignLeft | Qt::AlignVCenter;
        return Qt::AlignRight | Qt::AlignVCenter;
    };

    group_ = new QGroupBox(QString::fromUtf8("設定PCS選択"), this);
    group_->setObjectName("GBox_Inv");
    allOn_ = new QPushButton(QString::fromUtf8("全選択"), group_);
    allOn_->setObjectName("All_on_btn");
    allOff_ = new QPushButton(QString::fromUtf8("全解除"), group_);
    allOff_->setObjectName("All_off_btn");
    setButton_ = new QPushButton(QString::fromUtf8("設定"), group_);
    setButton_->setObjectName("Inv_set_btn");
    setButton_->setEnabled(false);
    scrollBox_ = new TWheelScrollArea(group_);
    scrollBox_->setObjectName("ScrollBox_Inv");
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel is made without a parent; scrollBox_->setWidget below takes ownership of it.
    panel_ = new QWidget;
    panel_->setObjectName("Panel_Inv");
    panel_->setFocusPolicy(Qt::ClickFocus);
    image_ = new TBandImage(this, panel_);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK_btn");
    auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    cancel->setObjectName("Cancel_btn");
    // The timer is not started here. The first move of a drag starts it, and TimerTick may change
    // its interval later.
    timer_ = new QTimer(this);
    timer_->setObjectName("Timer_Inv");
    timer_->setInterval(30);

    // Translation has to follow the naming and default texts of the controls and come before
    // column 0 is measured, or the width would fit the built-in titles instead of the translated
    // ones.
    Translation::Translate("TIV_inv_Kousei_frm", this);

    // Column 0 fits its widest title.
    const QFontMetrics metrics(grid_->font());
    int widest = 0;
    for (int r = 0; r <= kRowCount; ++r) {
        widest =
            std::max(widest, metrics.horizontalAdvance(QString::fromStdString(grid_->Cells(0, r))));
    }
    // The column never gets narrower than the others: a widest title of 100 pixels gives 120, one
    // of 150 gives 162.
    const int col0 = std::max(kColumnWidth, widest + 12);
    const int line = grid_->GridLineWidth();
    // This is the size for column 0 and two inverter columns; GridGrowth then supplies what n
    // inverters add to the width and height.
    int gridWidth = col0 + 2 * kColumnWidth + 2 * grid_->frameWidth();
    int gridHeight = (kRowCount + 1) * kRowHeight + 2 * grid_->frameWidth();
    grid_->SetColCount(n + 1);
    grid_->setColumnWidth(0, col0);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const TGridGrowth growth = GridGrowth(n, kColumnWidth, line, bar);
    gridWidth += growth.Width;
    gridHeight += growth.Height;
    if (growth.HorizontalScrollBar) {
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    grid_->setGeometry(8, 28, gridWidth, gridHeight);
    // Grid headings and check boxes share this prefix and number from 1, so box i belongs to
    // record i and to grid column i + 1.
    const std::string pcs = Translation::TransString().GetVesmiraIni()->Common.Pcs;
    for (int c = 1; c <= n; ++c) {
        grid_->SetCells(c, 0, pcs + std::to_string(c));
    }

    boxes_.assign(static_cast<std::size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        const TBoxRect r = CheckBoxRect(i);
        auto* box = new QCheckBox(QString::fromStdString(pcs + std::to_string(i + 1)), panel_);
        box->setGeometry(r.Left, r.Top, r.Width, r.Height);
        box->setProperty("tag", i);
        // clicked comes from the user's clicks and not from setChecked, so code that sets the
        // boxes itself has to call UpdateButtons afterwards.
        connect(box, &QCheckBox::clicked, this, [this] { UpdateButtons(); });
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    const TCheckArea area = CheckArea(n, kDesignPanelHeight, kDesignScrollHeight);
    panel_->resize(area.PanelWidth, area.PanelHeight);
    image_->setGeometry(0, 0, area.PanelWidth, area.PanelHeight);
    // The image lies beneath the boxes, so a press on a box reaches the box and a press between
    // them can start a band.
    image_->lower();
    scrollBox_->setWidget(panel_);
    scrollBox_->setVerticalScrollBarPolicy(area.Scrolls ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
    scrollBox_->setGeometry(8, 20, area.ScrollWidth, area.ScrollHeight);

    // The group box follows the grid, 8 pixels below it, and is at least 100 high: a scroll box of
    // 125 gives 153, one of 48 gives 100.
    const int groupTop = 28 + gridHeight + 8;
    const int groupHeight = std::max(area.ScrollHeight + 28, 100);
    group_->setGeometry(8, groupTop, gridWidth, groupHeight);
    // m is the middle of the space between the check panel and the group's right edge. With a grid
    // width of 600 and a panel width of 200 it is 400, and the set button runs from 363 to 438.
    const int m = (gridWidth + area.PanelWidth) / 2;
    allOn_->setGeometry(m - 60, 24, 50, 25);
    allOff_->setGeometry(m + 10, 24, 50, 25);
    WidenButtonToText(allOn_, true);
    WidenButtonToText(allOff_);
    setButton_->setGeometry(m - 37, 60, 75, 25);

    const int buttonsTop = groupTop + groupHeight + 10;
    // The cancel button ends flush with the grid's right edge, at 8 + gridWidth.
    ok->setGeometry(8 + gridWidth - 170, buttonsTop, 80, 26);
    cancel->setGeometry(8 + gridWidth - 80, buttonsTop, 80, 26);
    setFixedSize(gridWidth + 16, buttonsTop + 36);

    connect(allOn_, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : boxes_)
            b->setChecked(true);
        UpdateButtons();
    });
    connect(allOff_, &QPushButton::clicked, this, [this] {
        for (QCheckBox* b : boxes_)
            b->setChecked(false);
        UpdateButtons();
    });
    connect(setButton_, &QPushButton::clicked, this, [this] { InvSetClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(timer_, &QTimer::timeout, this, [this] { TimerTick(); });
}

// The cells are filled at each showing and not in the constructor, so the grid holds titles and
// headings alone until then.
void TIV_inv_Kousei_frm::showEvent(QShowEvent* event) {
    FillList();
    UpdateButtons();
    image_->update();
    QDialog::showEvent(event);
}

// The loop runs over the boxes, not the records, which keeps it inside the grid's columns when
// there are more records than kMaxInverters.
void TIV_inv_Kousei_frm::FillList() {
    const TListTexts texts = ProgramListTexts();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        for (int r = 1; r <= kRowCount; ++r) {
            grid_->SetCells(static_cast<int>(i) + 1, r, CellText(inverters_[i], r, texts));
        }
    }
}

// With five boxes, none checked leaves just select-all enabled, three checked enable all three
// buttons, and five checked disable select-all. Without boxes the three are disabled.
void TIV_inv_Kousei_frm::UpdateButtons() {
    const auto k = std::count_if(boxes_.begin(), boxes_.end(),
                                 [](const QCheckBox* b) { return b->isChecked(); });
    setButton_->setEnabled(k >= 1);
    allOff_->setEnabled(k >= 1);
    allOn_->setEnabled(k < static_cast<long>(boxes_.size()));
}

// The first checked record is edited in place in inverters_, then serves as the source for the
// other checked ones. With boxes 2, 4 and 5 checked, record index 1 is edited and 3 and 4 receive
// the copy. A cancelled edit copies nothing.
void TIV_inv_Kousei_frm::InvSetClick() {
    std::vector<bool> checked;
    for (const QCheckBox* b : boxes_)
        checked.push_back(b->isChecked());
    const int first = FirstChecked(checked);
    if (first >= static_cast<int>(inverters_.size()) || !EditRecord)
        return;
    if (EditRecord(inverters_[static_cast<std::size_t>(first)])) {
        CopyToChecked(inverters_, checked);
        FillList();
    }
}

// Records are assigned one by one, so the caller's vector keeps its size. Cancel goes straight to
// reject and leaves the caller's records as they were.
void TIV_inv_Kousei_frm::OkClick() {
    for (std::size_t i = 0; i < targets_->size() && i < inverters_.size(); ++i) {
        (*targets_)[i] = inverters_[i];
    }
    accept();
}

// The drag may run up or to the left of its start; normalized() puts the corners in order so the
// rectangle can be drawn.
QRect TIV_inv_Kousei_frm::BandRect() const {
    return QRect(QPoint(bandStart_.x(), bandStart_.y()), QPoint(bandEndX_, bandEndY_)).normalized();
}

// The image starts at the panel's top left corner, so the bar's value is also the image's y
// coordinate of the first visible line.
int TIV_inv_Kousei_frm::ScrollPosition() const {
    return scrollBox_->verticalScrollBar()->value();
}

int TIV_inv_Kousei_frm::VisibleHeight() const {
    return scrollBox_->viewport()->height();
}

// Start and end begin at the same point, so a release without a move leaves a band of no extent
// instead of the end of the last drag.
void TIV_inv_Kousei_frm::ImageMouseDown(Qt::MouseButton button, QPoint at) {
    if (button == Qt::LeftButton) {
        bandStart_ = at;
        bandEndX_ = at.x();
        bandEndY_ = at.y();
        dragging_ = true;
    }
    panel_->update();
    image_->update();
}

void TIV_inv_Kousei_frm::ImageMouseMove(Qt::MouseButtons buttons, QPoint at) {
    if (buttons & Qt::LeftButton) {
        // The timer keeps scrolling while the mouse is held still outside the visible part, when
        // no more move events arrive.
        if (!timer_->isActive())
            timer_->start();
        // The raw position is kept for TimerTick, which needs to see that the mouse is past the
        // edge; the band's end is held to the visible part.
        lastMouse_ = at;
        bandEndX_ = at.x();
        bandEndY_ = ClampToVisible(at.y(), ScrollPosition(), VisibleHeight());
    }
    image_->update();
}

void TIV_inv_Kousei_frm::ImageMouseUp(Qt::MouseButton button, QPoint at) {
    const bool left = button == Qt::LeftButton;
    if (left) {
        // Stopping the timer first ends the scrolling with the drag; left running, it would go on
        // moving the box from the last mouse position.
        timer_->stop();
        bandEndX_ = at.x();
        bandEndY_ = ClampToVisible(at.y(), ScrollPosition(), VisibleHeight());
        dragging_ = false;
    }
    if (left) {
        // A band only adds check marks: boxes outside it keep their state, and boxes inside that
        // were already checked stay checked.
        for (int i : BoxesInBand(static_cast<int>(boxes_.size()), bandStart_.x(), bandStart_.y(),
                                 bandEndX_, bandEndY_)) {
            boxes_[static_cast<std::size_t>(i)]->setChecked(true);
        }
        UpdateButtons();
    }
    image_->update();
}

// AutoScrollStep derives the distance and the next interval from the last mouse height and the
// visible part. A step of 0 leaves both the bar and the interval alone.
void TIV_inv_Kousei_frm::TimerTick() {
    const TAutoScroll step =
        AutoScrollStep(lastMouse_.y(), ScrollPosition(), VisibleHeight(), timer_->interval());
    if (step.Delta != 0) {
        QScrollBar* bar = scrollBox_->verticalScrollBar();
        bar->setValue(bar->value() + step.Delta);
        timer_->setInterval(step.Interval);
    }
}
