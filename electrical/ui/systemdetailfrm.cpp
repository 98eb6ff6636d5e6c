/*
 * Shows a modal view of a system's diagnosis and, per inverter tab, its string diagram, wired
 * arrays and string values, plus a yes/no dialog for accepting warnings. The constructor copies
 * the wiring and inverters, builds the widgets and fills both grids; the warning tree follows on
 * show. A tab change refreshes the model name, both grids and the diagram from those copies.
 * Diagnosis() is built afresh for each use, so edited thresholds count at once. Mouse events reach
 * eventFilter, which shows panel hints and turns a hovered array row into highlighted panels
 * through arrayRows_, the state shared by grid and painter.
 */
#include "electrical/ui/systemdetailfrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/numformat.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "electrical/ui/warningthresholdfrm.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kDetailRowHeight = 24;
// Both row counts include the header, because FitGrid counts from row 0: 7 means the header and
// six strings, and 3 below means the header and two arrays.
constexpr int kStringRows = 7;
constexpr int kArrayRows = 3;

const Dovuvaz_VesmiraIni::_SystemDetailForm& Texts() {
    return Translation::TransString().GetVesmiraIni()->SystemDetailForm;
}

QString PcsName(int number) {
    return QString::fromStdString(Translation::TransString().GetVesmiraIni()->Common.Pcs) +
           QString::number(number);
}

// A line of the warnings, with its whole text as its tool tip too.
template <class TParent> QTreeWidgetItem* NewWarningItem(TParent* parent, const std::string& text) {
    // The parent owns the item. Given a tree the item becomes a top-level line, given another item
    // it becomes a child, which is why the parent's type is a template parameter.
    auto* item = new QTreeWidgetItem(parent, QStringList{QString::fromStdString(text)});
    item->setToolTip(0, item->text(0));
    return item;
}

// Walks depth first: each node is added to its parent before its own children are, and a node
// without children ends the recursion. The order of the lines is that of the diagnosis.
void AddNodes(QTreeWidgetItem* parent, const std::vector<TDiagnosisNode>& nodes) {
    for (const TDiagnosisNode& n : nodes) {
        AddNodes(NewWarningItem(parent, n.Text), n.Children);
    }
}

// The diagram's surface: painted by the view through the system's canvas.
class TDiagramBox : public QWidget {
public:
    // Mouse tracking delivers move events with no button pressed; without it the panel hints would
    // appear only while dragging. The view is the dialog that owns this box, so the pointer stays
    // valid while the box can be painted.
    TDiagramBox(QWidget* parent, const TFormSystemDetail* view) : QWidget(parent), view_(view) {
        setObjectName("PaintBox");
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Painter, backend and canvas live for one paint event and are destroyed in reverse order,
        // so the canvas never outlasts the painter it draws through. The font height must be set
        // each time because the canvas is new.
        QPainter painter(this);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        canvas.Font.SetHeight(-12);
        view_->PaintDiagram(canvas);
    }

private:
    const TFormSystemDetail* view_;
};

} // namespace

// Clearing first deletes the old items, so this can be called repeatedly on one tree. An item can
// only be expanded once it belongs to a tree, which holds here as it is created with the tree as
// its parent.
void FillWarningTree(QTreeWidget* tree, const TDiagnosisTree& diagnosis) {
    tree->clear();
    for (const TDiagnosisNode& inv : diagnosis) {
        QTreeWidgetItem* item = NewWarningItem(tree, inv.Text);
        AddNodes(item, inv.Children);
        item->setExpanded(true);
    }
}

namespace {

QTreeWidget* NewTree(QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName("TreeView");
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A warning longer than the tree is never cut: the column is as wide as
    // its longest line and the tree scrolls sideways to it.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setTextElideMode(Qt::ElideNone);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return tree;
}

// Makes a read-only grid with a header row and one data row; the Update methods set the real row
// count later. The horizontal scroll bar is off, so FitGrid has to make the columns fit their
// texts.
TStringGrid* NewGrid(QWidget* parent, const char* name, int cols, int fixedCols) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(name);
    grid->SetColCount(cols);
    grid->SetRowCount(2);
    grid->SetFixedCols(fixedCols);
    grid->SetFixedRows(1);
    grid->verticalHeader()->setMinimumSectionSize(kDetailRowHeight);
    grid->verticalHeader()->setDefaultSectionSize(kDetailRowHeight);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    return grid;
}

} // namespace

// The members are initialised in the order of their declaration: wiring_ is filled before layout_,
// which therefore reads the member and not the parameter that was moved from. The thresholds must
// not be null, since filling the string grid below already dereferences them.
TFormSystemDetail::TFormSystemDetail(QWidget* owner, std::vector<TMpptBooster> inputTypes,
                                     TWarningThreshold* thresholds, TwiringControl wiring,
                                     TArrayModuleLookup modules, const TColorSetting* colors,
                                     bool detailed, std::vector<Tinv> inverters)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      inputTypes_(std::move(inputTypes)), thresholds_(thresholds), wiring_(std::move(wiring)),
      modules_(std::move(modules)), detailed_(detailed), inverters_(std::move(inverters)),
      layout_(wiring_.GetStringCount(), wiring_.GetModulesPerString()) {
    setObjectName("FormSystemDetail");
    setWindowTitle(QString::fromUtf8("システム診断-詳細"));
    setModal(true);
    ApplyUiFont(this);
    // Only the two panel colours are copied out, so the colour pointer is not kept. The background
    // is the palette's button colour.
    if (colors != nullptr) {
        colors_.ModuleFrame = colors->PanelFrame;
        colors_.Module = colors->Panel;
    } else {
        const TColorSetting defaults;
        colors_.ModuleFrame = defaults.PanelFrame;
        colors_.Module = defaults.Panel;
    }
    colors_.Back = FromQColor(palette().color(QPalette::Button));

    LabelWarning = new QLabel(this);
    LabelWarning->setObjectName("LabelWarning");
    TreeView = NewTree(this);
    TreeView->setMinimumHeight(110);
    ButtonSetting = new QPushButton(QString::fromUtf8("閾値設定"), this);
    ButtonSetting->setObjectName("ButtonSetting");
    ButtonSetting->setFixedSize(90, 25);

    GroupBox = new QGroupBox(QString::fromUtf8("ストリング構成図"), this);
    GroupBox->setObjectName("GroupBox");
    TabControl = new QTabBar(GroupBox);
    TabControl->setObjectName("TabControl");
    TabControl->setExpanding(false);
    ScrollBox = new QScrollArea(GroupBox);
    ScrollBox->setObjectName("ScrollBox");
    PaintBox = new TDiagramBox(ScrollBox, this);
    // PaintBox is assigned before the filter is installed because eventFilter compares against it.
    // Setting it into the scroll area may already send it events.
    PaintBox->installEventFilter(this);
    ScrollBox->setWidget(PaintBox);
    LabelPcs = new QLabel(QString::fromUtf8("型式 : "), GroupBox);
    LabelPcs->setObjectName("LabelPcs");
    LabelPcsModel = new QLabel(GroupBox);
    LabelPcsModel->setObjectName("LabelPcsModel");
    StringGridArray = NewGrid(GroupBox, "StringGridArray", 1, 0);
    StringGridArray->setAutoFillBackground(true);
    // The bar is shown even with few rows, and FitGrid checks for this policy to reserve its
    // width.
    StringGridArray->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGridArray->OnGetCellAlignment = [](int, int) -> Qt::Alignment { return Qt::AlignCenter; };
    // An item view receives its mouse events on the viewport, so tracking and the filter go there
    // and not on the grid itself.
    StringGridArray->viewport()->setMouseTracking(true);
    StringGridArray->viewport()->installEventFilter(this);
    StringGrid = NewGrid(GroupBox, "StringGrid", 5, 1);
    StringGrid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        return Qt::AlignVCenter |
               (StringGrid->IsFixedCell(col, row) ? Qt::AlignHCenter : Qt::AlignRight);
    };
    ButtonClose = new QPushButton(QString::fromUtf8("閉じる"), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setFixedSize(75, 25);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonSetting, &QPushButton::clicked, this, &TFormSystemDetail::ButtonSettingClick);

    // Layout: the diagnosis on top, the string configuration below; the
    // group, tabs and diagram grow with the window.
    auto* right = new QVBoxLayout;
    auto* model = new QHBoxLayout;
    model->addWidget(LabelPcs);
    model->addWidget(LabelPcsModel, 1);
    right->addLayout(model);
    right->addWidget(StringGridArray, 0, Qt::AlignLeft);
    right->addWidget(StringGrid, 0, Qt::AlignLeft);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(ScrollBox, 1);
    body->addLayout(right);
    auto* group = new QVBoxLayout(GroupBox);
    group->addWidget(TabControl);
    group->addLayout(body, 1);
    auto* settings = new QHBoxLayout;
    settings->addStretch(1);
    settings->addWidget(ButtonSetting);
    auto* close = new QHBoxLayout;
    close->addStretch(1);
    close->addWidget(ButtonClose);
    auto* top = new QVBoxLayout(this);
    top->addWidget(LabelWarning);
    top->addWidget(TreeView);
    top->addLayout(settings);
    top->addWidget(GroupBox, 1);
    top->addLayout(close);

    // Comes after the fixed texts are set and before the tabs, model name and grid cells are
    // filled, so those run-time texts do not pass through this call.
    Translation::Translate("TFormSystemDetail", this);

    // QTabBar makes the first added tab current and emits currentChanged. The signal is connected
    // only after the loop, so TabControlChange cannot run half way through the setup; the updates
    // it would make are called one by one below.
    for (int i = 0; i < static_cast<int>(inverters_.size()); ++i) {
        TabControl->addTab(PcsName(i + 1));
    }
    connect(TabControl, &QTabBar::currentChanged, this, &TFormSystemDetail::TabControlChange);
    UpdatePcsModel();

    // The size depends on the strings and modules per string of the whole wiring model, not on the
    // current inverter, so it is set once. The scroll area scrolls over whatever does not fit.
    PaintBox->setFixedSize(layout_.Width(), layout_.Height());

    const auto& t = Texts();
    // Header texts go in before the update calls, because FitGrid measures them along with the
    // data when it sets the column widths.
    StringGridArray->SetCells(0, 0, t.ArrayNameModel);
    UpdateArrayGrid();
    StringGrid->SetCells(0, 0, t.StringNo);
    StringGrid->SetCells(1, 0, t.Serial);
    StringGrid->SetCells(2, 0, t.Voc);
    StringGrid->SetCells(3, 0, t.Vpm);
    StringGrid->SetCells(4, 0, t.Isc);
    UpdateStringGrid();
    // Seven rows high; with more rows it grows with the window.
    const int saved = StringGrid->RowCount();
    // FitGrid adds up only rows that exist, so the count is raised for the measurement and then
    // restored. With 3 strings, saved is 4: the grid is measured with 7 rows and keeps that height
    // with 4 rows in it.
    StringGrid->SetRowCount(std::max(saved, kStringRows));
    FitGrid(StringGrid, kStringRows, true);
    StringGrid->SetRowCount(saved);
    if (saved > kStringRows) {
        // FitGrid fixed both the minimum and the maximum height. Lifting only the maximum keeps
        // seven rows as the least height and lets the stretch factor take effect.
        StringGrid->setMaximumHeight(QWIDGETSIZE_MAX);
        right->setStretchFactor(StringGrid, 1);
    }
    resize(760, 600);
    setMinimumSize(size());
}

// A tab bar without tabs reports -1, which becomes 0 here, so callers always get a non-negative
// index. It may still be no valid index into inverters_ when that is empty.
int TFormSystemDetail::CurrentInverter() const {
    return std::max(TabControl->currentIndex(), 0);
}

TSystemDiagnosis TFormSystemDetail::Diagnosis() const {
    TSystemDiagnosis d(wiring_, inverters_, *thresholds_, inputTypes_, modules_);
    d.SetColdestModuleTemperature(coldest_);
    return d;
}

// The argument decides the level of detail, not detailed_, so a caller can fill a tree of its own,
// such as that of the confirmation dialog, at either level.
void TFormSystemDetail::BuildWarningTree(bool detailed, QTreeWidget* tree) const {
    FillWarningTree(tree, Diagnosis().Build(detailed));
}

void TFormSystemDetail::UpdateWarnings() {
    BuildWarningTree(detailed_, TreeView);
    // Must follow the filling of the tree, since the label is chosen by the number of top-level
    // items.
    UpdateWarningLabel();
}

void TFormSystemDetail::UpdateWarningLabel() {
    const auto& t = Texts();
    LabelWarning->setText(
        QString::fromStdString(TreeView->topLevelItemCount() == 0 ? t.NoWarning : t.Warning));
}

void TFormSystemDetail::showEvent(QShowEvent* event) {
    // Built on show and not in the constructor, so a coldest module temperature set between the
    // two is taken into account.
    UpdateWarnings();
    QDialog::showEvent(event);
}

void TFormSystemDetail::UpdatePcsModel() {
    // Uses the raw tab index instead of CurrentInverter(), so that -1 fails the range check and
    // leaves the dashes. They also stay when the view is not detailed or the inverter has no model
    // name.
    const int i = TabControl->currentIndex();
    QString text = QStringLiteral("---");
    if (i >= 0 && i < static_cast<int>(inverters_.size()) && detailed_ &&
        !inverters_[static_cast<std::size_t>(i)].Model.empty()) {
        text = QString::fromStdString(inverters_[static_cast<std::size_t>(i)].Model);
    }
    LabelPcsModel->setText(text);
}

void TFormSystemDetail::UpdateArrayGrid() {
    // arrayRows_ is kept because PaintDiagram looks up the highlighted panels in it. Grid row r +
    // 1 shows arrayRows_[r], row 0 being the header.
    arrayRows_ = StringDiagram::InverterArrayRows(wiring_, CurrentInverter());
    StringGridArray->SetRowCount(static_cast<int>(arrayRows_.size()) + 1);
    for (std::size_t r = 0; r < arrayRows_.size(); ++r) {
        StringGridArray->SetCells(0, static_cast<int>(r) + 1, arrayRows_[r].Text());
    }
    FitGrid(StringGridArray, kArrayRows, true);
}

void TFormSystemDetail::UpdateStringGrid() {
    const int inverter = CurrentInverter();
    const int strings = wiring_.GetInverterStringCount(inverter);
    StringGrid->SetRowCount(1 + strings);
    // One diagnosis serves all the rows of this update. Strings count from 0 in the model and from
    // 1 in the grid, and a negative module count is shown as 0.
    const TSystemDiagnosis d = Diagnosis();
    for (int s = 0; s < strings; ++s) {
        StringGrid->SetCells(0, s + 1, std::to_string(s + 1));
        StringGrid->SetCells(
            1, s + 1, FormatNumber(std::max(wiring_.GetWiredModuleCount(inverter, s), 0), 0));
        StringGrid->SetCells(2, s + 1, FormatNumber(d.GetStringVoc(inverter, s), 2));
        StringGrid->SetCells(3, s + 1, FormatNumber(d.GetStringVpm(inverter, s), 2));
        StringGrid->SetCells(4, s + 1, FormatNumber(d.GetStringIsc(inverter, s), 3));
    }
    // The height is left alone here; the constructor sets it once, so switching tabs does not make
    // the grid jump.
    FitGrid(StringGrid, kStringRows, false);
}

// Sizes a grid to its contents. The height covers at most the given number of rows: seven rows of
// 24 with grid lines of 1 give 7 * 25 + 2 = 177 plus the frame. The width takes the widest text of
// each column, including rows scrolled out of sight, plus 12 for padding.
void TFormSystemDetail::FitGrid(TStringGrid* grid, int rows, bool setHeight) {
    const int line = grid->GridLineWidth();
    const int frame = 2 * grid->frameWidth();
    if (setHeight) {
        int h = frame + 2 * line;
        for (int r = 0; r < std::min(rows, grid->RowCount()); ++r) {
            h += grid->rowHeight(r) + line;
        }
        grid->setFixedHeight(h);
    }
    const QFontMetrics fm(grid->font());
    int w = frame + 2 * line;
    for (int c = 0; c < grid->ColCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < grid->RowCount(); ++r) {
            widest =
                std::max(widest, fm.horizontalAdvance(QString::fromStdString(grid->Cells(c, r))));
        }
        grid->setColumnWidth(c, widest + 12);
        w += widest + 12 + line;
    }
    // A vertical scroll bar takes its room from the viewport; without this allowance it would
    // cover the last column, as the grid cannot scroll sideways by a bar.
    if (grid->RowCount() > rows || grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        w += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    grid->setFixedWidth(w);
}

// The warnings are not rebuilt, since they cover all inverters. The array rows are refreshed
// before the repaint, which looks up its highlight in them.
void TFormSystemDetail::TabControlChange() {
    UpdatePcsModel();
    UpdateArrayGrid();
    UpdateStringGrid();
    PaintBox->update();
}

void TFormSystemDetail::ButtonSettingClick() {
    TFormWarningThreshold dialog(this, thresholds_);
    if (dialog.exec() == QDialog::Accepted) {
        UpdateWarnings();
    }
}

void TFormSystemDetail::SetHighlightedRow(int row) {
    if (row == highlighted_) {
        return;
    }
    // Rows 0 (the header) and -1 both mean that no panel is highlighted, so a change between them
    // needs no repaint. Going from 2 to 0 does, to clear the old highlight.
    const bool repaint = row > 0 || highlighted_ > 0;
    highlighted_ = row;
    if (repaint) {
        PaintBox->update();
    }
}

void TFormSystemDetail::PaintDiagram(TCanvas& canvas) const {
    std::vector<int> highlighted;
    // A grid row stands for every array of its name.
    if (highlighted_ > 0 && highlighted_ <= static_cast<int>(arrayRows_.size())) {
        highlighted = arrayRows_[static_cast<std::size_t>(highlighted_ - 1)].Panels;
    }
    StringDiagram::Paint(canvas, layout_, wiring_, CurrentInverter(), highlighted, colors_,
                         PaintBox->width(), PaintBox->height());
}

// The point is in PaintBox coordinates. A negative panel index means there is no panel at the
// point, and the empty text makes eventFilter hide the tip.
QString TFormSystemDetail::HintAt(int x, int y) const {
    const int panel = StringDiagram::PanelAt(layout_, wiring_, CurrentInverter(), x, y);
    if (panel < 0) {
        return {};
    }
    return QString::fromStdString(wiring_.GetPanelName(panel) + "\n" +
                                  wiring_.GetPanelModuleModel(panel));
}

// Only the paint box's own tool tip event is swallowed. Everything else is observed and handed to
// the base class, so the widgets still handle their mouse events.
bool TFormSystemDetail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintBox) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const QString hint = HintAt(at.x(), at.y());
            if (hint.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(mouse->globalPosition().toPoint() + QPoint(0, 20), hint,
                                   PaintBox);
            }
        } else if (event->type() == QEvent::Leave) {
            QToolTip::hideText();
        } else if (event->type() == QEvent::ToolTip) {
            return true; // the hint follows the mouse instead
        }
    } else if (watched == StringGridArray->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int r = StringGridArray->rowAt(mouse->position().toPoint().y());
            // rowAt gives -1 below the last row, which keeps the present highlight. The header is
            // ignored while nothing is highlighted, but coming from a data row it sets 0 and so
            // clears the highlight.
            if (r >= 0 && !(highlighted_ == -1 && r == 0)) {
                SetHighlightedRow(r);
            }
        } else if (event->type() == QEvent::Leave) {
            SetHighlightedRow(-1);
        }
    }
    return QDialog::eventFilter(watched, event);
}

TFormSystemConfirmation::TFormSystemConfirmation(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("FormSystemConfirmation");
    setWindowTitle(QString::fromUtf8("警告"));
    setModal(true);
    ApplyUiFont(this);
    Label =
        new QLabel(QString::fromUtf8("以下の警告があります。設定を完了してよろしいですか？"), this);
    Label->setObjectName("Label");
    TreeView = NewTree(this);
    ButtonYes = new QPushButton(QString::fromUtf8("はい"), this);
    ButtonYes->setObjectName("ButtonYes");
    ButtonNo = new QPushButton(QString::fromUtf8("いいえ"), this);
    ButtonNo->setObjectName("ButtonNo");
    // Enter therefore accepts by default, while Escape and the window's close button reject just
    // as the No button does. The caller tells the answers apart by the result of exec().
    ButtonYes->setDefault(true);
    connect(ButtonYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonNo, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonYes);
    buttons->addWidget(ButtonNo);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label);
    top->addWidget(TreeView, 1);
    top->addLayout(buttons);
    Translation::Translate("TFormSystemConfirmation", this);
    resize(520, 320);
    setMinimumSize(size());
}
