/*
 * Lets the user type the corners of a polygon or rectangle in a grid, with a live preview beside
 * it. The point table holds the values and the grid is a view of it: a cell is taken into the
 * table when the user moves or leaves, and Refresh then writes the table back, colours the rows,
 * sets the OK button and repaints. Unit, size and angle inputs also go through the table. Paste,
 * insert and delete change the grid's texts first and then have the whole grid read again. A flag
 * marks the time of filling, so that cells written by the dialog are not taken as user input.
 */
#include "roofplan/ui/fszpointpositionfrm.h"

#include "core/canvas.h"
#include "core/dvkcanvas.h"
#include "core/gridtext.h"
#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/ui/outlinegridcontrols.h"
#include "roofplan/fusezuinfo.h"
#include "roofplan/plancommandstate.h"
#include "roofplan/ui/fszinputbilfrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
namespace fszpointpositionfrm_detail {

constexpr int kPointRowHeight = 20;
constexpr int kPointVisibleRows = 14;
constexpr TColor kPointFace = 0xF0F0F0;
constexpr TColor kPointShadow = 0xA0A0A0;
constexpr TColor kPointHighlight = 0xFFFFFF;
constexpr TColor kPointRoofPen = 0x808080;
constexpr TColor kPointRoofFill = 0xF0FBFF;
constexpr TColor kPointShapePen = 0x808000;
constexpr TColor kPointShapeFill = 0x808080;
constexpr TColor kPointWhite = 0xFFFFFF;

// The cell editor of the vertex grids: numbers in P, signed lengths in the
// length unit.
class TPointCellDelegate : public QStyledItemDelegate {
public:
    // The unit is asked through a function and not stored as a flag, so a switch between P and
    // length takes effect at the next key without a new delegate.
    TPointCellDelegate(QObject* parent, std::function<bool()> modules)
        : QStyledItemDelegate(parent), modules_(std::move(modules)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The filter gets its own copy of the function, so it does not depend on the delegate
            // staying alive as long as the editor.
            const std::function<bool()> modules = modules_;
            FilterEditKeys(line, [modules](char key) {
                if (modules()) {
                    return IsNumericKey(key);
                }
                const auto& units = GlobalUnitConverter();
                return units.IsMetric() ? units.IsSignedNumberKey(key)
                                        : units.IsSignedLengthKey(key);
            });
        }
        return editor;
    }

private:
    std::function<bool()> modules_;
};

// A cell editor is a child of the viewport, so focus on the grid or on the viewport itself does
// not count as editing. With no focused widget the answer is false.
bool IsEditingPointCell(const QTableWidget* grid) {
    const QWidget* focused = QApplication::focusWidget();
    return focused && focused != grid->viewport() && grid->viewport()->isAncestorOf(focused);
}

// Lifts the points to height 0 and adds no closing point: four corners give a ring of four.
std::vector<TPoint3> PointRing(const std::vector<TPoint2>& points) {
    std::vector<TPoint3> ring;
    for (const TPoint2& p : points) {
        ring.emplace_back(p.x, p.y, 0.0);
    }
    return ring;
}

} // namespace fszpointpositionfrm_detail
} // namespace

TFsz_Point_Position_frm::TFsz_Point_Position_frm(QWidget* owner, int inputMode, bool polygon,
                                                 const TFusezu_info& info,
                                                 const Tplate* roofOutline,
                                                 const std::vector<TPoint2>& points)
    : QDialog(owner) {
    setObjectName(QStringLiteral("TFsz_Point_Position_frm"));
    setModal(true);
    // The owner's type decides whether this is the building's plan. A null owner gives false.
    const bool building = dynamic_cast<TFsz_Input_Bil_frm*>(owner) != nullptr;
    // The table must exist before Build, because binding the size edits already reads its plan
    // unit.
    table_ = std::make_unique<TPointTable>(polygon, info.module_unit, info.input_type == 0,
                                           info.choko, info.muki,
                                           inputMode == TPlanCommandState::kRackRectangle, points);
    // The outline may be null, and no roof is drawn then. Its points are copied, so the plate is
    // not needed after construction.
    if (roofOutline) {
        for (int i = 0; i < roofOutline->GetPointCount(); ++i) {
            const TPoint3& p = roofOutline->GetViewPoint(i);
            roofOutline_.emplace_back(p.x, p.y);
        }
    }
    ApplyUiFont(this);
    Build(building);
    Translation::Translate("TFsz_Point_Position_frm", this);
    // Build makes both layouts and one of them is hidden here. This has to come before the size is
    // fixed below, as a layout gives no room to hidden widgets.
    Panel_multi->setVisible(polygon);
    Panel_rect->setVisible(!polygon);
    // From here on the shared methods work on this one grid; the other stays hidden and its cell
    // changes are ignored.
    grid_ = polygon ? SGrid1 : SGrid2;
    ApplyUiFont(grid_);
    // The polygon layout's check box, except for the house's roof.
    CheckBox_choko->setEnabled(building || inputMode != TPlanCommandState::kRoof);
    // A rectangle has a fixed number of rows, so inserting and deleting go, and with them the
    // separator that would be left hanging below the paste entry.
    if (!polygon) {
        InsertItem->setVisible(false);
        DeleteItem->setVisible(false);
        for (QAction* a : PopupMenu->actions()) {
            if (a->isSeparator()) {
                a->setVisible(false);
            }
        }
        Label_angle->setVisible(building);
        LabeledEdit_muki->setVisible(building);
        if (QLabel* unit = findChild<QLabel*>(QStringLiteral("Label_muki_unit"))) {
            unit->setVisible(building);
        }
    }
    SGrid1->SetRowCount(polygon ? table_->GridRowCount() : TPointTable::kFormRows);
    (table_->Modules ? mdl_p_RB : mdl_m_RB)->setChecked(true);
    const auto& units = GlobalUnitConverter();
    // Set after the translation, which could otherwise replace it. For a plan unit of 0.910 in
    // metres the label reads 1P = 0.910m; other units get no suffix here.
    std::string unitText = "1P = " + units.LengthToString(table_->PlanUnit());
    if (units.IsMetric()) {
        unitText += "m";
    }
    mdl_unit_lbl->setText(QString::fromStdString(unitText));
    for (const char* name : {"lbl_edt_xw_unit", "lbl_edt_yw_unit"}) {
        findChild<QLabel*>(QString::fromUtf8(name))
            ->setText(units.IsMetric() ? QStringLiteral("m") : QString());
    }
    if (!units.IsMetric()) {
        mdl_m_RB->setText(QStringLiteral("Foot"));
    }
    {
        const QSignalBlocker block(CheckBox_choko);
        CheckBox_choko->setChecked(table_->Choko);
    }
    LabeledEdit_muki->setText(QString::fromStdString(FormatFixed(table_->Muki, 2)));
    for (QLineEdit* e : {edt_xw_p, edt_yw_p, edt_xw, edt_yw, LabeledEdit_muki}) {
        SetEditRightAligned(e);
    }
    SetUnitHeaders();
    Refresh();
    {
        // Placing the cursor would otherwise report a cell change and have SelectCell take a cell
        // the user never touched.
        const QSignalBlocker block(grid_);
        grid_->setCurrentCell(table_->CurrentRow, table_->CurrentCol);
    }
    // The size is fixed before the move, because the position is worked out from the final width
    // and height.
    adjustSize();
    setFixedSize(sizeHint());
    if (owner) {
        // Lines up the lower right corners. An owner at 100, 50 of 800 by 600 puts a dialog of 500
        // by 400 at 400, 250.
        const QRect o = owner->geometry();
        move(o.x() + o.width() - width(), o.y() + o.height() - height());
    }
}

TFsz_Point_Position_frm::~TFsz_Point_Position_frm() {
    // The edits live until the base destructor deletes the children, when the table is already
    // gone, so their events are cut off from this object first.
    for (QLineEdit* e : {edt_xw_p, edt_yw_p, edt_xw, edt_yw, LabeledEdit_muki}) {
        if (e) {
            e->removeEventFilter(this);
        }
    }
}

// Makes a grid of one fixed number column and two value columns, sized so that no part row or
// spare margin shows. Three rows give a height of 60 plus the frame; more than 14 rows stop at 280
// and scroll.
TStringGrid* TFsz_Point_Position_frm::MakeGrid(QWidget* parent, const char* name, int rows) {
    auto* grid = new TStringGrid(parent);
    grid->setObjectName(QString::fromUtf8(name));
    grid->SetColCount(3);
    grid->SetRowCount(rows);
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->verticalHeader()->setDefaultSectionSize(fszpointpositionfrm_detail::kPointRowHeight);
    grid->setColumnWidth(0, 28);
    grid->setColumnWidth(1, 70);
    grid->setColumnWidth(2, 70);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is either always on or always off, settled by the row count given here, so its width
    // can be counted into the fixed size. A bar appearing later would cover part of the last
    // column.
    grid->setVerticalScrollBarPolicy(rows > fszpointpositionfrm_detail::kPointVisibleRows
                                         ? Qt::ScrollBarAlwaysOn
                                         : Qt::ScrollBarAlwaysOff);
    grid->setTabKeyNavigation(true);
    const int visible = std::min(rows, fszpointpositionfrm_detail::kPointVisibleRows);
    const int bar = rows > fszpointpositionfrm_detail::kPointVisibleRows
                        ? grid->verticalScrollBar()->sizeHint().width()
                        : 0;
    grid->setFixedSize(28 + 70 + 70 + bar + 2 * grid->frameWidth(),
                       visible * fszpointpositionfrm_detail::kPointRowHeight +
                           2 * grid->frameWidth());
    // Setting a delegate does not pass ownership to the view; the grid frees it as its parent.
    grid->setItemDelegate(new fszpointpositionfrm_detail::TPointCellDelegate(
        grid, [this] { return table_->Modules; }));
    grid->OnGetCellAlignment = [grid](int col, int row) -> Qt::Alignment {
        return grid->IsFixedCell(col, row) ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter);
    };
    // While a cell editor is open, the key belongs to the text in that editor, so the grid does
    // not paste over several cells then.
    grid->OnKeyDown = [this, grid](int key, Qt::KeyboardModifiers modifiers) {
        if (key == Qt::Key_V && (modifiers & Qt::ControlModifier) &&
            !fszpointpositionfrm_detail::IsEditingPointCell(grid)) {
            PasteItemClick();
        }
    };
    connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int row, int col, int, int) {
        if (grid == grid_) {
            SelectCell(col, row);
        }
    });
    // Mouse events of a table arrive at its viewport, so the filter for the context menu has to
    // sit there and not on the grid.
    grid->viewport()->installEventFilter(this);
    return grid;
}

void TFsz_Point_Position_frm::Build(bool building) {
    using namespace DialogControls;
    setWindowTitle(QStringLiteral("頂点入力"));
    auto* across = new QHBoxLayout(this);

    auto* left = new QVBoxLayout();
    across->addLayout(left);
    Panel_multi = new QWidget(this);
    Panel_multi->setObjectName(QStringLiteral("Panel_multi"));
    auto* multi = new QVBoxLayout(Panel_multi);
    multi->setContentsMargins(0, 0, 0, 0);
    SGrid1 = MakeGrid(Panel_multi, "SGrid1", TPointTable::kFormRows);
    multi->addWidget(SGrid1);
    CheckBox_choko = MakeCheckBox(Panel_multi, "CheckBox_choko", "水平・垂直", 0, 0, 0);
    multi->addWidget(CheckBox_choko);
    // The clicked signal comes from the user alone, not from setChecked. The table works out its
    // state under the new option before the dialog shows it.
    connect(CheckBox_choko, &QCheckBox::clicked, this, [this] {
        table_->Choko = CheckBox_choko->isChecked();
        table_->Refresh();
        Refresh();
    });
    multi->addStretch(1);
    left->addWidget(Panel_multi);

    Panel_rect = new QWidget(this);
    Panel_rect->setObjectName(QStringLiteral("Panel_rect"));
    auto* rect = new QVBoxLayout(Panel_rect);
    rect->setContentsMargins(0, 0, 0, 0);
    SGrid2 = MakeGrid(Panel_rect, "SGrid2", 3);
    rect->addWidget(SGrid2);
    auto* sizes = new QGridLayout();
    rect->addLayout(sizes);
    Label31 = MakeLabel(Panel_rect, "Label31", "1-4：幅", 0, 0, 0);
    Label33 = MakeLabel(Panel_rect, "Label33", "1-2：奥行", 0, 0, 0);
    sizes->addWidget(Label31, 0, 0);
    sizes->addWidget(Label33, 1, 0);
    edt_p1_pnl = new QWidget(Panel_rect);
    edt_p1_pnl->setObjectName(QStringLiteral("edt_p1_pnl"));
    edt_m1_pnl = new QWidget(Panel_rect);
    edt_m1_pnl->setObjectName(QStringLiteral("edt_m1_pnl"));
    // The label names built here matter: edt_xw gives lbl_edt_xw_unit, which the constructor looks
    // up and uses without a null check.
    const auto pair = [](QWidget* panel, const char* first, const char* second, const char* unit,
                         QLineEdit** a, QLineEdit** b) {
        auto* g = new QGridLayout(panel);
        g->setContentsMargins(0, 0, 0, 0);
        int r = 0;
        for (auto [name, made] : {std::pair{first, a}, std::pair{second, b}}) {
            *made = MakeEdit(panel, name, 0, 0, 80, 12);
            g->addWidget(*made, r, 0);
            g->addWidget(MakeLabel(panel, (std::string("lbl_") + name + "_unit").c_str(), unit, 0,
                                   0, 0),
                         r, 1);
            ++r;
        }
    };
    pair(edt_p1_pnl, "edt_xw_p", "edt_yw_p", "P", &edt_xw_p, &edt_yw_p);
    pair(edt_m1_pnl, "edt_xw", "edt_yw", "m", &edt_xw, &edt_yw);
    // Each panel spans both label rows, so the P edits and the length edits can be enabled or
    // greyed as a whole when the unit changes.
    sizes->addWidget(edt_p1_pnl, 0, 1, 2, 1);
    sizes->addWidget(edt_m1_pnl, 0, 2, 2, 1);
    Label_angle = MakeLabel(Panel_rect, "Label_angle", "【物体角度】", 0, 0, 0);
    rect->addWidget(Label_angle);
    auto* angle = new QHBoxLayout();
    LabeledEdit_muki = MakeEdit(Panel_rect, "LabeledEdit_muki", 0, 0, 80, 10);
    angle->addWidget(LabeledEdit_muki);
    angle->addWidget(MakeLabel(Panel_rect, "Label_muki_unit", "°", 0, 0, 0));
    angle->addStretch(1);
    rect->addLayout(angle);
    rect->addStretch(1);
    left->addWidget(Panel_rect);
    BindSizeEdits();
    (void)building;

    auto* right = new QVBoxLayout();
    across->addLayout(right);
    PB_Image = new TPreviewBox(this);
    PB_Image->setObjectName(QStringLiteral("PB_Image"));
    PB_Image->setFixedSize(260, 260);
    PB_Image->OnPaint = [this](TCanvas& canvas, const TRect& r) { Paint(canvas, r); };
    right->addWidget(PB_Image);
    mdl_unit_pnl = new QWidget(this);
    mdl_unit_pnl->setObjectName(QStringLiteral("mdl_unit_pnl"));
    auto* unitRows = new QHBoxLayout(mdl_unit_pnl);
    unitRows->setContentsMargins(0, 0, 0, 0);
    mdl_p_RB = MakeRadio(mdl_unit_pnl, "mdl_p_RB", "モジュール (P)", 0, 0, 0);
    mdl_m_RB = MakeRadio(mdl_unit_pnl, "mdl_m_RB", "メートル (m)", 0, 0, 0);
    mdl_unit_lbl = MakeLabel(mdl_unit_pnl, "mdl_unit_lbl", "1P = 0.910m", 0, 0, 0);
    unitRows->addWidget(mdl_p_RB);
    unitRows->addWidget(mdl_m_RB);
    unitRows->addWidget(mdl_unit_lbl);
    unitRows->addStretch(1);
    right->addWidget(mdl_unit_pnl);
    for (QRadioButton* radio : {mdl_p_RB, mdl_m_RB}) {
        // One switch toggles both radios; reacting just to the one turned on makes the change run
        // once.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                UnitClicked();
            }
        });
    }
    right->addStretch(1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    Button_OK = MakeButton(Panel1, "Button_OK", "OK", 0, 0, 75);
    Button_Cancel = MakeButton(Panel1, "Button_Cancel", "キャンセル", 0, 0, 75);
    for (QPushButton* b : {Button_OK, Button_Cancel}) {
        b->setMinimumWidth(75);
        buttons->addWidget(b);
    }
    Button_OK->setDefault(true);
    right->addWidget(Panel1);
    // The cell still being edited is taken first, and since that can make the points invalid, the
    // table is asked again before the dialog closes.
    connect(Button_OK, &QPushButton::clicked, this, [this] {
        GridLeft();
        if (table_->CanConfirm()) {
            accept();
        }
    });
    connect(Button_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    const ObjectDialogs::TOutlineGridMenu menu = ObjectDialogs::MakeOutlineGridMenu(
        this, "PopupMenu", [this] { PasteItemClick(); }, [this] { InsertItemClick(); },
        [this] { DeleteItemClick(); });
    PopupMenu = menu.Menu;
    PasteItem = menu.Paste, InsertItem = menu.Insert, DeleteItem = menu.Delete;
    PopupMenu->insertSeparator(InsertItem);

    // The signal covers the whole application, hence the conditions: focus must go from inside the
    // active grid to another widget of this same dialog. Switching to another window, or to none,
    // leaves the pending cell alone. The connection ends with focusWatch_.
    connect(qApp, &QApplication::focusChanged, &focusWatch_, [this](QWidget* old, QWidget* now) {
        if (grid_ && old && now && ObjectDialogs::IsInsideGrid(old, grid_) &&
            !ObjectDialogs::IsInsideGrid(now, grid_) && now->window() == this) {
            GridLeft();
        }
    });
}

void TFsz_Point_Position_frm::BindSizeEdits() {
    const auto& units = GlobalUnitConverter();
    const double p = table_->PlanUnit();
    for (QLineEdit* e : {edt_xw_p, edt_yw_p}) {
        // FilterDecimalKey reports a refused key by setting its argument to 0, which is turned
        // into a yes or no here.
        FilterEditKeys(e, [](char key) {
            FilterDecimalKey(key);
            return key != 0;
        });
        connect(e, &QLineEdit::textChanged, this, [e, p] {
            // The limit is a length, so it is divided by the plan unit for an edit in P: with 0.5
            // per P the number allowed is twice as large. This sets the colour; the value is
            // stored when the edit is left.
            SetEditValidColor(e, CheckInputValue(e->text().toStdString(),
                                                 TPointTable::kMaxValue / p, 0.0,
                                                 InputRangeClosed, InputKindNumber));
        });
    }
    for (QLineEdit* e : {edt_xw, edt_yw}) {
        FilterEditKeys(e, [&units](char key) {
            return units.IsMetric() ? units.IsNumberKey(key) : units.IsLengthKey(key);
        });
        connect(e, &QLineEdit::textChanged, this, [e] {
            SetEditValidColor(e, CheckInputValue(e->text().toStdString(), TPointTable::kMaxValue,
                                                 0.0, InputRangeClosed, InputKindLength));
        });
    }
    FilterEditKeys(LabeledEdit_muki, [](char key) { return IsNumericKey(key); });
    // textEdited fires for typing but not for setText, so texts written by the dialog itself do
    // not come back through AngleTyped.
    connect(LabeledEdit_muki, &QLineEdit::textEdited, this, [this](const QString& text) {
        SetEditValidColor(LabeledEdit_muki, table_->AngleTyped(text.toStdString()));
        Refresh();
    });
    for (QLineEdit* e : {edt_xw_p, edt_yw_p, edt_xw, edt_yw, LabeledEdit_muki}) {
        e->installEventFilter(this);
    }
}

bool TFsz_Point_Position_frm::eventFilter(QObject* watched, QEvent* event) {
    // The menu opens when the right button is released. The event is not consumed, so the grid
    // still gets its normal handling.
    if (grid_ && watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        PopupMenu->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window or to a popup menu is not leaving the field, so a half
        // typed value is not stored then.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // The position in this array is the tag the table uses for the edit, and ShowSizes pairs
        // the same edits and numbers. Both must change together.
        const QLineEdit* sizes[] = {edt_xw, edt_xw_p, edt_yw, edt_yw_p};
        for (int tag = 0; tag < 4 && left; ++tag) {
            if (watched == sizes[tag]) {
                SizeLeft(const_cast<QLineEdit*>(sizes[tag]), tag);
            }
        }
        if (left && watched == LabeledEdit_muki) {
            // The table returns the text to show for what was typed; it counts as valid from then
            // on, so the warning colour is cleared.
            LabeledEdit_muki->setText(
                QString::fromStdString(table_->AngleLeft(LabeledEdit_muki->text().toStdString())));
            SetEditValidColor(LabeledEdit_muki, true);
            Refresh();
        }
    } else if (event->type() == QEvent::KeyPress && watched == LabeledEdit_muki) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Page keys step the angle by 5 and arrow keys by 1. Any other key gives 0 and goes on to
        // the edit as usual.
        const int step = key == Qt::Key_PageUp ? 5 : key == Qt::Key_PageDown ? -5
                         : key == Qt::Key_Up   ? 1 : key == Qt::Key_Down   ? -1 : 0;
        if (step != 0) {
            const std::string shown =
                table_->AngleKey(step, LabeledEdit_muki->text().toStdString());
            LabeledEdit_muki->setText(QString::fromStdString(shown));
            // The new text is set by code and does not pass through the typing handler, so the
            // colour is brought up to date here, for the range 0 to 90.
            SetEditValidColor(LabeledEdit_muki, CheckInputValue(shown, 90.0, 0.0,
                                                                InputRangeClosed, InputKindNumber));
            Refresh();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFsz_Point_Position_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Lets typing start in the current cell instead of whichever control comes first in the tab
    // order.
    grid_->setFocus();
}

void TFsz_Point_Position_frm::SizeLeft(QLineEdit* edit, int tag) {
    // The flag is set by typing and cleared by setText. Just passing through an edit therefore
    // stores nothing, and a rounded text cannot replace the exact size.
    if (!edit->isModified()) {
        return;
    }
    // Cleared before Refresh, because ShowSizes skips an edit that is focused and still marked as
    // modified.
    edit->setModified(false);
    table_->SetSize(tag, edit->text().toStdString());
    Refresh();
}

void TFsz_Point_Position_frm::ShowSizes() {
    const std::pair<QLineEdit*, int> sizes[] = {
        {edt_xw, 0}, {edt_xw_p, 1}, {edt_yw, 2}, {edt_yw_p, 3}};
    for (auto [edit, tag] : sizes) {
        // An edit the user is typing in keeps its text; rewriting it on each refresh would disturb
        // the entry.
        if (!edit->hasFocus() || !edit->isModified()) {
            edit->setText(QString::fromStdString(table_->SizeText(tag)));
            edit->setModified(false);
        }
    }
}

void TFsz_Point_Position_frm::UnitClicked() {
    // The pending cell is taken while the old unit still applies. A 2 typed in P at 0.910 means
    // 1.82 m; with the unit switched first it would be read as 2 m.
    GridLeft();
    table_->Modules = mdl_p_RB->isChecked();
    SetUnitHeaders();
    Refresh();
}

void TFsz_Point_Position_frm::SetUnitHeaders() {
    const bool modules = table_->Modules;
    edt_p1_pnl->setEnabled(modules);
    edt_m1_pnl->setEnabled(!modules);
    for (QLineEdit* e : {edt_xw_p, edt_yw_p}) {
        SetEditColor(e, modules ? fszpointpositionfrm_detail::kPointWhite
                                : fszpointpositionfrm_detail::kPointFace);
    }
    for (QLineEdit* e : {edt_xw, edt_yw}) {
        SetEditColor(e, modules ? fszpointpositionfrm_detail::kPointFace
                                : fszpointpositionfrm_detail::kPointWhite);
    }
}

void TFsz_Point_Position_frm::Refresh() {
    // Before the constructor has chosen a grid there is nothing to fill.
    if (!grid_) {
        return;
    }
    filling_ = true;
    TTableCells cells(grid_);
    table_->FillGrid(cells);
    // The rows of a slanted edge are yellow while the option is on.
    const TPointTable& t = *table_;
    for (int entry = 0; entry < static_cast<int>(t.Points.size()); ++entry) {
        for (int col = 1; col <= 2; ++col) {
            // Row 0 is the header, so point 0 stands in row 1. A cell without an item is skipped,
            // and an empty brush takes away an earlier yellow.
            if (QTableWidgetItem* item = grid_->item(entry + 1, col)) {
                item->setBackground(t.IsBadRow(entry) ? QBrush(QColor(255, 255, 0)) : QBrush());
            }
        }
    }
    filling_ = false;
    Button_OK->setEnabled(t.CanConfirm());
    if (!t.IsPolygon()) {
        ShowSizes();
    }
    // FitPointPreview changes the lists it is given, so it gets copies. The extent left in
    // viewSize_ is what this call is for; Paint derives its scale from it.
    std::vector<TPoint2> shape = t.Shape();
    std::vector<TPoint2> outline = roofOutline_;
    FitPointPreview(shape, outline, viewSize_);
    PB_Image->update();
}

void TFsz_Point_Position_frm::SelectCell(int col, int row) {
    // Stops the loop that filling the grid would start, and ignores the -1 Qt reports when no cell
    // is current.
    if (filling_ || col < 0 || row < 0) {
        return;
    }
    TTableCells cells(grid_);
    table_->TakeCell(cells, col, row);
    Refresh();
}

// Takes the current cell without moving the cursor, for the steps that need the table complete:
// OK, a unit switch, and the menu commands. The editor must close first, or its text would not yet
// be in the cell.
void TFsz_Point_Position_frm::GridLeft() {
    CloseCellEditor();
    TTableCells cells(grid_);
    table_->TakeCell(cells, table_->CurrentCol, table_->CurrentRow);
    Refresh();
}

void TFsz_Point_Position_frm::CloseCellEditor() {
    if (fszpointpositionfrm_detail::IsEditingPointCell(grid_)) {
        // Moving the focus away puts the editor's text into its cell.
        grid_->setFocus();
    }
}

void TFsz_Point_Position_frm::TakeAll() {
    // Reads the whole grid, as after a paste, insert or delete more cells than the current one may
    // have changed.
    TTableCells cells(grid_);
    table_->TakeAllCells(cells);
    Refresh();
}

void TFsz_Point_Position_frm::PasteItemClick() {
    // Column 0 and row 0 are fixed cells, and a negative index means no cell, so there is no place
    // to paste at.
    if (grid_->Col() <= 0 || grid_->Row() <= 0) {
        return;
    }
    CloseCellEditor();
    GridLeft();
    ObjectDialogs::PasteOutlineCells(grid_);
    TakeAll();
}

void TFsz_Point_Position_frm::InsertItemClick() {
    const int row = grid_->Row();
    if (!table_->IsPolygon() || grid_->Col() <= 0 || row <= 0) {
        return;
    }
    GridLeft();
    // The table grows first and the grid follows its row count. The signals are blocked meanwhile,
    // so the resizing is not taken for a move of the cursor.
    if (table_->InsertNeedsRow()) {
        table_->AddEmptyRow();
        const QSignalBlocker block(grid_);
        grid_->SetRowCount(table_->GridRowCount());
        table_->Refresh();
        Refresh();
    }
    {
        // Editing is off just while the texts are shifted; the block ends before the table reads
        // them.
        const ObjectDialogs::TNoCellEditing off(grid_);
        TTableCells cells(grid_);
        TPointTable::ShiftCellsDown(cells, row);
    }
    TakeAll();
}

void TFsz_Point_Position_frm::DeleteItemClick() {
    const int row = grid_->Row();
    if (!table_->IsPolygon() || grid_->Col() <= 0 || row <= 0) {
        return;
    }
    // The pending entry is stored before the row goes. The points are then read anew from the
    // remaining texts, so the preview and the OK button follow.
    GridLeft();
    {
        const ObjectDialogs::TNoCellEditing off(grid_);
        DeleteGridRow(grid_, row);
    }
    TakeAll();
}

void TFsz_Point_Position_frm::Paint(TCanvas& canvas, const TRect& rect) {
    TDvkCanvas dvk;
    dvk.SetHandle(canvas.Handle());
    const int w = rect.Width();
    const int h = rect.Height();
    dvk.Brush.Color = fszpointpositionfrm_detail::kPointFace;
    dvk.Brush.Style = bsSolid;
    dvk.FillRect(TRect(2, 2, w - 2, h - 2));
    dvk.RectangleStyled(0, 0, w, h, 1, fszpointpositionfrm_detail::kPointShadow, clNoColor,
                        bsClear);
    dvk.RectangleStyled(1, 1, w - 1, h - 1, 1, fszpointpositionfrm_detail::kPointHighlight,
                        clNoColor, bsClear);
    // The smaller scale lets the whole extent fit, with 10 pixels and 2.5 units to spare. An
    // extent of 7.5 by 5.0 in a box of 260 gives 25 and 33.3, so 25 is used.
    double s = std::min((w - 10) / (viewSize_.x + 2.5), (h - 10) / (viewSize_.y + 2.5));
    if (!(s > 0.0)) {
        return;
    }
    // Shifts the drawing in by 1.5 units plus 5 pixels: at scale 25 that is -1.7. For a tiny scale
    // the pixel part is dropped, as dividing by it would give a huge offset.
    const double o = s > 0.0004 ? -1.5 - 5.0 / s : -1.5;
    dvk.SetTransform(s, o, s, o, 0, 0, w, h);
    std::vector<TPoint2> shape = table_->Shape();
    std::vector<TPoint2> outline = roofOutline_;
    TPoint2 size = viewSize_;
    // Fitted again on local copies with a local size, so painting leaves the stored outline and
    // extent as they are.
    FitPointPreview(shape, outline, size);
    const auto polygon = [&dvk](const std::vector<TPoint2>& points, TColor pen, TColor fill) {
        if (points.size() < 2) {
            return;
        }
        std::vector<TPoint3> ring = fszpointpositionfrm_detail::PointRing(points);
        dvk.Pen.Width = 3;
        dvk.Pen.Style = psSolid;
        dvk.Pen.Color = pen;
        dvk.Brush.Color = fill;
        dvk.Brush.Style = bsSolid;
        // The call gets the index of the last point, not the count: 3 for four corners.
        dvk.PolygonWorld(ring.data(), static_cast<int>(ring.size()) - 1);
        dvk.Pen.Width = 1;
    };
    // The roof is painted first, as the filled shape has to lie over it.
    polygon(outline, fszpointpositionfrm_detail::kPointRoofPen,
            fszpointpositionfrm_detail::kPointRoofFill);
    polygon(shape, fszpointpositionfrm_detail::kPointShapePen,
            fszpointpositionfrm_detail::kPointShapeFill);
    dvk.Font.SetHeight(16);
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // Numbers start at 1 and so match the grid's rows and the corner numbers in the size
        // labels.
        dvk.TextOutWorldFormat(shape[i].x, shape[i].y, clBlack, "%d", static_cast<int>(i) + 1);
    }
}
