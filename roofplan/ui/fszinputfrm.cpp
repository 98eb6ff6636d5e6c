/*
 * Runs the roof-plan editor window: it draws the plan, passes mouse, wheel, key and menu input to
 * a TFszEditor and shows that editor's state in the widgets. Input goes one way, from TFszPlanBox
 * and the command handlers into the editor; results come back through callbacks set in BindEditor
 * and through the TFszControls tables that ApplyControls copies onto widgets found by object name.
 * Those names therefore tie the parts together: menus, tool bar and side panel are built first,
 * then bound, then filled from the tables. The editor also calls back to open dialogs, which hand
 * over an edited copy only after OK.
 */
#include "roofplan/ui/fszinputfrm.h"

#include "cadview/ui/draftpicturedraw.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/menushortcuts.h"
#include "core/ui/qtcanvas.h"
#include "geometry/plateedit.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/house.h"
#include "roofplan/fusezu.h"
#include "roofplan/ui/fszdemadofrm.h"
#include "roofplan/ui/fszeditor.h"
#include "roofplan/ui/fszinputmenus.h"
#include "roofplan/ui/fszentotufrm.h"
#include "roofplan/ui/fszmoduleautosetfrm.h"
#include "roofplan/ui/fsznokifrm.h"
#include "roofplan/ui/fszpanelbilfrm.h"
#include "roofplan/ui/fszpointpositionfrm.h"
#include "roofplan/ui/fszpanelfrm.h"
#include "roofplan/ui/fszrooffrm.h"
#include "roofplan/ui/fszshogaifrm.h"
#include "roofplan/ui/fsztoolimages.h"
#include "roofplan/ui/roofshapebuttons.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>

namespace {
namespace fszinputfrm_detail {

// Both the starting size and the first minimum size; LayoutPlanArea raises the minimum height when
// the side panel needs more.
constexpr int kDesignWidth = 786;
constexpr int kDesignHeight = 570;

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromUtf8(name));
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// A label the layout sizes from its text, at least as wide as the widest of
// the texts it will show.
QLabel* MakeReadout(QWidget* parent, const char* name, const char* text,
                    std::initializer_list<const char*> widest = {}) {
    QLabel* label = DialogControls::MakeLabel(parent, name, text, 0, 0, 0);
    int width = 0;
    for (const char* sample : widest) {
        width = std::max(width, label->fontMetrics().horizontalAdvance(QString::fromUtf8(sample)));
    }
    // Without samples the minimum is just the 4 pixels of slack, so such a label takes its width
    // from its text and the grid. With samples the column keeps its width while the numbers
    // change.
    label->setMinimumWidth(width + 4);
    return label;
}

} // namespace fszinputfrm_detail
} // namespace

// ---- the paint box ----

TFszPlanBox::TFszPlanBox(QWidget* parent, TFszEditor& editor, TQtDraftPicturePainter& pictures)
    : QWidget(parent), editor_(editor), pictures_(pictures) {
    setObjectName(QStringLiteral("Zumen"));
    // Qt does not clear the widget before paintEvent when this is set, so PaintPlan has to cover
    // the whole area or old pixels stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and the cursor shape would
    // not follow the pointer.
    setMouseTracking(true);
}

namespace {
namespace fszinputfrm_events {

// Maps one Qt button to the editor's own code. Side buttons and the like give 0, which the editor
// receives as a press of no known button.
int ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return TFszEditor::kLeftButton;
    case Qt::RightButton: return TFszEditor::kRightButton;
    case Qt::MiddleButton: return TFszEditor::kMiddleButton;
    default: return 0;
    }
}

// Builds the set of held buttons by or-ing the codes, so left and right together give kLeftButton
// | kRightButton. This works only while the editor's codes are separate bits.
int ButtonsOf(Qt::MouseButtons buttons) {
    int held = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & b) {
            held |= ButtonOf(b);
        }
    }
    return held;
}

} // namespace fszinputfrm_events
} // namespace

// Right and bottom are exclusive edges: a rectangle from (10, 20) to (110, 70) updates 100 by 50
// pixels. An empty or inverted one asks for nothing, so the editor can return it for a move that
// changed nothing.
void TFszPlanBox::Repaint(const TRect& dirty) {
    if (dirty.right > dirty.left && dirty.bottom > dirty.top) {
        update(QRect(dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top));
    }
}

// The editor reports one integer that may come from its own cursor constants or from TEditCursor,
// so the two sets must not overlap. Codes not listed here fall back to the arrow.
void TFszPlanBox::ApplyCursor() {
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (editor_.Cursor()) {
    case TFszEditor::kCursorCross: shape = Qt::CrossCursor; break;
    case TFszEditor::kCursorHand: shape = Qt::PointingHandCursor; break;
    case TFszEditor::kCursorDrag: shape = Qt::SizeAllCursor; break; // grips inside, and a drag
    // Qt names diagonal cursors after the slash they resemble: BDiag is "/", which joins
    // north-east and south-west, and FDiag is the other one.
    case static_cast<int>(TEditCursor::SizeNESW): shape = Qt::SizeBDiagCursor; break;
    case static_cast<int>(TEditCursor::SizeNWSE): shape = Qt::SizeFDiagCursor; break;
    case static_cast<int>(TEditCursor::SizeNS): shape = Qt::SizeVerCursor; break;
    case static_cast<int>(TEditCursor::SizeWE): shape = Qt::SizeHorCursor; break;
    default: break;
    }
    // This runs on every mouse move, so the cursor is set only when its shape really changes.
    if (cursor().shape() != shape) {
        setCursor(shape);
    }
}

// A move passes all held buttons, whereas press and release pass the one button that changed.
// MouseMove returns the area to redraw; press and release return nothing used here, so any redraw
// they need has to come through OnInvalidate.
void TFszPlanBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    Repaint(editor_.MouseMove(fszinputfrm_events::ButtonsOf(event->buttons()), p.x(), p.y()));
    ApplyCursor();
}

void TFszPlanBox::mousePressEvent(QMouseEvent* event) {
    // Runs before the editor sees the press, so keyboard focus is already on the scroll bar whose
    // events the window filters for Delete and Esc.
    if (OnPress) {
        OnPress();
    }
    const QPoint p = event->position().toPoint();
    editor_.MouseDown(fszinputfrm_events::ButtonOf(event->button()), p.x(), p.y());
    ApplyCursor();
}

void TFszPlanBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    editor_.MouseUp(fszinputfrm_events::ButtonOf(event->button()), p.x(), p.y());
    ApplyCursor();
}

void TFszPlanBox::wheelEvent(QWheelEvent* event) {
    // Only the turn is passed on, in Qt's eighths of a degree (a usual notch is 120, negative
    // towards the user). The pointer position is not passed.
    editor_.WheelZoom(event->angleDelta().y());
    // Accepting keeps the event from travelling on to the parent widgets.
    event->accept();
}

void TFszPlanBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press of a double click.
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        editor_.DoubleClick(p.x(), p.y());
        ApplyCursor();
    }
}

void TFszPlanBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Backend, canvas and target are thin layers over this one painter and refer to each other, so
    // they are valid only during this call. PaintPlan must not keep the target. Being destroyed in
    // reverse order, the painter goes last.
    TQtCanvasBackend backend(&painter);
    TCanvas canvas;
    canvas.SetHandle(&backend);
    TFszPaintTarget target{canvas, width(), height(), &pictures_, [&painter](const TRect* clip) {
                               if (clip) {
                                   // The editor sets its clip through this function: a rectangle
                                   // with exclusive right and bottom edges becomes position and
                                   // size, and a null pointer switches clipping off.
                                   painter.setClipRect(clip->left, clip->top,
                                                       clip->right - clip->left,
                                                       clip->bottom - clip->top);
                               } else {
                                   painter.setClipping(false);
                               }
                           }};
    editor_.PaintPlan(target, editor_.frame_color);
}

// ---- the window ----

TFsz_Input_frm::TFsz_Input_frm(QWidget* owner, const THouse& house, const Tpv* database,
                               const Cad::Fusezu::TInputInfo& info)
    : QDialog(owner), pictures_(std::make_unique<TQtDraftPicturePainter>()),
      editor_(std::make_unique<TFszEditor>(house, database, info)) {
    // Build dereferences editor_ and pictures_ when it makes the plan box, so both are created in
    // the initialiser list before it runs.
    Build();
}

TFsz_Input_frm::TFsz_Input_frm(QWidget* owner, std::unique_ptr<TFszEditor> editor)
    : QDialog(owner), pictures_(std::make_unique<TQtDraftPicturePainter>()),
      editor_(std::move(editor)) {
    // Takes ownership of an editor the caller made, which must not be null. Build still runs
    // inside this base constructor, so any virtual function it reaches is this class's version; a
    // derived window has to add its own controls afterwards, in its own constructor.
    Build();
}

TFsz_Input_frm::TFsz_Input_frm(TFsz_Input_frm* parent, int faceIndex)
    : QDialog(parent), pictures_(std::make_unique<TQtDraftPicturePainter>()),
      editor_(std::make_unique<TFszEditor>(parent->Editor(), faceIndex)) {
    // The window for a single face, as EditFace opens it: the new editor is made from the parent
    // window's editor and the face index.
    Build();
}

TFsz_Input_frm::~TFsz_Input_frm() {
    // The menus' picture list works on the editor's plan; the editor goes
    // before the widgets it tells to repaint.
    menus_.reset();
    // These callbacks capture the window and touch its widgets, so they are cleared before the
    // editor is destroyed, in case its destruction reports a change.
    editor_->OnInvalidate = nullptr;
    editor_->OnControlsChanged = nullptr;
    editor_->OnUndoChanged = nullptr;
    // Zumen still holds a reference to the editor and is deleted later, by the QWidget destructor.
    // Code added below this line must not make it paint or take input.
    editor_.reset();
}

THouse& TFsz_Input_frm::House() {
    return editor_->House();
}

// The order matters throughout: widgets first, then font, shortcuts and translation, which work on
// the finished widgets, then BindEditor, which finds them by name, and last the editor's state and
// the layout.
void TFsz_Input_frm::Build() {
    using fszinputfrm_detail::kDesignHeight;
    using fszinputfrm_detail::kDesignWidth;
    setObjectName(QStringLiteral("TFsz_Input_frm"));
    setWindowTitle(QStringLiteral("屋根伏図入力"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = MainMenu->addMenu(QStringLiteral("ファイル(&F)"));
    file->setObjectName(QStringLiteral("Menu_file"));
    QAction* end = file->addAction(QStringLiteral("適用して終了(&X)"));
    end->setObjectName(QStringLiteral("Menu_end"));
    QAction* stop = file->addAction(QStringLiteral("キャンセル(&C)"));
    stop->setObjectName(QStringLiteral("Menu_stop"));
    // Ok runs before accept so that the editor has finished its work by the time exec returns to
    // the caller. The OK button does the same.
    connect(end, &QAction::triggered, this, [this] {
        editor_->Ok();
        accept();
    });
    connect(stop, &QAction::triggered, this, &QDialog::reject);
    BuildMenus();

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    MakeToolButton("tbt_undo", "元に戻す");
    MakeToolButton("tbt_redo", "やり直し");
    ToolBar->addSeparator();
    MakeToolButton("tbt_big", "拡大");
    MakeToolButton("tbt_small", "縮小");
    ToolBar->addSeparator();
    MakeToolButton("tbt_kill", "全消去");
    ToolBar->addSeparator();
    MakeToolButton("tbt_yane", "屋根");
    MakeToolButton("tbt_module", "モジュール");
    MakeToolButton("tbt_demado", "ドーマー");
    MakeToolButton("tbt_entotu", "煙突");
    QToolButton* areas = MakeToolButton("tbt_shogai", "設置禁止エリア");
    ToolBar->addSeparator();
    QToolButton* direct = MakeToolButton("Button_direct_input", "頂点直接入力");

    PanelZumen = new QFrame(this);
    PanelZumen->setObjectName(QStringLiteral("PanelZumen"));
    // The plan box keeps references to both objects, so editor_ and pictures_ must not be replaced
    // while it exists.
    Zumen = new TFszPlanBox(PanelZumen, *editor_, *pictures_);
    ScrollBarV = new QScrollBar(Qt::Vertical, this);
    ScrollBarV->setObjectName(QStringLiteral("ScrollBarV"));
    ScrollBarH = new QScrollBar(Qt::Horizontal, this);
    ScrollBarH->setObjectName(QStringLiteral("ScrollBarH"));
    // The bars hold no scroll position. They rest at 0, each action is passed to the view as a
    // relative step, and the value then returns to 0, so there is always room to scroll further in
    // both directions.
    for (QScrollBar* bar : {ScrollBarV, ScrollBarH}) {
        bar->setRange(TPlanViewport::kScrollMin, TPlanViewport::kScrollMax);
        bar->setSingleStep(1);
        bar->setPageStep(TPlanViewport::kPageSteps);
        bar->setValue(0);
        // A click on the plan gives ScrollBarH the focus, so the window has to filter the bars'
        // key events to see Delete and Esc.
        bar->installEventFilter(this);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { Scrolled(bar, action); });
        // Ends a thumb drag: the bar goes back to 0 and the view is told, so that its next drag
        // starts again from the middle. The blocker keeps this reset from looking like a scroll.
        connect(bar, &QScrollBar::sliderReleased, this, [this, bar] {
            const QSignalBlocker block(bar);
            bar->setValue(0);
            if (bar == ScrollBarV) {
                editor_->view.VerticalBarReset();
            } else {
                editor_->view.HorizontalBarReset();
            }
        });
        connect(bar, &QScrollBar::valueChanged, this, [bar](int) {
            // Back to the middle after every step; a dragged thumb springs
            // back when it is released.
            if (!bar->isSliderDown()) {
                // Blocking signals stops setValue(0) from calling this handler again.
                const QSignalBlocker block(bar);
                bar->setValue(0);
            }
        });
    }

    BuildSidePanel();
    menus_ = std::make_unique<TFszInputMenus>(*this);

    ApplyUiFont(this);
    LoadMenuShortcuts("FszForm", MainMenu);
    GiveMenuShortcutsPriority(this, {findChild<QAction*>(QStringLiteral("Menu_undo")),
                                     findChild<QAction*>(QStringLiteral("Menu_redo"))});
    Translation::Translate("TFsz_Input_frm", this);
    // Measured only now because the font and the translated tool names set above decide the width.
    FitActiveToolLabel();
    // Both tools start hidden and appear only if the editor's Visible table turns them on. The
    // lookup with at() throws if a button was not made by MakeToolButton.
    toolActions_.at(areas->objectName().toStdString())->setVisible(false);
    toolActions_.at(direct->objectName().toStdString())->setVisible(false);

    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight);
    setMouseTracking(true);
    // Must come before ApplyControls: it fills wired_, and a command that the Enabled table names
    // but wired_ does not is disabled.
    BindEditor();
    ApplyControls();
    RefreshUndoButtons();
    // Called directly because ApplyControls lays out the window only while it is visible, which it
    // is not yet.
    LayoutPlanArea();
}

// Creates the entries without handlers. The object names are what BindEditor connects by and what
// ApplyControls looks up, so renaming one here means renaming it there and in the editor's tables.
void TFsz_Input_frm::BuildMenus() {
    const auto item = [](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromUtf8(name));
        return a;
    };
    const auto menu = [this](const char* name, const char* text) {
        QMenu* m = MainMenu->addMenu(QString::fromUtf8(text));
        m->setObjectName(QString::fromUtf8(name));
        return m;
    };
    QMenu* edit = menu("Menu_edit", "編集(&E)");
    item(edit, "Menu_undo", "元に戻す(&B)")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    item(edit, "Menu_redo", "やり直し(&R)")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QMenu* view = menu("Menu_view", "表示(&V)");
    item(view, "Menu_big", "拡大(&I)");
    item(view, "Menu_small", "縮小(&O)");
    view->addSeparator();
    for (const auto& [name, text] :
         {std::pair{"Menu_disp_yane", "屋根(&Y)"}, std::pair{"Menu_disp_module", "太陽電池モジュール(&M)"},
          std::pair{"Menu_disp_shogai", "障害物(&B)"}, std::pair{"Menu_disp_mdlarea", "設置可能領域(&A)"},
          std::pair{"Menu_disp_sunpo", "寸法(&S)"}, std::pair{"Menu_disp_line", "下絵(&D)"},
          std::pair{"Menu_disp_3DCad", "地図画像"}}) {
        // Checkable, because BindEditor passes the tick to SetDisplay as the new state of that
        // layer.
        item(view, name, text)->setCheckable(true);
    }
    QMenu* input = menu("MenuItem3", "入力(&I)");
    item(input, "Menu_yane_input", "屋根(&R)");
    item(input, "Menu_module_input", "太陽電池モジュール(&M)");
    item(input, "Menu_demado_input", "ドーマー(屋根窓)(&O)");
    item(input, "Menu_entotu_input", "煙突(&C)");
    item(input, "Menu_shogai_input", "設置禁止エリア(&B)");
    QMenu* kill = menu("Menu_kill", "消去(&D)");
    item(kill, "Menu_kill_all", "全消去(&A)");
    kill->addSeparator();
    item(kill, "Menu_kill_yane", "屋根(&R)");
    item(kill, "Menu_kill_module", "太陽電池モジュール(&M)");
    item(kill, "Menu_kill_demado", "ドーマー(屋根窓)(&O)");
    item(kill, "Menu_kill_entotu", "煙突(&C)");
    item(kill, "Menu_kill_shogai", "設置禁止エリア(&B)");
    item(kill, "DXFD1", "下絵(&D)");
    QMenu* roof = menu("Menu_yane", "屋根(&R)");
    item(roof, "Menu_yane_settei", "屋根形状設定(&R)");
    QMenu* module = menu("Menu_module", "モジュール(&M)");
    item(module, "Menu_auto_module_set", "自動モジュール配置（&A）");
    item(module, "Menu_auto_module_settei", "太陽電池モジュール設定(&S)");
}

// The name becomes both the object name and the key in toolActions_, so it must be unique. ToolBar
// has to exist already.
QToolButton* TFsz_Input_frm::MakeToolButton(const char* name, const char* text) {
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(QString::fromUtf8(name));
    button->setText(QString::fromUtf8(text));
    button->setAutoRaise(true);
    // A widget on a tool bar shows and hides through its action.
    toolActions_[name] = ToolBar->addWidget(button);
    return button;
}

void TFsz_Input_frm::BuildSidePanel() {
    using namespace DialogControls;
    using fszinputfrm_detail::MakePanel;
    using fszinputfrm_detail::MakeReadout;

    Panel2 = MakePanel(this, "Panel2");
    auto* side = new QVBoxLayout(Panel2);
    side->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout();
    Btn_OK = MakeButton(Panel2, "Btn_OK", "OK", 0, 0, 75);
    Btn_Cancel = MakeButton(Panel2, "Btn_Cancel", "キャンセル", 0, 0, 75);
    // Lets Delete remove the picked item even while the OK button has the focus.
    Btn_OK->installEventFilter(this);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    side->addLayout(buttons);
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        editor_->Ok();
        accept();
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    QFrame* readouts = MakePanel(Panel2, "Panel3");
    auto* grid = new QGridLayout(readouts);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    // The item tool whose input runs, by its name; empty while none does.
    grid->addWidget(MakeReadout(readouts, "Lbl_active_tool", ""), 0, 0, 1, 3);
    grid->addWidget(MakeReadout(readouts, "Lbl_module_type", ""), 1, 0, 1, 3);
    grid->addWidget(MakeLabel(readouts, "Label2", "【現在値】", 0, 0, 0), 2, 0, 1, 3);
    // Builds one coordinate row: caption, value in module units, value in metres. The samples
    // reserve room for the longest value; the second metre sample has the foot and inch form, and
    // the wider of the two in the label's font decides.
    const auto rowOf = [&](int row, const char* caption, const char* captionText,
                           const char* units, const char* metres) {
        grid->addWidget(MakeLabel(readouts, caption, captionText, 0, 0, 0), row, 0);
        grid->addWidget(MakeReadout(readouts, units, "---P", {"-00000.000P"}), row, 1);
        grid->addWidget(MakeReadout(readouts, metres, "---m", {"-00000.000m", "-0000' 00.00\""}),
                        row, 2);
    };
    rowOf(3, "Label3", "X", "Lbl_px_p", "Lbl_px_m");
    rowOf(4, "Label5", "Y", "Lbl_py_p", "Lbl_py_m");
    grid->addWidget(MakeLabel(readouts, "Label10", "【差 分】", 0, 0, 0), 5, 0, 1, 3);
    rowOf(6, "Label4", "ΔX", "Lbl_dx_p", "Lbl_dx_m");
    rowOf(7, "Label8", "ΔY", "Lbl_dy_p", "Lbl_dy_m");
    grid->addWidget(MakeReadout(readouts, "Lbl_mdl_unit", "", {"1P = 0000.000m"}), 8, 0, 1, 3);
    grid->addWidget(MakeLabel(readouts, "LblMagnetUnit", "【グリッド単位】", 0, 0, 0), 9, 0, 1, 2);
    grid->addWidget(MakeReadout(readouts, "LblGridPerModuleX", "", {"00.000P"}), 9, 2);
    side->addWidget(readouts);

    QFrame* snaps = MakePanel(Panel2, "Panel_fusezu_kui");
    auto* snapRows = new QVBoxLayout(snaps);
    snapRows->setContentsMargins(4, 4, 4, 4);
    for (const auto& [name, text] :
         {std::pair{"CheckBox_Pull_Grid", "グリッド吸着"}, std::pair{"CheckBox_Pull_line", "下絵吸着"},
          std::pair{"CheckBox_choko", "水平・垂直"}, std::pair{"CheckBoxSnap", "スナップ"},
          std::pair{"CheckBox_Sunpo", "寸法表示"}}) {
        QCheckBox* box = MakeCheckBox(snaps, name, text, 0, 0, 0);
        snapRows->addWidget(box);
        wired_.insert(name);
        // clicked is sent for user clicks but not for setChecked, so ApplyControls can tick the
        // boxes without writing back into the plan.
        connect(box, &QCheckBox::clicked, this, [this] { SnapSwitched(); });
    }
    // Hidden but still in use: SnapSwitched reads its tick into disp_sunpo each time one of the
    // boxes is clicked, so the Checked table has to keep it up to date.
    snaps->findChild<QCheckBox*>(QStringLiteral("CheckBox_Sunpo"))->setVisible(false);
    side->addWidget(snaps);

    // These labels start empty. ApplyControls fills them by name from the Pictures and Texts
    // tables.
    QFrame* shapes = MakePanel(Panel2, "Panel_fusezu_dodai");
    auto* shapeRows = new QGridLayout(shapes);
    shapeRows->setContentsMargins(4, 4, 4, 4);
    shapeRows->addWidget(MakeLabel(shapes, "Img_yane", "", 0, 0, 0), 0, 0);
    shapeRows->addWidget(MakeLabel(shapes, "Lbl_yane", "", 0, 0, 0), 0, 1);
    shapeRows->addWidget(MakeLabel(shapes, "Img_yane_c", "", 0, 0, 0), 1, 0);
    shapeRows->addWidget(MakeLabel(shapes, "Lbl_yane_c", "", 0, 0, 0), 1, 1);
    side->addWidget(shapes);

    QFrame* module = MakePanel(Panel2, "Panel_Module");
    auto* moduleRows = new QVBoxLayout(module);
    moduleRows->setContentsMargins(4, 4, 4, 4);
    moduleRows->addWidget(MakeReadout(module, "LblModuleMaker", ""));
    moduleRows->addWidget(MakeReadout(module, "LblModuleKata", ""));
    moduleRows->addWidget(
        MakeButton(module, "Btn_auto_set_module", "自動モジュール配置", 0, 0, 0));
    side->addWidget(module);
    // Takes up the spare height, so the panels stay together at the top of a tall window.
    side->addStretch(1);

    // Marks commands whose handlers are connected elsewhere: OK and Cancel above, undo, redo and
    // clear-all at the end of BindEditor.
    wired_.insert({"Btn_OK", "Btn_Cancel", "tbt_undo", "tbt_redo", "tbt_kill"});
}

// Connects both directions: the editor's callbacks to this window, and menus, buttons and labels
// to editor calls. The dialog callbacks share one contract: return false on cancel and leave the
// output arguments alone, or fill them and return true on OK. They capture this window, which owns
// the editor.
void TFsz_Input_frm::BindEditor() {
    editor_->OnInvalidate = [this] { Zumen->update(); };
    editor_->OnReadouts = [this] { ShowReadouts(); };
    editor_->OnEditItem = [this](TPlanItem& item, const TYanemen& face, std::string& caption) {
        return EditItem(item, face, caption);
    };
    editor_->OnEditFace = [this](int faceIndex, TFusezu& edited) {
        return EditFace(faceIndex, edited);
    };
    // The scroll bar takes the focus so that arrow keys scroll the plan, and so that Delete and
    // Esc pass through eventFilter.
    Zumen->OnPress = [this] { ScrollBarH->setFocus(); };
    editor_->OnEditRoofShape = [this](const THouse& house, bool subRoof, THouse& edited,
                                      std::string& caption) {
        const TFusezu_info& info = editor_->Plan().info;
        // An input_type of 1 means lengths are entered in metres; otherwise the module unit is the
        // measure.
        TFsz_roof_frm dialog(this, house, info.module_unit, info.input_type == 1, subRoof);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        edited = dialog.WorkingCopy();
        caption = dialog.Caption();
        return true;
    };
    editor_->OnEditEaves = [this](const THus_child& wing, int32_t defaultShape,
                                  THus_child& edited, std::string& caption) {
        const TFusezu_info& info = editor_->Plan().info;
        // The metres flag comes before the module unit here, while the roof dialog above takes
        // them the other way round. A bool and a double convert silently, so swapped arguments
        // would still compile.
        TFsz_Noki_frm dialog(this, info.input_type == 1, info.module_unit, defaultShape, wing);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        edited = dialog.WorkingCopy();
        caption = dialog.Caption();
        return true;
    };
    // Connects a menu entry by name, which must already exist. The name goes into wired_ so that
    // ApplyControls may enable it, and after each run the controls and the plan are refreshed, so
    // the handlers below contain only the editor call.
    const auto on = [this](const char* name, std::function<void()> run) {
        QAction* a = findChild<QAction*>(QString::fromUtf8(name));
        wired_.insert(name);
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            run();
            ApplyControls();
            Zumen->update();
        });
    };
    // Goes through the tool button, so menu and button share one handler. click() does nothing on
    // a disabled button, which is why RefreshUndoButtons keeps all four controls in step.
    on("Menu_undo", [this] { findChild<QToolButton*>(QStringLiteral("tbt_undo"))->click(); });
    on("Menu_redo", [this] { findChild<QToolButton*>(QStringLiteral("tbt_redo"))->click(); });
    // The two zoom factors are reciprocals (5/6 × 1.2 = 1), so one step in and one step out cancel
    // apart from rounding. The tool buttons below repeat the same pair; change all four together.
    on("Menu_big", [this] { editor_->ZoomAtCentre(5.0 / 6.0); });
    on("Menu_small", [this] { editor_->ZoomAtCentre(1.2); });
    on("Menu_kill_all", [this] { editor_->DeleteAll(); });
    on("DXFD1", [this] { editor_->DeleteUnderlays(); });
    on("Menu_yane_settei", [this] { editor_->EditRoofShape(true); });
    on("Menu_auto_module_set", [this] { editor_->AutoPlaceCommand(); });
    on("Menu_auto_module_settei", [this] { editor_->EditLayoutParam(); });
    editor_->OnEditLayoutParam = [this](const Tmdl_set_param& current, Tmdl_set_param& edited,
                                        std::string& caption) {
        // In face mode with modules already placed, the settings dialog is opened in its locked
        // form.
        const bool locked = editor_->IsFaceMode() && editor_->GetModuleCount() > 0;
        TFsz_Module_autoset_frm dialog(this, false, &editor_->DefaultParam(), editor_->Database(),
                                       current, locked);
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        edited = dialog.Param();
        caption = dialog.Caption();
        return true;
    };
    auto* place = findChild<QPushButton*>(QStringLiteral("Btn_auto_set_module"));
    wired_.insert("Btn_auto_set_module");
    // The button already carries its translated text here, because Build translates before it
    // binds.
    editor_->AutoPlaceCaption = place->text().toStdString();
    connect(place, &QPushButton::clicked, this, [this] {
        editor_->AutoPlaceCommand();
        ApplyControls();
    });
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release instead. The
    // names need their wired_ entry, because they lack the "Lbl_" prefix that would let
    // ApplyControls enable them without one.
    for (const char* name : {"LblModuleMaker", "LblModuleKata"}) {
        findChild<QLabel*>(QString::fromUtf8(name))->installEventFilter(this);
        wired_.insert(name);
    }
    for (const auto& [name, kind] :
         {std::pair{"Menu_kill_yane", TPlanCommandState::kRoof},
          std::pair{"Menu_kill_module", TPlanCommandState::kModuleArray},
          std::pair{"Menu_kill_demado", TPlanCommandState::kDormer},
          std::pair{"Menu_kill_entotu", TPlanCommandState::kChimney},
          std::pair{"Menu_kill_shogai", TPlanCommandState::kNoInstallArea}}) {
        // Copied into a plain variable because C++17 does not let a lambda capture a structured
        // binding. The loops below do the same.
        const int k = kind;
        on(name, [this, k] { editor_->DeleteKind(k); });
    }
    for (const auto& [name, mode] :
         {std::pair{"Menu_yane_input", TPlanCommandState::kRoof},
          std::pair{"Menu_module_input", TPlanCommandState::kModuleArray},
          std::pair{"Menu_demado_input", TPlanCommandState::kDormer},
          std::pair{"Menu_entotu_input", TPlanCommandState::kChimney},
          std::pair{"Menu_shogai_input", TPlanCommandState::kNoInstallArea}}) {
        const int m = mode;
        on(name, [this, m] { editor_->SetInputMode(m); });
    }
    for (const auto& [name, which] :
         {std::pair{"Menu_disp_yane", TFszEditor::kShowRoofs},
          std::pair{"Menu_disp_module", TFszEditor::kShowModules},
          std::pair{"Menu_disp_shogai", TFszEditor::kShowObstacles},
          std::pair{"Menu_disp_mdlarea", TFszEditor::kShowInstallable},
          std::pair{"Menu_disp_sunpo", TFszEditor::kShowDimensions},
          std::pair{"Menu_disp_line", TFszEditor::kShowUnderlay},
          std::pair{"Menu_disp_3DCad", TFszEditor::kShowMapPictures}}) {
        QAction* a = findChild<QAction*>(QString::fromUtf8(name));
        const TFszEditor::TDisplay w = which;
        // Qt has already switched the tick when triggered arrives, so isChecked gives the new
        // state.
        on(name, [this, a, w] { editor_->SetDisplay(w, a->isChecked()); });
    }
    wired_.insert({"tbt_big", "tbt_small"});
    connect(findChild<QToolButton*>(QStringLiteral("tbt_big")), &QToolButton::clicked, this,
            [this] { editor_->ZoomAtCentre(5.0 / 6.0); });
    connect(findChild<QToolButton*>(QStringLiteral("tbt_small")), &QToolButton::clicked, this,
            [this] { editor_->ZoomAtCentre(1.2); });
    for (const auto& [name, mode] :
         {std::pair{"tbt_yane", TPlanCommandState::kRoof},
          std::pair{"tbt_module", TPlanCommandState::kModuleArray},
          std::pair{"tbt_demado", TPlanCommandState::kDormer},
          std::pair{"tbt_entotu", TPlanCommandState::kChimney},
          std::pair{"tbt_shogai", TPlanCommandState::kNoInstallArea}}) {
        auto* button = findChild<QToolButton*>(QString::fromUtf8(name));
        wired_.insert(name);
        const int m = mode;
        connect(button, &QToolButton::clicked, this, [this, m] {
            editor_->SetInputMode(m);
            ApplyControls();
        });
    }
    auto* direct = findChild<QToolButton*>(QStringLiteral("Button_direct_input"));
    wired_.insert("Button_direct_input");
    connect(direct, &QToolButton::clicked, this, [this] { Button_direct_inputClick(); });
    // Shows the table of corner points for the input in progress. Points, the right-angle setting
    // and the direction are handed over together, and only after OK.
    editor_->OnDirectInput = [this](int mode, bool polygon, const Tplate* outline,
                                    const std::vector<TPoint2>& entered,
                                    TFszEditor::TDirectInput& typed) {
        TFsz_Point_Position_frm table(this, mode, polygon, editor_->Plan().info, outline,
                                      entered);
        if (table.exec() != QDialog::Accepted) {
            return false;
        }
        typed.points = table.Points();
        typed.choko = table.Choko();
        typed.muki = table.Muki();
        return true;
    };
    editor_->OnControlsChanged = [this] { ApplyControls(); };
    editor_->OnUndoChanged = [this] {
        RefreshUndoButtons();
        // The destructor takes menus_ down before it clears this callback, so the pointer can be
        // null here.
        if (menus_) {
            menus_->HistoryChanged();
        }
    };
    auto* kill = findChild<QToolButton*>(QStringLiteral("tbt_kill"));
    connect(kill, &QToolButton::clicked, this, [this] { editor_->DeleteAll(); });
    auto* undo = findChild<QToolButton*>(QStringLiteral("tbt_undo"));
    connect(undo, &QToolButton::clicked, this, [this] {
        editor_->UndoSteps(1);
        Zumen->update();
    });
    auto* redo = findChild<QToolButton*>(QStringLiteral("tbt_redo"));
    connect(redo, &QToolButton::clicked, this, [this] {
        editor_->RedoSteps(1);
        Zumen->update();
    });
}

// Hides controls a variant of the window does not use. The names add up over several calls and win
// over the editor's Visible table in every later ApplyControls; nothing here takes one out again.
void TFsz_Input_frm::KeepHidden(const std::vector<std::string>& names) {
    keptHidden_.insert(names.begin(), names.end());
    ApplyControls();
}

// A caption set here replaces the editor's own title from now on; an empty string brings the
// editor's title back.
void TFsz_Input_frm::SetCaption(const std::string& caption) {
    caption_ = caption;
    ApplyControls();
}

// Copies the editor's tables onto the widgets. It may run at any time, also from
// OnControlsChanged, so it must not start a command itself. A name without a matching widget is
// skipped, which lets variants leave controls out.
void TFsz_Input_frm::ApplyControls() {
    const TFszControls& c = editor_->Controls();
    setWindowTitle(QString::fromStdString(caption_.empty() ? c.Caption : caption_));
    auto widget = [this](const std::string& name) {
        return findChild<QWidget*>(QString::fromStdString(name));
    };
    auto action = [this](const std::string& name) {
        return findChild<QAction*>(QString::fromStdString(name));
    };
    // rfind with position 0 is a prefix test: "Lbl_px_p" passes, "LblModuleMaker" does not.
    for (const auto& [name, enabled] : c.Enabled) {
        // Labels show their state; commands only once their handler is here.
        const bool on = enabled && (wired_.count(name) > 0 || name.rfind("Lbl_", 0) == 0);
        // Looked up first because a QMenu is also a QWidget; its entry in the menu bar is a
        // separate action. Menus follow the table alone, without the wired_ test.
        if (auto* menu = findChild<QMenu*>(QString::fromStdString(name))) {
            menu->menuAction()->setEnabled(enabled);
        } else if (QWidget* w = widget(name)) {
            w->setEnabled(on);
        } else if (QAction* a = action(name)) {
            a->setEnabled(on);
        }
    }
    // Tool buttons are tried first: they are widgets too, but on a tool bar only their action
    // controls whether they show.
    const auto show = [&](const std::string& name, bool visible) {
        if (const auto tool = toolActions_.find(name); tool != toolActions_.end()) {
            tool->second->setVisible(visible);
        } else if (auto* menu = findChild<QMenu*>(QString::fromStdString(name))) {
            // A menu shows and hides as its entry in the menu bar.
            menu->menuAction()->setVisible(visible);
        } else if (QWidget* w = widget(name)) {
            w->setVisible(visible);
        } else if (QAction* a = action(name)) {
            a->setVisible(visible);
        }
    };
    for (const auto& [name, visible] : c.Visible) {
        if (keptHidden_.count(name) == 0) {
            show(name, visible);
        }
    }
    // Runs over the whole set, so a name is hidden even when the Visible table does not mention
    // it.
    for (const std::string& name : keptHidden_) {
        show(name, false);
    }
    for (const auto& [name, checked] : c.Checked) {
        if (auto* box = findChild<QAbstractButton*>(QString::fromStdString(name))) {
            const QSignalBlocker block(box);
            box->setChecked(checked);
        } else if (QAction* a = action(name)) {
            // Needs no blocker: setChecked on an action does not send triggered, the signal the
            // handlers use.
            a->setChecked(checked);
        }
    }
    for (const auto& [name, image] : c.Images) {
        if (auto* tool = findChild<QToolButton*>(QString::fromStdString(name))) {
            // A picture with its name as the hint, as the item tools were designed.
            tool->setIcon(FszToolImage(image));
            // If there is no picture for the name, the button falls back to its text, so it never
            // ends up blank.
            tool->setToolButtonStyle(tool->icon().isNull() ? Qt::ToolButtonTextOnly
                                                           : Qt::ToolButtonIconOnly);
            // The fszHint property remembers the hint set here. While the tool tip still equals
            // it, the hint follows a changed button text; a tool tip set by other code differs
            // from it and is kept.
            if (tool->toolTip().isEmpty() || tool->toolTip() == tool->property("fszHint")) {
                tool->setToolTip(tool->text());
                tool->setProperty("fszHint", tool->text());
            }
        }
    }
    for (const auto& [name, text] : c.Texts) {
        if (auto* label = findChild<QLabel*>(QString::fromStdString(name))) {
            label->setText(QString::fromStdString(text));
        }
    }
    // Comes after the Texts loop, so the name of the running tool replaces whatever that table may
    // hold for this label.
    if (auto* tool = findChild<QLabel*>(QStringLiteral("Lbl_active_tool"))) {
        tool->setText(ActiveToolName());
    }
    // A command can change the input mode while the pointer stands still, so the cursor is not
    // left to the next mouse move.
    Zumen->ApplyCursor();
    for (const auto& [name, picture] : c.Pictures) {
        if (auto* label = findChild<QLabel*>(QString::fromStdString(name))) {
            // The pictures are loaded on first use and then kept. An index outside the list, such
            // as -1, clears the label instead.
            if (shapePictures_.empty()) {
                shapePictures_ = LoadRoofShapePictures();
            }
            if (picture >= 0 && picture < static_cast<int>(shapePictures_.size())) {
                label->setPixmap(shapePictures_[static_cast<std::size_t>(picture)]);
            } else {
                label->clear();
            }
        }
    }
    // New texts or hidden parts can change the width of the side panel. While the window is hidden
    // this is left to showEvent.
    if (isVisible()) {
        LayoutPlanArea();
    }
}

namespace {
namespace fszinputfrm_tools {

// The item tools, by the input they start.
const char* ToolOf(int mode) {
    // Array and rack rectangle input share the module tool. Any other mode has no tool and gives
    // null.
    switch (mode) {
    case TPlanCommandState::kRoof: return "tbt_yane";
    case TPlanCommandState::kModuleArray:
    case TPlanCommandState::kRackRectangle: return "tbt_module";
    case TPlanCommandState::kDormer: return "tbt_demado";
    case TPlanCommandState::kChimney: return "tbt_entotu";
    case TPlanCommandState::kNoInstallArea: return "tbt_shogai";
    default: return nullptr;
    }
}

// Keep in step with ToolOf: a tool missing here is not measured by FitActiveToolLabel, and its
// name may not fit the label.
constexpr const char* kItemTools[] = {"tbt_yane", "tbt_module", "tbt_demado", "tbt_entotu",
                                      "tbt_shogai"};

} // namespace fszinputfrm_tools
} // namespace

// Uses the text on the button, so a translated or relabelled tool shows under its current name.
// Without running input, or for a mode without a tool, the result is empty.
QString TFsz_Input_frm::ActiveToolName() const {
    const TPlanCommandState& input = editor_->input;
    const char* name = input.Active ? fszinputfrm_tools::ToolOf(input.Mode) : nullptr;
    const auto* tool = name ? findChild<QToolButton*>(QString::fromUtf8(name)) : nullptr;
    return tool ? tool->text() : QString();
}

void TFsz_Input_frm::FitActiveToolLabel() {
    // As wide as the longest tool name, so the panel keeps its width as the
    // tools change.
    auto* label = findChild<QLabel*>(QStringLiteral("Lbl_active_tool"));
    // Measures the texts as they stand now, so a later change of a tool's text needs another call.
    // If the longest takes 96 pixels, the minimum becomes 100.
    int width = 0;
    for (const char* name : fszinputfrm_tools::kItemTools) {
        if (const auto* tool = findChild<QToolButton*>(QString::fromUtf8(name))) {
            width = std::max(width, label->fontMetrics().horizontalAdvance(tool->text()));
        }
    }
    label->setMinimumWidth(width + 4);
}

// Sets tool buttons and menu entries directly from the undo and redo counts, outside the control
// tables. It needs all four controls to exist, so it can run only after the menus and the tool bar
// are built.
void TFsz_Input_frm::RefreshUndoButtons() {
    const bool undo = editor_->com_manager->GetUndoCount() > 0;
    const bool redo = editor_->com_manager->GetRedoCount() > 0;
    findChild<QToolButton*>(QStringLiteral("tbt_undo"))->setEnabled(undo);
    findChild<QToolButton*>(QStringLiteral("tbt_redo"))->setEnabled(redo);
    findChild<QAction*>(QStringLiteral("Menu_undo"))->setEnabled(undo);
    findChild<QAction*>(QStringLiteral("Menu_redo"))->setEnabled(redo);
}

// Places everything by hand instead of with a layout: menu and tool bar on top, the side panel at
// the right at its preferred width, and the plan with its bars in what remains. It runs on show,
// on resize and when controls change.
void TFsz_Input_frm::LayoutPlanArea() {
    const int menu = MainMenu->sizeHint().height();
    const int tools = ToolBar->sizeHint().height();
    const int top = menu + tools;
    // The window is never shorter than its side panel needs, whatever a
    // variant or an edition puts into it.
    const int panelHeight = top + Panel2->sizeHint().height() + 8;
    // The minimum only grows. Raising it can make the window taller at once and bring a nested
    // call through resizeEvent; that one finds the minimum already met and goes no deeper. Width
    // and height are read after this for the same reason.
    if (minimumHeight() < panelHeight) {
        setMinimumHeight(panelHeight);
    }
    const int w = width();
    const int h = height();
    MainMenu->setGeometry(0, 0, w, menu);
    ToolBar->setGeometry(0, menu, w, tools);

    const int sideWidth = Panel2->sizeHint().width();
    // The 8 is the 4-pixel gap above and below the panel, the same 8 that panelHeight adds.
    Panel2->setGeometry(w - sideWidth - 4, top + 4, sideWidth, h - top - 8);

    // Adding 0.5 rounds to the nearest pixel. At 786 by 570 the left margin is 39.3, so 39, and
    // the plan starts 11.4, so 11, below the tool bar.
    const int left = static_cast<int>(w * 0.05 + 0.5);
    const int planTop = top + static_cast<int>(h * 0.02 + 0.5);
    const int barV = ScrollBarV->sizeHint().width();
    const int barH = ScrollBarH->sizeHint().height();
    const int right = Panel2->x() - 2; // the vertical bar's right edge
    const int bottom = h - 2;          // the horizontal bar's bottom edge
    // With a side panel 200 wide in a 786 window, the panel starts at 582 and the right edge is
    // 580; a 16-pixel bar and the margin of 39 leave 525 for the plan. The lower limit of 1 keeps
    // the size positive in a very small window.
    const int planWidth = std::max(1, right - barV - left);
    const int planHeight = std::max(1, bottom - barH - planTop);
    PanelZumen->setGeometry(left, planTop, planWidth, planHeight);
    ScrollBarV->setGeometry(right - barV, planTop, barV, planHeight);
    ScrollBarH->setGeometry(left, bottom - barH, planWidth, barH);
    Zumen->setGeometry(0, 0, planWidth, planHeight);
    // The editor has to know the exact size of the plan box, since it paints into it and receives
    // mouse positions in its pixels.
    editor_->SetViewSize(planWidth, planHeight);
    Zumen->update();
}

// Called from actionTriggered, which Qt sends after sliderPosition has moved but before value
// follows, so the position is read from the former. Other actions, such as jumping to either end,
// leave the view alone, and valueChanged then puts the bar back to 0.
void TFsz_Input_frm::Scrolled(QScrollBar* bar, int action) {
    TPlanViewport::TScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = TPlanViewport::kLineBack;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = TPlanViewport::kLineForward;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = TPlanViewport::kPageBack;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = TPlanViewport::kPageForward;
        break;
    case QAbstractSlider::SliderMove:
        code = TPlanViewport::kTrack;
        break;
    default:
        return;
    }
    if (bar == ScrollBarV) {
        editor_->view.ScrollVertical(code, bar->sliderPosition());
    } else {
        editor_->view.ScrollHorizontal(code, bar->sliderPosition());
    }
    Zumen->update();
}

// A lighter path than ApplyControls for the eight coordinate labels: no other control is touched
// and no layout is run.
void TFsz_Input_frm::ShowReadouts() {
    const TFszControls& c = editor_->Controls();
    for (const char* name : {"Lbl_px_p", "Lbl_py_p", "Lbl_dx_p", "Lbl_dy_p", "Lbl_px_m",
                             "Lbl_py_m", "Lbl_dx_m", "Lbl_dy_m"}) {
        if (auto* label = findChild<QLabel*>(QString::fromUtf8(name))) {
            const QString text = QString::fromStdString(c.Text(name));
            if (label->text() != text) {
                label->setText(text);
            }
        }
    }
}

void TFsz_Input_frm::Button_direct_inputClick() {
    // AfterDirectInput is a hook for derived windows and runs only if the editor reports that the
    // input was taken. The refresh below happens either way.
    if (editor_->DirectInput()) {
        AfterDirectInput();
    }
    ApplyControls();
    Zumen->update();
}

// Picks the dialog by the item's actual class. The result tells the editor whether the user
// confirmed; false also stands for an item that has no dialog or whose dialog cannot be used.
bool TFsz_Input_frm::EditItem(TPlanItem& item, const TYanemen& face, std::string& caption) {
    TFusezu& plan = editor_->Plan();
    const bool metres = plan.info.input_type == 1;
    const double p = plan.info.module_unit;
    std::unique_ptr<TFaceItemDialog> dialog;
    if (auto* dormer = dynamic_cast<TDemado*>(&item)) {
        dialog = std::make_unique<TFsz_Demado_frm>(this, metres, p, face, dormer, &plan);
    } else if (auto* chimney = dynamic_cast<TEntotu*>(&item); chimney && !chimney->IsChimney()) {
        dialog = std::make_unique<TFsz_Entotu_Bil_frm>(this, metres, p, face, chimney, &plan);
    } else if (auto* chimney = dynamic_cast<TEntotu*>(&item)) {
        dialog = std::make_unique<TFsz_Entotu_frm>(this, metres, p, face, chimney, &plan);
    } else if (auto* area = dynamic_cast<TShogai*>(&item)) {
        // The module unit comes before the metres flag here, the reverse of the other dialogs; the
        // compiler would not report a swap.
        dialog = std::make_unique<TFsz_Shogai_frm>(this, &plan, area, face, p, metres);
    } else if (auto* array = dynamic_cast<TF_Panel*>(&item); array && array->type == 0) {
        dialog = std::make_unique<TFsz_Panel_frm>(this, editor_->Database(), metres, p, face,
                                                  array, &plan);
    } else if (array && array->type == 1) {
        // array is still in scope from the condition above and is null for anything but a
        // TF_Panel. Array types other than 0 and 1 get no dialog.
        dialog = std::make_unique<TFsz_Panel_Bil_frm>(this, editor_->Database(),
                                                      plan.info.input_type, p, face, array, &plan);
    }
    if (!dialog || !dialog->IsUsable()) {
        return false;
    }
    const bool ok = dialog->exec() == QDialog::Accepted;
    // Set on cancel as well, so callers have to go by the return value and not by a filled
    // caption.
    caption = dialog->Caption();
    return ok;
}

// Opens a second window of this class on one face, inside the callback of the first. Its plan is
// copied out before the local window and its editor are destroyed; on cancel, edited stays as it
// was.
bool TFsz_Input_frm::EditFace(int faceIndex, TFusezu& edited) {
    TFsz_Input_frm face(this, faceIndex);
    if (face.exec() != QDialog::Accepted) {
        return false;
    }
    edited = face.Editor().Plan();
    return true;
}

void TFsz_Input_frm::mouseMoveEvent(QMouseEvent* event) {
    // The plan box handles its own moves and does not pass them up, so a move that arrives here is
    // outside the plan. This depends on the mouse tracking switched on in Build.
    editor_->PointerLeftPlan();
    QDialog::mouseMoveEvent(event);
}

// Reads all five boxes again whichever one was clicked, so each must already show the plan's
// current setting.
void TFsz_Input_frm::SnapSwitched() {
    TFusezu_info& info = editor_->Plan().info;
    auto checked = [this](const char* name) {
        return findChild<QCheckBox*>(QString::fromUtf8(name))->isChecked();
    };
    info.pull_grid = checked("CheckBox_Pull_Grid");
    info.pull_line = checked("CheckBox_Pull_line");
    info.choko = checked("CheckBox_choko");
    constexpr int32_t kObjectSnapOff = INT32_MIN; // bit 31
    // The bit means "off", the reverse of the tick, and the other bits are kept. With snap_mode 5,
    // clearing the box gives -2147483643 and ticking it again gives 5.
    info.snap_mode = checked("CheckBoxSnap") ? (info.snap_mode & ~kObjectSnapOff)
                                             : (info.snap_mode | kObjectSnapOff);
    info.disp_sunpo = checked("CheckBox_Sunpo");
    Zumen->update();
}

void TFsz_Input_frm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    editor_->UpdateDisplayMenus();
    // Makes up for the layouts that ApplyControls left out while the window was hidden.
    LayoutPlanArea();
}

void TFsz_Input_frm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutPlanArea();
}

void TFsz_Input_frm::keyPressEvent(QKeyEvent* event) {
    // Esc steps back through the input; it never closes the editor.
    if (event->key() == Qt::Key_Escape) {
        // The return matters: QDialog's own handler would reject the dialog on Esc and drop the
        // user's work.
        editor_->CancelInputStep();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFsz_Input_frm::closeEvent(QCloseEvent* event) {
    // Runs before QDialog's handler, which ends a visible dialog with reject().
    editor_->CloseQuery();
    QDialog::closeEvent(event);
}

// Sees events of the widgets it was installed on in this code: the two scroll bars, the OK button
// and the two module labels. Returning true ends the event there; everything else goes on to the
// widget.
bool TFsz_Input_frm::eventFilter(QObject* watched, QEvent* event) {
    // A click on the module's maker or model opens the layout settings.
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched->objectName() == QStringLiteral("LblModuleMaker") ||
         watched->objectName() == QStringLiteral("LblModuleKata"))) {
        editor_->EditLayoutParam();
        // This click does not go through the menu helper in BindEditor, so it refreshes the
        // controls and the plan itself.
        ApplyControls();
        Zumen->update();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete is taken only while something is picked; otherwise the focused widget receives
        // the key as usual.
        if (key->key() == Qt::Key_Delete && editor_->pick.Active) {
            editor_->DeleteKey();
            return true;
        }
        // Restricted to the bars, where a click on the plan leaves the focus. From the OK button
        // the key travels up to keyPressEvent, which takes the same step back.
        if (key->key() == Qt::Key_Escape && (watched == ScrollBarV || watched == ScrollBarH)) {
            editor_->CancelInputStep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
