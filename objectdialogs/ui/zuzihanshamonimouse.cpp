// The check-area dialog's mouse panel: the area's polygon drawn with clicks
// on the face seen from its front. The frame shows S metres across each axis
// from the face plane's origin at its lower left corner, as its corner labels
// say (0.0 at the lower left, S at the right and top ends) and as the face
// outline lies (its coordinates start at 0); S is 1.5 times the largest face
// coordinate. Left clicks place points, a click near the first one closes the
// polygon, a right click takes the last point back; the grid, the image and
// the area follow each click.

#include "objectdialogs/ui/zuzihanshamonifrm.h"

#include "core/canvas.h"
#include "core/drawfunc.h"
#include "core/numformat.h"
#include "core/rect.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editexitfilter.h"
#include "core/ui/editregulation.h"
#include "core/ui/previewbox.h"
#include "core/ui/stringgrid.h"
#include "localisation/transstring.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace {
namespace zuzihanshamonimouse_detail {

// The panel starts at x = 453, just beyond the closed dialog's right edge, and comes into view
// when the dialog is widened to 916. This width has to match the one the constructor sets.
constexpr int kClosedWidth = 453;
constexpr int kOpenWidth = 916;
constexpr int kPanelHeight = 470;
constexpr int kFrameLeft = 60;
constexpr int kFrameTop = 40;
// The frame is a fixed square of pixels, so its size in metres decides how finely a click can be
// placed: at 15 m one pixel is about 0.05 m.
constexpr int kFrameSide = 300;
constexpr double kMinFrame = 0.1;
constexpr double kMaxFrame = 1000.0;
// A face outline point beyond this is not set.
constexpr double kUnsetCoordinate = 29999.9996;
constexpr TColor kFrameBack = 0xFFFFAC;

std::string MouseFixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// The frame size typed, when it is a number in range.
bool ReadFrameSize(const QLineEdit* edit, double& size) {
    // size is written only on success. Callers rely on this and pass in a variable that already
    // holds the value to fall back on.
    const std::string text = edit->text().trimmed().toStdString();
    if (text.empty()) {
        return false;
    }
    double value = 0.0;
    try {
        value = ParseNumber(text);
    } catch (...) {
        return false;
    }
    // Written as a negated range test so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(value >= kMinFrame && value <= kMaxFrame)) {
        return false;
    }
    size = value;
    return true;
}

} // namespace zuzihanshamonimouse_detail
} // namespace

using namespace zuzihanshamonimouse_detail;

void TZuzi_Hansha_moni_frm::BuildMousePanel() {
    using namespace DialogControls;
    H_moni_Mouse_btn = MakeButton(this, "H_moni_Mouse_btn", "マウス入力>>", 10, 404, 120);
    connect(H_moni_Mouse_btn, &QPushButton::clicked, this, [this] { H_moni_Mouse_btnClick(); });

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(kClosedWidth, 0, kOpenWidth - kClosedWidth, kPanelHeight);
    Panel2->hide();
    MakeLabel(Panel2, "Label_mouse", "【マウス入力】", 10, 12, 140);
    MakeLabel(Panel2, "Label_mouse_front", "※正面からの視点", 160, 12, 200);
    H_moni_Mouse_pb = new TPreviewBox(Panel2);
    H_moni_Mouse_pb->setObjectName(QStringLiteral("H_moni_Mouse_pb"));
    H_moni_Mouse_pb->setGeometry(kFrameLeft, kFrameTop, kFrameSide, kFrameSide);
    // Without tracking, Qt sends moves only while a button is held, and the rubber band and the
    // readouts would not follow the cursor between clicks.
    H_moni_Mouse_pb->setMouseTracking(true);
    H_moni_Mouse_pb->installEventFilter(this);
    H_moni_Mouse_pb->OnPaint = [this](TCanvas& canvas, const TRect& rect) {
        PaintMouseFrame(canvas, rect);
    };
    H_moni_lbl_y = MakeLabel(Panel2, "H_moni_lbl_y", "10.0[m]", 2, kFrameTop, kFrameLeft - 6);
    H_moni_lbl_yi = MakeLabel(Panel2, "H_moni_lbl_yi", "0.0[m]", 2, kFrameTop + kFrameSide - 16,
                              kFrameLeft - 6);
    for (QLabel* label : {H_moni_lbl_y, H_moni_lbl_yi}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    H_moni_lbl_xi = MakeLabel(Panel2, "H_moni_lbl_xi", "0.0[m]", kFrameLeft,
                              kFrameTop + kFrameSide + 2, 80);
    H_moni_lbl_x = MakeLabel(Panel2, "H_moni_lbl_x", "10.0[m]", kFrameLeft + kFrameSide - 80,
                             kFrameTop + kFrameSide + 2, 80);
    H_moni_lbl_x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(Panel2, "Label_frame_size", "【マウス入力枠のサイズ】", kFrameLeft, 370, 200);
    H_moni_Bairitu_edt = MakeEdit(Panel2, "H_moni_Bairitu_edt", kFrameLeft + 204, 368, 70, 10);
    MakeLabel(Panel2, "Label_frame_size_unit", "m", kFrameLeft + 278, 370, 20);
    FilterEditKeys(H_moni_Bairitu_edt, IsNumericKey);
    // textEdited comes from typing only, so the setText calls in FitFrameToFace and
    // H_moni_Bairitu_edtExit do not start this handler.
    connect(H_moni_Bairitu_edt, &QLineEdit::textEdited, this,
            [this] { H_moni_Bairitu_edtChange(); });
    new TEditExitFilter(H_moni_Bairitu_edt, &focusWatch_, [this] { H_moni_Bairitu_edtExit(); });

    const int readoutX = kFrameLeft + kFrameSide + 8;
    H_moni_Site_x_lbl = MakeLabel(Panel2, "H_moni_Site_x_lbl", "Ｘ1 =", readoutX, 60, 94);
    H_moni_Site_y_lbl = MakeLabel(Panel2, "H_moni_Site_y_lbl", "Ｙ1 =", readoutX, 84, 94);
    H_moni_Site_xd_lbl = MakeLabel(Panel2, "H_moni_Site_xd_lbl", "ΔＸ =", readoutX, 108, 94);
    H_moni_Site_yd_lbl = MakeLabel(Panel2, "H_moni_Site_yd_lbl", "ΔＹ =", readoutX, 132, 94);

    // Both trackers get the same view and range. FramePixel converts through drawn_ alone, and its
    // pixels fit face_ only as long as the two agree.
    drawn_.SetView(TRect(0, 0, kFrameSide, kFrameSide), frameSize_, 4);
    face_.SetView(TRect(0, 0, kFrameSide, kFrameSide), frameSize_, 4);
}

// The result is a whole pixel and holds only for the frame's present range. After the range
// changes, points have to be converted again from metres.
TPoint TZuzi_Hansha_moni_frm::FramePixel(const TPoint2& metres) {
    TPoint p;
    drawn_.WorldToScreen(drawn_.view, static_cast<float>(metres.x), static_cast<float>(metres.y),
                         p);
    return p;
}

TPoint2 TZuzi_Hansha_moni_frm::FrameMetres(const TPoint& pixel) const {
    float x = 0.0f;
    float y = 0.0f;
    drawn_.ScreenToWorld(drawn_.view, pixel, x, y);
    return TPoint2(x, y);
}

// Leaves drawing mode without touching the points, so a polygon begun with clicks stays in the
// frame and in the grid.
void TZuzi_Hansha_moni_frm::EndDrawing() {
    drawn_.drawing = false;
    band_ = false;
}

void TZuzi_Hansha_moni_frm::H_moni_Mouse_btnClick() {
    const auto& common = Translation::Texts().Common;
    if (Panel2->isVisible()) {
        Panel2->hide();
        setFixedSize(kClosedWidth, kPanelHeight);
        H_moni_Mouse_btn->setText(QString::fromStdString(common.MouseInputOpen));
        return;
    }
    Panel2->show();
    setFixedSize(kOpenWidth, kPanelHeight);
    H_moni_Mouse_btn->setText(QString::fromStdString(common.MouseInputClose));
    // The panel opens out of drawing mode, so the first left click starts a new polygon.
    EndDrawing();
    H_moni_Mouse_pb->update();
}

void TZuzi_Hansha_moni_frm::FitFrameToFace() {
    double largest = 0.0;
    bool found = false;
    if (const Thansha_moni* area = Current()) {
        for (const TPoint2& p : area->FaceOutline) {
            if (p.x > kUnsetCoordinate || p.y > kUnsetCoordinate) {
                // The first unset point ends the outline; the points after it are not looked at.
                break;
            }
            largest = found ? std::max({largest, p.x, p.y}) : std::max(p.x, p.y);
            found = true;
        }
    }
    // An outline without a usable point, or with no coordinate above zero, gets 10 m.
    frameSize_ = found && largest > 0.0 ? 1.5 * largest : 10.0;
    // The box's text, with one decimal, is the size the frame takes.
    H_moni_Bairitu_edt->setText(QString::fromStdString(MouseFixed(frameSize_, 1)));
    // Reading the text back makes the frame agree with the box: a largest coordinate of 7.25 gives
    // 10.875, the box shows 10.9 and frameSize_ becomes 10.9. Text outside the permitted range is
    // refused and leaves the computed size.
    ReadFrameSize(H_moni_Bairitu_edt, frameSize_);
    UpdateFrame();
}

// Takes the size from the box, or frameSize_ while the text is no usable number, and leaves
// frameSize_ itself alone. Points already held are pixels of the old range, so LoadTrackers has to
// follow.
void TZuzi_Hansha_moni_frm::UpdateFrame() {
    double size = frameSize_;
    ReadFrameSize(H_moni_Bairitu_edt, size);
    drawn_.SetRange(static_cast<float>(size));
    face_.SetRange(static_cast<float>(size));
    const QString end = QString::fromStdString(MouseFixed(size, 1) + "[m]");
    H_moni_lbl_x->setText(end);
    H_moni_lbl_y->setText(end);
    H_moni_lbl_xi->setText(QStringLiteral("0.0[m]"));
    H_moni_lbl_yi->setText(QStringLiteral("0.0[m]"));
}

void TZuzi_Hansha_moni_frm::LoadTrackers() {
    // The drawing flag is put back at the end, so reloading the points, for instance after a new
    // frame size, does not end a polygon that is still being drawn.
    const bool drawing = drawn_.drawing;
    drawn_.points.clear();
    face_.points.clear();
    const Thansha_moni* area = Current();
    if (!area) {
        return;
    }
    for (const TPoint2& p : area->FaceOutline) {
        face_.AddPoint(FramePixel(p));
    }
    // The polygon as the grid holds it: rows with both coordinates.
    const TTableCells cells(StringGrid1);
    for (int row = 1; row < StringGrid1->RowCount(); ++row) {
        const std::string x = cells.Cell(1, row);
        const std::string y = cells.Cell(2, row);
        if (x.empty() || y.empty()) {
            continue;
        }
        try {
            drawn_.AddPoint(FramePixel(TPoint2(ParseNumber(x), ParseNumber(y))));
        } catch (...) {
        }
    }
    drawn_.drawing = drawing;
}

// Carries a click's result from the frame to the rest of the dialog: pixels to metres in the area,
// the area to the grid, then the grid back to the area. The trackers are not reloaded, and the
// caller depends on that.
void TZuzi_Hansha_moni_frm::AfterPolygonChange() {
    Thansha_moni* area = Current();
    if (!area) {
        return;
    }
    area->CheckOutline.clear();
    for (const TPoint& p : drawn_.points) {
        area->CheckOutline.push_back(FrameMetres(p));
    }
    {
        // Filling the grid with signals on would run CommitCell, which reloads drawn_ from a grid
        // that is only partly written.
        const QSignalBlocker block(StringGrid1);
        const int rows = ObjectDialogs::CheckAreaGridRows(*area);
        if (StringGrid1->RowCount() < rows) {
            StringGrid1->SetRowCount(rows);
        }
        TTableCells cells(StringGrid1);
        ObjectDialogs::CheckAreaToGrid(*area, cells);
    }
    stored_.Load(*area);
    // The area holds the points as the grid shows them, to two decimals.
    ReadPolygon();
    H_moni_Img_pb->update();
    H_moni_Mouse_pb->update();
}

void TZuzi_Hansha_moni_frm::MouseDown(TMouseButton button, int x, int y) {
    if (!Current()) {
        return;
    }
    const TPoint at{x, y};
    if (button == mbLeft) {
        if (!drawn_.drawing) {
            // A left click outside drawing mode starts over: the polygon shown until then is
            // discarded and the click becomes the first point of the new one.
            drawn_.Clear();
            drawn_.drawing = true;
            drawn_.AddPoint(at);
        } else {
            drawn_.AddPointOrClose(at, 0);
        }
    } else if (button == mbRight) {
        if (drawn_.points.size() == 1) {
            drawn_.points.clear();
        } else if (drawn_.points.size() > 1) {
            // A closed polygon can be taken back as well: it returns to drawing mode without its
            // last point, and further left clicks continue it.
            drawn_.drawing = true;
            drawn_.RemoveLastPoint();
        }
    } else {
        return;
    }
    // cursor_ is still the position of an earlier move, so the band stays hidden until the next
    // one.
    band_ = false;
    // The frame keeps its pixels: taken back from the rounded grid after
    // every click, the points would creep by a pixel each time.
    AfterPolygonChange();
}

void TZuzi_Hansha_moni_frm::ShowReadouts(const TPoint2& at, const TPoint2& offset) {
    const std::array<QLabel*, 4> labels = {H_moni_Site_x_lbl, H_moni_Site_y_lbl,
                                           H_moni_Site_xd_lbl, H_moni_Site_yd_lbl};
    const std::array<double, 4> values = {at.x, at.y, offset.x, offset.y};
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // Each text is built from the saved caption, such as "ΔＸ =" followed by a space and
        // "1.50", and so replaces the former value.
        labels[k]->setText(readoutCaptions_[k] + QLatin1Char(' ') +
                           QString::fromStdString(MouseFixed(values[k], 2)));
    }
}

void TZuzi_Hansha_moni_frm::MouseMove(int x, int y) {
    if (drawn_.points.empty()) {
        return;
    }
    const TPoint2 at = FrameMetres(TPoint{x, y});
    TPoint2 offset(0.0, 0.0);
    // The offset is measured from the last point placed: with that at x = 2.00 and the cursor at
    // 3.50, ΔＸ is 1.50. Outside drawing mode it stays at zero and no band is drawn.
    if (drawn_.drawing) {
        const TPoint2 last = FrameMetres(drawn_.points.back());
        offset = TPoint2(at.x - last.x, at.y - last.y);
        band_ = true;
        cursor_ = TPoint{x, y};
        H_moni_Mouse_pb->update();
    }
    ShowReadouts(at, offset);
}

void TZuzi_Hansha_moni_frm::H_moni_Bairitu_edtChange() {
    double size = 0.0;
    // Half-typed text such as an empty box or "0" changes nothing. A usable size rescales the
    // frame at once, but frameSize_ takes it only when the box is left.
    if (ReadFrameSize(H_moni_Bairitu_edt, size)) {
        UpdateFrame();
        LoadTrackers();
        H_moni_Mouse_pb->update();
    }
}

void TZuzi_Hansha_moni_frm::H_moni_Bairitu_edtExit() {
    // Leaving the box settles the size. Unusable text leaves frameSize_ as it was, and the next
    // line writes that last good size back into the box.
    ReadFrameSize(H_moni_Bairitu_edt, frameSize_);
    H_moni_Bairitu_edt->setText(QString::fromStdString(MouseFixed(frameSize_, 2)));
    UpdateFrame();
    // The points are taken again from the grid's metres, so a new range moves them on the screen
    // without changing the polygon.
    LoadTrackers();
    H_moni_Mouse_pb->update();
}

void TZuzi_Hansha_moni_frm::PaintMouseFrame(TCanvas& canvas, const TRect& rect) {
    drawn_.DrawBackground(canvas, rect, kFrameBack);
    DrawGridLines(canvas, rect, 4, 4);
    // The face goes over the background and its grid lines, and the area's polygon is drawn last
    // so that the face does not cover it.
    face_.DrawFilledPolygon(canvas, true);
    // Only a finished polygon of at least three points is filled. One still being drawn, or too
    // short, is shown as an open line.
    if (!drawn_.drawing && drawn_.points.size() > 2) {
        drawn_.DrawFilledPolygon(canvas, false);
        return;
    }
    const Thansha_moni* area = Current();
    const TColor sunlit = area ? area->ColorMain : clBlack;
    drawn_.DrawPolyline(canvas, sunlit);
    if (band_ && drawn_.drawing && !drawn_.points.empty()) {
        TPoint last = drawn_.points.back();
        DrawRubberBandLine(canvas, drawn_.points.back(), cursor_, last);
    }
}

bool TZuzi_Hansha_moni_frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == H_moni_Mouse_pb) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton || mouse->button() == Qt::RightButton) {
                MouseDown(mouse->button() == Qt::LeftButton ? mbLeft : mbRight, at.x(), at.y());
                // The press is used up here, whereas moves and leaving go on to the base class
                // after they have been handled.
                return true;
            }
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            MouseMove(at.x(), at.y());
        } else if (event->type() == QEvent::Leave && band_) {
            band_ = false;
            H_moni_Mouse_pb->update();
        }
    }
    return QDialog::eventFilter(watched, event);
}
