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
#include "objectdialogs/ui/fieldedit.h"
#include "roofplan/fusezu.h"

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
constexpr double kTick = 0.2;

} // namespace faceitemdialog_detail
} // namespace

TFaceItemDialog::TFaceItemDialog(QWidget* owner, double planUnit, TFusezu* plan,
                                 const TPlanItem* edited)
    : TTwinFieldDialog(owner, planUnit), plan_(plan), edited_(edited) {}

TFaceItemDialog::~TFaceItemDialog() = default;

TPreviewBox* TFaceItemDialog::MakePreview(QWidget* parent) {
    PB_Image = new TPreviewBox(parent);
    PB_Image->setObjectName(QStringLiteral("PB_Image"));
    PB_Image->setFixedHeight(180);
    PB_Image->setMinimumWidth(690);
    PB_Image->OnPaint = [this](TCanvas& canvas, const TRect& rect) { Paint(canvas, rect); };
    return PB_Image;
}

QWidget* TFaceItemDialog::MakeSideColumn(QWidget* parent, bool startInMetres) {
    using namespace DialogControls;
    auto* column = new QWidget(parent);
    auto* down = new QVBoxLayout(column);
    down->setContentsMargins(0, 0, 0, 0);
    MakeUnitButtons(column, down, startInMetres);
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

void TFaceItemDialog::Commit() {
    TakeFocusedField();
    if (!CanCommit()) {
        return;
    }
    CommitToPlan();
    accept();
}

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

void TFaceItemDialog::FieldLeft() {
    FillFields();
    PB_Image->update();
}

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
    double s = std::min((width - 10) / std::max(worldWidth, 1e-9),
                        (height - 10) / std::max(worldHeight, 1e-9));
    if (!(s > 0.0)) {
        s = 0.0;
    }
    const double o = s > 0.0004 ? -1.5 - 5.0 / s : -1.5;
    previewOrigin_ = o;
    canvas.SetTransform(s, o, s, o, 0, 0, width, height);
    canvas.Font.SetHeight(14);
    return s;
}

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
    canvas.PolygonWorld(points.data(), static_cast<int>(points.size()) - 1);
    canvas.Pen.Width = 1;
}

void TFaceItemDialog::Paint(TCanvas& canvas, const TRect& rect) {
    TDvkCanvas dvk;
    dvk.SetHandle(canvas.Handle());
    PaintPreview(dvk, rect.Width(), rect.Height());
}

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
