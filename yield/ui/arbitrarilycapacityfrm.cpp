/*
 * Runs a modal grid in which the user types one capacity per inverter, with model_ holding the
 * text and the grid showing it. Edits reach the model when an editor closes, on Delete, or when
 * ValidateCell compares grid and model. Moving to another cell, taking the focus out of the grid
 * and pressing OK each lead to ValidateCell, which checks the row remembered by the last
 * RememberCell. The result list is filled only by a successful OK, so after a cancel GetCapacities
 * gives an empty list.
 */
#include "yield/ui/arbitrarilycapacityfrm.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/textutil.h"
#include "core/ui/stringgrid.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "yield/ui/filteredcells.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

using PowerControl::TUserCapacityInput;

TFormArbitrarilyCapacity::TFormArbitrarilyCapacity(QWidget* owner,
                                                   const std::vector<double>& capacities)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    setObjectName("FormArbitrarilyCapacity");
    setWindowTitle(QString::fromUtf8("制御容量ユーザー設定"));
    setModal(true);

    PanelGrid = new QWidget(this);
    PanelGrid->setObjectName("PanelGrid");
    PanelGrid->setGeometry(0, 0, 173, 305);
    StringGrid = new TStringGrid(PanelGrid);
    // No component name: the fixed cells hold the inverter numbers, nothing
    // for form translation to dump or set.
    StringGrid->setGeometry(0, 0, 173, 305);
    StringGrid->SetFixedCols(1);
    StringGrid->SetFixedRows(1);
    StringGrid->SetColCount(2);
    // The extra row is the fixed heading row 0, so grid row n is both model row n and inverter n.
    StringGrid->SetRowCount(TUserCapacityInput::kRows + 1);
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setDefaultSectionSize(20);
    StringGrid->setColumnWidth(0, 50);
    StringGrid->setColumnWidth(1, 98);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
    delegate_ = new TFilteredCellDelegate(StringGrid, FilterUnsignedDecimalKey);
    // Only column 1 holds capacities; the other column passes unchecked.
    delegate_->IsValidText = [](int col, int, const std::string& text) {
        return col != 1 || PowerControl::TUserCapacityInput::IsCapacityText(text);
    };
    delegate_->OnExit = [this](int col, int row, const std::string& text) {
        if (col == 1) {
            // The cell is redrawn from the model, so the grid shows the text as the model holds
            // it.
            model_.SetCell(row, text);
            ShowCell(row);
        }
    };
    StringGrid->OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
        // With an editor open, Delete belongs to the text being edited and must not empty the
        // whole cell.
        if (key == Qt::Key_Delete && !delegate_->OpenEditor() && StringGrid->Col() == 1) {
            model_.SetCell(StringGrid->Row(), "");
            ShowCell(StringGrid->Row());
        }
    };

    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setGeometry(8, 312, 75, 25);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName("ButtonCancel");
    ButtonCancel->setGeometry(90, 312, 75, 25);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormArbitrarilyCapacity::ButtonOkClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyUiFont(this);
    Translation::Translate("TFormArbitrarilyCapacity", this);
    setFixedSize(173, 342);

    syncing_ = true;
    model_.FillGrid(capacities);
    for (int row = 1; row <= TUserCapacityInput::kRows; ++row) {
        StringGrid->SetCells(0, row, std::to_string(row));
        ShowCell(row);
    }
    StringGrid->setCurrentCell(1, 1);
    syncing_ = false;
    // The change signal is connected only below, so the first cell has to be remembered by hand;
    // otherwise the first check would have no entered row to work on.
    model_.RememberCell(1);

    connect(StringGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { CellEntered(row); });
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        // An open cell editor is a descendant of the grid, so moving into it does not count as
        // leaving. A null widget, as when the application loses the focus, counts as outside.
        auto inside = [this](QWidget* w) {
            return w && (w == StringGrid || StringGrid->isAncestorOf(w));
        };
        if (inside(old) && !inside(now)) {
            ValidateCell();
        }
    });
}

TFormArbitrarilyCapacity::~TFormArbitrarilyCapacity() {
    // A dialog destroyed while shown hides in QDialog's destructor, and the
    // focus leaving the grid then would check a model already gone.
    disconnect(qApp, nullptr, this, nullptr);
}

void TFormArbitrarilyCapacity::ShowCell(int row) {
    // Puts the earlier value back instead of false, so that calls from the constructor's fill loop
    // leave the flag set.
    const bool was = syncing_;
    syncing_ = true;
    StringGrid->SetCells(1, row, model_.Cell(row));
    syncing_ = was;
}

void TFormArbitrarilyCapacity::CellEntered(int row) {
    if (syncing_) {
        return;
    }
    // The order matters: moving from row 3 to row 4 must check row 3 before row 4 becomes the
    // remembered one.
    ValidateCell();
    model_.RememberCell(row);
}

bool TFormArbitrarilyCapacity::ValidateCell() {
    // Picks up grid text that has not reached the model yet, since the check below sees only the
    // model.
    for (int row = 1; row <= TUserCapacityInput::kRows; ++row) {
        if (StringGrid->Cells(1, row) != model_.Cell(row)) {
            model_.SetCell(row, StringGrid->Cells(1, row));
        }
    }
    const bool taken = model_.ValidateCell();
    for (int row = 1; row <= TUserCapacityInput::kRows; ++row) {
        ShowCell(row);
    }
    if (!taken) {
        // Told once control is back in the event loop: a message box taking
        // the focus in the middle of a cell change would check again.
        const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
        // Formatted now and captured by value, because CellEntered moves the remembered row on
        // before the timer fires. With the dialog as context, the message is dropped if the dialog
        // is destroyed first.
        const std::string why = Localisation::FormatText(texts.CapacityRefused, model_.RememberedRow());
        QTimer::singleShot(0, this, [why] { Message::TErrorDialog().Show(why); });
    }
    return taken;
}

void TFormArbitrarilyCapacity::ButtonOkClick() {
    // Text still in an open editor has to be committed first, or the check and the collected list
    // could miss it.
    delegate_->CommitOpenEditor();
    // A refused entry keeps the dialog open with the old value shown.
    if (!ValidateCell()) {
        return;
    }
    if (model_.HasGap()) {
        const auto& texts = Translation::TransString().GetVesmiraIni()->OutputPowerControl;
        Message::TConfirmDialog question;
        // Any answer but yes returns to the grid with the entries kept.
        if (question.Show(Localisation::FormatText(UnescapeNewlines(texts.MsgArbitrarilyCapacity),
                                                   model_.LastFilledRow())) != Message::mrYes) {
            return;
        }
    }
    // Filled before accept, so the list is ready for whoever reacts to the dialog closing.
    capacities_ = model_.CollectCapacities();
    accept();
}
