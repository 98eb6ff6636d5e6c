/*
 * Carries the shared course of a dialog that edits one item on a roof face. Open decides whether
 * it can be shown, the row helpers and BindBoxFields tie the edits to the working copy, and
 * FinishStart fills them once the form is built. OK and Delete both act on the plan and then
 * accept; Cancel only rejects. RunFaceItemDialog relies on that result to close or cancel the
 * history group around the run. Painting enters at Paint, passes to the derived PaintPreview, and
 * needs BeginPreview to set the scale before anything is drawn in world units.
 */
#include "roofplan/ui/faceitemdialog.h"

#include "core/canvas.h"
#include "core/command.h"
#include "core/dvkcanvas.h"
#include "core/inputcheck.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/unitconverter.h"
#include "geometry/plate.h"
#include "localisation/transstring.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/faceitemplates.h"
#include "roofplan/fusezu.h"
#include "roofplan/yanemen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace faceitemdialog_detail {

constexpr TColor kPreviewFace = 0xF0F0F0;
constexpr TColor kButtonShadow = 0xA0A0A0;
constexpr TColor kButtonHighlight = 0xFFFFFF;
// Half a tick's length in world units: a tick spans 0.4 and shrinks with the scale of the preview.
constexpr double kTick = 0.2;

} // namespace faceitemdialog_detail
} // namespace

TFaceItemDialog::TFaceItemDialog(QWidget* owner, double planUnit, TFusezu* plan,
                                 const TPlanItem* edited)
    : TTwinFieldDialog(owner, planUnit), plan_(plan), edited_(edited) {}

TFaceItemDialog::~TFaceItemDialog() = default;

// The result is set to Rejected by hand because an unusable dialog never runs exec. The face's
// plate is borrowed, not copied, so the face must outlive the dialog and keep its turned plate
// while the preview can still paint.
bool TFaceItemDialog::Open(const char* formName, bool placed, const TYanemen& face) {
    setObjectName(QString::fromUtf8(formName));
    if (!placed) {
        setResult(QDialog::Rejected);
        return false;
    }
    usable_ = true;
    ApplyUiFont(this);
    facePlate_ = face.turned_plate.get();
    return true;
}

// Call this last in a constructor: the size is frozen from the layout's hint, so widgets added
// later would not be counted.
void TFaceItemDialog::FinishStart() {
    FillFields();
    adjustSize();
    setFixedSize(sizeHint());
}

// The order left, right, eaves, ridge must match the table in TakeBoxEdits, which assigns edits by
// position. The numbers in the captions are those the dimension chains print in the preview.
std::vector<TTwinFieldDialog::TRowNames> TFaceItemDialog::ClearanceRows() {
    return {{"Label2", "３：屋根左端からの距離", "edt_xl1", "edt_xl1_p"},
            {"Label1", "４：屋根右端からの距離", "edt_xl2", "edt_xl2_p"},
            {"Label4", "５：軒からの水平距離", "edt_yl1", "edt_yl1_p"},
            {"Label7", "６：棟からの水平距離", "edt_yl2", "edt_yl2_p"}};
}

std::vector<TTwinFieldDialog::TRowNames> TFaceItemDialog::BoxRows(const char* widthCaption,
                                                                  const char* depthCaption) {
    std::vector<TRowNames> rows = {{"Label31", widthCaption, "edt_xw", "edt_xw_p"},
                                   {"Label33", depthCaption, "edt_yw", "edt_yw_p"}};
    for (const TRowNames& row : ClearanceRows()) {
        rows.push_back(row);
    }
    return rows;
}

// The value of first is the index at which filling starts in the table. Rows from BoxRows start at
// the width and fill all six pairs; rows from ClearanceRows must start at the left distance, index
// 2, and fill the last four. Rows past the table's end are ignored, and pairs without a row keep
// their null pointers.
void TFaceItemDialog::TakeBoxEdits(const std::vector<TRowEdits>& rows,
                                   FaceItemFields::TBoxField first) {
    const std::pair<QLineEdit**, QLineEdit**> edits[] = {
        {&edt_xw, &edt_xw_p},   {&edt_yw, &edt_yw_p},   {&edt_xl1, &edt_xl1_p},
        {&edt_xl2, &edt_xl2_p}, {&edt_yl1, &edt_yl1_p}, {&edt_yl2, &edt_yl2_p}};
    std::size_t field = static_cast<std::size_t>(first);
    for (std::size_t i = 0; i < rows.size() && field < std::size(edits); ++i, ++field) {
        *edits[field].first = rows[i].Metres;
        *edits[field].second = rows[i].Modules;
    }
}

void TFaceItemDialog::BindBoxFields(std::initializer_list<FaceItemFields::TBoxField> fields,
                                    const TBoxBinding& binding, bool storeShown) {
    namespace FF = FaceItemFields;
    // The table copies the current pointers, so TakeBoxEdits has to run before the fields are
    // bound.
    const std::pair<QLineEdit*, QLineEdit*> edits[] = {
        {edt_xw, edt_xw_p},   {edt_yw, edt_yw_p},   {edt_xl1, edt_xl1_p},
        {edt_xl2, edt_xl2_p}, {edt_yl1, edt_yl1_p}, {edt_yl2, edt_yl2_p}};
    for (const FF::TBoxField f : fields) {
        const auto [metres, modules] = edits[static_cast<std::size_t>(f)];
        // Each closure holds its own copy of the function and of the field, so the binding itself
        // may be a temporary. Whatever its functions refer to, such as the working item, must live
        // as long as the edits.
        auto get = [value = binding.Value, f] { return value(f); };
        auto set = [apply = binding.Apply, f](double v) { apply(f, v); };
        auto range = [rangeOf = binding.Range, f] { return rangeOf(f); };
        BindLength(metres, get, set, range, storeShown);
        BindModules(modules, get, set, range, storeShown);
    }
}

// The result has one entry for each edit, in the same order, and a null entry where no label of
// that name exists. Labels must already be descendants of the dialog to be found.
std::vector<QLabel*> TFaceItemDialog::UnitLabelsOf(std::initializer_list<QLineEdit*> edits) const {
    std::vector<QLabel*> units;
    for (QLineEdit* e : edits) {
        units.push_back(findChild<QLabel*>("lbl_" + e->objectName() + "_unit"));
    }
    return units;
}

// FieldLeft updates PB_Image without a check, so the box must exist before a field can be left.
TPreviewBox* TFaceItemDialog::MakePreview(QWidget* parent) {
    PB_Image = new TPreviewBox(parent);
    PB_Image->setObjectName(QStringLiteral("PB_Image"));
    PB_Image->setFixedHeight(180);
    PB_Image->setMinimumWidth(690);
    PB_Image->OnPaint = [this](TCanvas& canvas, const TRect& rect) { Paint(canvas, rect); };
    return PB_Image;
}

// The layout is installed on the dialog itself, and Qt allows a widget only one, so this can be
// called once per dialog.
QBoxLayout* TFaceItemDialog::MakePreviewOverRow() {
    auto* down = new QVBoxLayout(this);
    down->addWidget(MakePreview(this));
    auto* across = new QHBoxLayout();
    down->addLayout(across);
    return across;
}

QWidget* TFaceItemDialog::MakeSideColumn(QWidget* parent, bool startInMetres) {
    using namespace DialogControls;
    auto* column = new QWidget(parent);
    auto* down = new QVBoxLayout(column);
    down->setContentsMargins(0, 0, 0, 0);
    MakeUnitButtons(column, down, startInMetres);
    // The stretch takes the spare height, keeping the unit controls at the top and the buttons at
    // the bottom.
    down->addStretch(1);
    OK_Button = MakeButton(column, "OK_Button", "OK", 0, 0, 75);
    Cancel_Button = MakeButton(column, "Cancel_Button", "キャンセル", 0, 0, 75);
    Del_Button = MakeButton(column, "Del_Button", "削除", 0, 0, 75);
    for (QPushButton* button : {OK_Button, Cancel_Button, Del_Button}) {
        button->setMinimumWidth(75);
        down->addWidget(button);
    }
    connect(OK_Button, &QPushButton::clicked, this, [this] { Commit(); });
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(Del_Button, &QPushButton::clicked, this, [this] { Delete(); });
    return column;
}

// The focused field is taken first so that a value still being typed is in the copy when CanCommit
// judges it. A refusal returns before the plan is touched and leaves the dialog open.
void TFaceItemDialog::Commit() {
    TakeFocusedField();
    if (!CanCommit()) {
        return;
    }
    CommitToPlan();
    accept();
}

// The index is looked up at the moment of OK, not stored at the start. Without a plan, or when the
// item is not in it, no command is executed.
void TFaceItemDialog::CommitToPlan() {
    if (plan_) {
        const int index = plan_->IndexOfItem(edited_);
        if (index >= 0) {
            plan_->com_manager->Execute(NewComSetPlanItem(*plan_, index, WorkingItem()));
        }
    }
}

void TFaceItemDialog::DeleteFromPlan() {
    if (plan_) {
        plan_->DeleteItem(edited_);
    }
}

// All fields are refilled because one entry shows in several of them, at least in its metre and P
// twins.
void TFaceItemDialog::FieldLeft() {
    FillFields();
    PB_Image->update();
}

// Accepts rather than rejects: a rejected result would make RunFaceItemDialog cancel the group
// that holds the deletion. Neither the focused field nor CanCommit matters here.
void TFaceItemDialog::Delete() {
    DeleteFromPlan();
    accept();
}

double TFaceItemDialog::BeginPreview(TDvkCanvas& canvas, int width, int height, double worldWidth,
                                     double worldHeight) {
    canvas.Brush.Color = faceitemdialog_detail::kPreviewFace;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect(2, 2, width - 2, height - 2));
    canvas.RectangleStyled(0, 0, width, height, 1, faceitemdialog_detail::kButtonShadow, clNoColor,
                           bsClear);
    canvas.RectangleStyled(1, 1, width - 1, height - 1, 1, faceitemdialog_detail::kButtonHighlight,
                           clNoColor, bsClear);
    // The smaller ratio makes the drawing fit both ways, with 5 pixels kept free on each side. For
    // a 690 x 180 box and a world of 13.5 x 6.5, the ratios are 50.4 and 26.2, so the height
    // decides. The floor of 1e-9 avoids division by zero.
    double s = std::min((width - 10) / std::max(worldWidth, 1e-9),
                        (height - 10) / std::max(worldHeight, 1e-9));
    // Written as a negation so that NaN ends up as 0 too, along with the negative scale of a box
    // smaller than its margins.
    if (!(s > 0.0)) {
        s = 0.0;
    }
    // The origin leaves 1.5 world units for the chains plus the 5-pixel margin converted to world
    // units: at a scale of 26.2 it is about -1.69. Very small scales skip the conversion, which
    // would divide by almost zero.
    const double o = s > 0.0004 ? -1.5 - 5.0 / s : -1.5;
    previewOrigin_ = o;
    canvas.SetTransform(s, o, s, o, 0, 0, width, height);
    canvas.Font.SetHeight(14);
    return s;
}

// The points must be in order and not empty, since the base line runs from the first to the last.
// A number labels the gap after the point at its position, so four points take three numbers and
// surplus ones are dropped. The text height f, in world units, shifts the digit back to sit
// roughly mid-gap.
void TFaceItemDialog::ChainAlongX(TDvkCanvas& canvas, double y, std::initializer_list<double> xs,
                                  std::initializer_list<int> numbers, double f) {
    const std::vector<double> at(xs);
    canvas.LineWorld(at.front(), y, at.back(), y, faceitemdialog_detail::kButtonShadow, 1);
    for (double x : at) {
        canvas.LineWorld(x, y - faceitemdialog_detail::kTick, x, y + faceitemdialog_detail::kTick);
    }
    std::size_t i = 0;
    for (int n : numbers) {
        if (i + 1 < at.size()) {
            canvas.TextOutWorldFormat((at[i] + at[i + 1]) / 2 - f / 4, y, clBlack, "%d", n);
        }
        ++i;
    }
}

// Works as ChainAlongX with the axes exchanged; the digit stands a full text height to the side of
// the line so the two don't overlap.
void TFaceItemDialog::ChainAlongY(TDvkCanvas& canvas, double x, std::initializer_list<double> ys,
                                  std::initializer_list<int> numbers, double f) {
    const std::vector<double> at(ys);
    canvas.LineWorld(x, at.front(), x, at.back(), faceitemdialog_detail::kButtonShadow, 1);
    for (double y : at) {
        canvas.LineWorld(x - faceitemdialog_detail::kTick, y, x + faceitemdialog_detail::kTick, y);
    }
    std::size_t i = 0;
    for (int n : numbers) {
        if (i + 1 < at.size()) {
            canvas.TextOutWorldFormat(x - f, (at[i] + at[i + 1]) / 2 + f / 2, clBlack, "%d", n);
        }
        ++i;
    }
}

void TFaceItemDialog::DrawPlate(TDvkCanvas& canvas, const Tplate* plate, TColor fill,
                                TColor outline) {
    if (!plate || plate->GetPointCount() < 3) {
        return;
    }
    std::vector<TPoint3> points;
    for (int i = 0; i < plate->GetPointCount(); ++i) {
        points.push_back(plate->points[static_cast<std::size_t>(i)]);
    }
    canvas.Pen.Width = 3;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = outline;
    canvas.Brush.Color = fill;
    canvas.Brush.Style = bsSolid;
    // The second argument is the index of the last point, 3 for a plate of four.
    canvas.PolygonWorld(points.data(), static_cast<int>(points.size()) - 1);
    // Later lines would otherwise inherit the thick pen; the colours and the brush are left as set
    // here.
    canvas.Pen.Width = 1;
}

double TFaceItemDialog::PaintBoxPlan(TDvkCanvas& canvas, int width, int height,
                                     const FaceItem::TFaceClearances& box, double faceWidth,
                                     double faceDepth, double sectionHeight,
                                     const std::function<void()>& footprint) {
    const double fw = faceWidth;
    const double fd = faceDepth;
    // Across go the face, 1.5 for the chain at its left, a gap of 1, the section as wide as the
    // face is deep, and 1 more at the end. A 6 x 4 face with a section 3 high asks for 13.5 x 6.5.
    const double s = BeginPreview(canvas, width, height, fw + 1.5 + 1.0 + fd + 1.0,
                                  std::max(fd, sectionHeight) + 1.5 + 1.0);
    if (!(s > 0.0)) {
        return 0.0;
    }
    // The 14-pixel font set by BeginPreview, expressed in world units; the early return above
    // keeps this from dividing by zero.
    const double f = 14.0 / s;
    DrawPlate(canvas, facePlate_, kSilver, kShadow);
    // Drawn after the face, which would cover it, and before the chains.
    footprint();
    const FaceItem::TFaceClearances& c = box;
    // With a face 6 wide, a left distance of 1 and a width of 2, the points are 0, 1, 3 and 6. The
    // last segment, 3, is the right distance, taken from the face's width rather than from its own
    // field.
    ChainAlongX(canvas, -0.5, {0.0, c.LeftClearance, c.LeftClearance + c.Width, fw}, {3, 1, 4}, f);
    ChainAlongY(canvas, -0.5, {0.0, c.EavesClearance, c.EavesClearance + c.Depth, fd}, {5, 2, 6},
                f);
    return s;
}

// The line stands 0.5 beside x to clear the section's edge: for x = 7 it is at 7.5, with ticks
// from 7.3 to 7.7.
void TFaceItemDialog::HeightMark(TDvkCanvas& canvas, double x, double y0, double y1) {
    canvas.LineWorld(x + 0.5, y0, x + 0.5, y1, kShadow, 1);
    canvas.LineWorld(x + 0.3, y0, x + 0.7, y0);
    canvas.LineWorld(x + 0.3, y1, x + 0.7, y1);
}

// Only the size of the rectangle is passed on, so previews draw from 0, 0.
void TFaceItemDialog::Paint(TCanvas& canvas, const TRect& rect) {
    TDvkCanvas dvk;
    dvk.SetHandle(canvas.Handle());
    PaintPreview(dvk, rect.Width(), rect.Height());
}

// An unusable dialog returns before BeginGroup, so no group is left open. After exec, each path
// ends the group exactly once, and the commands run by OK or Delete fall inside it as one step of
// the history.
int RunFaceItemDialog(TFaceItemDialog& dialog, TFusezu& plan) {
    if (!dialog.IsUsable()) {
        return QDialog::Rejected;
    }
    plan.com_manager->BeginGroup();
    const int result = dialog.exec();
    if (result == QDialog::Accepted) {
        plan.com_manager->EndGroup(Translation::TransString().GetVesmiraIni()->Undo.Edit +
                                   dialog.Caption());
    } else {
        plan.com_manager->CancelGroup();
    }
    return result;
}
