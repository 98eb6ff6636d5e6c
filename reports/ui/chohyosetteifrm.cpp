/*
 * Shows the column settings of a report in a grid and passes what the user does to model_, which
 * holds the rows, captions, choices and rules. A user's edit goes to the model first, and the
 * affected row or the whole grid is then drawn again from it where the model may have changed
 * more. Programmatic changes to the grid raise the same signals as typing, so syncing_ is set
 * around them and the handlers stay quiet. The power and economy reports share one constructor and
 * differ in the policy they pass, which decides what is shown. FormShow has to run before the grid
 * holds the report's rows.
 */
#include "reports/ui/chohyosetteifrm.h"

#include "core/ui/savedtextfield.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

QString ChohyoQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Layout relies on this height: a grid of fixed rows gets its height from it in FitColumns, so the
// section size set in the constructor must be the same value.
constexpr int kChohyoSetteiRowHeight = 20;
constexpr int kChohyoSetteiGridHeight = 300;

// The folder of a chosen file, as the program keeps its folders: without a
// trailing separator.
std::string ChohyoSetteiFolderOf(const std::string& path) {
    // For example /data/sets/a.wcs gives /data/sets; a relative path is first resolved against the
    // current directory.
    return QFileInfo(ChohyoQ(path)).absolutePath().toStdString();
}

} // namespace

// The channel selector over column 2 and the counting-type selector over
// column 5: their choice goes to the editor's exit handlers, which fill the
// row's cells; the other cells are drawn sky blue in the fixed-looking
// columns 0 and 3, the digits right-aligned.
class TChohyoSetteiSelector : public QStyledItemDelegate {
    // Name of the dynamic property that carries the index first shown in a selector from
    // setEditorData to setModelData. The delegate methods are const and one delegate serves the
    // whole grid, so the value is kept on the editor itself.
    static constexpr const char* kShownChoice = "shownChoice";

public:
    // The grid becomes the QObject parent and deletes the delegate, so SGrid must exist before
    // this is constructed. The form is only referred to.
    explicit TChohyoSetteiSelector(Tfrm_Chohyosettei* form)
        : QStyledItemDelegate(form->SGrid), form_(form) {}

    // Columns 2 and 5 get a combo box, the rest the standard editor. The items are added in the
    // model's order, because the position in the box is what setModelData later hands to the
    // model. They are read at each opening, so a changed list shows up the next time.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const int column = index.column();
        if (column != 2 && column != 5) {
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
        auto* box = new QComboBox(parent);
        box->setObjectName(column == 2 ? "ChSelect_CB" : "ManipSelect_CB");
        const TColumnSettingsEditor& model = form_->Model();
        for (const std::string& item : column == 2 ? model.ChannelItems : model.ManipItems) {
            box->addItem(ChohyoQ(item));
        }
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // A cell without a choice of the list shows none; the index shown is
        // kept so that an editor left without a choice made takes nothing.
        const int found = box->findText(index.data().toString());
        // With the cell's text as the third item, found is 2 and 2 is remembered. A text that is
        // not in the list gives -1, which clears the box instead of leaving the first item
        // selected.
        box->setCurrentIndex(found);
        box->setProperty(kShownChoice, found);
    }
    // Text columns write to the grid item, whose change signal leads to CellEdited. A selector
    // does not write its cell at all: it gives the index to the model, and ShowRow then copies the
    // row back.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        auto* box = qobject_cast<QComboBox*>(editor);
        if (!box) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Leaving without a new choice must not refill the row, which could replace names the user
        // typed. If 2 was shown, closing at 2 or at -1 does nothing, while closing at 4 passes 4
        // on.
        if (box->currentIndex() < 0 || box->currentIndex() == box->property(kShownChoice).toInt()) {
            return;
        }
        TColumnSettingsEditor& editorModel = form_->Model();
        // The exit handlers receive just the list index, so the model must first be pointed at the
        // cell that was edited.
        editorModel.CurrentRow = index.row();
        editorModel.CurrentColumn = index.column();
        if (index.column() == 2) {
            editorModel.ChSelect_CBExit(box->currentIndex());
        } else {
            editorModel.ManipSelect_CBExit(box->currentIndex());
        }
        // The whole row is redrawn because one choice can fill several of its cells.
        form_->ShowRow(index.row());
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        // Extends the editor one pixel past the cell on the right and at the bottom.
        editor->setGeometry(option.rect.adjusted(0, 0, 1, 1));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const int column = index.column();
        if (index.row() > 0 && (column == 0 || column == 3)) {
            // The fill has to come before the base class paints, or it would cover the text.
            painter->fillRect(cell.rect, QColor(0xA6, 0xCA, 0xF0));
            cell.palette.setColor(QPalette::Text, QColor(0, 0, 0x80));
            cell.backgroundBrush = QBrush();
        }
        // Row 0 is the heading row and stays centred, also in column 4.
        cell.displayAlignment =
            Qt::AlignVCenter | (index.row() > 0 && column == 4 ? Qt::AlignRight : Qt::AlignHCenter);
        QStyledItemDelegate::paint(painter, cell, index);
    }

private:
    Tfrm_Chohyosettei* form_;
};

// The power report: the policy depends on the edition, and the inverter selection is passed
// through to the model.
Tfrm_Chohyosettei::Tfrm_Chohyosettei(QWidget* owner, TPowerChohyo* edited,
                                     const TPowerChohyo* standard, int selectedInverter,
                                     int inverterCount, std::string* workingFolder)
    : Tfrm_Chohyosettei(owner, PowerReportColumnPolicy(Platform::IsJapaneseEdition()), edited,
                        standard, selectedInverter, inverterCount, workingFolder,
                        "frm_Chohyosettei", "Tfrm_Chohyosettei") {}

// The economy report takes standard before edited, the reverse of the shared constructor, so the
// two are swapped here. It has no inverter to select and passes -1 with a count of 0.
TFrm_EcoChohyosettei::TFrm_EcoChohyosettei(QWidget* owner, const TEconoChohyo* standard,
                                           TEconoChohyo* edited, std::string* workingFolder)
    : Tfrm_Chohyosettei(owner, EconomyReportColumnPolicy(), edited, standard, -1, 0, workingFolder,
                        "Frm_EcoChohyosettei", "TFrm_EcoChohyosettei") {}

// Builds each widget whether or not the policy offers it, then hides what is not wanted, so the
// other methods can use the pointers without null checks. Fonts, translation and visibility come
// before the final FitColumns, which measures texts and skips hidden buttons. The report's rows
// are not filled in here; that is left to FormShow.
Tfrm_Chohyosettei::Tfrm_Chohyosettei(QWidget* owner, TColumnSettingsPolicy policy, Tchohyo* edited,
                                     const Tchohyo* standard, int selectedInverter,
                                     int inverterCount, std::string* workingFolder,
                                     const char* formName, const char* translationName)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      model_(std::move(policy), edited, standard, selectedInverter, inverterCount),
      workingFolder_(workingFolder) {
    setObjectName(formName);
    setModal(true);

    GroupBoxSelectInverter = new QGroupBox(QString::fromUtf8("表示データ"), this);
    GroupBoxSelectInverter->setObjectName("GroupBoxSelectInverter");
    LabelSelectInverter = new QLabel(QString::fromUtf8("インバータ選択："), GroupBoxSelectInverter);
    LabelSelectInverter->setObjectName("LabelSelectInverter");
    LabelSelectInverter->setGeometry(12, 22, 110, 20);
    ComboBoxInvChoices = new QComboBox(GroupBoxSelectInverter);
    ComboBoxInvChoices->setObjectName("ComboBoxInvChoices");
    ComboBoxInvChoices->setGeometry(126, 20, 160, 22);

    GroupBoxItemSetting = new QGroupBox(QString::fromUtf8("項目設定"), this);
    GroupBoxItemSetting->setObjectName("GroupBoxItemSetting");
    SGrid = new TStringGrid(GroupBoxItemSetting);
    SGrid->setObjectName("SGrid");
    SGrid->SetColCount(TColumnSettingsEditor::kGridColumns);
    SGrid->SetFixedCols(1);
    SGrid->SetFixedRows(1);
    SGrid->verticalHeader()->setDefaultSectionSize(kChohyoSetteiRowHeight);
    SGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SGrid->setItemDelegate(new TChohyoSetteiSelector(this));
    // CurrentChanged opens the editor as soon as an editable cell becomes current, so a single
    // click or an arrow key is enough to start editing or bring up a selector.
    SGrid->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Without this policy the grid does not emit customContextMenuRequested, on which the row menu
    // depends.
    SGrid->setContextMenuPolicy(Qt::CustomContextMenu);

    auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), GroupBoxItemSetting);
        b->setObjectName(name);
        return b;
    };
    Default_Btn = button("Default_Btn", "Default");
    Standard_Btn = button("Standard_Btn", "Standard");
    Import_Btn = button("Import_Btn", "Import");
    Export_Btn = button("Export_Btn", "Export");
    Option_Btn = button("Option_Btn", "Option");
    OK_Btn = new QPushButton("OK", this);
    OK_Btn->setObjectName("OK_Btn");
    OK_Btn->setDefault(true);
    Cancel_Btn = new QPushButton("Cancel", this);
    Cancel_Btn->setObjectName("Cancel_Btn");

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    InsertItem = PopupMenu->addAction(QString::fromUtf8("1行挿入(&I)"));
    InsertItem->setObjectName("InsertItem");
    DeleteItem = PopupMenu->addAction(QString::fromUtf8("1行削除(&D)"));
    DeleteItem->setObjectName("DeleteItem");

    // Both calls change how wide the texts are, so they must precede any measuring in FitColumns.
    ApplyUiFont(this);
    Translation::Translate(translationName, this);

    // What the report's policy does not offer is not shown.
    const TColumnSettingsPolicy& rules = model_.Policy();
    GroupBoxSelectInverter->setVisible(rules.instNameColumn);
    Option_Btn->setVisible(rules.instNameColumn);
    InsertItem->setVisible(rules.insertAllowed);
    Standard_Btn->setVisible(model_.StandardVisible);
    ShowInverterChoices();

    connect(Default_Btn, &QPushButton::clicked, this, [this] { Default_BtnClick(); });
    connect(Standard_Btn, &QPushButton::clicked, this, [this] { Standard_BtnClick(); });
    connect(Import_Btn, &QPushButton::clicked, this, [this] { Import_BtnClick(); });
    connect(Export_Btn, &QPushButton::clicked, this, [this] { Export_BtnClick(); });
    connect(Option_Btn, &QPushButton::clicked, this, [this] { Option_BtnClick(); });
    connect(OK_Btn, &QPushButton::clicked, this, [this] { OK_BtnClick(); });
    connect(Cancel_Btn, &QPushButton::clicked, this, &QDialog::reject);
    connect(InsertItem, &QAction::triggered, this, [this] { InsertItemClick(); });
    connect(DeleteItem, &QAction::triggered, this, [this] { DeleteItemClick(); });
    // The model decides whether the choice stands, and the box is then set to the model's index.
    // The blocker keeps that correction from entering this handler again.
    connect(ComboBoxInvChoices, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (syncing_) {
            return;
        }
        model_.ComboBoxInvChoicesChange(index);
        const QSignalBlocker block(ComboBoxInvChoices);
        ComboBoxInvChoices->setCurrentIndex(model_.InverterIndex);
    });
    // itemChanged is also raised when the program sets text, flags or background; syncing_ is what
    // separates those from the user's edits.
    connect(SGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!syncing_) {
            CellEdited(item->column(), item->row());
        }
    });
    // Row 0 is the heading, and -1 is reported when no cell is current; neither is a row the model
    // should move to.
    connect(SGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (!syncing_ && row >= 1 && column >= 0) {
            CurrentCellMoved(column, row);
        }
    });
    // The test is on the current cell, as the menu's actions work on the current row. The position
    // arrives in viewport coordinates, hence the mapping through the viewport.
    connect(SGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (SGrid->currentColumn() != 0) {
            PopupMenu->popup(SGrid->viewport()->mapToGlobal(at));
        }
    });

    // The file dialogs are held in function members so they can be replaced; an empty path stands
    // for a cancelled dialog.
    AskExportPath = [this](const std::string& folder, const QString& filter) {
        QFileDialog dialog(this, QString(), ChohyoQ(folder), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("wcs");
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front().toStdString()
                   : std::string();
    };
    AskImportPath = [this](const std::string& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(this, QString(), ChohyoQ(folder), filter).toStdString();
    };

    // Gives the grid its row count and the dialog a size before the first show.
    SGrid->SetRowCount(model_.RowCount());
    FitColumns();
}

// Loads the report at the first real show. Spontaneous events come from the window system, for
// example on restoring a minimised window, and must not reload it over the user's edits.
void Tfrm_Chohyosettei::showEvent(QShowEvent* event) {
    if (!shownOnce_ && !event->spontaneous()) {
        shownOnce_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Clearing the box and adding the first item both change its current index. Unblocked, that would
// reach the model as a choice made by the user.
void Tfrm_Chohyosettei::ShowInverterChoices() {
    const QSignalBlocker block(ComboBoxInvChoices);
    ComboBoxInvChoices->clear();
    for (const std::string& item : model_.InverterItems) {
        ComboBoxInvChoices->addItem(ChohyoQ(item));
    }
    ComboBoxInvChoices->setCurrentIndex(model_.InverterIndex);
    ComboBoxInvChoices->setEnabled(model_.InverterEnabled);
    LabelSelectInverter->setEnabled(model_.InverterEnabled);
}

void Tfrm_Chohyosettei::SetTexts() {
    setWindowTitle(ChohyoQ(model_.Caption));
    Cancel_Btn->setText(ChohyoQ(model_.CancelCaption));
}

// Lays out the whole dialog from the inside out: columns, grid, group boxes, buttons, then the
// window's fixed size. It must run again whenever texts, column widths or visible buttons change.
void Tfrm_Chohyosettei::FitColumns() {
    // A column is at least as wide as its widest text, translated or loaded.
    const QFontMetrics metrics(SGrid->font());
    for (int c = 0; c < TColumnSettingsEditor::kGridColumns; ++c) {
        // A model width of 0 means a hidden column, and its texts are not measured. Otherwise a
        // width of 60 with a widest text of 75 pixels becomes 87.
        int w = model_.ColumnWidth(c);
        for (int r = 0; w > 0 && r < model_.RowCount(); ++r) {
            w = std::max(w, metrics.horizontalAdvance(ChohyoQ(model_.Cell(c, r))) + 12);
        }
        SGrid->setColumnWidth(c, w);
        SGrid->setColumnHidden(c, w == 0);
    }
    // A grid of fixed rows shows them all; the power report's scrolls.
    const TColumnSettingsPolicy& rules = model_.Policy();
    // The extra row is the heading: a capacity of 10 gives 11 * 20 + 4 = 224.
    const int gridHeight = rules.fixedRows ? (rules.rowCapacity + 1) * kChohyoSetteiRowHeight + 4
                                           : kChohyoSetteiGridHeight;
    // The width of 10 is provisional; the real one is read back after FitGridClientSize.
    SGrid->setGeometry(8, 20, 10, gridHeight);
    FitGridClientSize(SGrid, TColumnSettingsEditor::kGridColumns, 0);
    const int gridWidth = SGrid->width();
    const bool inverterShown = rules.instNameColumn;
    // The inverter box covers 6 to 58, so the items start at 64 below it, or at 6 when it is
    // hidden.
    const int itemsTop = inverterShown ? 64 : 6;
    GroupBoxItemSetting->setGeometry(8, itemsTop, gridWidth + 15, gridHeight + 64);
    GroupBoxSelectInverter->setGeometry(8, 6, gridWidth + 15, 52);
    const int buttonsTop = 20 + gridHeight + 10;
    // Buttons as wide as their translated text asks, at least 80.
    const auto fitted = [](QPushButton* b) {
        return std::max(80, b->fontMetrics().horizontalAdvance(b->text()) + 16);
    };
    int left = 8;
    for (QPushButton* b : {Default_Btn, Standard_Btn, Import_Btn, Export_Btn, Option_Btn}) {
        // isVisible would be false for every button while the dialog itself is not shown yet;
        // isVisibleTo tells whether the button was hidden on purpose. Skipped buttons leave no
        // gap.
        if (!b->isVisibleTo(this)) {
            continue;
        }
        b->setGeometry(left, buttonsTop, fitted(b), 25);
        left += b->width() + 6;
    }
    // The wider of grid and button row wins. A grid of 400 needs 424, but five buttons of 80 end
    // with left at 438 and need 454, so the window is 454 and both boxes become 438 wide.
    const int clientWidth = std::max(GroupBoxItemSetting->x() + SGrid->x() + gridWidth + 8,
                                     GroupBoxItemSetting->x() + left + 8);
    GroupBoxItemSetting->resize(clientWidth - 16, GroupBoxItemSetting->height());
    GroupBoxSelectInverter->resize(clientWidth - 16, GroupBoxSelectInverter->height());
    const int clientHeight = GroupBoxItemSetting->geometry().bottom() + 44;
    const int cancelWidth = fitted(Cancel_Btn);
    const int okWidth = fitted(OK_Btn);
    // Placed from the right edge inwards; OK takes its position from Cancel, so Cancel must be
    // placed first.
    Cancel_Btn->setGeometry(clientWidth - 12 - cancelWidth, clientHeight - 34, cancelWidth, 25);
    OK_Btn->setGeometry(Cancel_Btn->x() - 8 - okWidth, clientHeight - 34, okWidth, 25);
    setFixedSize(clientWidth, clientHeight);
}

// Copies one row from the model to the grid. The former value of syncing_ is restored rather than
// set to false, because ShowGrid calls this in a loop while its own guard must stay on.
void Tfrm_Chohyosettei::ShowRow(int row) {
    const bool was = syncing_;
    syncing_ = true;
    for (int c = 0; c < TColumnSettingsEditor::kGridColumns; ++c) {
        SGrid->SetCells(c, row, model_.Cell(c, row));
    }
    MarkTypedNames(row, model_.NamesTyped(row));
    syncing_ = was;
}

// Marks or clears columns 1 and 6 of a row; the heading row is left alone. Setting a background
// raises itemChanged, so without the guard a mere marking would be taken for an edit.
void Tfrm_Chohyosettei::MarkTypedNames(int row, bool typed) {
    // The typed names, the item name and the instantaneous-value name, are
    // saved in the edition's code page.
    if (row < 1) {
        return;
    }
    const bool was = syncing_;
    syncing_ = true;
    for (QTableWidgetItem* cell : {SGrid->item(row, 1), SGrid->item(row, 6)}) {
        if (typed) {
            ShowSavedTextCell(cell);
        } else if (cell) {
            cell->setBackground(QBrush());
            cell->setToolTip(QString());
        }
    }
    syncing_ = was;
}

// Brings the grid fully in line with the model, including its row count. Flags are set after
// ShowRow has written the cells, and columns 0 and 3 are made read-only below the heading. Column
// widths follow last, since new texts can be wider.
void Tfrm_Chohyosettei::ShowGrid() {
    const bool was = syncing_;
    syncing_ = true;
    SGrid->SetRowCount(model_.RowCount());
    for (int r = 0; r < model_.RowCount(); ++r) {
        ShowRow(r);
        for (int c = 0; c < TColumnSettingsEditor::kGridColumns; ++c) {
            if (QTableWidgetItem* item = SGrid->item(r, c); item && r > 0) {
                Qt::ItemFlags flags = item->flags();
                flags.setFlag(Qt::ItemIsEditable, c != 0 && c != 3);
                item->setFlags(flags);
            }
        }
    }
    syncing_ = was;
    FitColumns();
}

// Takes over a text the user typed. The names are marked at once; the next ShowRow replaces this
// with the model's own answer from NamesTyped.
void Tfrm_Chohyosettei::CellEdited(int column, int row) {
    model_.SetCell(column, row, SGrid->Cells(column, row));
    MarkTypedNames(row, true);
}

// The row being left is noted before the model hears of the move, then redrawn so that it shows
// what the model now holds for it.
void Tfrm_Chohyosettei::CurrentCellMoved(int column, int row) {
    const int previous = model_.CurrentRow;
    model_.SGridSelectCell(column, row);
    ShowRow(previous);
}

void Tfrm_Chohyosettei::FormShow() {
    // Run directly by the unshown uses; showing the dialog afterwards does
    // not load the report again.
    shownOnce_ = true;
    // The model must load first, as the captions and cells below are read from it.
    model_.FormShow();
    SetTexts();
    ShowGrid();
    FitColumns();
    const bool was = syncing_;
    syncing_ = true;
    // Starts at the first row below the heading; the guard keeps this from being reported to the
    // model as a move.
    SGrid->setCurrentCell(1, 1);
    syncing_ = was;
}

void Tfrm_Chohyosettei::Standard_BtnClick() {
    model_.Standard_BtnClick();
    ShowGrid();
}

void Tfrm_Chohyosettei::Default_BtnClick() {
    model_.Default_BtnClick();
    ShowGrid();
}

// Closes the dialog only if the model accepts the settings; otherwise it stays open with the grid
// redrawn from the model.
void Tfrm_Chohyosettei::OK_BtnClick() {
    // An open cell editor hands its text over as it loses the focus.
    if (QWidget* focused = SGrid->focusWidget(); focused && SGrid->isAncestorOf(focused)) {
        // This must happen before the model's check, or the text still in the editor would be
        // missing from the settings.
        focused->clearFocus();
    }
    const bool ok = model_.OK_BtnClick();
    ShowGrid();
    if (ok) {
        setResult(QDialog::Accepted);
        accept();
    }
}

// Only the layout is refreshed: columns whose model width is now 0 disappear and those with a
// width come back. Cell texts are not rewritten.
void Tfrm_Chohyosettei::Option_BtnClick() {
    model_.Option_BtnClick();
    FitColumns();
}

void Tfrm_Chohyosettei::InsertItemClick() {
    // The model works on its own current row, so it is set to the grid's before the insertion. The
    // full redraw is needed because the rows below can shift.
    model_.CurrentRow = SGrid->currentRow();
    model_.InsertItemClick();
    ShowGrid();
}

void Tfrm_Chohyosettei::DeleteItemClick() {
    model_.CurrentRow = SGrid->currentRow();
    model_.DeleteItemClick();
    ShowGrid();
}

// The policy's file tag selects the economy or the power extension. Both spellings are listed for
// file systems that distinguish case.
QString Tfrm_Chohyosettei::FileFilter() const {
    const auto& texts = Translation::TransString().GetVesmiraIni()->frm_chohyo;
    return model_.Policy().fileTag == TEconoChohyo::kSettingsTag
               ? ChohyoQ(texts.ChoSetFile) + " (*.ECS *.ecs)"
               : ChohyoQ(texts.ChoSetFile) + " (*.WCS *.wcs)";
}

// Checks the settings before asking for a file and stops if they are refused. The grid is redrawn
// in either case, since committing may alter the model.
void Tfrm_Chohyosettei::Export_BtnClick() {
    const bool ok = model_.CommitAndCheck();
    ShowGrid();
    if (!ok || !AskExportPath) {
        return;
    }
    const std::string path =
        AskExportPath(workingFolder_ ? *workingFolder_ : std::string(), FileFilter());
    if (path.empty()) {
        return;
    }
    // The folder is remembered as soon as a file is chosen, before the export runs. Without a
    // folder pointer the dialog starts from an empty folder and nothing is kept.
    if (workingFolder_) {
        *workingFolder_ = ChohyoSetteiFolderOf(path);
    }
    model_.ExportSettings(path);
}

void Tfrm_Chohyosettei::Import_BtnClick() {
    if (!AskImportPath) {
        return;
    }
    const std::string path =
        AskImportPath(workingFolder_ ? *workingFolder_ : std::string(), FileFilter());
    if (path.empty()) {
        return;
    }
    if (workingFolder_) {
        *workingFolder_ = ChohyoSetteiFolderOf(path);
    }
    // The grid is redrawn only after a successful import; after a failed one it stays as it was.
    if (model_.ImportSettings(path)) {
        ShowGrid();
    }
}
