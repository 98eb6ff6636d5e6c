/*
 * Edits a private copy of a polyline, with its points in a grid and its line and point styles in
 * controls beside it. The style handlers write each change into the copy at once, whereas the
 * points are read from the grid only when GetEntity is called. The caller's polyline is never
 * written to, so Cancel has nothing to undo.
 */
#include "document/ui/formpolylineedit.h"

#include "core/ui/spinedit.h"
#include "core/ui/spingrid.h"
#include "document/entity.h"
#include "document/ui/colorbutton.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int kPolyLineGridCols = 4;
constexpr int kPolyLineColumnWidths[kPolyLineGridCols] = {38, 64, 64, 64};
// Row n of the controls starts at 12 + n * 32, so the last one, row 3, is at 108. Labels sit 3
// lower to line up with the text beside them.
constexpr int kPolyLineRowTop = 12;
constexpr int kPolyLineRowStep = 32;
constexpr int kPolyLineLabelLeft = 288;
constexpr int kPolyLineControlLeft = 384;

QLabel* NewPolyLineLabel(const char* name, const QString& text, int row, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(kPolyLineLabelLeft, kPolyLineRowTop + row * kPolyLineRowStep + 3, 92, 18);
    return label;
}

TdkSpinEdit* NewPolyLineSpin(const char* name, int row, QWidget* parent) {
    auto* spin = new TdkSpinEdit(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 100);
    spin->setGeometry(kPolyLineControlLeft, kPolyLineRowTop + row * kPolyLineRowStep, 80, 24);
    return spin;
}

TColorButton* NewPolyLineColor(const char* name, int row, QWidget* parent) {
    auto* button = new TColorButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(kPolyLineControlLeft, kPolyLineRowTop + row * kPolyLineRowStep, 80, 24);
    return button;
}

} // namespace

TFormPolyLineEdit::TFormPolyLineEdit(QWidget* owner, const Zuzi::TPolyLine& polyLine)
    : TFormEntityEdit(owner), working_(std::make_unique<Zuzi::TPolyLine>()) {
    setObjectName(QStringLiteral("FormPolyLineEdit"));
    setWindowTitle(QStringLiteral("ポリライン"));
    // The copy is filled before the controls are built, since they take their starting values from
    // it.
    working_->Assign(polyLine);

    SpinGrid = new TdkSpinGridFrame(this);
    SpinGrid->setObjectName(QStringLiteral("SpinGrid"));
    SpinGrid->setGeometry(8, 8, 265, 206);
    SpinGrid->Edit->setButtonSymbols(QAbstractSpinBox::NoButtons);

    LabelLineWidth = NewPolyLineLabel("LabelLineWidth", QStringLiteral("線の太さ"), 0, this);
    SpinEditLineWidth = NewPolyLineSpin("SpinEditLineWidth", 0, this);
    SpinEditLineWidth->SetValue(1);
    LabelLineColor = NewPolyLineLabel("LabelLineColor", QStringLiteral("線の色"), 1, this);
    ColorButtonLine = NewPolyLineColor("ColorButtonLine", 1, this);
    LabelPointSize = NewPolyLineLabel("LabelPointSize", QStringLiteral("点の大きさ"), 2, this);
    SpinEditPointSize = NewPolyLineSpin("SpinEditPointSize", 2, this);
    LabelPointColor = NewPolyLineLabel("LabelPointColor", QStringLiteral("点の色"), 3, this);
    ColorButtonPoint = NewPolyLineColor("ColorButtonPoint", 3, this);

    // Both calls are given the window, so they come after its child widgets have been made.
    ApplyUiFont(this);
    Translation::Translate("TFormPolyLineEdit", this);

    // Built with the initialising flag set: the change handlers do nothing yet.
    TStringGrid* grid = SpinGrid->Grid;
    const int count = working_->GetPointCount();
    SpinGrid->BeginGridUpdate();
    grid->SetFixedCols(1);
    grid->SetFixedRows(1);
    grid->SetColCount(kPolyLineGridCols);
    // One row more than there are points, for the headings: point i stands in row i + 1 under the
    // number i + 1. A polyline without points leaves the heading row alone.
    grid->SetRowCount(count + 1);
    for (int c = 0; c < kPolyLineGridCols; ++c) {
        grid->setColumnWidth(c, kPolyLineColumnWidths[c]);
    }
    grid->SetCells(1, 0, "X");
    grid->SetCells(2, 0, "Y");
    grid->SetCells(3, 0, "Z");
    for (int i = 0; i < count; ++i) {
        const TPoint3 p = working_->GetPoint(i);
        grid->SetCells(0, i + 1, std::to_string(i + 1));
        SpinGrid->SetCellValue(1, i + 1, p.x);
        SpinGrid->SetCellValue(2, i + 1, p.y);
        SpinGrid->SetCellValue(3, i + 1, p.z);
    }
    SpinGrid->EndGridUpdate();
    // The points take their colour from the brush and the line takes its colour from the pen; the
    // change handlers follow the same pairing.
    ColorButtonPoint->SetColor(working_->Brush.Color);
    SpinEditPointSize->SetValue(working_->PointSize);
    ColorButtonLine->SetColor(working_->Pen.Color);
    SpinEditLineWidth->SetValue(working_->Pen.Width);

    // Connected after the controls are filled, so loading the polyline does not count as a change.
    // The flag, cleared last, holds the handlers back until then as well.
    connect(SpinEditLineWidth, &QDoubleSpinBox::valueChanged, this,
            [this] { SpinEditLineWidthChange(); });
    connect(SpinEditPointSize, &QDoubleSpinBox::valueChanged, this,
            [this] { SpinEditPointSizeChange(); });
    ColorButtonLine->OnChange = [this] { ColorButtonLineChange(); };
    ColorButtonPoint->OnChange = [this] { ColorButtonPointChange(); };
    initialising_ = false;
}

TFormPolyLineEdit::~TFormPolyLineEdit() = default;

// The spin edit works with fractions but the pen width is a whole number, so the part after the
// point is dropped: 2.7 becomes 2.
void TFormPolyLineEdit::SpinEditLineWidthChange() {
    if (!initialising_) {
        working_->Pen.Width = static_cast<int>(std::trunc(SpinEditLineWidth->Value()));
    }
}

void TFormPolyLineEdit::ColorButtonLineChange() {
    // A handler reads the control rather than being handed the value, which works because the
    // button stores its colour before it calls.
    if (!initialising_) {
        working_->Pen.Color = ColorButtonLine->Color();
    }
}

void TFormPolyLineEdit::SpinEditPointSizeChange() {
    if (!initialising_) {
        working_->PointSize = static_cast<int>(std::trunc(SpinEditPointSize->Value()));
    }
}

void TFormPolyLineEdit::ColorButtonPointChange() {
    if (!initialising_) {
        working_->Brush.Color = ColorButtonPoint->Color();
    }
}

// The result belongs to the form and is valid only while the form lives; a caller that needs it
// longer has to copy it.
Zuzi::TEntity* TFormPolyLineEdit::GetEntity() {
    if (IsDeleteRequested()) {
        return nullptr;
    }
    // Emptied first, so that a second call does not add the points again. The styles are not
    // touched, as the handlers have kept them up to date.
    working_->Points.clear();
    // Row 0 holds the headings, so a grid of 4 rows gives 3 points, in the order of the rows.
    for (int r = 1; r < SpinGrid->Grid->RowCount(); ++r) {
        working_->Points.emplace_back(SpinGrid->GetCellValue(1, r), SpinGrid->GetCellValue(2, r),
                                      SpinGrid->GetCellValue(3, r));
    }
    return working_.get();
}
