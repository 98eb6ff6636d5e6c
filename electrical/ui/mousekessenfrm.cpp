/*
 * Lets the user wire the modules of one panel into inverter strings by dragging rectangles over a
 * map, and mark dummy modules by clicking. The constructor builds the controls and copies the
 * caller's wiring into working_; the first showing fits the window to the map and the number of
 * strings. Mouse and button handlers change working_ through the MouseWiring functions, then call
 * RefreshStringGrid and, where the map is affected, RepaintMap. The grid lists the strings with
 * their state and counts and lets the user switch a string in or out as a target. The caller's
 * model changes in WriteBack, on OK.
 */
#include "electrical/ui/mousekessenfrm.h"

#include "core/canvas.h"
#include "core/color.h"
#include "core/drawfunc.h"
#include "core/palette.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/stringgrid.h"
#include "core/ui/typedkey.h"
#include "electrical/mousewiring.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/layouthelpers.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Design client size and the places of the controls anchored to its right
// and bottom edges.
constexpr int kKessenDesignWidth = 610;
constexpr int kKessenDesignHeight = 266;
constexpr int kMapBoxLeft = 8;
constexpr int kMapBoxTop = 7;
constexpr int kMapBoxSize = 71;
constexpr int kGroupBoxHeight = 143;
constexpr int kGridTop = 88;
constexpr int kGridHeight = 46;
// What is left under the grid inside its group: 143 - 88 - 46 = 9. FormResize keeps this gap when
// the group's height changes.
constexpr int kGridBottomGap = kGroupBoxHeight - kGridTop - kGridHeight;
constexpr int kGridRowHeight = 20;
constexpr int kLegendTop = 181;
constexpr int kLegendHeight = 32;
constexpr int kButtonTop = 228;
constexpr int kWiredPenWidth = 3; // 16 x 0.2, truncated

constexpr TColor kBlue = ColorRGB(0, 0, 255);
constexpr TColor kWiredDummy = ColorRGB(128, 128, 255);
constexpr TColor kAqua = ColorRGB(0, 255, 255);

// The widths add up to 300, in grid column order: label, colour, state, length, wired and free.
const int kColumnWidths[] = {75, 20, 55, 55, 50, 45};

// QRect's right() and bottom() name the last pixel inside, while the canvas rectangle is given the
// edge after it. A cell at 10, 5 of 20 x 20 has right 29 and bottom 24 and becomes 10, 5, 30, 25.
TRect CellRectOf(const QRect& r) {
    return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

// A paint box: its paint and mouse events go to the dialog.
class TMapBox : public QWidget {
public:
    // The paint function is called without a test and must be given; the three mouse functions may
    // stay empty, as they do for the legend box.
    TMapBox(QWidget* parent, const char* name, std::function<void(TCanvas&)> paint)
        : QWidget(parent), paint_(std::move(paint)) {
        setObjectName(name);
    }
    std::function<void(Qt::MouseButton, int, int)> Down;
    std::function<void(Qt::MouseButtons, int, int)> Move;
    std::function<void(Qt::MouseButton, int, int)> Up;

protected:
    // Painter, backend and canvas live for this one event, so the paint function must not keep the
    // canvas. The font height is set afresh each time because the canvas is new.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TQtCanvasBackend backend(&painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        canvas.Font.SetHeight(-12);
        paint_(canvas);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (Down) {
            Down(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (Move) {
            Move(e->buttons(), e->position().toPoint().x(), e->position().toPoint().y());
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (Up) {
            Up(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
        }
    }

private:
    std::function<void(TCanvas&)> paint_;
};

// The state grid's cells: the colour swatch of column 1 in the colours of
// the row's modules on the map.
class TStateGridDelegate : public QStyledItemDelegate {
public:
    // The grid becomes the delegate's parent and deletes it. The rows are held by reference, so
    // after a refresh the next repaint shows the new state without telling the delegate.
    TStateGridDelegate(TStringGrid* grid, const MouseWiring::TStringRows& rows)
        : QStyledItemDelegate(grid), grid_(grid), rows_(rows) {}

    // The alignment comes from the grid's per-cell rule, replacing what the base class took from
    // the item.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid_->CellAlignment(index.column(), index.row());
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The standard cell goes first, with its background and selection, and the swatch is laid
        // over it.
        QStyledItemDelegate::paint(painter, option, index);
        const int row = index.row();
        // Grid row 0 holds the headings, so row r shows entry r - 1. Rows past the last entry keep
        // their plain cell.
        if (index.column() != 1 || row < 1 || row > rows_.Size()) {
            return;
        }
        const auto& [inverter, string] = rows_.Entry(row - 1);
        // Drawing through the canvas may change the painter's pen and brush; save and restore keep
        // that from reaching the cells painted after this one.
        painter->save();
        TQtCanvasBackend backend(painter);
        TCanvas canvas;
        canvas.SetHandle(&backend);
        // Frame by inverter and fill by string, the same as a wired module on the map, so the
        // column serves as the map's colour key.
        FillRectWithFrame(canvas, SeriesColorDark(inverter), kWiredPenWidth,
                          SeriesColorLight(string), bsSolid, CellRectOf(option.rect));
        painter->restore();
    }

private:
    TStringGrid* grid_;
    const MouseWiring::TStringRows& rows_;
};

} // namespace

// A null caller gives an empty wiring to work on, and WriteBack then has nowhere to write.
// Otherwise the caller's model is copied here and must outlive the dialog.
TIV_mdl_Mouse_Kessen_frm::TIV_mdl_Mouse_Kessen_frm(QWidget* owner, TwiringControl* caller,
                                                   int panelIndex)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      working_(caller ? *caller : TwiringControl()), caller_(caller), panel_(panelIndex) {
    setObjectName("IV_mdl_Mouse_Kessen_frm");
    setWindowTitle(QString::fromUtf8("モジュール結線"));
    setModal(true);
    ApplyUiFont(this);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setGeometry(kMapBoxLeft, kMapBoxTop, kMapBoxSize, kMapBoxSize);
    auto* map = new TMapBox(ScrollBox, "PaintBox", [this](TCanvas& c) { PaintBoxPaint(c); });
    map->Down = [this](Qt::MouseButton b, int x, int y) { PaintBoxMouseDown(b, x, y); };
    map->Move = [this](Qt::MouseButtons b, int x, int y) { PaintBoxMouseMove(b, x, y); };
    map->Up = [this](Qt::MouseButton b, int x, int y) { PaintBoxMouseUp(b, x, y); };
    // A placeholder size; FormShow sets the map's real size from the layout.
    map->setFixedSize(50, 50);
    PaintBox = map;
    ScrollBox->setWidget(PaintBox);

    GroupBox = new QGroupBox(this);
    GroupBox->setObjectName("GroupBox");
    GroupBox->setGeometry(89, 0, 161, 120);
    RBtnKessen = new QRadioButton(QString::fromUtf8("結線入力"), GroupBox);
    RBtnKessen->setObjectName("RBtnKessen");
    RBtnKessen->setGeometry(10, 14, 145, 20);
    Label1 = DialogControls::MakeFittedLabel(GroupBox, "Label1", "(ドラッグで領域指定)", 28, 36);
    RBtnDummy = new QRadioButton(QString::fromUtf8("ダミーモジュール選択"), GroupBox);
    RBtnDummy->setObjectName("RBtnDummy");
    RBtnDummy->setGeometry(10, 64, 145, 20);
    Label2 = DialogControls::MakeFittedLabel(GroupBox, "Label2", "(クリックで選択)", 28, 86);
    // The button is checked before toggled is connected, because RepaintMap uses ScrollBox1 and
    // PaintBox1, which are made further down.
    RBtnKessen->setChecked(true);
    // The order arrow of a drag shows in wiring input only.
    connect(RBtnKessen, &QRadioButton::toggled, this, [this](bool) { RepaintMap(); });

    ClearBtn = DialogControls::MakeButton(this, "ClearBtn", "結線全消去", 95, 124, 150, 25);
    Clear_dummyBtn = DialogControls::MakeButton(this, "Clear_dummyBtn", "ダミーモジュール全消去",
                                                95, 152, 150, 25);
    connect(ClearBtn, &QPushButton::clicked, this, &TIV_mdl_Mouse_Kessen_frm::ClearBtnClick);
    connect(Clear_dummyBtn, &QPushButton::clicked, this,
            &TIV_mdl_Mouse_Kessen_frm::Clear_dummyBtnClick);

    GroupBox1 = new QGroupBox(QString::fromUtf8("結線対象"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(260, 0, 350, kGroupBoxHeight);
    Hoko_RG = new TRadioGroup(GroupBox1);
    Hoko_RG->setObjectName("Hoko_RG");
    Hoko_RG->setTitle(QString::fromUtf8("結線方向"));
    Hoko_RG->SetItems({QString::fromUtf8("左右"), QString::fromUtf8("上下")});
    Hoko_RG->SetColumns(2);
    Hoko_RG->setGeometry(11, 18, 150, 62);
    Hoko_RG->OnClick = [this] { Hoko_RGClick(); };
    Set_all_btn = DialogControls::MakeButton(GroupBox1, "Set_all_btn", "全てを結線対象に登録", 183,
                                             22, 138, 25);
    Unset_all_btn = DialogControls::MakeButton(GroupBox1, "Unset_all_btn", "全てを結線対象から除外",
                                               183, 54, 138, 25);
    connect(Set_all_btn, &QPushButton::clicked, this, &TIV_mdl_Mouse_Kessen_frm::Set_all_btnClick);
    connect(Unset_all_btn, &QPushButton::clicked, this,
            &TIV_mdl_Mouse_Kessen_frm::Unset_all_btnClick);

    StringGrid1 = new TStringGrid(GroupBox1);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setFont(font());
    StringGrid1->SetColCount(6);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    // The minimum is lowered first so that the style's own minimum cannot keep the rows taller
    // than the 20 pixels the layout reckons with.
    StringGrid1->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->OnShowEditor = [](int, int) {}; // the grid is never edited
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int gridWidth = 2 * StringGrid1->frameWidth();
    for (int c = 0; c < 6; ++c) {
        StringGrid1->setColumnWidth(c, kColumnWidths[c]);
        gridWidth += kColumnWidths[c];
    }
    // With a frame of 1 pixel the columns need 302, so the floor of 310 applies.
    gridDesignWidth_ = std::max(gridWidth, 310);
    StringGrid1->setGeometry(11, kGridTop, gridDesignWidth_, kGridHeight);
    StringGrid1->OnGetCellAlignment = [](int col, int row) -> Qt::Alignment {
        const bool centred = col == 0 || col == 2 || row == 0;
        return Qt::AlignVCenter | (centred ? Qt::AlignHCenter : Qt::AlignRight);
    };
    // setItemDelegate does not take ownership; the delegate belongs to the grid through its
    // constructor.
    StringGrid1->setItemDelegate(new TStateGridDelegate(StringGrid1, rows_));
    // Two filters are needed: keys and focus changes arrive at the grid itself, mouse presses at
    // its viewport.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    // This serves changes of the current cell made other than by a press, such as the arrow keys.
    // While eventFilter handles a press gridPress_ is set, and the change is passed over here.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) {
                if (!gridPress_ && row >= 1 && col >= 1) {
                    StringGrid1SelectCell(col, row);
                }
            });

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setGeometry(89, kLegendTop, 163, kLegendHeight);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a frame two inverters fit without the scroll bar.
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    PaintBox1 = new TMapBox(ScrollBox1, "PaintBox1", [this](TCanvas& c) { PaintBox1Paint(c); });
    PaintBox1->setFixedSize(150, 12);
    ScrollBox1->setWidget(PaintBox1);

    OKBtn = DialogControls::MakeButton(this, "OKBtn", "OK", 91, kButtonTop, 77, 30);
    OKBtn->setDefault(true);
    CancelBtn =
        DialogControls::MakeButton(this, "CancelBtn", "キャンセル", 173, kButtonTop, 77, 30);
    connect(OKBtn, &QPushButton::clicked, this, &TIV_mdl_Mouse_Kessen_frm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Texts are translated once the controls exist and before widths are measured below, since the
    // checks have to see the texts that will be shown.
    Translation::Translate("TIV_mdl_Mouse_Kessen_frm", this);
    Translation::TranslateControl("TIV_mdl_Mouse_Kessen_frm", this);
    // The mode group as wide as its choices; what stands right of it moves over.
    const int modeRight = GroupBox->geometry().right();
    const int widen = std::max(0, ChildrenRight(GroupBox) + 6 - GroupBox->width());
    if (widen > 0) {
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow() && w->x() > modeRight) {
                w->move(w->x() + widen, w->y());
            }
        }
        GroupBox->resize(GroupBox->width() + widen, GroupBox->height());
    }
    // Direction choices longer than half the group stand one above the other.
    for (QRadioButton* item : Hoko_RG->findChildren<QRadioButton*>()) {
        // The group is 150 wide, so a choice that wants more than 67 pixels is too long. One such
        // choice is enough to stack them.
        if (item->sizeHint().width() > Hoko_RG->width() / 2 - 8) {
            Hoko_RG->SetColumns(1);
            break;
        }
    }

    // Columns, rows and number of modules are read once; the handlers in this dialog change wiring
    // and dummies, not the panel's shape.
    mapColumns_ = working_.GetPanelInfo(panel_, 0);
    mapRows_ = working_.GetPanelInfo(panel_, 1);
    modules_ = working_.GetPanelInfo(panel_, 2);
    // Build fixes the order of the strings. FormShow, RefreshStringGrid and the delegate all find
    // a grid row's string through this order.
    rows_.Build(working_);

    // Until shown the full heights are the designed ones.
    layout_.FullGridHeight = kGridHeight;
    layout_.FullTargetGroupHeight = kGroupBoxHeight;
    layout_.FullMapBoxHeight = kMapBoxSize;
    layout_.MapBoxMaxWidth = kMapBoxSize;
    resize(kKessenDesignWidth + widen, kKessenDesignHeight);
}

bool TIV_mdl_Mouse_Kessen_frm::DummyMode() const {
    return RBtnDummy->isChecked();
}

void TIV_mdl_Mouse_Kessen_frm::showEvent(QShowEvent* event) {
    // FormShow adds to the current size, so a second run after hiding and showing again would make
    // the window grow once more.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TIV_mdl_Mouse_Kessen_frm::FormShow() {
    // The size before growing becomes the smallest size the user can shrink the window to.
    setMinimumSize(width(), height());
    // One heading row plus a row per defined string: two inverters with 4 and 3 strings give 8
    // rows, 160 pixels of 20 each.
    int gridRows = 1;
    for (int i = 0; i < working_.GetInverterCount(); ++i) {
        gridRows += working_.GetDefinedStringCount(i);
    }
    MouseWiring::TLayoutInput in;
    in.MinWidth = width();
    in.MinHeight = height();
    in.ClientHeight = height();
    in.GridRows = gridRows;
    in.GridRowHeight = kGridRowHeight;
    // These values are measured from the controls as they stand, so they have to be taken before
    // the resizing below changes them.
    in.GridLineWidth = StringGrid1->GridLineWidth();
    in.GridHeight = StringGrid1->height();
    in.TargetGroupHeight = GroupBox1->height();
    in.MapBoxHeight = ScrollBox->height();
    in.ScrollArrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    in.Columns = mapColumns_;
    in.Rows = mapRows_;
    layout_ = MouseWiring::GrowLayout(in);

    StringGrid1->SetRowCount(gridRows);
    PaintBox->setFixedSize(layout_.MapWidth, layout_.MapHeight);
    // The upper limit is set before the resize, which is therefore held to it.
    setMaximumSize(layout_.MaxWidth, layout_.MaxHeight);
    GroupBox1->resize(GroupBox1->width(), layout_.TargetGroupHeight);
    ScrollBox->resize(ScrollBox->width(), layout_.MapBoxHeight);
    resize(width() + layout_.Widen, height() + layout_.Grow);
    // Called outright because resize() sends no event when the size stays the same, and the
    // controls still have to follow the new layout.
    FormResize();

    RBtnKessen->setChecked(true);
    const auto& module = Translation::TransString().GetVesmiraIni()->Module;
    const auto& common = Translation::TransString().GetVesmiraIni()->Common;
    const std::string headers[] = {common.PcsNo, module.Color,  module.State,
                                   module.Max,   module.Series, module.Diff};
    for (int c = 0; c < 6; ++c) {
        StringGrid1->SetCells(c, 0, headers[c]);
    }
    // The model's direction 1 is the first choice, left-right, and any other value the second,
    // up-down. Hoko_RGClick maps back the same way.
    Hoko_RG->SetItemIndex(working_.GetWiringDirection() == 1 ? 0 : 1);
    // Label and length are written here once, as wiring does not change them. RefreshStringGrid
    // keeps up the state and the two counts.
    for (int r = 1; r <= rows_.Size() && r < StringGrid1->RowCount(); ++r) {
        const auto& [i, j] = rows_.Entry(r - 1);
        StringGrid1->SetCells(0, r, MouseWiring::TStringRows::RowLabel(common.Pcs, i, j));
        StringGrid1->SetCells(3, r, std::to_string(rows_.Length(i, j)));
    }
    RefreshStringGrid();
    RepaintMap();
}

// This can run before FormShow; the design heights put into layout_ by the constructor are what
// FormResize works with until then.
void TIV_mdl_Mouse_Kessen_frm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

void TIV_mdl_Mouse_Kessen_frm::PlaceControls() {
    const int w = width();
    const int h = height();
    // The window's width beyond the design goes to the map box, and the controls right of it shift
    // by that amount. At a width of 800 it is 190: the map box becomes 261 if its maximum allows,
    // and the mode group moves to 279.
    const int right = w - kKessenDesignWidth;
    ScrollBox->setGeometry(kMapBoxLeft, kMapBoxTop,
                           std::max(0, std::min(layout_.MapBoxMaxWidth, kMapBoxSize + right)),
                           ScrollBox->height());
    GroupBox->move(89 + right, 0);
    ClearBtn->move(95 + right, 124);
    Clear_dummyBtn->move(95 + right, 152);
    GroupBox1->move(260 + right, 0);
    // The legend takes up the extra height: in a window 400 high it is 32 + 134 = 166 high, and
    // the buttons move down by the same 134.
    ScrollBox1->setGeometry(89 + right, kLegendTop, 163,
                            std::max(0, kLegendHeight + h - kKessenDesignHeight));
    OKBtn->move(91 + right, kButtonTop + h - kKessenDesignHeight);
    CancelBtn->move(173 + right, kButtonTop + h - kKessenDesignHeight);
}

void TIV_mdl_Mouse_Kessen_frm::FormResize() {
    // Positions come first; the heights set below then replace the ones PlaceControls passed
    // through unchanged.
    PlaceControls();
    const int h = height();
    // Both heights stop at their full size and otherwise leave room below: the group starts at 0
    // and keeps 8 pixels, the map box starts at 7 and ends 8 above the window's edge.
    GroupBox1->resize(GroupBox1->width(), std::min(layout_.FullTargetGroupHeight, h - 8));
    ScrollBox->resize(ScrollBox->width(), std::min(layout_.FullMapBoxHeight, h - 15));
    const int gridHeight = std::max(0, GroupBox1->height() - kGridTop - kGridBottomGap);
    // When the rows do not all fit the scroll bar comes on and the grid widens by its extent, so
    // the bar does not cover the last column. At the design group height of 143 the grid gets 46.
    const bool cut = gridHeight < layout_.FullGridHeight;
    StringGrid1->setVerticalScrollBarPolicy(cut ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    StringGrid1->setGeometry(11, kGridTop,
                             gridDesignWidth_ +
                                 (cut ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0),
                             gridHeight);
    ScrollBox->update();
}

// ---- the map ----

void TIV_mdl_Mouse_Kessen_frm::RepaintMap() {
    // The legend depends on the wiring, so it is worked out anew at each repaint request instead
    // of inside the paint itself.
    legend_ = MouseWiring::LegendInverters(working_, panel_);
    const int n = static_cast<int>(legend_.size());
    // Two entries share a line of 20 pixels: three inverters give (3 + 1) / 2 = 2 lines and a
    // height of 52, none gives 12. The width follows the viewport, which narrows when the scroll
    // bar shows.
    PaintBox1->setFixedSize(ScrollBox1->viewport()->width(), ((n + 1) / 2) * 20 + 12);
    PaintBox->update();
    PaintBox1->update();
}

void TIV_mdl_Mouse_Kessen_frm::PaintBoxPaint(TCanvas& canvas) {
    DrawModuleMap(canvas);
}

// Drawn from back to front: background, modules, then during a drag the rectangle and the order
// arrow over them.
void TIV_mdl_Mouse_Kessen_frm::DrawModuleMap(TCanvas& canvas) {
    const TColor face = FromQColor(palette().color(QPalette::Button));
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = face;
    canvas.FillRect(TRect(0, 0, PaintBox->width(), PaintBox->height()));
    for (int m = 0; m < modules_; ++m) {
        const TRect cell = MouseWiring::CellRect(working_.GetModuleColumn(panel_, m),
                                                 working_.GetModuleDisplayRow(panel_, m));
        // Starts as false so that a call that sets nothing leaves the module an ordinary one.
        bool dummy = false;
        working_.GetModuleDummy(panel_, m, dummy);
        int inverter = -1, string = -1, position = -1;
        // A module counts as wired when its state is 2 and its wiring can be read; inverter and
        // string are used for colours in that case alone.
        const bool wired = working_.GetModuleWiringState(panel_, m) == 2 &&
                           working_.GetModuleWiring(panel_, m, inverter, string, position);
        if (!wired) {
            if (dummy) {
                FillRectWithFrame(canvas, clBlack, 1, kBlue, bsDiagCross, cell);
            } else {
                FillRectWithFrame(canvas, clBlack, 1, clWhite, bsClear, cell);
            }
        } else if (dummy) {
            // A wired dummy gives up its string's colours for a paler blue cross, which tells it
            // from an unwired dummy in full blue.
            FillRectWithFrame(canvas, clBlack, 1, kWiredDummy, bsDiagCross, cell);
        } else {
            FillRectWithFrame(canvas, SeriesColorDark(inverter), kWiredPenWidth,
                              SeriesColorLight(string), bsSolid, cell);
        }
    }
    if (!dragging_) {
        return;
    }
    canvas.Pen.Color = kBlue;
    canvas.Pen.Width = 2;
    canvas.Pen.Style = psSolid;
    // A clear brush lets the modules show through the rectangle; the solid style is put back
    // afterwards.
    canvas.Brush.Style = bsClear;
    // press_ and current_ keep the direction of the drag, so the corners are sorted here for
    // drawing alone.
    canvas.Rectangle(std::min(press_.x, current_.x), std::min(press_.y, current_.y),
                     std::max(press_.x, current_.x), std::max(press_.y, current_.y));
    canvas.Brush.Style = bsSolid;
    if (DummyMode()) {
        return;
    }
    canvas.Pen.Color = kAqua;
    canvas.Pen.Width = 4;
    for (const MouseWiring::TArrowStroke& s :
         MouseWiring::OrderArrow(press_, current_, Hoko_RG->ItemIndex() == 1 ? 1 : 0)) {
        if (s.Move) {
            canvas.MoveTo(s.To.x, s.To.y);
        } else {
            canvas.LineTo(s.To.x, s.To.y);
        }
    }
}

void TIV_mdl_Mouse_Kessen_frm::PaintBox1Paint(TCanvas& canvas) {
    const TColor face = FromQColor(palette().color(QPalette::Button));
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = face;
    canvas.FillRect(TRect(0, 0, PaintBox1->width(), PaintBox1->height()));
    // Held by reference to the language texts and read at paint time, so the legend uses the same
    // inverter prefix as the grid's labels.
    const std::string& pcs = Translation::TransString().GetVesmiraIni()->Common.Pcs;
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        // Even entries go left and odd ones right, two to a line: entry 3 stands at x 86, y 26.
        const int x = 16 + 70 * static_cast<int>(k % 2);
        const int y = 6 + 20 * static_cast<int>(k / 2);
        // The fill is the plain background because the light colour stands for a string, and an
        // entry here stands for a whole inverter.
        FillRectWithFrame(canvas, SeriesColorDark(legend_[k]), kWiredPenWidth, face, bsSolid,
                          TRect(x, y, x + 16, y + 16));
        // Inverter indexes count from 0 and the shown numbers from 1.
        TextOutFormat(canvas, x + 20, y, PaletteColor(0), "%s%d", pcs.c_str(), legend_[k] + 1);
    }
}

TPoint TIV_mdl_Mouse_Kessen_frm::TrackPoint(int x, int y, bool scroll) {
    // The visible part of the map is the scroll box's viewport.
    QScrollBar* horizontal = ScrollBox->horizontalScrollBar();
    // Positions are in map coordinates, and the bars' values give the map point at the viewport's
    // top left corner.
    QScrollBar* vertical = ScrollBox->verticalScrollBar();
    const int w = ScrollBox->viewport()->width();
    const int h = ScrollBox->viewport()->height();
    if (scroll) {
        // current_ still holds the previous point here and is compared with the new one, so the
        // caller may overwrite it only after this returns.
        horizontal->setValue(
            MouseWiring::AutoScrollPosition(horizontal->value(), w, x, current_.x));
        vertical->setValue(MouseWiring::AutoScrollPosition(vertical->value(), h, y, current_.y));
    }
    // The bars are read again because the scrolling above may have moved them; the point is held
    // to what is visible now.
    return TPoint{MouseWiring::ClampToVisible(x, horizontal->value(), w),
                  MouseWiring::ClampToVisible(y, vertical->value(), h)};
}

void TIV_mdl_Mouse_Kessen_frm::PaintBoxMouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::LeftButton) {
        if (DummyMode()) {
            // A dummy is switched at the press, with no drag; wiring waits for the release and
            // only notes the starting corner here.
            MouseWiring::ToggleDummyAt(working_, panel_, x, y);
        } else {
            press_ = current_ = TPoint{x, y};
            dragging_ = true;
        }
        // Noted in both modes: from now on a left release belongs to a press made on this map.
        noPressYet_ = false;
    } else if (button == Qt::RightButton) {
        // The mode is passed along, so the right button acts on the dummy mark or on the wiring
        // according to the chosen input.
        MouseWiring::RemoveAt(working_, panel_, x, y, DummyMode());
    }
    RefreshStringGrid();
    RepaintMap();
}

void TIV_mdl_Mouse_Kessen_frm::PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y) {
    // Dummy input has no drag, and a move without the left button changes nothing.
    if (!(buttons & Qt::LeftButton) || DummyMode()) {
        return;
    }
    current_ = TrackPoint(x, y, true);
    // The wiring does not change until the release, so the grid needs no refresh during the drag.
    RepaintMap();
}

void TIV_mdl_Mouse_Kessen_frm::PaintBoxMouseUp(Qt::MouseButton button, int x, int y) {
    // The release of the click that opened the dialog comes without a press.
    if (button == Qt::LeftButton && !DummyMode() && !noPressYet_ && dragging_) {
        // The end point is held to the visible part but the map is not scrolled once more, so the
        // rectangle ends in the part the user sees.
        current_ = TrackPoint(x, y, false);
        dragging_ = false;
        // The corners go in as dragged, start first and not sorted, the same pair the order arrow
        // was drawn from.
        MouseWiring::WireModulesInRect(working_, panel_, press_, current_);
    }
    if (button == Qt::LeftButton) {
        // Also ends a drag when the branch above was skipped, so no rectangle stays on the map.
        dragging_ = false;
    }
    RefreshStringGrid();
    RepaintMap();
}

// ---- buttons ----

void TIV_mdl_Mouse_Kessen_frm::ClearBtnClick() {
    // Unwires this dialog's panel in the working copy; what is wired on other panels stays.
    working_.UnwirePanel(panel_);
    RefreshStringGrid();
    RepaintMap();
}

void TIV_mdl_Mouse_Kessen_frm::Clear_dummyBtnClick() {
    MouseWiring::ClearDummies(working_, panel_);
    RefreshStringGrid();
    RepaintMap();
}

void TIV_mdl_Mouse_Kessen_frm::Set_all_btnClick() {
    // No panel is passed: the targets belong to the strings of the whole working model. Just the
    // grid, which shows them, is refreshed.
    MouseWiring::SetAllTargets(working_);
    RefreshStringGrid();
}

void TIV_mdl_Mouse_Kessen_frm::Unset_all_btnClick() {
    MouseWiring::UnsetAllTargets(working_);
    RefreshStringGrid();
}

void TIV_mdl_Mouse_Kessen_frm::Hoko_RGClick() {
    // The second choice, up-down, is stored as 0 and left-right as 1. DrawModuleMap gives
    // OrderArrow the opposite numbers, so the two must not be swapped.
    working_.SetWiringDirection(Hoko_RG->ItemIndex() == 1 ? 0 : 1);
}

// The whole model is assigned, not just this panel's part. With a null caller there is nothing to
// write to and the dialog simply closes.
void TIV_mdl_Mouse_Kessen_frm::WriteBack() {
    if (caller_ != nullptr && caller_ != &working_) {
        *caller_ = working_;
    }
}

void TIV_mdl_Mouse_Kessen_frm::OKBtnClick() {
    WriteBack();
    accept();
}

// ---- the string grid ----

void TIV_mdl_Mouse_Kessen_frm::RefreshStringGrid() {
    // The counts are taken afresh first; the state and the two numbers below are read from them.
    rows_.Refresh(working_);
    const auto& texts = Translation::TransString().GetVesmiraIni()->Module;
    // Stops at the shorter of entries and grid rows, because before FormShow the grid still has
    // its two starting rows.
    for (int r = 1; r <= rows_.Size() && r < StringGrid1->RowCount(); ++r) {
        const auto& [i, j] = rows_.Entry(r - 1);
        const MouseWiring::TStringRows::TState state = rows_.State(working_, r - 1);
        StringGrid1->SetCells(2, r,
                              state == MouseWiring::TStringRows::kDone     ? texts.Done
                              : state == MouseWiring::TStringRows::kTarget ? texts.Target
                                                                           : texts.Hold);
        StringGrid1->SetCells(4, r, std::to_string(rows_.Wired(i, j)));
        StringGrid1->SetCells(5, r, std::to_string(rows_.Free(i, j)));
    }
    // The colour column is painted by the delegate and holds no text that changes, so it needs an
    // explicit repaint.
    StringGrid1->viewport()->update();
}

void TIV_mdl_Mouse_Kessen_frm::ToggleStringTarget(int row) {
    bool target = false;
    // row is the grid's row, counted from 1. Toggle gets the row count as its bound, and when it
    // refuses the row the cell keeps its text.
    if (!rows_.Toggle(working_, row, StringGrid1->RowCount(), target)) {
        return;
    }
    const auto& texts = Translation::TransString().GetVesmiraIni()->IV_mdl_Mouse_Kessen_frm;
    StringGrid1->SetCells(2, row, target ? texts.KessenTarget : texts.Reservation);
}

void TIV_mdl_Mouse_Kessen_frm::StringGrid1SelectCell(int col, int row) {
    // The state changes on the second selection of the same state cell. A first click on column 2,
    // row 3 just remembers it and the next one toggles; a click elsewhere in between starts over.
    if (col == 2 && row >= 1 && col == lastCol_ && row == lastRow_) {
        ToggleStringTarget(row);
    }
    lastCol_ = col;
    lastRow_ = row;
}

void TIV_mdl_Mouse_Kessen_frm::StringGrid1KeyUp(int key) {
    // The space bar acts on the remembered cell, so it works at once after the arrow keys or a
    // click have reached the state column.
    if (StringGrid1->hasFocus() && key == Qt::Key_Space && lastCol_ == 2 && lastRow_ >= 1) {
        ToggleStringTarget(lastRow_);
    }
}

void TIV_mdl_Mouse_Kessen_frm::StringGrid1Exit() {
    // Forgetting the cell when the focus leaves means that the first click after coming back
    // selects and does not toggle.
    lastCol_ = -1;
    lastRow_ = -1;
}

bool TIV_mdl_Mouse_Kessen_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = StringGrid1->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index.isValid() &&
            !StringGrid1->IsFixedCell(index.column(), index.row())) {
            // Every press selects, also on the current cell; the grid's own
            // change of the current cell is then not a second selection.
            StringGrid1SelectCell(index.column(), index.row());
            // The flag covers just the setCurrentCell call, whose currentCellChanged would
            // otherwise count as a second selection and toggle the state on a first click.
            gridPress_ = true;
            StringGrid1->setCurrentCell(index.row(), index.column());
            gridPress_ = false;
        }
    } else if (watched == StringGrid1) {
        if (event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A held key repeats its release events; skipping those makes one press of the space
            // bar toggle once.
            if (!key->isAutoRepeat()) {
                StringGrid1KeyUp(key->key());
            }
        } else if (event->type() == QEvent::FocusOut &&
                   FocusLeftWidget(*static_cast<QFocusEvent*>(event), *StringGrid1)) {
            StringGrid1Exit();
        }
    }
    // The event is not swallowed here, so the grid still does its own handling of presses, keys
    // and focus.
    return QDialog::eventFilter(watched, event);
}

// Runs the dialog modally. On true the model holds the new wiring; on false it is unchanged.
bool ShowMouseWiring(QWidget* owner, TwiringControl& model, int panelIndex) {
    TIV_mdl_Mouse_Kessen_frm dialog(owner, &model, panelIndex);
    return dialog.exec() == QDialog::Accepted;
}
