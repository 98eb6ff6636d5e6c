/*
 * Connects the inverter editor's widgets with TInverterGridEditor, which holds the tables and
 * decides what each action does. A click or menu command calls the editor, and Sync then copies
 * the maker list, the enabled states and the current cell back to the widgets. Moving between
 * cells goes the other way: the grid's signal tells the editor which cell is now current. The
 * input type column is edited through a combo box laid over the cell, the others through the
 * grid's own line editors. Typed keys pass through the form's event filter, which can reject them.
 */
#include "equipment/ui/inverterdatabasefrm.h"

#include "core/ui/dialogcontrols.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

using IG = TInverterGridEditor;
constexpr int kInverterRowHeight = 20;
// Pixels added to the widest text of a column, so a text 40 wide gives a column of 52.
constexpr int kColumnMargin = 12;

QString InvQ(const std::string& s) {
    return QString::fromStdString(s);
}

// The pointer is dereferenced unchecked, so the translations must be available before the form is
// used.
const Dovuvaz_VesmiraIni& InvIni() {
    return *Translation::TransString().GetVesmiraIni();
}

// Guide lines under every fifth row (black under every tenth), and the cell
// editors' key filter.
class TInverterGridDelegate : public QStyledItemDelegate {
public:
    // The grid as parent owns the delegate. The key filter is the form itself, which has to live
    // as long as the cell editors do.
    TInverterGridDelegate(TStringGrid* grid, QObject* keyFilter)
        : QStyledItemDelegate(grid), grid_(grid), keyFilter_(keyFilter) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Set after the base class has filled the option, which would otherwise overwrite it with
        // the item's own alignment.
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            // While a cell is being edited, keys go to the editor widget and not to the grid, so
            // the filter has to be installed on each new editor as well.
            editor->installEventFilter(keyFilter_);
        }
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const QRect r = option.rect;
        // The cell is painted first; its background would cover a guide line drawn earlier.
        QStyledItemDelegate::paint(painter, option, index);
        // Lines belong to rows whose index leaves 1 when divided by 5, below the fixed rows and
        // right of the first column. Row 6 gets the thin bluish line, row 11 the black one, since
        // 11 % 10 is 1.
        if (index.column() < 1 || row < IG::kFixedRows || row % 5 != 1) {
            return;
        }
        if (row % 10 == 1) {
            // QRect::bottom() is the last pixel row inside the cell, so starting one above it
            // keeps the two pixel line within the cell. The extra pixel of width carries the line
            // across the vertical grid line.
            painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width() + 1, 2), Qt::black);
        } else {
            painter->fillRect(QRect(r.left(), r.bottom(), r.width() + 1, 1), QColor(63, 63, 127));
        }
    }

private:
    TStringGrid* grid_;
    QObject* keyFilter_;
};

// The menu becomes the action's parent and deletes it.
QAction* NewInvAction(QMenu* menu, const char* name, const char* text) {
    auto* a = new QAction(QString::fromUtf8(text), menu);
    a->setObjectName(name);
    menu->addAction(a);
    return a;
}

} // namespace

// The order matters: the controls must exist before the font and the translation are applied, the
// font must be set before columns are measured, and the editor must be loaded before its headings
// and table are shown.
TInverter_DataBase_frm::TInverter_DataBase_frm(QWidget* owner, const TCurrency& currency,
                                               bool photonInUse, const TEquipmentFolders& folders)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      folders_(folders) {
    setObjectName("Inverter_DataBase_frm");
    setWindowTitle(QString::fromUtf8("パワーコンディショナーデータベース"));
    setModal(true);
    BuildControls();
    ApplyUiFont(this);
    Translation::Translate("TInverter_DataBase_frm", this);

    // The box stays hidden until an input type cell of the user's table becomes current.
    ComboBoxInputType->hide();
    for (const std::string& type : IG::InputTypeNames()) {
        ComboBoxInputType->addItem(InvQ(type));
    }
    RadioGroup_DB->setEnabled(photonInUse);
    // The editor is given a reference to the adapter, so cells_ is created first; being declared
    // first in the class, it is also destroyed last.
    cells_ = std::make_unique<TGridEditorCells>(InvDataGrid);
    editor_ = std::make_unique<IG>(*cells_, currency);
    editor_->Load(photonInUse, folders_);
    editor_->SetupGrid();
    // This sets the starting widths from the texts present now. The later calls pass false and can
    // only widen, so the columns don't jump while the user works.
    FitColumns(true);
    const QFontMetrics metrics(InvDataGrid->font());
    // FitColumns starts at column 1, so the first column gets its width here, enough for three
    // digits.
    InvDataGrid->setColumnWidth(0,
                                metrics.horizontalAdvance(QStringLiteral("999")) + kColumnMargin);

    AskName = [this](const std::string& caption, std::string& name) {
        return AskMakerName(this, caption, name);
    };
    RadioGroup_DB->SetItemIndex(0);
    // Shows the first table and brings the widgets into line with the editor for the first time.
    RadioGroup_DBClick();
    resize(900, 560);
}

TInverter_DataBase_frm::~TInverter_DataBase_frm() = default;

void TInverter_DataBase_frm::BuildControls() {
    RadioGroup_DB = new TRadioGroup(this);
    RadioGroup_DB->setObjectName("RadioGroup_DB");
    RadioGroup_DB->setTitle(QString::fromUtf8("データベース選択"));
    RadioGroup_DB->SetItems({QString::fromUtf8("標準データ"), QString::fromUtf8("Photonデータ")});
    RadioGroup_DB->SetColumns(2);
    RadioGroup_DB->OnClick = [this] { RadioGroup_DBClick(); };

    GrpBoxMaker = new QGroupBox(this);
    GrpBoxMaker->setObjectName("GrpBoxMaker");
    LblMaker = new QLabel(QString::fromUtf8("メーカー名"), GrpBoxMaker);
    LblMaker->setObjectName("LblMaker");
    CombMaker = new QComboBox(GrpBoxMaker);
    CombMaker->setObjectName("CombMaker");
    CombMaker->setMinimumWidth(220);
    // Qt sends activated for a choice by the user and not when the program changes the index, so
    // Sync can refill the box without selecting a maker again.
    connect(CombMaker, &QComboBox::activated, this, [this](int) { CombMakerChange(); });
    BtnAddMaker = DialogControls::MakeButton(GrpBoxMaker, "BtnAddMaker", "メーカー追加");
    BtnModifyMaker = DialogControls::MakeButton(GrpBoxMaker, "BtnModifyMaker", "メーカー名変更");
    BtnDeleteMaker = DialogControls::MakeButton(GrpBoxMaker, "BtnDeleteMaker", "メーカー削除");
    connect(BtnAddMaker, &QPushButton::clicked, this, &TInverter_DataBase_frm::BtnAddMakerClick);
    connect(BtnModifyMaker, &QPushButton::clicked, this,
            &TInverter_DataBase_frm::BtnModifyMakerClick);
    connect(BtnDeleteMaker, &QPushButton::clicked, this,
            &TInverter_DataBase_frm::BtnDeleteMakerClick);
    auto* maker = new QHBoxLayout(GrpBoxMaker);
    maker->addWidget(LblMaker);
    maker->addWidget(CombMaker);
    maker->addWidget(BtnAddMaker);
    maker->addWidget(BtnModifyMaker);
    maker->addWidget(BtnDeleteMaker);
    maker->addStretch();

    InvDataGrid = new TStringGrid(this);
    InvDataGrid->setObjectName("InvDataGrid");
    InvDataGrid->SetColCount(IG::kColCount);
    InvDataGrid->SetFixedCols(1);
    InvDataGrid->SetFixedRows(IG::kFixedRows);
    InvDataGrid->horizontalHeader()->setDefaultSectionSize(35);
    InvDataGrid->verticalHeader()->setMinimumSectionSize(kInverterRowHeight);
    InvDataGrid->verticalHeader()->setDefaultSectionSize(kInverterRowHeight);
    // Typing on a selected cell opens its editor, so the first character reaches the grid and the
    // following ones reach the line editor; the key filter has to serve both.
    InvDataGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    InvDataGrid->setItemDelegate(new TInverterGridDelegate(InvDataGrid, this));
    InvDataGrid->OnShowEditor = [this](int col, int row) {
        // The input type column gets no line editor here, since the combo box takes its place.
        if (!IsInputTypeColumn(col)) {
            InvDataGrid->editItem(InvDataGrid->item(row, col));
        }
    };
    // Headings, the first column and the input types are centred, model names stand left and the
    // remaining cells right.
    InvDataGrid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        if (row < IG::kFixedRows || col == 0 || IsInputTypeColumn(col)) {
            return Qt::AlignCenter;
        }
        return Qt::AlignVCenter | (col == IG::kModelCol ? Qt::AlignLeft : Qt::AlignRight);
    };
    // Focus and key events arrive at the grid itself but mouse presses at its viewport, so the
    // form has to watch both.
    InvDataGrid->installEventFilter(this);
    InvDataGrid->viewport()->installEventFilter(this);
    // The slot uses editor_, which is created only after BuildControls returns, so no cell may be
    // made current in here after this connection.
    connect(InvDataGrid, &QTableWidget::currentCellChanged, this,
            &TInverter_DataBase_frm::CurrentCellChanged);

    // As a child of the viewport the box shares the coordinates of visualRect and can be placed on
    // a cell without conversion.
    ComboBoxInputType = new QComboBox(InvDataGrid->viewport());
    ComboBoxInputType->setObjectName("ComboBoxInputType");
    ComboBoxInputType->installEventFilter(this);

    BtnImport = DialogControls::MakeButton(this, "BtnImport", "データのインポート");
    BtnExport = DialogControls::MakeButton(this, "BtnExport", "データのエクスポート");
    // The two buttons are created and laid out but stay hidden; Sync still sets their enabled
    // state.
    BtnImport->hide();
    BtnExport->hide();
    BtnOK = DialogControls::MakeButton(this, "BtnOK", "OK");
    BtnCancel = DialogControls::MakeButton(this, "BtnCancel", "キャンセル");
    connect(BtnOK, &QPushButton::clicked, this, &TInverter_DataBase_frm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    CutItem = NewInvAction(PopupMenu, "CutItem", "Cu&t");
    CopyItem = NewInvAction(PopupMenu, "CopyItem", "&Copy");
    PasteItem = NewInvAction(PopupMenu, "PasteItem", "&Paste");
    PopupMenu->addSeparator();
    InsertItem = NewInvAction(PopupMenu, "InsertItem", "&Insert Line");
    DeleteItem = NewInvAction(PopupMenu, "DeleteItem", "&Delete Line");
    connect(CutItem, &QAction::triggered, this, &TInverter_DataBase_frm::CutItemClick);
    connect(CopyItem, &QAction::triggered, this, &TInverter_DataBase_frm::CopyItemClick);
    connect(PasteItem, &QAction::triggered, this, &TInverter_DataBase_frm::PasteItemClick);
    connect(InsertItem, &QAction::triggered, this, &TInverter_DataBase_frm::InsertItemClick);
    connect(DeleteItem, &QAction::triggered, this, &TInverter_DataBase_frm::DeleteItemClick);

    auto* top = new QHBoxLayout;
    top->addWidget(RadioGroup_DB);
    top->addWidget(GrpBoxMaker, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnImport);
    buttons->addWidget(BtnExport);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(InvDataGrid, 1);
    layout->addLayout(buttons);
}

// The column is recognised by its heading in row 0, not by a number. The heading in the grid and
// the translated InputType text must therefore be identical, or the column is treated as an
// ordinary one.
bool TInverter_DataBase_frm::IsInputTypeColumn(int col) const {
    return col > 0 && InvDataGrid->Cells(col, 0) == InvIni().InverterDB.InputType;
}

void TInverter_DataBase_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears again; the flag keeps a later, larger
    // size from becoming the new minimum.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TInverter_DataBase_frm::FormShow() {
    // The size at the first showing becomes the smallest one the user can drag the window to.
    setMinimumSize(width(), height());
}

// With narrow set, each column takes exactly the width it needs; otherwise it can only grow. A
// column 60 wide whose widest text needs 52 becomes 52 in the first case and stays at 60 in the
// second.
void TInverter_DataBase_frm::FitColumns(bool narrow) {
    const QFontMetrics metrics(InvDataGrid->font());
    for (int c = 1; c < InvDataGrid->ColCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < InvDataGrid->RowCount(); ++r) {
            const QTableWidgetItem* item = InvDataGrid->item(r, c);
            // Cells without an item or text count as zero, so an empty column is reduced to the
            // margin alone when narrowing.
            if (item && !item->text().isEmpty()) {
                widest = std::max(widest, metrics.horizontalAdvance(item->text()));
            }
        }
        const int width = widest + kColumnMargin;
        if (narrow || width > InvDataGrid->columnWidth(c)) {
            InvDataGrid->setColumnWidth(c, width);
        }
    }
}

// Copies the editor's state to the widgets after an action. While syncing_ is set,
// CurrentCellChanged returns at once; otherwise selecting the cell below would be reported to the
// editor as a move made by the user.
void TInverter_DataBase_frm::Sync() {
    syncing_ = true;
    const TMakerList& makers = editor_->Makers();
    CombMaker->clear();
    for (const std::string& name : makers.Items()) {
        CombMaker->addItem(InvQ(name));
    }
    CombMaker->setCurrentIndex(makers.ItemIndex());
    // Table 0 is the user's own; for the other one the maker and file buttons are disabled.
    const bool standard = editor_->ShownTable() == 0;
    for (QWidget* w : {static_cast<QWidget*>(BtnAddMaker), static_cast<QWidget*>(BtnModifyMaker),
                       static_cast<QWidget*>(BtnDeleteMaker), static_cast<QWidget*>(BtnImport),
                       static_cast<QWidget*>(BtnExport)}) {
        w->setEnabled(standard);
    }
    InvDataGrid->setEnabled(editor_->GridEnabled());
    if (!editor_->GridEnabled()) {
        ComboBoxInputType->hide();
    }
    const int col = editor_->CurrentCol();
    const int row = editor_->CurrentRow();
    // The row is checked against the grid because the editor's position need not exist in it. Qt
    // takes the row first here, while the editor and the grid's own calls take the column first.
    if (row < InvDataGrid->RowCount() && (InvDataGrid->Col() != col || InvDataGrid->Row() != row)) {
        InvDataGrid->setCurrentCell(row, col);
    }
    InvDataGrid->viewport()->update();
    syncing_ = false;
}

void TInverter_DataBase_frm::CurrentCellChanged(int row, int col, int, int) {
    // Qt reports -1 when no cell is current, for example after the current one was removed.
    if (syncing_ || row < 0 || col < 0) {
        return;
    }
    // The editor is given the new position and can finish the cell it still holds as current. The
    // columns are fitted afterwards, as the texts may have changed by then.
    editor_->LeaveCell(col, row);
    FitColumns(false);
    // The box is hidden for each move and put back only if the new cell is an editable input type.
    ComboBoxInputType->hide();
    if (editor_->ShownTable() == 0 && editor_->GridEnabled() && IsInputTypeColumn(col)) {
        PlaceInputTypeBox(col, row);
    }
}

void TInverter_DataBase_frm::PlaceInputTypeBox(int col, int row) {
    const QRect r = InvDataGrid->visualRect(InvDataGrid->model()->index(row, col));
    const int line = InvDataGrid->GridLineWidth();
    // As wide as the cell and the box's arrow.
    const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ComboBoxInputType->setGeometry(r.left(), r.top(), r.width() + 2 * line + arrow,
                                   r.height() + 2 * line);
    const int index = ComboBoxInputType->findText(InvQ(InvDataGrid->Cells(col, row)));
    // A text that is not among the types selects the first one. The cell itself keeps its text
    // until the box loses the focus and ComboBoxInputTypeExit passes the choice on.
    ComboBoxInputType->setCurrentIndex(index < 0 ? 0 : index);
    ComboBoxInputType->show();
    ComboBoxInputType->raise();
}

// Passing the current position as the new one finishes the cell without moving, for when the focus
// leaves the grid or OK is pressed.
void TInverter_DataBase_frm::InvDataGridExit() {
    editor_->LeaveCell(editor_->CurrentCol(), editor_->CurrentRow());
    FitColumns(false);
}

void TInverter_DataBase_frm::ComboBoxInputTypeExit() {
    // A hidden box still holds the choice of an earlier cell, which must not be written to the
    // present one.
    if (ComboBoxInputType->isVisible()) {
        editor_->SetInputType(ComboBoxInputType->currentText().toStdString());
    }
}

void TInverter_DataBase_frm::RadioGroup_DBClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // No selected button is treated as the first table. Override cursors are stacked in Qt, so
    // each one set needs its own restore.
    editor_->SwitchTable(std::max(RadioGroup_DB->ItemIndex(), 0));
    FitColumns(false);
    Sync();
    QApplication::restoreOverrideCursor();
}

void TInverter_DataBase_frm::CombMakerChange() {
    // The index is valid for the editor because Sync fills the box in the order of the editor's
    // maker list.
    editor_->SelectMaker(CombMaker->currentIndex());
    FitColumns(false);
    Sync();
}

void TInverter_DataBase_frm::BtnAddMakerClick() {
    // The editor is told before the dialog opens, and so even when the user then cancels; AddMaker
    // follows only with a confirmed name.
    editor_->BeginAddMaker();
    std::string name;
    if (!AskName(InvIni().ModuleDB.AddMakerMsg0, name)) {
        return;
    }
    editor_->AddMaker(name);
    Sync();
}

void TInverter_DataBase_frm::BtnModifyMakerClick() {
    if (!editor_->CanRenameMaker()) {
        return;
    }
    // The dialog starts with the present name, and cancelling returns before the editor or the
    // widgets are changed.
    std::string name = editor_->CurrentMaker();
    if (!AskName(InvIni().ModuleDB.ChgMakerMsg1, name)) {
        return;
    }
    editor_->RenameMaker(name);
    Sync();
}

void TInverter_DataBase_frm::BtnDeleteMakerClick() {
    editor_->DeleteMaker();
    Sync();
}

void TInverter_DataBase_frm::BtnOKClick() {
    // The current cell is finished first, so that its text is with the editor before the table is
    // committed and written.
    InvDataGridExit();
    // A table that could not be written keeps the window open (the failure
    // was shown), so nothing is lost.
    if (editor_->CommitAndSave(folders_)) {
        accept();
    }
}

void TInverter_DataBase_frm::CutItemClick() {
    QApplication::clipboard()->setText(InvQ(editor_->CutCell()));
}

void TInverter_DataBase_frm::CopyItemClick() {
    QApplication::clipboard()->setText(InvQ(editor_->CopyCell()));
}

void TInverter_DataBase_frm::PasteItemClick() {
    editor_->PasteCell(QApplication::clipboard()->text().toStdString());
}

void TInverter_DataBase_frm::InsertItemClick() {
    // Inserting and deleting can change the rows and the current position, so Sync follows, unlike
    // after cutting, copying or pasting a cell.
    editor_->InsertLine();
    Sync();
}

void TInverter_DataBase_frm::DeleteItemClick() {
    editor_->DeleteLine();
    Sync();
}

// Serves the grid, its viewport, the input type box and the open cell editors. Returning true
// swallows the event; everything else goes on to the base class.
bool TInverter_DataBase_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == InvDataGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        if (right) {
            ComboBoxInputType->hide();
            // The menu depends on the cell that is current, not on the one under the mouse: the
            // press is swallowed, so a right click doesn't move the selection. It opens only for
            // the user's table, with the grid enabled and outside the input type column.
            if (!IsInputTypeColumn(InvDataGrid->Col()) && editor_->ShownTable() == 0 &&
                editor_->GridEnabled()) {
                PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            }
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Leaving the box stores its choice. Its events return here, so keys typed in it never reach
    // the key filter below.
    if (watched == ComboBoxInputType) {
        if (event->type() == QEvent::FocusOut) {
            ComboBoxInputTypeExit();
        }
        return QDialog::eventFilter(watched, event);
    }
    // A FocusOut event alone does not finish the cell; FocusLeftWidget must also confirm that the
    // focus has left the grid.
    if (watched == InvDataGrid && event->type() == QEvent::FocusOut &&
        FocusLeftWidget(*static_cast<QFocusEvent*>(event), *InvDataGrid)) {
        InvDataGridExit();
    }
    char c = 0;
    if (event->type() == QEvent::KeyPress &&
        TypedCharacter(*static_cast<QKeyEvent*>(event), 'a', c)) {
        const int col = InvDataGrid->Col();
        std::string text = InvDataGrid->Cells(col, InvDataGrid->Row());
        // With a line editor open, its text is the one being typed and the cell still holds the
        // old one; for a key that reaches the grid itself the cast gives null and the cell's text
        // is used.
        if (auto* line = qobject_cast<QLineEdit*>(watched)) {
            text = line->text().toStdString();
        }
        IG::FilterKey(col, text, c);
        // FilterKey rejects a character by setting it to 0; the event is then swallowed and the
        // character never appears in the cell.
        if (c == 0) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
