/*
 * Lets the user draw an outline with the mouse in a square area whose real size is adjustable, and
 * keeps that drawing and a table of coordinates in step. Clicks change the outline held in pixels,
 * and an observer then writes it to the table in model units. Edits in the table, and changes of
 * the area's size, go the other way and rebuild the pixels from the table's text. The pixels
 * therefore hold only for the current scale, while the table carries the outline from one scale to
 * the next. A transparent overlay draws the line from the last point to the pointer.
 */
#include "sitetools/ui/framemouseinputshape.h"

#include "cadview/ui/editplacement.h"
#include "core/drawfunc.h"
#include "core/inputcheck.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/frameinputmouse.h"
#include "core/ui/stringgrid.h"
#include "core/ui/transparentform.h"
#include "core/unitconverter.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "objectdialogs/outlinegrid.h"
#include "sitetools/shapegrid.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace Cad::SettingView {

namespace {
namespace framemouseinputshape_detail {

constexpr TColor kOverlayKey = 0x00FF00FF;
constexpr int kInputLeft = 84;
constexpr int kInputTop = 72;
constexpr int kInputSide = 281; // 280 drawable pixels and the margin
// A coordinate beyond this ends the points that set the size.
constexpr double kUnsetBelow = 29999.9996;

QString LengthText(double metres) {
    return QString::fromStdString(GlobalUnitConverter().LengthToString(metres));
}

} // namespace framemouseinputshape_detail
} // namespace

using namespace framemouseinputshape_detail;

// Writes the outline into the table, point index 0 going to row 1, with x in column 1 and y in
// column 2. The conversion uses the input's current scale, so coordinates are only as fine as a
// pixel: in an area of 28 m across 280 pixels, one step is 0.1 m.
void CopyPointsToGrid(const TFrameInputCommon& input, TStringGrid& grid) {
    const auto& units = GlobalUnitConverter();
    const ObjectDialogs::TOutlineClicks clicks{input.Points, input.LastPoint, input.Closed};
    int stored = 0;
    ObjectDialogs::OutlineClicksToStore(
        clicks, kShapeGridRows, stored,
        [&](int index, const TPoint& pixel) {
            float x = 0.0f;
            float y = 0.0f;
            input.ScreenToModel(pixel, x, y, false);
            grid.SetCells(1, index + 1, units.LengthToString(x));
            grid.SetCells(2, index + 1, units.LengthToString(y));
        },
        [&](int index) {
            // Rows reported here are emptied, so that coordinates of points no longer in the
            // outline do not stay behind.
            grid.SetCells(1, index + 1, std::string());
            grid.SetCells(2, index + 1, std::string());
        });
}

// Rebuilds the outline from the table's complete rows. The input's scale must already be the one
// wanted, because the points are stored as pixels of that scale.
void CopyGridToPoints(const TStringGrid& grid, TFrameInputCommon& input) {
    // The cast only serves the adapter's non-const pointer; this function reads the table and
    // writes nothing to it.
    const TTableCells cells(const_cast<TStringGrid*>(&grid));
    // Points are appended below, so without this the old outline would stay in front of the new
    // one.
    input.Points.clear();
    for (const auto& p : ObjectDialogs::CompleteOutlineRows(cells, kShapeOutlineGrid)) {
        TPoint pixel;
        input.ModelToScreen(static_cast<float>(p.x), static_cast<float>(p.y), pixel, false);
        input.AddPoint(pixel);
    }
    // An outline from the table counts as finished, even with a single point, so no line follows
    // the pointer. An empty table leaves the outline open, ready for a first click.
    input.Closed = !input.Points.empty();
}

// Mouse to table. The preview is optional, the table is not.
void TObserverMouse::InputChanged(TFrameInputCommon& input) {
    CopyPointsToGrid(input, *grid_);
    if (preview_) {
        preview_->update();
    }
}

// Called once the input has its new scale. A point 5 m right of the centre lies 70 pixels from it
// in a 20 m area but 35 in a 40 m one, so the old pixels are dropped and computed again. The table
// is not rewritten, so repeated scaling adds up no rounding.
void TObserverMouse::ScaleChanged(TFrameInputCommon& input) {
    CopyGridToPoints(*grid_, input);
}

// Table to mouse area. Both the input and the preview show the outline, so both are repainted.
void TObserverGrid::GridChanged(TStringGrid& grid) {
    CopyGridToPoints(grid, *input_);
    input_->update();
    if (preview_) {
        preview_->update();
    }
}

// The order matters: the controls must exist before font and translation are applied, and LayOut
// measures the final texts. SetScale leaves the size edit alone, so its text is set separately.
TFrameMouseInputShape::TFrameMouseInputShape(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("FrameMouseInput"));
    Build();
    ApplyUiFont(this);
    Translation::Translate("TFrameMouseInputShape", this);
    LayOut();
    SetScale(kDefaultSize);
    ShowSizeText(kDefaultSize);
}

void TFrameMouseInputShape::Build() {
    using namespace DialogControls;
    PanelSub = new QWidget(this);
    PanelSub->setObjectName(QStringLiteral("PanelSub"));
    LabelScaleCaption =
        MakeLabel(PanelSub, "LabelScaleCaption", "【マウス入力枠のサイズ】", 4, 4, 20);
    EditScale = new TLabeledEdit(PanelSub);
    EditScale->setObjectName(QStringLiteral("EditScale"));
    EditScale->setGeometry(8, 26, 90, 21);
    EditScale->setMaxLength(12);
    EditScale->SetLabelCaption(QStringLiteral("m"));
    CadInputForms::KeepCaptionBeside(EditScale, true);
    SetEditRightAligned(EditScale);
    LabelMouseInputCaption =
        MakeLabel(PanelSub, "LabelMouseInputCaption", "【マウス入力】", 4, 50, 20);
    LabelViewDescription =
        MakeLabel(PanelSub, "LabelViewDescription", "※上からの視点", 140, 50, 20);

    FrameInputCommon = new TFrameInputCommon(PanelSub);
    FrameInputCommon->setObjectName(QStringLiteral("FrameInputCommon"));
    FrameInputCommon->setGeometry(kInputLeft, kInputTop, kInputSide, kInputSide);
    // The input's own handler runs first, then this frame's. Buttons other than left and right do
    // not touch the outline.
    FrameInputCommon->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift,
                                           int x, int y) {
        FrameInputCommon->FrameMouseDown(sender, button, shift, x, y);
        if (button == mbLeft || button == mbRight) {
            InputMouseDown(x, y, button == mbLeft);
        }
    };
    FrameInputCommon->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        FrameInputCommon->FrameMouseMove(sender, shift, x, y);
        InputMouseMove(x, y);
    };
    // Leaving the area sends no mouse move, so the filter watches for it to clear the readouts.
    FrameInputCommon->installEventFilter(this);

    // The extent labels: y at the left of the area, x below it.
    const auto extentLabel = [this](const char* name, int x, int y, int w, Qt::Alignment align) {
        auto* label = new QLabel(QStringLiteral("30.0[m]"), PanelSub);
        label->setObjectName(QString::fromLatin1(name));
        label->setGeometry(x, y, w, 16);
        label->setAlignment(align);
        return label;
    };
    const int yWidth = kInputLeft - 4;
    const int below = kInputTop + kInputSide + 2;
    LabelYMax = extentLabel("LabelYMax", 0, kInputTop, yWidth, Qt::AlignRight);
    LabelYMin = extentLabel("LabelYMin", 0, kInputTop + kInputSide - 16, yWidth, Qt::AlignRight);
    LabelXMin = extentLabel("LabelXMin", kInputLeft, below, 100, Qt::AlignLeft);
    LabelXMax = extentLabel("LabelXMax", kInputLeft + kInputSide - 100, below, 100, Qt::AlignRight);

    PanelCursorPos = new QWidget(PanelSub);
    PanelCursorPos->setObjectName(QStringLiteral("PanelCursorPos"));
    PanelCursorPos->setGeometry(kInputLeft, kInputTop + kInputSide + 20, kInputSide, 42);
    const auto readout = [this](const char* caption, const char* captionText, const char* value,
                                int x, int y, QLabel*& captionLabel) {
        captionLabel = MakeLabel(PanelCursorPos, caption, captionText, x, y, 36);
        auto* label = new QLabel(QStringLiteral("0.00"), PanelCursorPos);
        label->setObjectName(QString::fromLatin1(value));
        label->setGeometry(x + 40, y, 90, 20);
        return label;
    };
    LabelPosX = readout("LabelX", "X =", "LabelPosX", 0, 0, LabelX);
    LabelPosY = readout("LabelY", "Y =", "LabelPosY", 140, 0, LabelY);
    LabelPosDeltaX = readout("LabelDeltaX", "ΔX =", "LabelPosDeltaX", 0, 20, LabelDeltaX);
    LabelPosDeltaY = readout("LabelDeltaY", "ΔY =", "LabelPosDeltaY", 140, 20, LabelDeltaY);

    // The fixed size follows from the constants: 84 + 281 + 8 = 373 wide, and 72 + 281 + 20 + 42 +
    // 4 = 419 high.
    const int width = kInputLeft + kInputSide + 8;
    const int height = PanelCursorPos->y() + PanelCursorPos->height() + 4;
    PanelSub->setGeometry(0, 0, width, height);
    setFixedSize(width, height);

    // textEdited fires for the user's typing but not for text set by code, so ShowSizeText does
    // not come back into EditScaleChange.
    connect(EditScale, &QLineEdit::textEdited, this, [this] { EditScaleChange(); });
    CadInputForms::OnEditExit(EditScale, &focusWatch_, [this] { EditScaleExit(); });
    // The units are looked up at each key, so the filter follows a change of unit system. A minus
    // sign may pass here; the range check decides on the value.
    FilterEditKeys(EditScale, [](char key) {
        const auto& units = GlobalUnitConverter();
        return units.IsMetric() ? units.IsSignedNumberKey(key) : units.IsSignedLengthKey(key);
    });
}

// The captions as wide as their (translated) texts, the readouts after them.
void TFrameMouseInputShape::LayOut() {
    for (QLabel* caption : {LabelScaleCaption, LabelMouseInputCaption, LabelViewDescription, LabelX,
                            LabelY, LabelDeltaX, LabelDeltaY}) {
        caption->resize(caption->sizeHint().width(), caption->height());
    }
    // Moves the note only when the caption before it needs the room. A caption at 4 that is 150
    // wide pushes it to 166; one 100 wide would give 116, so it stays at 140.
    LabelViewDescription->move(
        std::max(LabelViewDescription->x(),
                 LabelMouseInputCaption->x() + LabelMouseInputCaption->width() + 12),
        LabelViewDescription->y());
    const std::pair<QLabel*, QLabel*> readouts[] = {{LabelX, LabelPosX},
                                                    {LabelY, LabelPosY},
                                                    {LabelDeltaX, LabelPosDeltaX},
                                                    {LabelDeltaY, LabelPosDeltaY}};
    for (const auto& [caption, value] : readouts) {
        value->move(caption->x() + caption->width() + 4, value->y());
    }
}

// The overlay is made at the first show and kept for later ones. Until then overlay_ is null,
// which is why the other methods test it.
void TFrameMouseInputShape::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!overlay_) {
        overlay_ = new TdkCustomTransparentForm(this, FrameInputCommon);
        overlay_->setObjectName(QStringLiteral("FrameInputOverlay"));
        overlay_->TransparentColorValue = kOverlayKey;
        overlay_->OnPaint = [this](QObject*) { PaintOverlay(); };
        overlay_->show();
    }
}

void TFrameMouseInputShape::ShowSizeText(double size) {
    DialogControls::SetText(EditScale, GlobalUnitConverter().LengthToString(size));
}

// Takes over a size already checked by the caller. The input must have the new scale before the
// observer runs, since that converts the table with it. The edit is not rewritten, because this
// also runs while the user types in it.
void TFrameMouseInputShape::SetScale(double size) {
    size_ = size;
    FrameInputCommon->SetScale(size);
    LabelXMax->setText(LengthText(size / 2.0));
    LabelYMax->setText(LengthText(size / 2.0));
    LabelXMin->setText(LengthText(-size / 2.0));
    LabelYMin->setText(LengthText(-size / 2.0));
    if (observer_) {
        observer_->ScaleChanged(*FrameInputCommon);
    }
}

// Chooses an area in which the outline fits with a margin. For (2, 1) and (-4, 3) the width is 8
// and the height 6, so the size is 1.5 * 8 = 12 and the area reaches from -6 to 6.
void TFrameMouseInputShape::FitToOutline(const std::vector<TPoint2>& points) {
    double size = kDefaultSize;
    if (!points.empty()) {
        double maxX = -30000.0;
        double minX = 30000.0;
        double maxY = -30000.0;
        double minY = 30000.0;
        for (const TPoint2& p : points) {
            if (p.x > kUnsetBelow || p.y > kUnsetBelow) {
                // The first unset point ends the list; points after it are not looked at.
                break;
            }
            maxX = std::max(maxX, p.x);
            minX = std::min(minX, p.x);
            maxY = std::max(maxY, p.y);
            minY = std::min(minY, p.y);
        }
        // The area is symmetrical about the reference point, so the farther side counts twice, not
        // the outline's own width.
        const double w = 2.0 * std::max(std::fabs(maxX), std::fabs(minX));
        const double h = 2.0 * std::max(std::fabs(maxY), std::fabs(minY));
        size = 1.5 * std::max(w, h);
        // Points on the reference point alone still need an area to draw in.
        if (!(size >= kMinSize)) {
            size = kDefaultSize;
        }
    }
    SetScale(size);
    ShowSizeText(size);
}

// Runs at each edit of the text. A size from kMinSize up to but not including kMaxSize is applied
// at once; anything else only colours the edit, and the last good size stays in force.
void TFrameMouseInputShape::EditScaleChange() {
    SetEditColor(EditScale, InputValidColor);
    const double size = GlobalUnitConverter().StringToLength(DialogControls::Text(EditScale));
    // The negated form also refuses a NaN, for which every comparison is false.
    if (!(size >= kMinSize && size < kMaxSize)) {
        SetEditColor(EditScale, InputErrorColor);
        return;
    }
    SetScale(size);
    FrameInputCommon->update();
}

// A valid text was already applied while typing, so only a refused one needs work: the size in
// force is shown again.
void TFrameMouseInputShape::EditScaleExit() {
    const double size = GlobalUnitConverter().StringToLength(DialogControls::Text(EditScale));
    if (!(size >= kMinSize && size < kMaxSize)) {
        ShowSizeText(size_);
        SetEditColor(EditScale, InputValidColor);
    }
}

// Runs the click rules on a copy of the outline and then writes the result back to the input.
void TFrameMouseInputShape::InputMouseDown(int x, int y, bool left) {
    TFrameInputCommon& input = *FrameInputCommon;
    const TPoint p{x, y};
    ObjectDialogs::TOutlineClicks clicks{input.Points, input.LastPoint, input.Closed};
    // The table is the store: what the clicks leave is copied into it whole.
    int stored = 0;
    if (left) {
        const bool near = !input.Points.empty() && input.IsNearStartPoint(p);
        ObjectDialogs::OutlineLeftClick(clicks, p, near, maxPoints_, stored);
    } else {
        ObjectDialogs::OutlineRightClick(clicks, stored);
    }
    input.Points = clicks.Points;
    input.LastPoint = clicks.LastPoint;
    input.Closed = clicks.Closed;
    if (observer_) {
        // The observer reads the input itself, so the fields must be written back before this
        // call.
        observer_->InputChanged(input);
    }
    input.update();
    // The pointer has not moved but the outline has changed, so the differences and the line are
    // brought up to date here.
    InputMouseMove(x, y);
}

// Shows the pointer's position and, while an outline is open, its distance from the last point:
// from x 2.0 to 5.5 gives 3.5.
void TFrameMouseInputShape::InputMouseMove(int x, int y) {
    const TFrameInputCommon& input = *FrameInputCommon;
    float mx = 0.0f;
    float my = 0.0f;
    input.ScreenToModel(TPoint{x, y}, mx, my, false);
    LabelPosX->setText(LengthText(mx));
    LabelPosY->setText(LengthText(my));
    const bool open = !input.Points.empty() && !input.Closed;
    if (open) {
        float lx = 0.0f;
        float ly = 0.0f;
        input.ScreenToModel(input.LastPoint, lx, ly, false);
        LabelPosDeltaX->setText(LengthText(mx - lx));
        LabelPosDeltaY->setText(LengthText(my - ly));
    } else {
        LabelPosDeltaX->clear();
        LabelPosDeltaY->clear();
    }
    // With the maximum number of points reached the line is no longer offered, though the
    // differences still are.
    const bool line = open && static_cast<int>(input.Points.size()) < maxPoints_;
    // The old state is tested too, so that the overlay is repainted once more to remove a line
    // that has just ended.
    if (line || lineShown_) {
        lineShown_ = line;
        lineEnd_ = TPoint{x, y};
        if (overlay_) {
            overlay_->update();
        }
    }
}

void TFrameMouseInputShape::InputMouseLeave() {
    LabelPosX->clear();
    LabelPosY->clear();
    LabelPosDeltaX->clear();
    LabelPosDeltaY->clear();
    if (lineShown_) {
        lineShown_ = false;
        if (overlay_) {
            overlay_->update();
        }
    }
}

void TFrameMouseInputShape::PaintOverlay() {
    overlay_->BeginOverlayPaint();
    overlay_->ClearOverlay();
    // The points are tested again because a table edit may have emptied the outline since
    // lineShown_ was set.
    if (lineShown_ && !FrameInputCommon->Points.empty()) {
        TPoint last = FrameInputCommon->LastPoint;
        DrawRubberBandLine(*overlay_->GetOverlayCanvas(), FrameInputCommon->LastPoint, lineEnd_,
                           last);
    }
    overlay_->EndOverlayPaint();
}

// Only observes: the event still goes on to the input.
bool TFrameMouseInputShape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FrameInputCommon && event->type() == QEvent::Leave) {
        InputMouseLeave();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Cad::SettingView
