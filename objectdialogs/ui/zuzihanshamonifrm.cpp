/*
 * Edits the caller's list of check areas in place, one area at a time, through a coordinate grid,
 * a projected picture and the mouse frame. current_ chooses the area and indexes both the list and
 * the name combo, so entries must be added to and removed from the two together. An edit in the
 * grid is committed, copied into the area by ReadPolygon and then shown again in the picture and
 * the frame. FillControls goes the other way and loads an area into the controls. Code that writes
 * cells blocks the grid's signals first, because itemChanged would otherwise commit a half-written
 * polygon.
 */
#include "objectdialogs/ui/zuzihanshamonifrm.h"

#include "core/colorsetting.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/pointgrid.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/ui/setnamefrm.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/ui/objectdialogframe.h"
#include "objectdialogs/ui/outlinegridcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidgetItem>

#include <algorithm>
#include <cstdio>

namespace {
namespace zuzihanshamonifrm_detail {

constexpr int kMoniFormWidth = 453;
constexpr int kMoniFormHeight = 470;
// The heading row and 30 point rows. FillControls and InsertRow add rows when a polygon needs
// more.
constexpr int kMoniDesignRows = 31;

// TColor keeps red in its lowest byte and blue in its third, the reverse of the usual RRGGBB
// reading: 0x0000FF gives red 255, green 0, blue 0.
QColor MoniQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

std::string MoniFixed2(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

int ShowMoniPlain(const std::string& text) {
    return Message::GetMessageSink().ShowMessage(text, Message::mtCustom, {Message::mbOK});
}

// The grid's cell editor takes digits, backspace, comma, minus and point.
class TMoniCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The view asks for a new editor each time a cell is opened, so the key filter has to be
    // installed here on every one and not once on the grid.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            FilterEditKeys(editor, IsNumericKey);
        }
        return editor;
    }
};

// Turns the in-place filter into a yes or no test, the form FilterEditKeys is given here: the key
// is accepted when it is still non-zero after FilterDecimalKey.
bool IsMoniDecimalKey(char key) {
    FilterDecimalKey(key);
    return key != 0;
}

// The image box: the face and the area as seen from the front of the face.
class TMoniAreaImage : public QWidget {
public:
    // The box holds no picture of its own. The callback paints it afresh on each paint event, so
    // update() is enough to show a changed area.
    TMoniAreaImage(QWidget* parent, std::function<void(QWidget*)> paint)
        : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override { paint_(this); }

private:
    std::function<void(QWidget*)> paint_;
};

} // namespace zuzihanshamonifrm_detail
} // namespace

using namespace zuzihanshamonifrm_detail;

TZuzi_Hansha_moni_frm::TZuzi_Hansha_moni_frm(QWidget* owner, const TColorSetting* colors,
                                             TCheckAreas& areas, Tkage& document)
    : QDialog(owner), colors_(colors), areas_(areas), document_(document) {
    setObjectName(QStringLiteral("Zuzi_Hansha_moni_frm"));
    setWindowTitle(QString::fromUtf8("反射光検証領域"));
    ChooseColor = [this](TColor current) { return RunColorDialog(this, current); };
    Build();
    BuildMousePanel();
    setFixedSize(kMoniFormWidth, kMoniFormHeight);
    ApplyUiFont(this);
    Translation::Translate("TZuzi_Hansha_moni_frm", this);
    // The captions are taken after the translation, and once only: ShowReadouts writes caption and
    // value into the same labels, so reading them back later would pile up old values.
    readoutCaptions_ = {H_moni_Site_x_lbl->text(), H_moni_Site_y_lbl->text(),
                        H_moni_Site_xd_lbl->text(), H_moni_Site_yd_lbl->text()};
}

TZuzi_Hansha_moni_frm::~TZuzi_Hansha_moni_frm() {
    // The child widgets are destroyed by the base class, after this class's members are gone.
    // Cutting the grid's signals and the event filter here keeps a late signal or event from
    // running handlers that use those members.
    QObject::disconnect(StringGrid1, nullptr, this, nullptr);
    H_moni_Mouse_pb->removeEventFilter(this);
}

void TZuzi_Hansha_moni_frm::Build() {
    using namespace DialogControls;
    H_moni_cmb = new QComboBox(this);
    H_moni_cmb->setObjectName(QStringLiteral("H_moni_cmb"));
    H_moni_cmb->setGeometry(10, 10, 170, 24);
    // activated comes only from the user's choice, not from setCurrentIndex, so the commands can
    // move the combo without running SelectArea again.
    connect(H_moni_cmb, &QComboBox::activated, this, [this](int index) { SelectArea(index); });
    H_moni_Add_btn = MakeButton(this, "H_moni_Add_btn", "追加", 185, 10, 60);
    H_moni_Chg_btn = MakeButton(this, "H_moni_Chg_btn", "変更", 248, 10, 62);
    H_moni_Cpy_btn = MakeButton(this, "H_moni_Cpy_btn", "コピー", 313, 10, 62);
    H_moni_Del_btn = MakeButton(this, "H_moni_Del_btn", "削除", 378, 10, 65);
    connect(H_moni_Add_btn, &QPushButton::clicked, this, [this] { H_moni_Add_btnClick(); });
    connect(H_moni_Chg_btn, &QPushButton::clicked, this, [this] { H_moni_Chg_btnClick(); });
    connect(H_moni_Cpy_btn, &QPushButton::clicked, this, [this] { H_moni_Cpy_btnClick(); });
    connect(H_moni_Del_btn, &QPushButton::clicked, this, [this] { H_moni_Del_btnClick(); });

    MakeLabel(this, "Label_shape", "【形状】", 10, 44, 80);
    MakeLabel(this, "Label_clockwise", "右回りで入力", 90, 44, 130);
    StringGrid1 = new TStringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(10, 66, 220, 330);
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(kMoniDesignRows);
    ObjectDialogs::SetUpCoordinateGrid(StringGrid1, 80);
    StringGrid1->setItemDelegate(new TMoniCellDelegate(StringGrid1));
    // Moving to another cell leaves drawing mode, so the rubber band does not stay on while the
    // polygon is typed.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] {
        EndDrawing();
        H_moni_Mouse_pb->update();
    });
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Row 0 holds the headings and column 0 the row numbers; changes there are not coordinates
        // and are not committed.
        if (item->column() >= 1 && item->row() >= 1) {
            CommitCell(item->column(), item->row());
        }
    });
    StringGrid1->OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier)) {
            PasteRows();
        }
    };
    GridMenu = ObjectDialogs::MakeOutlineGridMenu(
                   this, "PopupMenu1", [this] { PasteRows(); }, [this] { InsertRow(); },
                   [this] { DeleteRow(); })
                   .Menu;
    ObjectDialogs::PopUpOverGrid(StringGrid1, GridMenu);

    // Position and base height: shown only.
    auto* positions = new QWidget(this);
    positions->setObjectName(QStringLiteral("Panel1"));
    positions->setGeometry(240, 44, 205, 80);
    // Disabling the container disables the three edits inside it, so the position can be read but
    // not typed over.
    positions->setEnabled(false);
    MakeLabel(positions, "Label_position", "【位置】", 0, 0, 80);
    MakeLabel(positions, "Label_x", "X", 0, 24, 20);
    H_moni_iti_x_edt = MakeEdit(positions, "H_moni_iti_x_edt", 22, 22, 64, 0);
    MakeLabel(positions, "Label_x_unit", "m", 88, 24, 16);
    MakeLabel(positions, "Label_y", "Y", 106, 24, 20);
    H_moni_iti_y_edt = MakeEdit(positions, "H_moni_iti_y_edt", 124, 22, 64, 0);
    MakeLabel(positions, "Label_y_unit", "m", 190, 24, 14);
    MakeLabel(positions, "Label_base", "【底面高さ】", 0, 52, 110);
    H_moni_b_edt = MakeEdit(positions, "H_moni_b_edt", 124, 50, 64, 0);
    MakeLabel(positions, "Label_base_unit", "m", 190, 52, 14);
    FilterEditKeys(H_moni_iti_x_edt, IsNumericKey);
    FilterEditKeys(H_moni_iti_y_edt, IsNumericKey);
    FilterEditKeys(H_moni_b_edt, IsMoniDecimalKey);

    MakeLabel(this, "Label_image", "イメージ", 240, 128, 100);
    H_moni_Img_pb = new TMoniAreaImage(this, [this](QWidget* box) { PaintImage(box); });
    H_moni_Img_pb->setObjectName(QStringLiteral("H_moni_Img_pb"));
    H_moni_Img_pb->setGeometry(240, 150, 150, 150);
    H_moni_Img_btn = MakeButton(this, "H_moni_Img_btn", "イメージ", 395, 150, 50);
    connect(H_moni_Img_btn, &QPushButton::clicked, this, [this] { H_moni_Img_btnClick(); });
    MakeLabel(this, "Label_viewpoint", "※CAD上の視点", 240, 302, 200);

    H_moni_meisyo_chk = MakeCheckBox(this, "H_moni_meisyo_chk", "名称表示", 240, 326, 200);
    H_moni_color_chk = MakeCheckBox(this, "H_moni_color_chk", "個別色設定", 240, 350, 200);
    // The tick goes straight into the area, without waiting for OK. ShowColors then enables or
    // disables the two panels and repaints the picture, whose fill colour depends on the tick.
    connect(H_moni_color_chk, &QCheckBox::toggled, this, [this](bool on) {
        if (Thansha_moni* area = Current()) {
            area->IsOwnColor = on;
        }
        ShowColors();
    });
    connect(H_moni_meisyo_chk, &QCheckBox::toggled, this, [this](bool on) {
        if (Thansha_moni* area = Current()) {
            area->NameVisible = on;
        }
    });
    MakeLabel(this, "Label_sunlit", "日向", 240, 376, 50);
    H_moni_wall_scolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "H_moni_wall_scolor_pnl", 290, 374, 40, 25);
    MakeLabel(this, "Label_shaded", "日影", 340, 376, 56);
    H_moni_wall_kcolor_pnl =
        ObjectDialogs::MakeColorPanel(this, "H_moni_wall_kcolor_pnl", 398, 374, 40, 25);
    // Stops of the tab order, Space choosing.
    H_moni_wall_scolor_pnl->SetTakesKeys(true);
    H_moni_wall_kcolor_pnl->SetTakesKeys(true);
    const auto pick = [this](bool shaded) {
        Thansha_moni* area = Current();
        if (!area) {
            return;
        }
        // The reference points into the area, so the chosen colour is stored at once. A cancelled
        // dialog returns no value and value_or writes the old colour back.
        TColor& color = shaded ? area->ColorMainShade : area->ColorMain;
        color = ChooseColor(color).value_or(color);
        ShowColors();
    };
    H_moni_wall_scolor_pnl->OnClick = [pick] { pick(false); };
    H_moni_wall_kcolor_pnl->OnClick = [pick] { pick(true); };
    H_moni_zuzi_color_autoset_btn =
        MakeButton(this, "H_moni_zuzi_color_autoset_btn", "日影自動設定", 240, 402, 100);
    connect(H_moni_zuzi_color_autoset_btn, &QPushButton::clicked, this, [this] {
        if (Thansha_moni* area = Current()) {
            area->ColorMainShade = DarkenColor64(area->ColorMain);
        }
        ShowColors();
    });
    Dflt_col_btn = MakeButton(this, "Dflt_col_btn", "標準設定", 345, 402, 100);
    connect(Dflt_col_btn, &QPushButton::clicked, this, [this] {
        Thansha_moni* area = Current();
        // Without a colour table there is no standard to copy, and the area keeps its own two
        // colours.
        if (area && colors_) {
            area->ColorMain = colors_->ReflectArea;
            area->ColorMainShade = colors_->ReflectAreaShade;
        }
        ShowColors();
    });

    OKBtn = MakeButton(this, "OKBtn", "OK", kMoniFormWidth - 170, kMoniFormHeight - 35, 75);
    CancelBtn =
        MakeButton(this, "CancelBtn", "キャンセル", kMoniFormWidth - 85, kMoniFormHeight - 35, 75);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

// For a list with entries the return value is the code that a command handed to done().
int TZuzi_Hansha_moni_frm::ShowModal() {
    if (areas_.empty()) {
        return kResultCancel;
    }
    return exec();
}

void TZuzi_Hansha_moni_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    StringGrid1->SetCells(0, 0, "No.");
    TTableCells headers(StringGrid1);
    // These heading writes are made with the grid's signals on; they touch row 0 only, which the
    // itemChanged handler ignores.
    PointGrid::SetCoordinateHeaders(headers, PointGrid::THeaderBrackets::Square);
    H_moni_cmb->clear();
    for (const Thansha_moni& area : areas_) {
        H_moni_cmb->addItem(QString::fromStdString(area.Name));
    }
    // The start area comes from the index the document remembers, matched against the size of the
    // present list. It must be set before FillControls, which loads whatever current_ points to.
    current_ = ObjectDialogs::CheckAreaStartIndex(document_.GetCheckAreaIndex(), areas_.size());
    H_moni_cmb->setCurrentIndex(current_);
    FillControls();
}

// Gives null for an empty list or an index out of range, so callers test it first. The pointer is
// to an element of the list: fetch it again after an area has been appended or erased.
Thansha_moni* TZuzi_Hansha_moni_frm::Current() {
    return current_ >= 0 && static_cast<std::size_t>(current_) < areas_.size()
               ? &areas_[static_cast<std::size_t>(current_)]
               : nullptr;
}

// Loads the current area into every control and both views; with no area the controls stay as they
// are. It overwrites the grid, so text that must be kept has to be read into its area before the
// call.
void TZuzi_Hansha_moni_frm::FillControls() {
    const QSignalBlocker block(StringGrid1);
    Thansha_moni* area = Current();
    if (!area) {
        return;
    }
    H_moni_iti_x_edt->setText(QString::fromStdString(MoniFixed2(area->Origin.x)));
    H_moni_iti_y_edt->setText(QString::fromStdString(MoniFixed2(area->Origin.y)));
    H_moni_b_edt->setText(QString::fromStdString(MoniFixed2(area->Origin.z)));
    const int rows = ObjectDialogs::CheckAreaGridRows(*area);
    // The grid only grows here. A shorter polygon leaves the extra rows in place.
    if (StringGrid1->RowCount() < rows) {
        StringGrid1->SetRowCount(rows);
    }
    TTableCells cells(StringGrid1);
    ObjectDialogs::CheckAreaToGrid(*area, cells);
    // The stored coordinates must belong to the area now in the grid, since the next cell commit
    // is given them together with the cells.
    stored_.Load(*area);
    {
        // Setting the ticks would otherwise run the toggled handlers, which write to the area and
        // repaint while it is still being loaded.
        const QSignalBlocker name(H_moni_meisyo_chk);
        const QSignalBlocker own(H_moni_color_chk);
        H_moni_meisyo_chk->setChecked(area->NameVisible);
        H_moni_color_chk->setChecked(area->IsOwnColor);
    }
    ShowColors();
    H_moni_Img_pb->update();
    EndDrawing();
    // The order matters: the frame takes its size from the face first, because LoadTrackers turns
    // metres into pixels at the size then in force.
    FitFrameToFace();
    LoadTrackers();
    H_moni_Mouse_pb->update();
}

// The panels show the area's own colours even while they are disabled, so the user sees what
// ticking the box would bring into use.
void TZuzi_Hansha_moni_frm::ShowColors() {
    Thansha_moni* area = Current();
    const bool own = area && area->IsOwnColor;
    H_moni_wall_scolor_pnl->setEnabled(own);
    H_moni_wall_kcolor_pnl->setEnabled(own);
    if (area) {
        H_moni_wall_scolor_pnl->SetColor(area->ColorMain);
        H_moni_wall_kcolor_pnl->SetColor(area->ColorMainShade);
    }
    H_moni_Img_pb->update();
}

// Copies the grid into the area without judging it; an unfinished polygon is stored too. Commands
// that need a valid one call CheckPolygon as well.
void TZuzi_Hansha_moni_frm::ReadPolygon() {
    if (Thansha_moni* area = Current()) {
        const TTableCells cells(StringGrid1);
        ObjectDialogs::GridToCheckArea(cells, *area);
    }
}

// Judges the text in the grid, not the outline stored in the area. With no current area there is
// nothing to refuse and the answer is true. PaintImage passes false, as a message box must not
// open from inside a paint event.
bool TZuzi_Hansha_moni_frm::CheckPolygon(bool showMessages) {
    if (!Current()) {
        return true;
    }
    const TTableCells cells(StringGrid1);
    const ObjectDialogs::TOutlineGridCheck check = ObjectDialogs::CheckCheckAreaGrid(cells);
    if (check.Kind == ObjectDialogs::TOutlineGridCheck::Valid) {
        return true;
    }
    if (showMessages) {
        Message::TErrorDialog().Show(ObjectDialogs::OutlineCheckText(check));
    }
    return false;
}

void TZuzi_Hansha_moni_frm::CommitCell(int col, int row) {
    // The commit may write the cell again, and with signals on that would call this method from
    // within itself.
    const QSignalBlocker block(StringGrid1);
    TTableCells cells(StringGrid1);
    ObjectDialogs::CommitCheckAreaCell(cells, stored_, col, row);
    lastCol_ = col;
    lastRow_ = row;
    ReadPolygon();
    H_moni_Img_pb->update();
    LoadTrackers();
    H_moni_Mouse_pb->update();
}

void TZuzi_Hansha_moni_frm::CommitAllCells() {
    const int rows = StringGrid1->RowCount();
    // Fewer than two rows means that there is only the heading and nothing to commit.
    if (rows < 2) {
        return;
    }
    {
        const QSignalBlocker block(StringGrid1);
        TTableCells cells(StringGrid1);
        ObjectDialogs::CommitCheckAreaCells(cells, stored_);
    }
    lastCol_ = 2;
    lastRow_ = rows - 1;
    ReadPolygon();
    H_moni_Img_pb->update();
    LoadTrackers();
    H_moni_Mouse_pb->update();
}

void TZuzi_Hansha_moni_frm::PasteRows() {
    // A paste needs a current cell among the coordinates; the heading row, the number column and a
    // grid with no current cell are turned away.
    if (StringGrid1->Row() < 1 || StringGrid1->Col() < 1) {
        return;
    }
    {
        const QSignalBlocker block(StringGrid1);
        PasteGridFromClipboard(StringGrid1);
    }
    // The whole block is committed once, after the blocker's scope has ended, so no cell is
    // committed while its neighbours still hold old text.
    CommitAllCells();
}

void TZuzi_Hansha_moni_frm::InsertRow() {
    const int row = StringGrid1->Row();
    if (row < 1) {
        return;
    }
    {
        const QSignalBlocker block(StringGrid1);
        const int last = StringGrid1->RowCount() - 1;
        // A row is added only when the last one holds text that the shift would push out. With 31
        // rows last is 30: if row 30 is filled the count becomes 32 and the new row 31 is numbered
        // "31". If row 30 is empty, nothing is lost by overwriting it.
        if (!StringGrid1->Cells(1, last).empty() || !StringGrid1->Cells(2, last).empty()) {
            StringGrid1->SetRowCount(last + 2);
            StringGrid1->SetCells(0, last + 1, std::to_string(last + 1));
        }
        // Works from the bottom up so that each row is copied before it is overwritten. Going down
        // instead would repeat the current row's text in all the rows below it.
        for (int r = StringGrid1->RowCount() - 1; r > row; --r) {
            StringGrid1->SetCells(1, r, StringGrid1->Cells(1, r - 1));
            StringGrid1->SetCells(2, r, StringGrid1->Cells(2, r - 1));
        }
        StringGrid1->SetCells(1, row, std::string());
        StringGrid1->SetCells(2, row, std::string());
    }
    // The rows have moved, so coordinates stored by row no longer match the grid. They are emptied
    // before the commit that goes over all cells.
    stored_ = {};
    CommitAllCells();
}

void TZuzi_Hansha_moni_frm::DeleteRow() {
    const int row = StringGrid1->Row();
    if (row < 1) {
        return;
    }
    {
        const QSignalBlocker block(StringGrid1);
        DeleteGridRow(StringGrid1, row);
    }
    // As in InsertRow, the stored coordinates belong to the old row order and must not be used for
    // the shifted rows.
    stored_ = {};
    CommitAllCells();
}

void TZuzi_Hansha_moni_frm::SelectArea(int index) {
    // The grid must be read while current_ still means the old area; after the change its text
    // would land in the newly chosen one. The polygon is not checked here, so an unfinished one
    // does not block the switch.
    ReadPolygon();
    if (index >= 0 && static_cast<std::size_t>(index) < areas_.size()) {
        current_ = index;
    }
    // An index out of range leaves current_ unchanged, and this puts the combo back on the area
    // that is really shown.
    H_moni_cmb->setCurrentIndex(current_);
    document_.SetCheckAreaIndex(current_);
    FillControls();
}

void TZuzi_Hansha_moni_frm::H_moni_Chg_btnClick() {
    Thansha_moni* area = Current();
    if (!area) {
        return;
    }
    const std::string caption = Translation::Texts().Zuzi_Hansha_moni_frm.ReflectionTest;
    TZuzi_Set_Name_frm form(this);
    form.setWindowTitle(QString::fromStdString(caption));
    form.name_edt->setText(QString::fromStdString(area->Name));
    form.name_edt->setModified(true);
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    const std::string name = form.Text();
    // The area's own index goes with the name, whereas a copy passes -1 because it has no place in
    // the list yet.
    const auto check = ObjectDialogs::CheckCheckAreaName(areas_, name, current_);
    if (check != ObjectDialogs::TCheckAreaName::Passed) {
        ShowMoniPlain(ObjectDialogs::CheckAreaNameText(check));
        // A refused name ends the command and keeps the old name; H_moni_Cpy_btnClick asks again
        // instead.
        return;
    }
    area->Name = name;
    H_moni_cmb->setItemText(current_, QString::fromStdString(name));
    H_moni_cmb->setCurrentIndex(current_);
}

// True means that the list is full and the user has been told, so the caller just returns. It has
// to be asked before anything is created.
bool TZuzi_Hansha_moni_frm::RefuseMore() {
    if (areas_.size() < static_cast<std::size_t>(ObjectDialogs::kMaxCheckAreas)) {
        return false;
    }
    H_moni_Img_pb->update();
    ShowMoniPlain(Translation::Texts().CAD.NoMore);
    return true;
}

void TZuzi_Hansha_moni_frm::H_moni_Cpy_btnClick() {
    if (!CheckPolygon(true)) {
        return;
    }
    // The copy is made from the area and not from the grid, so the grid's text has to be stored in
    // the area first.
    ReadPolygon();
    if (!Current() || RefuseMore()) {
        return;
    }
    const std::string base = Translation::Texts().Zuzi_Hansha_moni_frm.ReflectionTest;
    // Each round builds a new dialog with a freshly proposed name, until a name passes or the user
    // cancels. Nothing is added to the list before that.
    for (;;) {
        TZuzi_Set_Name_frm form(this);
        form.setWindowTitle(QString::fromStdString(base));
        form.name_edt->setText(
            QString::fromStdString(ObjectDialogs::ProposeCheckAreaCopyName(areas_, base)));
        form.name_edt->setModified(true);
        if (form.exec() != QDialog::Accepted) {
            return;
        }
        const std::string name = form.Text();
        const auto check = ObjectDialogs::CheckCheckAreaName(areas_, name, -1);
        if (check != ObjectDialogs::TCheckAreaName::Passed) {
            ShowMoniPlain(ObjectDialogs::CheckAreaNameText(check));
            continue;
        }
        // The source is copied and named before the append, while current_ still points to it.
        // Only then does current_ move to the new last entry, which has the same index in the
        // combo.
        Thansha_moni copy(*Current());
        copy.Name = name;
        areas_.push_back(copy);
        H_moni_cmb->addItem(QString::fromStdString(name));
        current_ = static_cast<int>(areas_.size()) - 1;
        H_moni_cmb->setCurrentIndex(current_);
        document_.SetCheckAreaIndex(current_);
        FillControls();
        return;
    }
}

void TZuzi_Hansha_moni_frm::H_moni_Add_btnClick() {
    if (!CheckPolygon(true)) {
        return;
    }
    ReadPolygon();
    if (RefuseMore()) {
        return;
    }
    // No area is made here. The index is remembered so that the dialog can start from the same
    // area when it is next shown.
    document_.SetCheckAreaIndex(current_);
    done(kResultAdd);
}

void TZuzi_Hansha_moni_frm::H_moni_Del_btnClick() {
    if (areas_.empty()) {
        return;
    }
    Thansha_moni* area = Current();
    if (!area) {
        ShowMoniPlain(Translation::Texts().Zuzi_Hansha_moni_frm.SelectError);
        return;
    }
    const std::string text =
        Localisation::FormatText(Translation::Texts().Common.Delete_s, area->Name);
    if (Message::GetMessageSink().ShowMessage(
            text, Message::mtConfirmation, {Message::mbOK, Message::mbCancel}) != Message::mrOk) {
        return;
    }
    // The list and the combo both lose the entry at the old current_, so the index may change only
    // after both calls. The area pointer must not be used from here on.
    areas_.erase(areas_.begin() + current_);
    H_moni_cmb->removeItem(current_);
    // The area before the deleted one becomes current: deleting index 2 gives 1. Deleting index 0
    // stays at 0, which is now the former second area.
    current_ = std::max(0, current_ - 1);
    if (areas_.empty()) {
        document_.SetCheckAreaIndex(0);
        done(kResultOk);
        return;
    }
    H_moni_cmb->setCurrentIndex(current_);
    document_.SetCheckAreaIndex(current_);
    // The grid still shows the deleted polygon. It is replaced without ReadPolygon, which would
    // write it into the neighbour.
    FillControls();
}

void TZuzi_Hansha_moni_frm::H_moni_Img_btnClick() {
    ReadPolygon();
    // The answer is not used: the message tells the user what is wrong, and the views are redrawn
    // in either case.
    CheckPolygon(true);
    H_moni_Img_pb->update();
    LoadTrackers();
    H_moni_Mouse_pb->update();
}

void TZuzi_Hansha_moni_frm::OKBtnClick() {
    // The grid is stored before the check, so the area holds the typed text even when the check
    // fails and the dialog stays open.
    ReadPolygon();
    H_moni_Img_pb->update();
    if (!CheckPolygon(true)) {
        return;
    }
    document_.SetCheckAreaIndex(current_);
    done(kResultOk);
}

// The face as the CAD view turns it, filled in the view background's contrast, and the area on
// it in its sunlit colour, the face's larger side two thirds of the box.
void TZuzi_Hansha_moni_frm::PaintImage(QWidget* box) {
    QPainter painter(box);
    const QRect rect = box->rect();
    painter.fillRect(rect, MoniQColor(colors_ ? colors_->CadBack : 0xFFFFFF));
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    Thansha_moni* area = Current();
    if (!area) {
        return;
    }
    // The face as the CAD view shows it, from the document's view angles.
    area->MakeCheckPlates(0, colors_);
    const ObjectDialogs::TCheckAreaPicture picture = ObjectDialogs::ProjectCheckAreaPicture(
        *area, document_.GetViewAzimuth(), document_.GetViewElevation(), rect.width(),
        rect.height());
    if (picture.Face.empty()) {
        return;
    }
    const auto polygon = [](const std::vector<TPoint2>& points) {
        QPolygonF shape;
        for (const TPoint2& p : points) {
            shape << QPointF(p.x, p.y);
        }
        return shape;
    };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(polygon(picture.Face));
    // While the grid's polygon is not valid, only the face is drawn, with no message.
    if (CheckPolygon(false)) {
        // The condition groups as (own colour or no table): in both cases the area's colour is
        // used, otherwise the table's common one.
        const TColor sunlit = area->IsOwnColor || !colors_ ? area->ColorMain : colors_->ReflectArea;
        painter.setBrush(MoniQColor(sunlit));
        for (const std::vector<TPoint2>& plate : picture.Areas) {
            painter.drawPolygon(polygon(plate));
        }
    }
}
