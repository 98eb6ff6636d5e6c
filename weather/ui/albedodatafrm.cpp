#include "weather/ui/albedodatafrm.h"

#include "core/ui/stringgrid.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "weather/albedotable.h"

#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kRowHeight = 20;
constexpr int kNameWidth = 150;
constexpr int kValueWidth = 80;

} // namespace

TAlbedo_data_frm::TAlbedo_data_frm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("Albedo_data_frm");
    setModal(false);
    setWindowTitle(QString::fromUtf8("地面反射係数(Albedo)"));

    Label1 = new QLabel(QString::fromUtf8("代表値一覧 (デフォルト 0.20)"), this);
    Label1->setObjectName("Label1");
    Label1->move(8, 8);

    Albedo_grid = new TStringGrid(this);
    Albedo_grid->setObjectName("Albedo_grid");
    Albedo_grid->SetFixedCols(0);
    Albedo_grid->SetFixedRows(0);
    Albedo_grid->SetColCount(2);
    Albedo_grid->horizontalHeader()->hide();
    Albedo_grid->verticalHeader()->hide();
    Albedo_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    Albedo_grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    Albedo_grid->setColumnWidth(0, kNameWidth);
    Albedo_grid->setColumnWidth(1, kValueWidth);
    Albedo_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Albedo_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Albedo_grid->setSelectionMode(QAbstractItemView::NoSelection);
    Albedo_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Albedo_grid->setFocusPolicy(Qt::NoFocus);
    Albedo_grid->setEnabled(false);
    // Disabled only against focus and selection: the values stay readable.
    QPalette palette = Albedo_grid->palette();
    for (auto role : {QPalette::Text, QPalette::Base, QPalette::WindowText}) {
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    Albedo_grid->setPalette(palette);
    Albedo_grid->OnGetCellAlignment = [](int col, int) {
        return Qt::AlignVCenter | (col == 0 ? Qt::AlignHCenter : Qt::AlignRight);
    };

    ApplyUiFont(this);
    Translation::Translate("TAlbedo_data_frm", this);
    // The caption takes its text's own height, above the grid.
    Label1->adjustSize();

    const std::vector<TAlbedoReference> table = AlbedoReferenceTable();
    const int count = static_cast<int>(table.size());
    Albedo_grid->SetRowCount(count);
    for (int i = 0; i < count; ++i) {
        Albedo_grid->setRowHeight(i, kRowHeight);
        Albedo_grid->SetCells(0, i, table[static_cast<std::size_t>(i)].name);
        Albedo_grid->SetCells(1, i, table[static_cast<std::size_t>(i)].valueText);
    }
    const int gridHeight = (kRowHeight + Albedo_grid->GridLineWidth()) * count + 4;
    const int gridTop = std::max(29, Label1->geometry().bottom() + 1 + 4);
    Albedo_grid->setGeometry(8, gridTop, kNameWidth + kValueWidth + 4, gridHeight);
    Albedo_grid->clearSelection();
    Albedo_grid->setCurrentCell(-1, -1);
    setFixedSize(std::max(kNameWidth + kValueWidth + 20, Label1->geometry().right() + 1 + 8),
                 gridTop + gridHeight + 8);
}

void TAlbedo_data_frm::ShowBeside(const QWidget* dialog) {
    QRect workArea;
    if (const QScreen* screen = dialog->screen()) {
        workArea = screen->availableGeometry();
    }
    show();
    move(AlbedoWindowPosition(dialog->frameGeometry(), frameGeometry().size(), workArea));
    raise();
}

QPoint AlbedoWindowPosition(const QRect& dialogFrame, const QSize& windowFrame,
                            const QRect& workArea) {
    int left = dialogFrame.x() + dialogFrame.width();
    if (!workArea.isEmpty() && left + windowFrame.width() > workArea.x() + workArea.width()) {
        left = dialogFrame.x() - windowFrame.width();
    }
    const int top = dialogFrame.y() + dialogFrame.height() - windowFrame.height();
    return QPoint(left, top);
}
