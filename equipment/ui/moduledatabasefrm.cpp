#include "equipment/ui/moduledatabasefrm.h"

#include "core/exportfolder.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/filefilters.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "equipment/ui/pvdbexportfrm.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using G = TModuleGridEditor;
constexpr int kModuleRowHeight = 21;
constexpr int kDesignWidths[G::kColCount] = {40, 120, 54, 54, 54, 54, 54, 54, 62, 62, 63, 96, 40};

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

using Translation::Texts;

// The guide lines every 5 and 10 rows, the line before the sizes and the red
// frame of a module whose parameters must be fitted again.
class TModuleGridDelegate : public QStyledItemDelegate {
public:
    TModuleGridDelegate(TStringGrid* grid, const G& editor)
        : QStyledItemDelegate(grid), grid_(grid), editor_(editor) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
        option->rect.adjust(2, 0, -2, 0);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const int col = index.column();
        const int row = index.row();
        if (row < G::kFixedRows) {
            return;
        }
        const QRect r = option.rect;
        const int number = row - 1;
        if (col > 0 && number % 5 == 0) {
            if (number % 10 == 0) {
                painter->fillRect(QRect(r.left(), r.bottom() - 1, r.width() + 1, 2), Qt::black);
            } else {
                painter->fillRect(QRect(r.left(), r.bottom(), r.width() + 1, 1),
                                  QColor(0x3F, 0x3F, 0x7F));
            }
        }
        if (col == G::kLongCol) {
            painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), QColor(0x7F, 0x7F, 0x7F));
        }
        if (col == G::kModelCol && editor_.RowState(row).Adjusted == "yet") {
            painter->save();
            painter->setPen(QPen(QColor(0xFF, 0x66, 0x66), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r.adjusted(2, 2, -1, -1));
            painter->restore();
        }
    }

private:
    TStringGrid* grid_;
    const G& editor_;
};

QAction* NewAction(QMenu* menu, const char* name, const char* text) {
    auto* a = new QAction(QString::fromUtf8(text), menu);
    a->setObjectName(name);
    menu->addAction(a);
    return a;
}

} // namespace

TPV_Module_DataBase_frm::TPV_Module_DataBase_frm(QWidget* owner, const TCurrency& currency,
                                                 const Tpv* photon, bool photonInUse,
                                                 TModuleEditorFolders& remembered,
                                                 const TEquipmentFolders& folders)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      folders_(folders), remembered_(remembered), photonSwitch_(photon && photonInUse) {
    setObjectName("PV_Module_DataBase_frm");
    setWindowTitle(QString::fromUtf8("太陽電池データベース"));
    setModal(true);
    setAcceptDrops(true);
    BuildControls();
    ApplyUiFont(this);
    Translation::Translate("TPV_Module_DataBase_frm", this);

    cells_ = std::make_unique<TGridEditorCells>(ModulesGrid);
    editor_ = std::make_unique<G>(*cells_, currency, photon);
    ModulesGrid->setItemDelegate(new TModuleGridDelegate(ModulesGrid, *editor_));
    for (const std::string& type : G::CellTypeNames()) {
        Shubetu_CB->addItem(Q(type));
    }
    Shubetu_CB->hide();
    editor_->SetGridHeaders();
    FitColumns();

    AskName = [this](const std::string& caption, std::string& name) {
        return AskMakerName(this, caption, name);
    };
    AskImportFile = [this](const std::string& folder) {
        QFileDialog dialog(this);
        dialog.setObjectName("OpenDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilter(QStringLiteral("module data (*.md0 *.MD0)"));
        dialog.setDirectory(Q(folder));
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::string();
        }
        return dialog.selectedFiles().front().toStdString();
    };
    AskExportFolder = [this](const std::string& title) {
        return QFileDialog::getExistingDirectory(this, Q(title),
                                                 Q(Common::ExportStartFolder()),
                                                 QFileDialog::DontUseNativeDialog)
            .toStdString();
    };
    AskListFile = [this](const std::string& folder, bool& workbook) {
        QFileDialog dialog(this);
        dialog.setObjectName("SaveDialog");
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const QStringList filters = QtNameFilters(Texts().FileType.CSVAndExcel);
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDirectory(Q(Common::ExportStartFolder(folder)));
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, filters](const QString& f) {
                    dialog.setDefaultSuffix(filters.size() > 1 && f == filters[1]
                                                ? QStringLiteral("xlsx")
                                                : QStringLiteral("csv"));
                });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::string();
        }
        workbook = filters.size() > 1 && dialog.selectedNameFilter() == filters[1];
        return dialog.selectedFiles().front().toStdString();
    };
    AskExportChoice = [this] {
        int result = -1;
        TPVDBExport_frm menu(this, 0, &result);
        menu.exec();
        return result;
    };

    editor_->Load(folders_);
    RadioGroup_DB->setEnabled(photonSwitch_);
    RadioGroup_DB->SetItemIndex(0);
    RadioGroup_DBClick();

    adjustSize();
    setMinimumSize(width(), height());
    setMaximumWidth(width());
}

TPV_Module_DataBase_frm::~TPV_Module_DataBase_frm() {
    // The grid's delegate reads the rules while the grid goes.
    ModulesGrid->setItemDelegate(nullptr);
}

void TPV_Module_DataBase_frm::BuildControls() {
    RadioGroup_DB = new TRadioGroup(this);
    RadioGroup_DB->setObjectName("RadioGroup_DB");
    RadioGroup_DB->SetItems({QString::fromUtf8("標準データ"), QString::fromUtf8("Photonデータ")});
    RadioGroup_DB->SetColumns(2);
    RadioGroup_DB->OnClick = [this] { RadioGroup_DBClick(); };

    CombMaker = new QComboBox(this);
    CombMaker->setObjectName("CombMaker");
    CombMaker->setMinimumWidth(220);
    connect(CombMaker, &QComboBox::activated, this, [this](int) { CombMakerChange(); });
    BtnAddMaker = DialogControls::MakeButton(this, "BtnAddMaker", "メーカー追加");
    BtnModifyMaker = DialogControls::MakeButton(this, "BtnModifyMaker", "メーカー名変更");
    BtnDeleteMaker = DialogControls::MakeButton(this, "BtnDeleteMaker", "メーカー削除");
    BtnImport = DialogControls::MakeButton(this, "BtnImport", "データのインポート");
    BtnExport = DialogControls::MakeButton(this, "BtnExport", "データのエクスポート");
    connect(BtnAddMaker, &QPushButton::clicked, this, &TPV_Module_DataBase_frm::BtnAddMakerClick);
    connect(BtnModifyMaker, &QPushButton::clicked, this,
            &TPV_Module_DataBase_frm::BtnModifyMakerClick);
    connect(BtnDeleteMaker, &QPushButton::clicked, this,
            &TPV_Module_DataBase_frm::BtnDeleteMakerClick);
    connect(BtnImport, &QPushButton::clicked, this, &TPV_Module_DataBase_frm::BtnImportClick);
    connect(BtnExport, &QPushButton::clicked, this, &TPV_Module_DataBase_frm::BtnExportClick);

    ModulesGrid = new TStringGrid(this);
    ModulesGrid->setObjectName("ModulesGrid");
    ModulesGrid->SetColCount(G::kColCount);
    ModulesGrid->SetFixedCols(1);
    ModulesGrid->SetFixedRows(G::kFixedRows);
    ModulesGrid->SetRowCount(G::kFixedRows + G::kShownRows);
    ModulesGrid->verticalHeader()->setMinimumSectionSize(kModuleRowHeight);
    ModulesGrid->verticalHeader()->setDefaultSectionSize(kModuleRowHeight);
    ModulesGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    ModulesGrid->OnShowEditor = [this](int col, int row) {
        if (CellEditable(col)) {
            ModulesGrid->editItem(ModulesGrid->item(row, col));
        }
    };
    ModulesGrid->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        if (row < G::kFixedRows || col == G::kNumberCol || col == G::kCellTypeCol) {
            return Qt::AlignCenter;
        }
        return Qt::AlignVCenter | (col == G::kModelCol ? Qt::AlignLeft : Qt::AlignRight);
    };
    ModulesGrid->installEventFilter(this);
    ModulesGrid->viewport()->installEventFilter(this);
    connect(ModulesGrid, &QTableWidget::currentCellChanged, this,
            &TPV_Module_DataBase_frm::CurrentCellChanged);

    Shubetu_CB = new QComboBox(ModulesGrid->viewport());
    Shubetu_CB->setObjectName("Shubetu_CB");
    Shubetu_CB->setMaxVisibleItems(20);
    Shubetu_CB->installEventFilter(this);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    CutItem = NewAction(PopupMenu, "CutItem", "1行切り取り(&T)");
    CopyItem = NewAction(PopupMenu, "CopyItem", "1行コピー(&C)");
    PasteItem = NewAction(PopupMenu, "PasteItem", "1行貼り付け(&P)");
    PopupMenu->addSeparator();
    InsertItem = NewAction(PopupMenu, "InsertItem", "1行挿入(&I)");
    DeleteItem = NewAction(PopupMenu, "DeleteItem", "1行削除(&D)");
    connect(CutItem, &QAction::triggered, this, &TPV_Module_DataBase_frm::CutItemClick);
    connect(CopyItem, &QAction::triggered, this, &TPV_Module_DataBase_frm::CopyItemClick);
    connect(PasteItem, &QAction::triggered, this, &TPV_Module_DataBase_frm::PasteItemClick);
    connect(InsertItem, &QAction::triggered, this, &TPV_Module_DataBase_frm::InsertItemClick);
    connect(DeleteItem, &QAction::triggered, this, &TPV_Module_DataBase_frm::DeleteItemClick);

    CSV_GB = new QGroupBox(QString::fromUtf8("CSV出力"), this);
    CSV_GB->setObjectName("CSV_GB");
    All_RB = new QRadioButton(QString::fromUtf8("全てのモジュール"), CSV_GB);
    All_RB->setObjectName("All_RB");
    All_RB->setChecked(true);
    Maker_RB = new QRadioButton(QString::fromUtf8("選択中のメーカー"), CSV_GB);
    Maker_RB->setObjectName("Maker_RB");
    CSV_Btn = DialogControls::MakeButton(CSV_GB, "CSV_Btn", "CSV出力");
    connect(CSV_Btn, &QPushButton::clicked, this, &TPV_Module_DataBase_frm::CSV_BtnClick);
    auto* csv = new QHBoxLayout(CSV_GB);
    csv->addWidget(All_RB);
    csv->addWidget(Maker_RB);
    csv->addWidget(CSV_Btn);

    NoteLbl = new QLabel(
        QString::fromUtf8("※ 基準条件 (日射強度 1.0kW/㎡ 、PV温度 25℃、AM 1.5）での値を入力"),
        this);
    NoteLbl->setObjectName("NoteLbl");
    Appdx_lbl =
        new QLabel(QString::fromUtf8("※ セル枚数、温度係数が不明の場合は\"---\"を入力"), this);
    Appdx_lbl->setObjectName("Appdx_lbl");
    BtnOK = DialogControls::MakeButton(this, "BtnOK", "OK");
    BtnCancel = DialogControls::MakeButton(this, "BtnCancel", "キャンセル");
    connect(BtnOK, &QPushButton::clicked, this, &TPV_Module_DataBase_frm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* makerRow = new QHBoxLayout;
    makerRow->addWidget(RadioGroup_DB);
    makerRow->addWidget(CombMaker);
    makerRow->addWidget(BtnAddMaker);
    makerRow->addWidget(BtnModifyMaker);
    makerRow->addWidget(BtnDeleteMaker);
    makerRow->addStretch();
    auto* notes = new QVBoxLayout;
    notes->addWidget(NoteLbl);
    notes->addWidget(Appdx_lbl);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(notes);
    bottom->addStretch();
    bottom->addWidget(BtnImport);
    bottom->addWidget(BtnExport);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CSV_GB);
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makerRow);
    layout->addWidget(ModulesGrid, 1);
    layout->addLayout(bottom);
    layout->addLayout(buttons);
}

void TPV_Module_DataBase_frm::FitColumns() {
    const QFontMetrics metrics(ModulesGrid->font());
    // The letter "l" and the cell's margins of the style.
    const int extra = metrics.horizontalAdvance(QLatin1Char('l')) + 10;
    int total = 0;
    for (int c = 0; c < G::kColCount; ++c) {
        QStringList texts;
        for (int r = 0; r < G::kFixedRows; ++r) {
            texts.push_back(Q(ModulesGrid->Cells(c, r)));
        }
        if (c == G::kCellTypeCol) {
            for (int i = 0; i < Shubetu_CB->count(); ++i) {
                texts.push_back(Shubetu_CB->itemText(i));
            }
        }
        int width = kDesignWidths[c];
        for (const QString& text : texts) {
            width = std::max(width, std::min(metrics.horizontalAdvance(text) + extra, 200));
        }
        ModulesGrid->setColumnWidth(c, width);
        total += width;
    }
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ModulesGrid->setMinimumWidth(total + 2 * ModulesGrid->frameWidth() + bar + 2);
    ModulesGrid->setMinimumHeight(G::kFixedRows * kModuleRowHeight + 20 * kModuleRowHeight);
}

bool TPV_Module_DataBase_frm::CellEditable(int col) const {
    return editor_->Mode() == 0 && editor_->GridEnabled() && col != G::kCellTypeCol;
}

void TPV_Module_DataBase_frm::Sync() {
    syncing_ = true;
    const TMakerList& makers = editor_->Makers();
    CombMaker->clear();
    for (const std::string& name : makers.Items()) {
        CombMaker->addItem(Q(name));
    }
    CombMaker->setCurrentIndex(makers.ItemIndex());
    const bool editable = editor_->Mode() == 0;
    for (QWidget* w : {static_cast<QWidget*>(BtnAddMaker), static_cast<QWidget*>(BtnModifyMaker),
                       static_cast<QWidget*>(BtnDeleteMaker), static_cast<QWidget*>(BtnImport),
                       static_cast<QWidget*>(BtnExport), static_cast<QWidget*>(Shubetu_CB),
                       static_cast<QWidget*>(CSV_Btn), static_cast<QWidget*>(All_RB),
                       static_cast<QWidget*>(Maker_RB)}) {
        w->setEnabled(editable);
    }
    ModulesGrid->setEnabled(editor_->GridEnabled());
    if (!editor_->GridEnabled()) {
        Shubetu_CB->hide();
    }
    const int col = editor_->CurrentCol();
    const int row = editor_->CurrentRow();
    if (row < ModulesGrid->RowCount() && (ModulesGrid->Col() != col || ModulesGrid->Row() != row)) {
        ModulesGrid->setCurrentCell(row, col);
    }
    ModulesGrid->viewport()->update();
    syncing_ = false;
}

void TPV_Module_DataBase_frm::CurrentCellChanged(int row, int col, int, int) {
    if (syncing_ || row < 0 || col < 0) {
        return;
    }
    Shubetu_CB->hide();
    if (editor_->GridEnabled() && col == G::kCellTypeCol) {
        PlaceCellTypeBox(col, row);
    }
    editor_->CommitCell(col, row);
    ModulesGrid->viewport()->update();
}

void TPV_Module_DataBase_frm::PlaceCellTypeBox(int col, int row) {
    const QRect r = ModulesGrid->visualRect(ModulesGrid->model()->index(row, col));
    const int line = ModulesGrid->GridLineWidth();
    // As wide as the cell and the box's arrow.
    const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    Shubetu_CB->setGeometry(r.left(), r.top(), r.width() + 2 * line + arrow, r.height() + 2 * line);
    const int index = Shubetu_CB->findText(Q(ModulesGrid->Cells(col, row)));
    Shubetu_CB->setCurrentIndex(index < 0 ? 0 : index);
    shubetuBefore_ = ModulesGrid->Cells(col, row);
    Shubetu_CB->show();
    Shubetu_CB->raise();
}

void TPV_Module_DataBase_frm::ModulesGridExit() {
    editor_->CommitCell(editor_->CurrentCol(), editor_->CurrentRow());
    ModulesGrid->viewport()->update();
}

void TPV_Module_DataBase_frm::Shubetu_CBExit() {
    if (!Shubetu_CB->isVisible()) {
        return;
    }
    editor_->SetCellType(Shubetu_CB->currentText().toStdString());
    ModulesGrid->viewport()->update();
}

void TPV_Module_DataBase_frm::RadioGroup_DBClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    editor_->SwitchDatabase(std::max(RadioGroup_DB->ItemIndex(), 0));
    Sync();
    QApplication::restoreOverrideCursor();
}

void TPV_Module_DataBase_frm::CombMakerChange() {
    editor_->SelectMaker(CombMaker->currentIndex());
    Sync();
}

void TPV_Module_DataBase_frm::BtnAddMakerClick() {
    editor_->BeginAddMaker();
    Sync();
    std::string name;
    if (!AskName(Texts().ModuleDB.AddMakerMsg0, name)) {
        return;
    }
    editor_->AddMaker(name);
    Sync();
}

void TPV_Module_DataBase_frm::BtnModifyMakerClick() {
    if (!editor_->CanRenameMaker()) {
        return;
    }
    std::string name = editor_->CurrentMaker();
    if (!AskName(Texts().ModuleDB.ChgMakerMsg1, name)) {
        return;
    }
    editor_->RenameMaker(name);
    Sync();
}

void TPV_Module_DataBase_frm::BtnDeleteMakerClick() {
    editor_->DeleteMaker();
    Sync();
}

void TPV_Module_DataBase_frm::BtnImportClick() {
    const std::string path = AskImportFile(remembered_.ModuleData);
    if (path.empty()) {
        return;
    }
    editor_->ImportChosenFile(path, remembered_);
    Sync();
}

void TPV_Module_DataBase_frm::BtnExportClick() {
    const int choice = AskExportChoice();
    if (choice < 0 || choice > 2) {
        return;
    }
    const auto kind = static_cast<G::TExportChoice>(choice);
    if (!editor_->CanExport(kind)) {
        return;
    }
    const std::string folder = AskExportFolder(Texts().ModuleDB.ExptMsg2);
    if (folder.empty()) {
        return;
    }
    editor_->Export(kind, folder);
    Sync();
}

void TPV_Module_DataBase_frm::CSV_BtnClick() {
    const bool makerOnly = Maker_RB->isChecked();
    if (!editor_->CanWriteList(makerOnly)) {
        return;
    }
    bool workbook = false;
    const std::string path = AskListFile(remembered_.Csv, workbook);
    if (path.empty()) {
        return;
    }
    editor_->WriteList(path, workbook, makerOnly, remembered_);
    Sync();
}

void TPV_Module_DataBase_frm::BtnOKClick() {
    ModulesGridExit();
    // A database that could not be written keeps the window open (the
    // failure was shown), so nothing is lost.
    if (editor_->SaveDatabase(folders_)) {
        accept();
    } else {
        Sync();
    }
}

void TPV_Module_DataBase_frm::CutItemClick() {
    editor_->CutRow();
    Sync();
}

void TPV_Module_DataBase_frm::CopyItemClick() {
    editor_->CopyRow();
}

void TPV_Module_DataBase_frm::PasteItemClick() {
    editor_->PasteRow();
    Sync();
}

void TPV_Module_DataBase_frm::InsertItemClick() {
    editor_->InsertRow();
    Sync();
}

void TPV_Module_DataBase_frm::DeleteItemClick() {
    editor_->DeleteRow();
    Sync();
}

void TPV_Module_DataBase_frm::DropFiles(const QStringList& paths) {
    std::vector<std::string> files;
    for (const QString& p : paths) {
        files.push_back(p.toStdString());
    }
    editor_->DropFiles(files, remembered_);
    Sync();
}

void TPV_Module_DataBase_frm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TPV_Module_DataBase_frm::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    DropFiles(paths);
}

bool TPV_Module_DataBase_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ModulesGrid->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        Shubetu_CB->hide();
        if (ModulesGrid->Col() != G::kCellTypeCol && editor_->Mode() == 0 &&
            editor_->GridEnabled()) {
            PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
        return true;
    }
    if (watched == ModulesGrid) {
        if (event->type() == QEvent::FocusOut &&
            FocusLeftWidget(*static_cast<QFocusEvent*>(event), *ModulesGrid)) {
            ModulesGridExit();
        } else if (event->type() == QEvent::KeyRelease &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
                   ModulesGrid->Col() == G::kCellTypeCol && Shubetu_CB->isVisible()) {
            Shubetu_CB->setFocus();
        }
    } else if (watched == Shubetu_CB) {
        if (event->type() == QEvent::FocusOut) {
            Shubetu_CBExit();
        } else if (event->type() == QEvent::KeyRelease &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            ModulesGrid->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}
