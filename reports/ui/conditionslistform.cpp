/*
 * Shows calculation conditions in a two-column grid, captions left and values right, and turns a
 * click on a caption into a request for that condition's dialog. Showing the window runs FormShow,
 * which takes fresh rows from Report::BuildConditionRows and records each row's condition in rows_
 * in the same order. A click goes through SpinGridGridCaptionClick, which looks the row up in
 * rows_ and hands the matching dialog to OpenDialog. The grid and rows_ must be refilled together,
 * or a caption would open another condition's dialog.
 */
#include "reports/ui/conditionslistform.h"

#include "document/kage.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kConditionsColumnWidth = 200;
constexpr int kConditionsRowHeight = 24;

QTableWidgetItem* ConditionsCell(const std::string& text, bool caption) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(Qt::AlignCenter);
    // Enabled but neither selectable nor editable: the cell keeps its normal look and still
    // reports clicks, which the caption column needs.
    item->setFlags(Qt::ItemIsEnabled);
    if (caption) {
        item->setBackground(QColor(0xF0, 0xF0, 0xF0));
    }
    return item;
}

} // namespace

TConditionsListForm::TConditionsListForm(QWidget* owner, Twatt* watt, Tkage* document, TIV* iv)
    : QDialog(owner, Qt::Tool), watt_(watt), document_(document), iv_(iv) {
    setObjectName("ConditionsListForm");
    setWindowTitle(QStringLiteral("Calculation Conditions List"));
    ConditionsListFrame = new QTableWidget(this);
    ConditionsListFrame->setObjectName("ConditionsListFrame");
    ConditionsListFrame->setColumnCount(2);
    ConditionsListFrame->verticalHeader()->hide();
    ConditionsListFrame->verticalHeader()->setDefaultSectionSize(kConditionsRowHeight);
    ConditionsListFrame->horizontalHeader()->setDefaultSectionSize(kConditionsColumnWidth);
    ConditionsListFrame->horizontalHeader()->setFixedHeight(kConditionsRowHeight);
    ConditionsListFrame->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ConditionsListFrame->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ConditionsListFrame->setSelectionMode(QAbstractItemView::NoSelection);
    ConditionsListFrame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ConditionsListFrame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ConditionsListFrame->setFrameShape(QFrame::NoFrame);
    ConditionsListFrame->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ConditionsListFrame);
    resize(400, 526);
    ApplyUiFont(this);
    Translation::Translate("TConditionsListForm", this);
    const auto& t = Translation::Texts().ConditionsListForm;
    ConditionsListFrame->setHorizontalHeaderLabels(
        {QString::fromStdString(t.HeaderCaption), QString::fromStdString(t.HeaderValue)});
    // Table rows leave out the header, so the row is raised by one: table row 0 becomes grid row
    // 1. Clicks on a value are ignored.
    connect(ConditionsListFrame, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0) {
            SpinGridGridCaptionClick(column, row + 1);
        }
    });
    connect(ConditionsListFrame->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { SpinGridGridCaptionClick(column, 0); });
}

void TConditionsListForm::showEvent(QShowEvent* event) {
    // Filled before the base class handles the event, since FormShow also fixes the window's size.
    FormShow();
    QDialog::showEvent(event);
}

void TConditionsListForm::FormShow() {
    rows_.clear();
    const std::vector<Report::TConditionRow> rows =
        Report::BuildConditionRows(*watt_, *document_, *iv_, Platform::ActiveLocale());
    ConditionsListFrame->setRowCount(static_cast<int>(rows.size()));
    for (const Report::TConditionRow& row : rows) {
        // rows_ has not grown yet, so its size is the table row this condition goes to.
        const int r = static_cast<int>(rows_.size());
        rows_.push_back(row.condition);
        ConditionsListFrame->setItem(r, 0, ConditionsCell(row.caption, true));
        ConditionsListFrame->setItem(r, 1, ConditionsCell(row.value, false));
    }
    // Columns 200 wide, wider where a translated text needs it.
    int width = 0;
    for (int column = 0; column < 2; ++column) {
        ConditionsListFrame->resizeColumnToContents(column);
        // A content width of 230 becomes 238 and is kept; 150 becomes 158 and is raised to 200.
        const int fitted = ConditionsListFrame->columnWidth(column) + 8;
        ConditionsListFrame->setColumnWidth(column, std::max(kConditionsColumnWidth, fitted));
        width += ConditionsListFrame->columnWidth(column);
    }
    // The header counts as a grid row: nine conditions ask for the height of ten rows.
    const int gridRows = static_cast<int>(rows_.size()) + 1;
    setFixedSize(width, Report::ConditionsListHeight(gridRows, kConditionsRowHeight, 1));
}

void TConditionsListForm::SpinGridGridCaptionClick(int /*column*/, int row) {
    // Row 0, the header, has no condition, and row 1 maps to rows_[0]. With rows_ still empty, any
    // row is turned away here.
    if (row <= 0 || row > static_cast<int>(rows_.size())) {
        return;
    }
    if (OpenDialog) {
        OpenDialog(Report::ConditionDialogOf(rows_[static_cast<std::size_t>(row - 1)]));
    }
}
