/*
 * Shows and edits the booster settings of each inverter, together with a diagram of its strings.
 * The settings live in table_ and the grid only displays them: edits go into table_, are validated
 * there, and RefreshGrid copies the result back. The caller's vectors are written when OK is
 * clicked, so cancelling leaves them as they were. Choosing a tab runs ShowPcs, which fills the
 * array and voltage lists and repaints the diagram. The row under the mouse in the array list is
 * kept in hoverArrayRow_ and marks that array's modules in the diagram.
 */
#include "electrical/ui/boosterform.h"

#include "core/colorsetting.h"
#include "core/numformat.h"
#include "core/ui/editregulation.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolTip>

#include <algorithm>

using namespace BoosterSettings;

namespace {

// Draws the check boxes of the check column and edits factors with decimal keys only.
class TBoosterDelegate : public QStyledItemDelegate {
public:
    // The form is also the Qt parent, so it deletes the delegate and form_ stays valid for the
    // delegate's lifetime.
    TBoosterDelegate(TFormBooster* form) : QStyledItemDelegate(form), form_(form) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        const int row = index.row(), col = index.column();
        // Grid row 0 holds the captions, so grid row r shows table row r - 1. The range is checked
        // before the table is asked.
        if (col != TFormBooster::ColCheck || row < 1 || row > form_->Table().RowCount() ||
            !form_->Table().HasCheckBox(row - 1)) {
            return;
        }
        QStyleOptionButton box;
        // The box is only a picture on top of the empty cell. Clicks on it are handled by
        // GridClick.
        box.rect = option.rect.adjusted(3, 3, -3, -3);
        box.state = QStyle::State_Enabled |
                    (form_->Table().Row(row - 1).Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* edit = new QLineEdit(parent);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // FilterDecimalKey sets a key it refuses to 0, and the return value turns that into
        // accepted or refused.
        FilterEditKeys(edit, [](char key) {
            FilterDecimalKey(key);
            return key != 0;
        });
        return edit;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The alignment comes from the grid's own rule, so the OnGetCellAlignment callback decides
        // it in one place.
        option->displayAlignment = form_->Grid()->CellAlignment(index.column(), index.row());
    }

private:
    TFormBooster* form_;
};

// The string diagram's surface; its hint shows the module under the mouse.
class TPaintBox : public QWidget {
public:
    TPaintBox(TFormBooster* form, std::function<QString(QPoint)> hint, QWidget* parent)
        : QWidget(parent), form_(form), hint_(std::move(hint)) {
        setObjectName("PaintBox");
        // Without tracking, move events arrive only while a button is held down, and the hint
        // would not appear on hovering.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override { form_->PaintDiagram(this); }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QString text = hint_(e->position().toPoint());
        // An empty text means there is no module under the mouse, so a hint left from the last one
        // has to go.
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(e->globalPosition().toPoint(), text, this);
        }
    }
    void leaveEvent(QEvent*) override { QToolTip::hideText(); }

private:
    TFormBooster* form_;
    std::function<QString(QPoint)> hint_;
};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// stringsPerPcs_ and modulesPerString_ are read from wiring_, which therefore has to be declared
// before them in the class. The wiring parameter is moved from and must not be used in the body.
// boosters and boosterValues are dereferenced here and written again on OK, so they must not be
// null and must outlive the dialog. zuzi may be null.
TFormBooster::TFormBooster(QWidget* owner, const std::vector<Tinv>& inverters, bool detailMode,
                           const std::vector<std::vector<int>>& stringLengths, const Tkage* zuzi,
                           TwiringControl wiring, std::vector<TMpptBooster>* boosters,
                           std::vector<double>* boosterValues, double defaultBoostFactor,
                           const std::vector<std::vector<int>>& stringWiredCounts)
    : QDialog(owner), zuzi_(zuzi), wiring_(std::move(wiring)), inverters_(inverters),
      detailMode_(detailMode), stringLengths_(stringLengths), wiredCounts_(stringWiredCounts),
      stringsPerPcs_(wiring_.GetStringCount()), modulesPerString_(wiring_.GetModulesPerString()),
      defaultBoostFactor_(defaultBoostFactor), boosters_(boosters), boosterValues_(boosterValues),
      table_(inverters, detailMode, *boosters, *boosterValues, defaultBoostFactor,
             ProgramBoosterTexts()) {
    setObjectName("FormBooster");
    setWindowTitle(QString::fromUtf8("昇圧設定"));
    resize(803, 708);
    ApplyUiFont(this);
    const auto& ini = *Translation::TransString().GetVesmiraIni();
    const TBoosterTexts& texts = table_.Texts();
    const int n = table_.RowCount();

    auto* panel = new QWidget(this);
    panel->setObjectName("PanelBooster");
    panel->setGeometry(0, 0, 803, 270);
    grid_ = new TStringGrid(panel);
    grid_->setObjectName("StringGridBooster");
    grid_->SetColCount(6);
    grid_->SetRowCount(n + 1);
    grid_->verticalHeader()->setDefaultSectionSize(24);
    grid_->setItemDelegate(new TBoosterDelegate(this));
    // Qt opens no editor by itself. Editing starts through OnShowEditor, which lets through only
    // factors that may be changed.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    checkAll_ = new QCheckBox(QString::fromUtf8("全選択"), panel);
    checkAll_->setObjectName("CheckBoxAll");
    combo_ = new QComboBox(panel);
    combo_->setObjectName("ComboBox");

    auto* group = new QGroupBox(QString::fromUtf8("ストリング構成図"), this);
    group->setObjectName("GroupBox");
    group->setGeometry(8, 274, 787, 384);
    tabs_ = new QTabBar(group);
    tabs_->setObjectName("TabControl");
    tabs_->setGeometry(8, 20, 771, 26);
    auto* labelPcs = new QLabel(QString::fromUtf8("型式 : "), group);
    labelPcs->setObjectName("LabelPcs");
    labelPcs->move(12, 54);
    labelPcs->adjustSize();
    pcsModel_ = new QLabel("---", group);
    pcsModel_->setObjectName("LabelPcsModel");
    pcsModel_->setGeometry(12 + labelPcs->width() + 4, 54, 300, labelPcs->height());
    auto* scroll = new QScrollArea(group);
    scroll->setObjectName("ScrollBox");
    scroll->setGeometry(12, 78, 400, 296);
    // The box is created without a parent. The scroll area takes ownership in setWidget below.
    paintBox_ = new TPaintBox(
        this,
        [this](QPoint at) {
            // k is the string and j the position in it. The hint gives the array's name and, on a
            // second line, its module model.
            int k = 0, j = 0;
            const int p = tabs_->currentIndex();
            if (!ModuleAt(wiring_, p, wiredCounts_, at.x(), at.y(), k, j)) {
                return QString();
            }
            const int panel = wiring_.GetEntryPanel(p, k, j);
            return Q(wiring_.GetPanelName(panel)) + "\n" + Q(wiring_.GetPanelModuleModel(panel));
        },
        nullptr);
    arrayGrid_ = new TStringGrid(group);
    arrayGrid_->setObjectName("StringGridArray");
    arrayGrid_->SetColCount(1);
    arrayGrid_->SetFixedCols(0);
    arrayGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // cellEntered is emitted only with mouse tracking on, and the hover marking depends on it.
    arrayGrid_->setMouseTracking(true);
    arrayGrid_->viewport()->setMouseTracking(true);
    voltageGrid_ = new TStringGrid(group);
    voltageGrid_->setObjectName("StringGridVoltage");
    voltageGrid_->SetColCount(3);
    voltageGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    voltageGrid_->verticalHeader()->setDefaultSectionSize(24);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ButtonOk");
    ok->setGeometry(620, 670, 80, 26);
    auto* cancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    cancel->setObjectName("ButtonCancel");
    cancel->setGeometry(708, 670, 80, 26);
    // With autoDefault left on, pressing Enter while working in the grid could trigger a button
    // and close the dialog.
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu");
    auto* paste = new QAction(QString::fromUtf8("貼り付け(&P)"), this);
    paste->setObjectName("ActionPaste");
    popup_->addAction(paste);

    Translation::Translate("TFormBooster", this);
    // The model follows its caption, however long the edition's caption is.
    if (auto* caption = findChild<QLabel*>(QStringLiteral("LabelPcs"))) {
        caption->adjustSize();
        pcsModel_->move(caption->geometry().right() + 5, pcsModel_->y());
    }

    // The settings grid.
    grid_->SetCells(ColModel, 0, ini.BoosterForm.PcsModel);
    grid_->SetCells(ColInputType, 0, ini.BoosterForm.InputType);
    grid_->SetCells(ColValue, 0, ini.BoosterForm.BoosterCoefficient);
    for (int r = 1; r <= n; ++r) {
        grid_->SetCells(0, r, ini.Common.Pcs + std::to_string(r));
    }
    grid_->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return col == ColValue && row > 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter;
    };
    // The cells have to be filled before the column widths are measured from their texts below.
    RefreshGrid();
    // Both ends are included, and only modes in this range are offered. The text of an entry
    // matters beyond display, because ApplyMode is given the chosen text.
    for (int m = PcsMpptBooster; m <= ModuleMppt; ++m) {
        combo_->addItem(Q(texts.Modes[m]));
    }
    combo_->setCurrentIndex(0);
    const QFontMetrics metrics(font());
    int widestMode = 0;
    for (int m = PcsMpptBooster; m <= ModuleMppt; ++m) {
        widestMode = std::max(widestMode, metrics.horizontalAdvance(Q(texts.Modes[m])));
    }
    combo_->resize(widestMode + 25 + 20, 22);
    checkAll_->setEnabled(table_.CheckAllEnabled());
    combo_->setEnabled(table_.AnyChecked());

    // Columns fit their texts.
    const auto widest = [&](int col) {
        int w = 0;
        for (int r = 0; r <= n; ++r)
            w = std::max(w, metrics.horizontalAdvance(Q(grid_->Cells(col, r))));
        return w;
    };
    // The last row has the highest number and so the longest label: with 12 inverters, the label
    // ending in 12 is measured.
    grid_->setColumnWidth(0, metrics.horizontalAdvance(Q(grid_->Cells(0, n))) + 12);
    grid_->setColumnWidth(ColModel, std::max(64, widest(ColModel) + 12));
    // This column and the mode column are sized for all their possible texts, not for the current
    // ones, so changing a mode needs no new layout.
    grid_->setColumnWidth(ColInputType, std::max(metrics.horizontalAdvance(Q(texts.Single)),
                                                 metrics.horizontalAdvance(Q(texts.Multi))) +
                                            12);
    grid_->setColumnWidth(ColMppt, widestMode + 12);
    grid_->setColumnWidth(ColValue, widest(ColValue) + 12);
    grid_->setColumnWidth(ColCheck, 27);
    int total = 2 * grid_->frameWidth();
    for (int c = 0; c < 6; ++c)
        total += grid_->columnWidth(c);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Room for nine rows of 24 pixels, the caption row among them.
    int height = 9 * 24 + 2 * grid_->frameWidth();
    int width = total;
    const int maxWidth = 803 - 16 - 160;
    // The limit is 803 - 16 - 160 = 627, and up to 10 pixels over it are tolerated. A total of 635
    // is shown in full, while 640 is cut to 627 and the grid grows in height by a horizontal
    // scroll bar.
    if (total > maxWidth + 10) {
        width = maxWidth;
        height += bar;
    }
    // Nine inverters already make ten rows with the captions, so the vertical scroll bar needs its
    // own width or it would cover the last column.
    if (n + 1 > 9)
        width += bar;
    grid_->setGeometry(8, 8, width, height);
    checkAll_->move(8 + width + 12, 8);
    checkAll_->adjustSize();
    combo_->move(8 + width + 12, 36);

    // Adding the first tab makes it current, but currentChanged is not connected yet, so ShowPcs
    // does not run before the lists have their captions and alignment. This is why it is called by
    // hand below.
    for (int i = 0; i < n; ++i) {
        tabs_->addTab(Q(ini.Common.Pcs + std::to_string(i + 1)));
    }
    const TDiagramSize diagram = DiagramSize(stringsPerPcs_, modulesPerString_);
    paintBox_->resize(diagram.Width, diagram.Height);
    scroll->setWidget(paintBox_);
    arrayGrid_->SetCells(0, 0, ini.SystemDetailForm.ArrayNameModel);
    voltageGrid_->SetCells(0, 0, ini.SystemDetailForm.StringNo);
    voltageGrid_->SetCells(1, 0, ini.SystemDetailForm.Serial);
    voltageGrid_->SetCells(2, 0, ini.SystemDetailForm.Voc);
    voltageGrid_->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        return col == 0 || row == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
    };
    arrayGrid_->OnGetCellAlignment = [](int, int) -> Qt::Alignment { return Qt::AlignCenter; };
    ShowPcs(0);
    setMinimumSize(size());

    connect(tabs_, &QTabBar::currentChanged, this, [this](int p) { ShowPcs(p); });
    // clicked reports user actions only, unlike toggled, which would also follow a change made by
    // code.
    connect(checkAll_, &QCheckBox::clicked, this, [this](bool on) {
        table_.SetAllChecked(on);
        combo_->setEnabled(table_.AnyChecked());
        grid_->viewport()->update();
    });
    // activated fires even when the user picks the entry already shown, so the same mode can be
    // applied again after other rows have been checked.
    connect(combo_, &QComboBox::activated, this, [this] {
        table_.ApplyMode(combo_->currentText().toStdString());
        RefreshGrid();
    });
    // Qt passes the row first, while the form's own methods take the column first, so the
    // arguments are swapped here and in the next connection.
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int col) { GridClick(col, row); });
    connect(grid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { SelectCell(col, row); });
    grid_->OnShowEditor = [this](int col, int row) {
        if (col == ColValue && row >= 1 && table_.IsFactorEditable(row - 1)) {
            grid_->editItem(grid_->item(row, col));
        }
    };
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        const QModelIndex index = grid_->indexAt(at);
        // The caption row and the row labels have no menu.
        if (!index.isValid() || index.row() < 1 || index.column() < 1)
            return;
        // Moving the current cell runs SelectCell, so a factor typed in the cell just left is
        // validated before the menu opens.
        grid_->setCurrentCell(index.row(), index.column());
        if (index.column() == ColValue && table_.IsBoosterRow(index.row() - 1)) {
            popup_->popup(QCursor::pos());
        }
    });
    connect(paste, &QAction::triggered, this, [this] { Paste(); });
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(arrayGrid_, &QTableWidget::cellEntered, this,
            [this](int row, int) { SetHoverArrayRow(row); });
    // The viewport, not the grid widget, receives the mouse events over the cells, so its Leave
    // event is the one to watch.
    arrayGrid_->viewport()->installEventFilter(this);
}

void TFormBooster::keyPressEvent(QKeyEvent* event) {
    // Neither button is the cancel button: Escape does not close the dialog.
    if (event->key() == Qt::Key_Escape) {
        // The base class would reject the dialog on Escape, so the key is consumed before it gets
        // there.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormBooster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == arrayGrid_->viewport() && event->type() == QEvent::Leave) {
        // The diagram is repainted only if an array was marked. Row 0, the caption, marks nothing.
        // The event still goes on to the base class.
        const bool was = hoverArrayRow_ > 0;
        hoverArrayRow_ = -1;
        if (was)
            paintBox_->update();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormBooster::RefreshGrid() {
    // While the flag is set, SelectCell ignores changes of the current cell, so filling the grid
    // cannot start another validation and refresh.
    refreshing_ = true;
    for (int i = 0; i < table_.RowCount(); ++i) {
        const TBoosterRow& row = table_.Row(i);
        grid_->SetCells(ColModel, i + 1, row.Model);
        grid_->SetCells(ColInputType, i + 1, row.InputType);
        grid_->SetCells(ColMppt, i + 1, row.Mode);
        grid_->SetCells(ColValue, i + 1, row.Value);
        // The check column has no text. The delegate draws the box from the table's Checked state.
        grid_->SetCells(ColCheck, i + 1, "");
    }
    refreshing_ = false;
    grid_->viewport()->update();
}

void TFormBooster::GridClick(int col, int row) {
    if (col == ColCheck && row >= 1 && row <= table_.RowCount()) {
        table_.ToggleCheck(row - 1);
        grid_->viewport()->update();
    }
    // This runs after every click, since the mode list is usable only while at least one row is
    // checked.
    combo_->setEnabled(table_.AnyChecked());
}

// Takes the typed text of a factor cell into the table and lets it validate the row, with fallback
// as the number to use in place of an unusable entry. The refresh then shows what the table
// settled on. Calls for other columns or for the caption row do nothing, so callers may pass any
// cell.
void TFormBooster::ValidateCell(int col, int row, double fallback) {
    if (col != ColValue || row < 1 || row > table_.RowCount())
        return;
    table_.SetValueText(row - 1, grid_->Cells(col, row));
    table_.Validate(row - 1, fallback);
    RefreshGrid();
}

void TFormBooster::SelectCell(int col, int row) {
    if (refreshing_)
        return;
    // The cell just left is validated before the new one is recorded, since editCol_, editRow_ and
    // editOldValue_ still describe the old cell. It also refreshes the grid, so the number read
    // below is the settled one.
    ValidateCell(editCol_, editRow_, editOldValue_);
    editCol_ = col;
    editRow_ = row;
    double value = 0.0;
    // The number in the new cell is remembered as the fallback for its next validation. A cell
    // holding 1.2 passes on 1.2 when it is left, while an empty or non-numeric text, such as a
    // model name, counts as 0.
    try {
        value = ParseNumber(grid_->Cells(col, row));
    } catch (const EConvertError&) {
        value = 0.0;
    }
    editOldValue_ = value;
}

void TFormBooster::Paste() {
    // The paste changes the grid only, and may reach several rows or other columns. Just the
    // factor column is then taken into the table, and RefreshGrid overwrites the other columns
    // from the table again.
    PasteGridFromClipboard(grid_);
    for (int i = 0; i < table_.RowCount(); ++i) {
        table_.SetValueText(i, grid_->Cells(ColValue, i + 1));
    }
    table_.RevalidateAll();
    RefreshGrid();
}

void TFormBooster::OkClick() {
    // Clicking OK does not select another cell, so the last edited factor has not been through
    // SelectCell and would otherwise be missing from the result.
    ValidateCell(editCol_, editRow_, editOldValue_);
    table_.Result(*boosters_, *boosterValues_);
    accept();
}

void TFormBooster::ShowPcs(int p) {
    // An empty tab bar has the current index -1.
    if (p < 0)
        return;
    // The model name appears only in detail mode and only if the inverter has one. The size check
    // also covers ShowPcs(0) from the constructor when there are no inverters.
    pcsModel_->setText(detailMode_ && p < static_cast<int>(inverters_.size()) &&
                               !inverters_[static_cast<std::size_t>(p)].Model.empty()
                           ? Q(inverters_[static_cast<std::size_t>(p)].Model)
                           : QString("---"));
    const std::vector<std::string> arrays = ArrayList(wiring_, p);
    arrayGrid_->SetRowCount(static_cast<int>(arrays.size()) + 1);
    for (std::size_t r = 0; r < arrays.size(); ++r) {
        arrayGrid_->SetCells(0, static_cast<int>(r) + 1, arrays[r]);
    }
    // Tells StringVoltages the open-circuit voltage of an array's module. It returns false when
    // there is no drawing or no such array, and v is then left unset. The negative case is tested
    // before the cast, which would turn -1 into a huge number.
    const TArrayVoc voc = [this](int array, double& v) {
        if (zuzi_ == nullptr || array < 0 ||
            static_cast<unsigned>(array) >= zuzi_->GetPanelCount()) {
            return false;
        }
        v = zuzi_->GetPanel(static_cast<unsigned>(array))->Module.Voc;
        return true;
    };
    const auto list = StringVoltages(wiring_, p, wiredCounts_, voc);
    voltageGrid_->SetRowCount(static_cast<int>(list.size()) + 1);
    for (std::size_t r = 0; r < list.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        voltageGrid_->SetCells(0, row, std::to_string(list[r].Number));
        voltageGrid_->SetCells(1, row, FormatNumber(list[r].Series, 0));
        voltageGrid_->SetCells(2, row, FormatNumber(list[r].Voc, 2));
    }
    // The lists are fitted after filling, because their widths follow the texts. The voltage list
    // is placed below the array list using its height, so it must be moved last.
    FitColumns(arrayGrid_, 3);
    FitColumns(voltageGrid_, 7);
    arrayGrid_->move(424, 78);
    voltageGrid_->move(424, 78 + arrayGrid_->height() + 12);
    paintBox_->update();
}

// Makes each column as wide as its longest text plus 12 pixels, and the grid as wide as its
// columns. The height depends on visibleRows alone, captions included, so it stays the same from
// tab to tab: 7 rows of 24 pixels give 168 plus the frame. Extra rows scroll, and the bar's width
// is then added.
void TFormBooster::FitColumns(TStringGrid* grid, int visibleRows) {
    const QFontMetrics metrics(grid->font());
    int total = 2 * grid->frameWidth();
    for (int c = 0; c < grid->ColCount(); ++c) {
        int w = 0;
        for (int r = 0; r < grid->RowCount(); ++r) {
            w = std::max(w, metrics.horizontalAdvance(Q(grid->Cells(c, r))));
        }
        grid->setColumnWidth(c, w + 12);
        total += w + 12;
    }
    if (grid->RowCount() > visibleRows)
        total += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    grid->resize(total, visibleRows * rowHeight + 2 * grid->frameWidth());
}

void TFormBooster::SetHoverArrayRow(int row) {
    // Entering the caption row while nothing is marked changes nothing to see. Coming to it from a
    // marked row does store 0 and repaint, which removes the mark.
    if ((hoverArrayRow_ == -1 && row == 0) || row == hoverArrayRow_)
        return;
    hoverArrayRow_ = row;
    paintBox_->update();
}

void TFormBooster::PaintDiagram(QWidget* target) {
    QPainter p(target);
    const int pitch = kCellPitch, boxSize = kModuleBoxSize;
    if (stringsPerPcs_ < 1 || modulesPerString_ < 1)
        return;
    const int pcs = tabs_->currentIndex();
    // Strings the inverter really has. An index outside stringLengths_ gives 0, and then only the
    // two horizontal lines are drawn.
    const int n = pcs >= 0 && static_cast<std::size_t>(pcs) < stringLengths_.size()
                      ? static_cast<int>(stringLengths_[static_cast<std::size_t>(pcs)].size())
                      : 0;
    p.fillRect(target->rect(), target->palette().color(QPalette::Button));
    p.setPen(QPen(Qt::black, 1));
    const int bottom = pitch * (modulesPerString_ + 1) + 15;
    // The horizontal lines run from the centre of the first column to that of the last and span
    // stringsPerPcs_ columns, even if this inverter has fewer strings. The vertical lines below
    // are drawn for its own n strings.
    p.drawLine(pitch / 2, 15, pitch / 2 + pitch * (stringsPerPcs_ - 1), 15);
    p.drawLine(pitch / 2, bottom, pitch / 2 + pitch * (stringsPerPcs_ - 1), bottom);
    QFont small = p.font();
    small.setPixelSize(11);
    p.setFont(small);
    for (int k = 0; k < n; ++k) {
        const int x = k * pitch + pitch / 2;
        p.drawLine(x, 15, x, bottom);
        p.drawText(QRect(x - pitch / 2, 0, pitch, 14), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(k + 1));
    }
    const TColorSetting* colours = zuzi_ ? zuzi_->ColorSetting : nullptr;
    // Without a drawing or its colour settings, fixed colours are used.
    const QColor fill = colours ? ToQColor(colours->Panel) : QColor(40, 60, 160);
    const QColor frame = colours ? ToQColor(colours->PanelFrame) : QColor(20, 20, 20);
    std::string hoverName;
    if (hoverArrayRow_ >= 1) {
        const std::string cell = arrayGrid_->Cells(0, hoverArrayRow_);
        // The list shows more than the name, so the text is cut at the first bracket: "X(Y)" gives
        // "X". Without a bracket, find returns npos and substr keeps the whole text.
        hoverName = cell.substr(0, cell.find('('));
    }
    for (int k = 0; k < n; ++k) {
        // The boxes go up to modulesPerString_ for each string, so positions without a wired
        // module appear as empty frames.
        for (int j = 0; j < modulesPerString_; ++j) {
            int cx = 0, cy = 0;
            ModuleBoxCentre(k, j, cx, cy);
            const int panel = wiring_.GetEntryPanel(pcs, k, j);
            const int module = wiring_.GetEntryModule(pcs, k, j);
            // State 2 means wired, and only such a box is filled.
            const bool wired = wiring_.GetModuleWiringState(panel, module) == 2;
            // The comparison is by name, so arrays that share a name are marked together. The
            // panel index is checked first because an empty position has none.
            const bool hover =
                !hoverName.empty() && panel >= 0 && wiring_.GetPanelName(panel) == hoverName;
            p.setPen(QPen(frame, hover ? 3 : 1));
            p.setBrush(wired ? QBrush(fill) : QBrush(Qt::NoBrush));
            p.drawRect(cx - boxSize / 2, cy - boxSize / 2, boxSize, boxSize);
        }
    }
}
