/*
 * Builds the controls of the shared area frame, lays them out by the width of their translated
 * texts and ties them to a TGroundKindSetting, which holds the edited values and the rules. Clicks
 * that store or switch first copy the edits into the controller's Fields through ReadFields and
 * then call the controller, which answers through the callbacks ShowList, ShowArea, ApplyInputType
 * and RedrawPreview. While filling_ is set the controls are being written by the program, and the
 * handlers that test it leave Fields alone. The point table and the mouse panel are linked by two
 * observers, and the preview is drawn by the dialog through its events.
 */
#include "sitetools/ui/framegroundkindsetting.h"

#include "cadview/caddrawer.h"
#include "cadview/ui/editplacement.h"
#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/inputcheck.h"
#include "core/numformat.h"
#include "core/rect.h"
#include "core/ui/colorpanel.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/limitededit.h"
#include "core/ui/previewbox.h"
#include "core/ui/qtcanvas.h"
#include "core/ui/setnamefrm.h"
#include "core/ui/stringgrid.h"
#include "core/unitconverter.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/locale.h"
#include "sitetools/groundkindsetting.h"
#include "sitetools/shapegrid.h"
#include "sitetools/ui/framemouseinputshape.h"
#include "sitetools/ui/gridshape.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <algorithm>

namespace Cad::SettingView {

namespace {
namespace framegroundkindsetting_detail {

constexpr TColor kPreviewFrame = 0xC0C0C0; // clSilver
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kEditWidth = 90;
constexpr int kPreviewSide = 240;
constexpr int kGridHeight = 200;
// Outside the Japanese edition the plan button gets this much more room.
constexpr int kPlanButtonExtra = 30;

// The control's width from its text, never below the design width.
int FitWidth(QWidget* control, int designWidth) {
    // With a design width of 75, a text needing 92 gives 92 and one needing 60 stays at 75.
    const int width = std::max(designWidth, control->sizeHint().width());
    control->resize(width, control->height());
    return width;
}

// Places the controls one after another from x on their own tops; returns the
// right edge.
int FlowRow(int x, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        control->move(x, control->y());
        x += control->width() + kGap;
    }
    // The gap after the last control is taken off again. From x = 16 with widths 90 and 20, the
    // controls land at 16 and 112, and the result is 132.
    return x - kGap;
}

// The right edge of a labelled edit with its caption at the right.
int RightOfCaption(TLabeledEdit* edit) {
    QLabel* label = edit->EditLabel();
    // The caption lies outside the edit's own width, so it is added with 4 pixels of distance; a
    // missing or empty caption adds nothing.
    const int captionWidth = label && !label->text().isEmpty() ? label->sizeHint().width() + 4 : 0;
    return edit->x() + edit->width() + captionWidth;
}

} // namespace framegroundkindsetting_detail
} // namespace

using namespace framegroundkindsetting_detail;

// The order is fixed: Build creates the controls, font and translation settle their texts, and
// only then can LayOut measure them.
TFrameGroundKindSetting::TFrameGroundKindSetting(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("FrameGroundKindSetting"));
    Build();
    ApplyUiFont(this);
    Translation::Translate("TFrameGroundKindSetting", this);
    // This must come before LayOut, which passes the button's present width to FitWidth as the
    // minimum and so keeps the extra room.
    if (!Platform::IsJapaneseEdition()) {
        ButtonPlanSetting->resize(ButtonPlanSetting->width() + kPlanButtonExtra,
                                  ButtonPlanSetting->height());
    }
    LayOut();
    ApplyInputType();
    AskNameDialog = [this](const std::string& base, const std::string& start,
                           const std::vector<std::string>& names) {
        TZuzi_Set_Name_frm form(this, start, 1, base, names);
        return RunNameDialog(form);
    };
    ChooseColor = [this](TColor current) { return RunColorDialog(this, current); };
}

// The wrappers go before the controls they hook.
TFrameGroundKindSetting::~TFrameGroundKindSetting() {
    grid_.reset();
    x_.reset();
    y_.reset();
}

// Creates the controls with the tops of their rows; where x is 0, LayOut sets the real position.
// The table has to be built before the controller, which works on its cells, and both before the
// signals are connected.
void TFrameGroundKindSetting::Build() {
    using namespace DialogControls;

    ComboBoxSelect = new QComboBox(this);
    ComboBoxSelect->setObjectName(QStringLiteral("ComboBoxSelect"));
    ComboBoxSelect->setGeometry(kMargin, kMargin, 180, 24);
    ButtonAdd = MakeButton(this, "ButtonAdd", "追加", 0, kMargin, 64);
    ButtonEditName = MakeButton(this, "ButtonEditName", "変更", 0, kMargin, 64);
    ButtonCopy = MakeButton(this, "ButtonCopy", "コピー", 0, kMargin, 64);
    ButtonDelete = MakeButton(this, "ButtonDelete", "削除", 0, kMargin, 64);

    LabelPosition = MakeLabel(this, "LabelPosition", "【位置】", kMargin, 42, 20);
    LabelXCaption = MakeLabel(this, "LabelXCaption", "X", kMargin + 8, 65, 20);
    LabelYCaption = MakeLabel(this, "LabelYCaption", "Y", 0, 65, 20);
    const auto positionEdit = [this](const char* name) {
        auto* edit = new TLabeledEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(0, 62, kEditWidth, 21);
        edit->setMaxLength(12);
        edit->SetLabelCaption(QStringLiteral("m"));
        CadInputForms::KeepCaptionBeside(edit, true);
        SetEditRightAligned(edit);
        return edit;
    };
    LabeledEditX = positionEdit("LabeledEditX");
    LabeledEditY = positionEdit("LabeledEditY");

    LabelDirection = MakeLabel(this, "LabelDirection", "【向き】", kMargin, 92, 20);
    JvSpinEditDirection = MakeEdit(this, "JvSpinEditDirection", 0, 112, kEditWidth, 0);
    JvSpinEditDirection->setMaxLength(8);
    SetEditRightAligned(JvSpinEditDirection);
    LabelDirectionUnit = MakeLabel(this, "LabelDirectionUnit", "°", 0, 115, 20);
    LabelAngleDescription =
        MakeLabel(this, "LabelAngleDescription", "（右回り＋←　→左回り-）", 0, 115, 20);

    PanelSelectColor = new TColorPanel(this);
    PanelSelectColor->setObjectName(QStringLiteral("PanelSelectColor"));
    PanelSelectColor->setGeometry(kMargin + 8, 142, 32, 21);
    CheckBoxColor = MakeCheckBox(this, "CheckBoxColor", "個別色設定", 0, 143, 100);
    ButtonDefaultColor = MakeButton(this, "ButtonDefaultColor", "標準設定", 0, 140, 75);
    CheckBoxDisplayName =
        MakeCheckBox(this, "CheckBoxDisplayName", "名称表示", kMargin + 8, 170, 100);

    LabelInputTypeCaption =
        MakeLabel(this, "LabelInputTypeCaption", "【入力方式】", kMargin, 196, 20);
    RadioButtonBasicInput = MakeRadio(this, "RadioButtonBasicInput", "簡易入力", 0, 218, 90);
    RadioButtonPlanInput = MakeRadio(this, "RadioButtonPlanInput", "伏図入力", 0, 218, 90);
    // The group makes the two buttons exclude each other, so the state of the plan button alone
    // tells the input type.
    auto* inputType = new QButtonGroup(this);
    inputType->addButton(RadioButtonBasicInput);
    inputType->addButton(RadioButtonPlanInput);
    ButtonPlanSetting = MakeButton(this, "ButtonPlanSetting", "伏図設定", 0, 215, 75);

    BuildInputPanel();

    PaintBoxImage = new TPreviewBox(this);
    PaintBoxImage->setObjectName(QStringLiteral("PaintBoxImage"));
    PaintBoxImage->resize(kPreviewSide, kPreviewSide);
    PaintBoxImage->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        PaintBoxImagePaint(canvas, rect);
    };
    LabelImageDescription = MakeLabel(this, "LabelImageDescription", "※CAD上の視点", 0, 0, 20);
    ButtonImage = MakeButton(this, "ButtonImage", "イメージ", 0, 0, 75);
    ButtonOk = MakeButton(this, "ButtonOk", "OK", 0, 0, 75);
    ButtonCancel = MakeButton(this, "ButtonCancel", "キャンセル", 0, 0, 75);

    FrameMouseInput = new TFrameMouseInputShape(this);
    FrameMouseInput->hide();

    // The rules, on the point table's cells.
    setting_ = std::make_unique<TGroundKindSetting>(grid_->Cells());
    // The member is looked up at each call, so a dialog set later by the owner is used; with none
    // set, the answer is an empty name.
    setting_->AskNameDialog = [this](const std::string& base, const std::string& start,
                                     const std::vector<std::string>& names) {
        return AskNameDialog ? AskNameDialog(base, start, names) : std::string();
    };
    setting_->OnShowList = [this] { ShowList(); };
    setting_->OnShowArea = [this](const TGroundKind& area) { ShowArea(area); };
    setting_->OnApplyInputType = [this] { ApplyInputType(); };
    setting_->OnRedrawPreview = [this] { RedrawPreview(); };

    x_ = std::make_unique<TEditPosition>(LabeledEditX);
    y_ = std::make_unique<TEditPosition>(LabeledEditY);
    // Leaving the edit is what brings a typed position into Fields and the preview; while typing,
    // only the validity colour changes.
    x_->OnExit = [this] {
        setting_->Fields.X = x_->GetValue();
        RedrawPreview();
    };
    y_->OnExit = [this] {
        setting_->Fields.Y = y_->GetValue();
        RedrawPreview();
    };

    // The links run crosswise: the mouse panel's observer is given the table, the table's observer
    // the mouse panel's drawing area, and both the preview. They are kept as members because the
    // panel and the table get plain pointers to them.
    mouseObserver_ = std::make_unique<TObserverMouse>(StringGridInput, PaintBoxImage);
    FrameMouseInput->SetObserver(mouseObserver_.get());
    // The mouse may not set more points than the table has rows.
    FrameMouseInput->SetMaxPoints(kShapeGridRows);
    gridObserver_ =
        std::make_unique<TObserverGrid>(FrameMouseInput->FrameInputCommon, PaintBoxImage);
    grid_->SetObserver(gridObserver_.get());

    // A store reads the edits as they stand, even the one still focused.
    const auto committed = [this](auto action) {
        return [this, action] {
            ReadFields();
            action();
        };
    };
    // The activated signal comes only from the user's choice, so refilling the list in ShowList
    // does not select an area. The edits are read before the controller moves to another index.
    connect(ComboBoxSelect, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        ReadFields();
        setting_->SelectChange(index);
    });
    connect(ButtonAdd, &QPushButton::clicked, this, committed([this] { setting_->AddClick(); }));
    connect(ButtonCopy, &QPushButton::clicked, this, committed([this] { setting_->CopyClick(); }));
    connect(ButtonEditName, &QPushButton::clicked, this, [this] { setting_->EditNameClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { setting_->DeleteClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, committed([this] { setting_->OkClick(); }));
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setting_->CancelClick(); });
    connect(ButtonPlanSetting, &QPushButton::clicked, this,
            [this] { setting_->PlanSettingClick(); });
    // The preview is redrawn only if the input passes the controller's check.
    connect(ButtonImage, &QPushButton::clicked, this, committed([this] {
                if (setting_->Validate()) {
                    RedrawPreview();
                }
            }));
    connect(ButtonDefaultColor, &QPushButton::clicked, this, [this] {
        setting_->DefaultColorClick();
        // The controller works on Fields alone, so the colour panel is brought into line here.
        PanelSelectColor->SetColor(setting_->Fields.Color);
    });
    connect(ButtonMouseInput, &QPushButton::clicked, this, [this] { ButtonMouseInputClick(); });
    PanelSelectColor->OnClick = [this] { PanelSelectColorClick(); };
    // The toggled signal also comes from setChecked, so without the filling_ test ShowArea would
    // write back into Fields while it is still showing them.
    connect(CheckBoxColor, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) {
            setting_->Fields.IndividualColor = on;
            RedrawPreview();
        }
    });
    connect(CheckBoxDisplayName, &QCheckBox::toggled, this, [this](bool on) {
        if (!filling_) {
            setting_->Fields.DisplayName = on;
        }
    });
    for (QRadioButton* radio : {RadioButtonBasicInput, RadioButtonPlanInput}) {
        // Unlike toggled, clicked is not sent by setChecked, so ShowArea can set the buttons
        // without starting a change of input type.
        connect(radio, &QRadioButton::clicked, this, [this] {
            ReadFields();
            setting_->InputTypeClick(RadioButtonPlanInput->isChecked());
        });
    }
    for (TLabeledEdit* edit : {LabeledEditX, LabeledEditY}) {
        // This also runs when ShowArea fills the edit, so the colour matches the shown value as
        // well as a typed one.
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { LabeledEditChange(edit); });
    }
    connect(JvSpinEditDirection, &QLineEdit::textChanged, this,
            [this] { JvSpinEditDirectionChange(); });
    CadInputForms::OnEditExit(JvSpinEditDirection, &focusWatch_,
                              [this] { JvSpinEditDirectionExit(); });
    FilterEditKeys(JvSpinEditDirection, [](char key) {
        char k = key;
        return FilterNumericKey(k);
    });
}

void TFrameGroundKindSetting::BuildInputPanel() {
    using namespace DialogControls;
    // Table, captions and mouse button are children of this panel, so ApplyInputType hides them
    // all by hiding the panel.
    PanelInputShape = new QWidget(this);
    PanelInputShape->setObjectName(QStringLiteral("PanelInputShape"));
    LabelInputCaption = MakeLabel(PanelInputShape, "LabelInputCaption", "【形状】", 0, 0, 20);
    LabelInputDescription =
        MakeLabel(PanelInputShape, "LabelInputDescription", "右回りで入力", 0, 0, 20);
    StringGridInput = new TStringGrid(PanelInputShape);
    StringGridInput->setObjectName(QStringLiteral("StringGridInput"));
    StringGridInput->verticalHeader()->setDefaultSectionSize(22);
    // The vertical bar is always there because LayOut counts its width into the table; the
    // horizontal one is not needed, as the columns fit.
    StringGridInput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGridInput->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = std::make_unique<TGridShape>(StringGridInput, kShapeGridRows);
    ButtonMouseInput = MakeButton(PanelInputShape, "ButtonMouseInput", "マウス入力>>", 0, 0, 100);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto item = [this](const char* name, const char* text, auto action) {
        QAction* a = PopupMenu->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    PasteItem = item("PasteItem", "貼り付け(&P)", [this] { grid_->Paste(); });
    PopupMenu->addSeparator();
    InsertItem = item("InsertItem", "1行挿入(&I)", [this] { grid_->InsertRow(); });
    DeleteItem = item("DeleteItem", "1行削除(&D)", [this] { grid_->DeleteRow(); });
    StringGridInput->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGridInput, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // For a scrolling widget the position is given relative to the viewport, so it is mapped
        // from there and not from the grid itself.
        PopupMenu->popup(StringGridInput->viewport()->mapToGlobal(at));
    });
}

// Every control takes the width its (translated) text needs; the rows and
// columns follow from those widths.
void TFrameGroundKindSetting::LayOut() {
    for (QLabel* caption : {LabelPosition, LabelXCaption, LabelYCaption, LabelDirection,
                            LabelDirectionUnit, LabelAngleDescription, LabelInputTypeCaption,
                            LabelInputCaption, LabelInputDescription, LabelImageDescription}) {
        FitWidth(caption, 0);
    }
    for (QPushButton* b : {ButtonAdd, ButtonEditName, ButtonCopy, ButtonDelete}) {
        FitWidth(b, 64);
    }
    // From here on, right holds the right edge of the whole narrow frame and left that of the
    // column beside the preview. Each row widens left if it needs more room.
    int right = FlowRow(ComboBoxSelect->x() + ComboBoxSelect->width() + kGap,
                        {ButtonAdd, ButtonEditName, ButtonCopy, ButtonDelete});

    const int indent = kMargin + 8;
    // Both captions get the width of the wider one, so the X and Y edits stand equally far from
    // where their captions start.
    const int captionWidth =
        std::max(LabelXCaption->sizeHint().width(), LabelYCaption->sizeHint().width());
    LabeledEditX->move(indent + captionWidth + kGap, LabeledEditX->y());
    LabelYCaption->move(RightOfCaption(LabeledEditX) + 3 * kGap, LabelYCaption->y());
    LabeledEditY->move(LabelYCaption->x() + captionWidth + kGap, LabeledEditY->y());
    int left = RightOfCaption(LabeledEditY);

    JvSpinEditDirection->move(LabeledEditX->x(), JvSpinEditDirection->y());
    left =
        std::max(left, FlowRow(JvSpinEditDirection->x(),
                               {JvSpinEditDirection, LabelDirectionUnit, LabelAngleDescription}));

    FitWidth(CheckBoxColor, 60);
    FitWidth(ButtonDefaultColor, 75);
    FitWidth(CheckBoxDisplayName, 60);
    left = std::max(left, FlowRow(indent, {PanelSelectColor, CheckBoxColor, ButtonDefaultColor}));
    left = std::max(left, CheckBoxDisplayName->x() + CheckBoxDisplayName->width());

    FitWidth(RadioButtonBasicInput, 60);
    FitWidth(RadioButtonPlanInput, 60);
    // The present width is the minimum here, not the design width, so that the room added in the
    // constructor is kept.
    FitWidth(ButtonPlanSetting, ButtonPlanSetting->width());
    left = std::max(
        left, FlowRow(indent, {RadioButtonBasicInput, RadioButtonPlanInput, ButtonPlanSetting}));

    // The point table: its columns as wide as their longest text.
    const QFontMetrics metrics(StringGridInput->font());
    const int numberWidth = std::max(metrics.horizontalAdvance(QStringLiteral("No.")),
                                     metrics.horizontalAdvance("30")) +
                            12;
    // Metric and feet-and-inch texts are both measured, so the columns fit either unit without a
    // new layout.
    const int valueWidth = std::max({metrics.horizontalAdvance(QStringLiteral("-10000.000")),
                                     metrics.horizontalAdvance(QStringLiteral("-32808' 4.96\"")),
                                     metrics.horizontalAdvance(QStringLiteral("X[ft]"))}) +
                           14;
    StringGridInput->setColumnWidth(0, numberWidth);
    StringGridInput->setColumnWidth(1, valueWidth);
    StringGridInput->setColumnWidth(2, valueWidth);
    // The scroll bar and the frame on both sides are added to the columns; a narrower table would
    // cut off the last column, as it cannot scroll sideways.
    const int gridWidth = numberWidth + 2 * valueWidth +
                          StringGridInput->verticalScrollBar()->sizeHint().width() +
                          2 * StringGridInput->frameWidth();
    FlowRow(0, {LabelInputCaption, LabelInputDescription});
    // The position is relative to the panel, which itself starts at kMargin. So the table's left
    // edge is 8 + 8 = 16 in the frame, in line with the indented rows above.
    StringGridInput->setGeometry(indent - kMargin, 20, gridWidth, kGridHeight);
    FitWidth(ButtonMouseInput, 100);
    ButtonMouseInput->move(StringGridInput->x() + gridWidth - ButtonMouseInput->width(),
                           StringGridInput->y() + kGridHeight + kGap);
    const int panelWidth = std::max({StringGridInput->x() + gridWidth,
                                     LabelInputDescription->x() + LabelInputDescription->width()});
    PanelInputShape->setGeometry(kMargin, 246, panelWidth,
                                 ButtonMouseInput->y() + ButtonMouseInput->height());
    left = std::max(left, PanelInputShape->x() + panelWidth);

    const int column = left + 2 * kGap;
    PaintBoxImage->move(column, 42);
    FitWidth(ButtonImage, 75);
    const int below = PaintBoxImage->y() + kPreviewSide + kGap;
    LabelImageDescription->move(column, below + 4);
    ButtonImage->move(column + kPreviewSide - ButtonImage->width(), below);
    // The description and the image button share one row under the preview; with long translations
    // that row can be wider than the preview and then sets the right edge.
    right = std::max({right, column + kPreviewSide,
                      LabelImageDescription->x() + LabelImageDescription->width() + kGap +
                          ButtonImage->width()});
    FitWidth(ButtonOk, 75);
    FitWidth(ButtonCancel, 75);
    const int bottom = PanelInputShape->y() + PanelInputShape->height();
    // The closing buttons are placed from the right, with their lower edges on the bottom of the
    // input panel.
    ButtonCancel->move(right - ButtonCancel->width(), bottom - ButtonCancel->height());
    ButtonOk->move(ButtonCancel->x() - kGap - ButtonOk->width(), ButtonCancel->y());

    // The mouse panel starts 12 pixels right of the content, while the narrow frame ends after 8,
    // so it lies wholly outside until the frame is widened.
    FrameMouseInput->move(right + 2 * kGap, 42);
    const int narrow = right + kMargin;
    const int wide = FrameMouseInput->x() + FrameMouseInput->width() + kMargin;
    const int height = std::max(bottom, FrameMouseInput->y() + FrameMouseInput->height()) + kMargin;
    // During construction the mouse panel is hidden, so the frame starts narrow. The height
    // already allows for the panel, so opening it changes only the width.
    setFixedSize(FrameMouseInput->isVisible() ? wide : narrow, height);
    // Both widths are kept as properties for ButtonMouseInputClick, which switches between them
    // without laying out again.
    setProperty("narrowWidth", narrow);
    setProperty("wideWidth", wide);
}

// ---- what the dialogs call ----

void TFrameGroundKindSetting::SetAccess(IGroundKindAccess* access) {
    setting_->SetAccess(access);
}

void TFrameGroundKindSetting::SetEvents(IGroundKindEvents* events) {
    // The frame keeps the pointer too, since it calls OnDrawImage itself when painting. The events
    // object stays the caller's and must outlive its use here.
    events_ = events;
    setting_->SetEvents(events);
}

void TFrameGroundKindSetting::SetNameBase(const std::string& base) {
    setting_->SetNameBase(base);
}

void TFrameGroundKindSetting::SetPlanErrorMessage(const std::string& message) {
    setting_->SetPlanErrorMessage(message);
}

void TFrameGroundKindSetting::SetColorSetting(const TColorSetting& colors, TColor standardColor) {
    // The full set is kept for the preview's drawer, which gets a pointer to it; the controller
    // needs only the standard colour.
    colors_ = colors;
    setting_->SetStandardColor(standardColor);
}

void TFrameGroundKindSetting::SetCurrentIndex(int index) {
    setting_->SetCurrentIndex(index);
}

int TFrameGroundKindSetting::GetCurrentIndex() const {
    return setting_->GetCurrentIndex();
}

bool TFrameGroundKindSetting::AddNamed(const TGroundKind& area) {
    return setting_->AddNamed(area);
}

void TFrameGroundKindSetting::Load() {
    // The labels are set at each load and not just once, so they follow the unit in force when the
    // dialog opens.
    SetUnitLabels();
    setting_->Load();
}

void TFrameGroundKindSetting::SetPlan(const TFusezu& plan) {
    setting_->Plan = plan;
    RedrawPreview();
}

TFusezu* TFrameGroundKindSetting::GetPlan() {
    // This points at the controller's own plan, so a change through it takes effect at once but,
    // unlike SetPlan, does not redraw the preview.
    return &setting_->Plan;
}

bool TFrameGroundKindSetting::Validate() {
    ReadFields();
    return setting_->Validate();
}

TGroundKind TFrameGroundKindSetting::GetCurrent() {
    // Nothing is read from the controls here, so a position still being typed counts only after
    // its edit was left or ReadFields has run. Validate does that reading first.
    return setting_->GetCurrent();
}

// ---- showing the controller's state ----

void TFrameGroundKindSetting::ShowList() {
    filling_ = true;
    ComboBoxSelect->clear();
    for (const std::string& name : setting_->Names()) {
        ComboBoxSelect->addItem(QString::fromStdString(name));
    }
    // Clearing the list loses the selection, so the controller's index is put back once the names
    // are in.
    ComboBoxSelect->setCurrentIndex(setting_->GetCurrentIndex());
    filling_ = false;
}

// The controls are filled from the controller's Fields; the area given is used only for the
// outline that the mouse panel fits itself to.
void TFrameGroundKindSetting::ShowArea(const TGroundKind& area) {
    filling_ = true;
    const TGroundKindFields& f = setting_->Fields;
    x_->SetValue(f.X);
    y_->SetValue(f.Y);
    // Fields takes back the values as the edits return them, so both agree from the start and a
    // later ReadFields brings no other number for an untouched edit.
    setting_->Fields.X = x_->GetValue();
    setting_->Fields.Y = y_->GetValue();
    DialogControls::SetText(JvSpinEditDirection, f.DirectionText);
    CheckBoxColor->setChecked(f.IndividualColor);
    PanelSelectColor->SetColor(f.Color);
    CheckBoxDisplayName->setChecked(f.DisplayName);
    RadioButtonPlanInput->setChecked(f.PlanInput);
    RadioButtonBasicInput->setChecked(!f.PlanInput);
    filling_ = false;
    // The table's observer is told only after all fields are shown and filling_ is off again.
    grid_->Notify();
    FrameMouseInput->FitToOutline(area.Points);
}

void TFrameGroundKindSetting::ApplyInputType() {
    const bool plan = setting_ && setting_->Fields.PlanInput;
    PanelInputShape->setVisible(!plan);
    ButtonMouseInput->setEnabled(!plan);
    ButtonPlanSetting->setEnabled(plan);
    // An open mouse panel is closed through its own handler, so the width and the button text go
    // back as well. The user could not close it any more, as its button has just been disabled.
    if (plan && FrameMouseInput->isVisible()) {
        ButtonMouseInputClick();
    }
}

void TFrameGroundKindSetting::SetUnitLabels() {
    const bool metric = GlobalUnitConverter().IsMetric();
    // Outside metric units the edits get an empty caption, not another unit's name.
    const QString unit = metric ? QStringLiteral("m") : QString();
    for (TLabeledEdit* edit : {LabeledEditX, LabeledEditY, FrameMouseInput->EditScale}) {
        edit->SetLabelCaption(unit);
    }
    grid_->SetUnitHeaders();
}

void TFrameGroundKindSetting::ReadFields() {
    // Commit comes before the values are read, so that text in an edit that still has the focus is
    // taken too.
    x_->Commit();
    y_->Commit();
    TGroundKindFields& f = setting_->Fields;
    f.X = x_->GetValue();
    f.Y = y_->GetValue();
    f.DirectionText = DialogControls::Text(JvSpinEditDirection);
    f.IndividualColor = CheckBoxColor->isChecked();
    f.Color = PanelSelectColor->Color();
    f.DisplayName = CheckBoxDisplayName->isChecked();
    f.PlanInput = RadioButtonPlanInput->isChecked();
}

void TFrameGroundKindSetting::RedrawPreview() {
    // This only asks for a repaint, so several calls in one handler end in a single drawing.
    PaintBoxImage->update();
}

// ---- handlers ----

void TFrameGroundKindSetting::PanelSelectColorClick() {
    // A colour can be picked only while the area has its own colour switched on.
    if (!CheckBoxColor->isChecked() || !ChooseColor) {
        return;
    }
    // A dialog left without a choice returns no value, and the present colour stays.
    const TColor color = ChooseColor(PanelSelectColor->Color()).value_or(PanelSelectColor->Color());
    PanelSelectColor->SetColor(color);
    setting_->Fields.Color = color;
    RedrawPreview();
}

void TFrameGroundKindSetting::ButtonMouseInputClick() {
    const bool visible = !FrameMouseInput->isVisible();
    FrameMouseInput->setVisible(visible);
    const auto& common = Translation::Texts().Common;
    ButtonMouseInput->setText(
        QString::fromStdString(visible ? common.MouseInputClose : common.MouseInputOpen));
    // The frame's width is fixed, so showing the panel is not enough; the wide or narrow width
    // from LayOut must be set with it.
    setFixedWidth(property(visible ? "wideWidth" : "narrowWidth").toInt());
    if (visible) {
        SetEditRightAligned(FrameMouseInput->EditScale);
        FrameMouseInput->FrameInputCommon->update();
    }
    // The surrounding dialog has to follow the new width. When the frame is itself the window, it
    // has already been resized.
    if (window() != this) {
        window()->adjustSize();
    }
}

void TFrameGroundKindSetting::LabeledEditChange(TLabeledEdit* edit) {
    // The same limit applies on both sides of zero. A value outside it is only marked by colour;
    // the text is left as typed.
    SetEditValidColor(edit, CheckInputValue(DialogControls::Text(edit), kShapeCellLimit,
                                            -kShapeCellLimit, 0, InputKindLength));
}

void TFrameGroundKindSetting::JvSpinEditDirectionChange() {
    // Text set by the program comes from Fields already, so it is neither written back nor tested.
    if (filling_) {
        return;
    }
    const std::string text = DialogControls::Text(JvSpinEditDirection);
    setting_->Fields.DirectionText = text;
    SetEditValidColor(JvSpinEditDirection, TGroundKindSetting::IsDirectionText(text));
}

void TFrameGroundKindSetting::JvSpinEditDirectionExit() {
    setting_->Fields.DirectionText = DialogControls::Text(JvSpinEditDirection);
    // The controller handles the finished text in Fields, and the result is written back to the
    // edit. That happens under filling_, which holds off the change handler, so the validity
    // colour is set here directly.
    setting_->DirectionExit();
    filling_ = true;
    DialogControls::SetText(JvSpinEditDirection, setting_->Fields.DirectionText);
    filling_ = false;
    SetEditValidColor(JvSpinEditDirection, true);
}

void TFrameGroundKindSetting::PaintBoxImagePaint(TCanvas& canvas, const TRect& rect) {
    // The background is painted first in any case, so an area that cannot be drawn leaves an empty
    // framed box and not the previous picture.
    FillRectWithFrame(canvas, kPreviewFrame, 1, colors_.CadBack, bsSolid, rect);
    if (!setting_->PreviewDrawable() || !events_) {
        return;
    }
    TCadDrawer drawer(&canvas, rect);
    drawer.SetColorSetting(&colors_);
    // Each paint starts with a new drawer and the stored view; the event handler may then set its
    // own window, as the site dialog does, without changing view_ for the next paint.
    drawer.SetView(view_);
    events_->OnDrawImage(drawer);
}

} // namespace Cad::SettingView
