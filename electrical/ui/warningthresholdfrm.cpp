#include "electrical/ui/warningthresholdfrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "electrical/warningthresholdgrid.h"
#include "iv/warningthreshold.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

namespace G = WarningThresholdGrid;

constexpr int kThresholdRowHeight = 24;
constexpr int kThresholdGridLeft = 8;
constexpr int kThresholdGridTop = 28;

// Passes only the keys of a decimal number to the cell editor.
class TThresholdDelegate : public QStyledItemDelegate {
public:
    TThresholdDelegate(TStringGrid* grid, QObject* keyFilter)
        : QStyledItemDelegate(grid), grid_(grid), keyFilter_(keyFilter) {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(keyFilter_);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return editor;
    }

private:
    TStringGrid* grid_;
    QObject* keyFilter_;
};

} // namespace

TFormWarningThreshold::TFormWarningThreshold(QWidget* owner, TWarningThreshold* threshold)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      threshold_(threshold) {
    setObjectName("FormWarningThreshold");
    setWindowTitle(QString::fromUtf8("閾値設定"));
    setModal(true);
    ApplyUiFont(this);

    Label = new QLabel(QString::fromUtf8("PCSの各パラメータの閾値を入力してください"), this);
    Label->setObjectName("Label");
    Label->move(kThresholdGridLeft, 8);
    Label->adjustSize();

    StringGrid = new TStringGrid(this);
    StringGrid->setObjectName("StringGrid");
    StringGrid->SetColCount(3);
    StringGrid->SetRowCount(5);
    StringGrid->SetFixedCols(1);
    StringGrid->SetFixedRows(1);
    StringGrid->verticalHeader()->setMinimumSectionSize(kThresholdRowHeight);
    StringGrid->verticalHeader()->setDefaultSectionSize(kThresholdRowHeight);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    StringGrid->setItemDelegate(new TThresholdDelegate(StringGrid, this));
    StringGrid->OnGetCellAlignment = [this](int col, int row) -> Qt::Alignment {
        return Qt::AlignVCenter |
               (StringGrid->IsFixedCell(col, row) ? Qt::AlignHCenter : Qt::AlignRight);
    };
    StringGrid->installEventFilter(this);
    StringGrid->viewport()->installEventFilter(this);

    const auto& t = Translation::TransString().GetVesmiraIni()->WarningThresholdForm;
    StringGrid->SetCells(1, 0, t.Lower);
    StringGrid->SetCells(2, 0, t.Upper);
    const std::string* rows[4] = {&t.Capacity, &t.WorkVoltageRange, &t.MpptVoltageRange,
                                  &t.MaxDcCurrent};
    for (int r = 1; r <= 4; ++r) {
        StringGrid->SetCells(0, r, *rows[r - 1]);
    }

    // Columns as wide as their widest label plus 12; the grid just holds them.
    const QFontMetrics fm(StringGrid->font());
    int first = 0;
    for (int r = 1; r <= 4; ++r) {
        first = std::max(first, fm.horizontalAdvance(QString::fromStdString(*rows[r - 1])));
    }
    StringGrid->setColumnWidth(0, first + 12);
    StringGrid->setColumnWidth(1, fm.horizontalAdvance(QString::fromStdString(t.Lower)) + 12);
    StringGrid->setColumnWidth(2, fm.horizontalAdvance(QString::fromStdString(t.Upper)) + 12);
    const int frame = 2 * StringGrid->frameWidth();
    int width = frame;
    for (int c = 0; c < 3; ++c) {
        width += StringGrid->columnWidth(c) + StringGrid->GridLineWidth();
    }
    const int height = frame + 5 * (kThresholdRowHeight + StringGrid->GridLineWidth());
    StringGrid->setGeometry(kThresholdGridLeft, kThresholdGridTop, width, height);

    const int formWidth = std::max(width, Label->width()) + kThresholdGridLeft + 25;
    const int buttonsTop = kThresholdGridTop + height + 10;
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(formWidth - 8 - 75, buttonsTop, 75, 25);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setGeometry(formWidth - 8 - 75 - 6 - 75, buttonsTop, 75, 25);
    ButtonOk->setDefault(true);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormWarningThreshold::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    ActionPaste = new QAction(QString::fromUtf8("貼り付け(&P)"), this);
    ActionPaste->setObjectName("ActionPaste");
    PopupMenu->addAction(ActionPaste);
    connect(ActionPaste, &QAction::triggered, this, &TFormWarningThreshold::ActionPasteExecute);

    connect(StringGrid, &QTableWidget::currentCellChanged, this,
            &TFormWarningThreshold::CurrentCellChanged);

    Translation::Translate("TFormWarningThreshold", this);
    setFixedSize(formWidth, buttonsTop + 25 + 10);
}

void TFormWarningThreshold::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFormWarningThreshold::FormShow() {
    filling_ = true;
    {
        TTableCells cells(StringGrid);
        G::FillGrid(cells, *threshold_);
    }
    StringGrid->setCurrentCell(1, 1);
    saved_ = G::TextValue(StringGrid->Cells(1, 1));
    filling_ = false;
}

void TFormWarningThreshold::ValidateCell(int col, int row, double fallback) {
    if (col < 1 || row < 1 || col > G::kCols || row > G::kRows) {
        return;
    }
    StringGrid->SetCells(col, row, G::ValidateText(StringGrid->Cells(col, row), fallback));
}

void TFormWarningThreshold::CurrentCellChanged(int row, int col, int previousRow, int previousCol) {
    if (filling_) {
        return;
    }
    // The editor of the cell left has written its text by now.
    ValidateCell(previousCol, previousRow, saved_);
    saved_ = G::TextValue(StringGrid->Cells(col, row));
}

void TFormWarningThreshold::StringGridExit() {
    ValidateCell(StringGrid->Col(), StringGrid->Row(), saved_);
}

void TFormWarningThreshold::ActionPasteExecute() {
    PasteGridFromClipboard(StringGrid);
    {
        TTableCells cells(StringGrid);
        G::TakePastedCells(cells, *threshold_);
    }
    saved_ = G::TextValue(StringGrid->Cells(StringGrid->Col(), StringGrid->Row()));
}

void TFormWarningThreshold::ButtonOkClick() {
    if (QWidget* editor = StringGrid->focusWidget(); editor && editor != StringGrid) {
        StringGrid->setFocus(); // commits an open cell editor
    }
    StringGridExit();
    const G::TValues values = G::GridValues(TTableCells(StringGrid));
    if (!G::LowerNotAboveUpper(values)) {
        Message::TErrorDialog().Show(
            Translation::TransString().GetVesmiraIni()->WarningThresholdForm.Error);
        return;
    }
    G::Store(values, *threshold_);
    accept();
}

bool TFormWarningThreshold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = StringGrid->indexAt(mouse->position().toPoint());
            if (index.isValid() && index.row() > 0 && index.column() > 0) {
                PopupMenu->popup(mouse->globalPosition().toPoint());
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == StringGrid && event->type() == QEvent::FocusOut &&
        FocusLeftWidget(*static_cast<QFocusEvent*>(event), *StringGrid)) {
        StringGridExit();
    }
    char c = 0;
    if (event->type() == QEvent::KeyPress &&
        TypedCharacter(*static_cast<QKeyEvent*>(event), 0, c)) {
        FilterDecimalKey(c);
        if (c == 0) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
