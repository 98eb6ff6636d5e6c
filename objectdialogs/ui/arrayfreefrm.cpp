#include "objectdialogs/ui/arrayfreefrm.h"

#include "core/canvas.h"
#include "core/colorsetting.h"
#include "core/drawfunc.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/rect.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/uifont.h"
#include "model/pvmodule.h"
#include "objectdialogs/ui/justificationbuttons.h"
#include "objectdialogs/ui/objectdialogframe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <initializer_list>

using namespace ObjectDialogs;

namespace arrayfreefrm_detail {

constexpr TColor kFreePreviewFrame = 0xC0C0C0; // clSilver
constexpr int kRows = Tpanel::kMaxRows;

// A question with OK and Cancel.
class TOkCancelQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtConfirmation; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

// A question with Yes and No and no icon.
class TYesNoQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtCustom; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbYes, Message::mbNo}; }
};

// The count cells take digits and backspace only.
class TCountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FilterEditKeys(edit, [](char key) {
                char c = key;
                FilterDigitKey(c);
                return c != 0;
            });
        }
        return editor;
    }
};

} // namespace arrayfreefrm_detail

using namespace arrayfreefrm_detail;

TArrayFreeFrm::TArrayFreeFrm(QWidget* owner, const Tpv* modules, Tkage& document,
                             const TColorSetting* colors, Tpanel& array)
    : QDialog(owner), array_(array), modules_(modules), document_(document), colors_(colors) {
    setObjectName(QStringLiteral("ArrayFreeFrm"));
    setWindowTitle(QString::fromUtf8("モジュール枚数入力"));
    BuildControls();
    ApplyUiFont(this);
    Translation::Translate("TArrayFreeFrm", this);
    // The order choices as wide as the edition's texts, their panel with them.
    FlowRow({RBtn_FromUpper, RBtn_FromLower}, 2);
    QWidget* order = RBtn_FromUpper->parentWidget();
    order->resize(std::max(order->width(), ChildrenRight(order)), order->height());
    copy_.Assign(array_);
    // Shown: centred on the work area, the header texts and numbers, the rows
    // of the copy.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    const auto* quantity = &Translation::TransString().GetVesmiraIni()->Quantity;
    SGrid_FreeArray->setHorizontalHeaderLabels({QString::fromStdString(quantity->ModuleNumber)});
    if (auto* corner = SGrid_FreeArray->findChild<QAbstractButton*>()) {
        auto* text = new QLabel(QString::fromStdString(quantity->LineNumber), corner);
        text->setObjectName(QStringLiteral("SGrid_FreeArray_corner"));
        text->setAlignment(Qt::AlignCenter);
        text->setGeometry(0, 0, SGrid_FreeArray->verticalHeader()->width(),
                          SGrid_FreeArray->horizontalHeader()->height());
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    FillFromCopy();
    Refresh();
}

void TArrayFreeFrm::BuildControls() {
    SGrid_FreeArray = new QTableWidget(kRows, 1, this);
    SGrid_FreeArray->setObjectName(QStringLiteral("SGrid_FreeArray"));
    SGrid_FreeArray->setItemDelegate(new TCountDelegate(SGrid_FreeArray));
    SGrid_FreeArray->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SGrid_FreeArray->verticalHeader()->setSectionsMovable(true);
    SGrid_FreeArray->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    SGrid_FreeArray->verticalHeader()->setFixedWidth(44);
    SGrid_FreeArray->verticalHeader()->setDefaultSectionSize(24);
    SGrid_FreeArray->setContextMenuPolicy(Qt::DefaultContextMenu);
    for (int r = 0; r < kRows; ++r) {
        auto* item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SGrid_FreeArray->setItem(r, 0, item);
    }
    Renumber();
    // Ten data rows are visible, the rest scroll.
    SGrid_FreeArray->setGeometry(12, 12, 44 + 100 + 20, 24 * 10 + 26 + 4);
    SGrid_FreeArray->installEventFilter(this);
    SGrid_FreeArray->viewport()->installEventFilter(this);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    QAction* insert = PopupMenu->addAction(QString::fromUtf8("1行挿入(&I)"));
    insert->setObjectName(QStringLiteral("InsertItem"));
    QAction* remove = PopupMenu->addAction(QString::fromUtf8("1行削除(&D)"));
    remove->setObjectName(QStringLiteral("DeleteItem"));
    connect(insert, &QAction::triggered, this, [this] { InsertItemClick(); });
    connect(remove, &QAction::triggered, this, [this] { DeleteItemClick(); });

    const auto radio = [this](QWidget* parent, const char* name, const char* text, int x, int y,
                              int w) {
        auto* r = DialogControls::MakeRadio(parent, name, text, x, y, w);
        connect(r, &QRadioButton::clicked, this, [this] { Refresh(); });
        return r;
    };
    auto* order = new QWidget(this);
    order->setObjectName(QStringLiteral("Pnl_Order"));
    order->setGeometry(12, 288, 170, 24);
    RBtn_FromUpper = radio(order, "RBtn_FromUpper", "上段から", 0, 2, 84);
    RBtn_FromLower = radio(order, "RBtn_FromLower", "下段から", 86, 2, 84);

    auto* justification = new QGroupBox(QString::fromUtf8("【設置方法】"), this);
    justification->setObjectName(QStringLiteral("GroupBox_Justification"));
    justification->setGeometry(190, 8, 250, 52);
    RBtn_Free_Left = radio(justification, "RBtn_Free_Left", "左寄せ", 8, 24, 76);
    RBtn_Free_Center = radio(justification, "RBtn_Free_Center", "中央寄せ", 86, 24, 84);
    RBtn_Free_Right = radio(justification, "RBtn_Free_Right", "右寄せ", 172, 24, 76);
    auto* orientation = new QGroupBox(QString::fromUtf8("【設置方向】"), this);
    orientation->setObjectName(QStringLiteral("GroupBox_Orientation"));
    orientation->setGeometry(190, 66, 250, 52);
    RBtn_Module_yoko = radio(orientation, "RBtn_Module_yoko", "横置き", 8, 24, 110);
    RBtn_Module_tate = radio(orientation, "RBtn_Module_tate", "縦置き", 128, 24, 110);
    for (QWidget* group : std::initializer_list<QWidget*>{justification, orientation, order}) {
        auto* exclusive = new QButtonGroup(group);
        for (QRadioButton* r : group->findChildren<QRadioButton*>()) {
            exclusive->addButton(r);
        }
    }

    DialogControls::MakeLabel(this, "Label_total", "総枚数:", 196, 126, 70);
    Lbl_AllModule = DialogControls::MakeLabel(this, "Lbl_AllModule", "0", 268, 126, 50);
    Lbl_AllModule->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DialogControls::MakeLabel(this, "Label_total_unit", "枚", 322, 126, 30);

    auto* image = new QWidget(this);
    image->setObjectName(QStringLiteral("Pnl_Image"));
    image->setGeometry(190, 150, 250, 162);
    PBox_FreeArray = new TPreviewBox(image);
    PBox_FreeArray->setObjectName(QStringLiteral("PBox_FreeArray"));
    PBox_FreeArray->setGeometry(0, 0, 250, 162);
    PBox_FreeArray->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        DrawFreePreview(canvas, rect);
    };

    const auto button = [this](const char* name, const char* text, int x) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(x, 324, 90, 28);
        b->setAutoDefault(false);
        return b;
    };
    Btn_Clear = button("Btn_Clear", "全削除", 12);
    Btn_OK = button("Btn_OK", "OK", 254);
    Btn_Cancel = button("Btn_Cancel", "キャンセル", 350);
    setFixedSize(452, 364);

    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(Btn_Clear, &QPushButton::clicked, this, [this] { Btn_ClearClick(); });
    connect(SGrid_FreeArray, &QTableWidget::currentCellChanged, this, [this] {
        if (!filling_) {
            CleanAndRefresh();
        }
    });
    connect(SGrid_FreeArray, &QTableWidget::cellChanged, this, [this] {
        if (!filling_) {
            Refresh();
        }
    });
    // A row dragged by its number: the counts keep their new order, the
    // numbers run 1..40 again.
    connect(SGrid_FreeArray->verticalHeader(), &QHeaderView::sectionMoved, this, [this] {
        const TFreeCells cells = Cells();
        filling_ = true;
        QHeaderView* header = SGrid_FreeArray->verticalHeader();
        for (int visual = 0; visual < kRows; ++visual) {
            const int logical = header->logicalIndex(visual);
            if (logical != visual) {
                header->moveSection(header->visualIndex(visual), visual);
            }
        }
        filling_ = false;
        WriteCells(cells);
        Refresh();
    });
}

TFreeCells TArrayFreeFrm::Cells() const {
    TFreeCells cells;
    const QHeaderView* header = SGrid_FreeArray->verticalHeader();
    for (int visual = 0; visual < kRows; ++visual) {
        const QTableWidgetItem* item = SGrid_FreeArray->item(header->logicalIndex(visual), 0);
        cells[visual] = item ? item->text().toStdString() : std::string();
    }
    return cells;
}

void TArrayFreeFrm::SetCell(int row, const QString& text) {
    const int logical = SGrid_FreeArray->verticalHeader()->logicalIndex(row);
    SGrid_FreeArray->item(logical, 0)->setText(text);
}

void TArrayFreeFrm::WriteCells(const TFreeCells& cells) {
    const bool filling = filling_;
    filling_ = true;
    for (int row = 0; row < kRows; ++row) {
        SetCell(row, QString::fromStdString(cells[row]));
    }
    filling_ = filling;
}

void TArrayFreeFrm::Renumber() {
    QStringList numbers;
    for (int r = 1; r <= kRows; ++r) {
        numbers << QString::number(r);
    }
    SGrid_FreeArray->setVerticalHeaderLabels(numbers);
}

void TArrayFreeFrm::FillFromCopy() {
    filling_ = true;
    WriteCells(FreeCellsOf(copy_));
    (copy_.FreeArrayModuleOrder == moBottom ? RBtn_FromLower : RBtn_FromUpper)->setChecked(true);
    ObjectDialogs::ShowJustification(copy_.FreeArrayJustification, RBtn_Free_Left, RBtn_Free_Center,
                                     RBtn_Free_Right);
    (copy_.ModuleOrientation == TATE ? RBtn_Module_tate : RBtn_Module_yoko)->setChecked(true);
    filling_ = false;
}

void TArrayFreeFrm::Refresh() {
    const TFreeCells cells = Cells();
    Lbl_AllModule->setText(QString::number(FreeCellTotal(cells)));
    const TFreeJustification justification =
        ObjectDialogs::CheckedJustification(RBtn_Free_Left, RBtn_Free_Right);
    ReadFreeCells(cells, RBtn_FromLower->isChecked(), justification,
                  RBtn_Module_tate->isChecked() ? TATE : YOKO, copy_);
    if (modules_) {
        copy_.SetModule(*modules_);
    }
    PBox_FreeArray->update();
}

void TArrayFreeFrm::CleanAndRefresh() {
    TFreeCells cells = Cells();
    CleanFreeCells(cells);
    WriteCells(cells);
    Refresh();
}

void TArrayFreeFrm::DrawFreePreview(TCanvas& canvas, const TRect& rect) {
    const TColorSetting defaults;
    const TColorSetting& scheme = colors_ ? *colors_ : defaults;
    if (FreeCellTotal(Cells()) != 0) {
        copy_.DrawPreview(canvas, rect.left, rect.top, rect.right, rect.bottom, scheme, nullptr,
                          false);
    } else {
        FillRectWithFrame(canvas, kFreePreviewFrame, 1, scheme.PlacingBack, bsSolid, rect);
    }
}

bool TArrayFreeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SGrid_FreeArray && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            const int row = SGrid_FreeArray->currentRow();
            if (row + 1 < kRows) {
                SGrid_FreeArray->setCurrentCell(row + 1, 0);
            } else {
                CleanAndRefresh();
            }
            return true;
        }
    }
    if (watched == SGrid_FreeArray && event->type() == QEvent::FocusOut) {
        // The cell editor taking the focus is not leaving the grid.
        if (!SGrid_FreeArray->isAncestorOf(QApplication::focusWidget())) {
            CleanAndRefresh();
        }
    }
    if (watched == SGrid_FreeArray->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (SGrid_FreeArray->indexAt(menu->pos()).isValid()) {
            PopupMenu->popup(menu->globalPos());
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TArrayFreeFrm::InsertItemClick() {
    const auto* ini = Translation::TransString().GetVesmiraIni();
    const int row = std::max(SGrid_FreeArray->currentRow(), 0);
    TFreeCells cells = Cells();
    if (FreeCellValue(cells.back()) != 0) {
        TOkCancelQuestion question;
        if (question.Show(UnescapeNewlines(ini->Message.Check)) != Message::mrOk) {
            return;
        }
    }
    InsertFreeCell(cells, row);
    WriteCells(cells);
    Refresh();
}

void TArrayFreeFrm::DeleteItemClick() {
    const auto* ini = Translation::TransString().GetVesmiraIni();
    const int row = std::max(SGrid_FreeArray->currentRow(), 0);
    TYesNoQuestion question;
    if (question.Show(Localisation::FormatText(ini->ModuleDB.DelMdlMsg0, row + 1)) !=
        Message::mrYes) {
        return;
    }
    TFreeCells cells = Cells();
    DeleteFreeCell(cells, row);
    WriteCells(cells);
    Refresh();
}

void TArrayFreeFrm::Btn_ClearClick() {
    TOkCancelQuestion question;
    if (question.Show(Translation::TransString().GetVesmiraIni()->Panel.DeleteAllModule) !=
        Message::mrOk) {
        return;
    }
    WriteCells(TFreeCells());
    Refresh();
}

void TArrayFreeFrm::Btn_OKClick() {
    TFreeCells cells = Cells();
    CleanFreeCells(cells);
    WriteCells(cells);
    Refresh();
    const auto* ini = Translation::TransString().GetVesmiraIni();
    switch (CheckFreeLayout(cells, copy_)) {
    case TFreeLayoutFault::TooMany:
        Message::TErrorDialog().Show(
            Localisation::FormatText(ini->Panel.Msg1, Tpanel::kMaxModules).substr(0, 200));
        return;
    case TFreeLayoutFault::Gap:
        Message::TErrorDialog().Show(ini->Panel.Msg5);
        return;
    case TFreeLayoutFault::None:
        break;
    }
    array_.Assign(copy_);
    accept();
}
