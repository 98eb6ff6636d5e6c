#include "sitetools/ui/formdirectionsetting.h"

#include "cadview/ui/editplacement.h"
#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace Cad::SettingView {

TDirectionPicture::TDirectionPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImageDescription"));
}

void TDirectionPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QPointF c(width() / 2.0, height() / 2.0 + 4);
    const double r = std::min(width(), height()) / 2.0 - 18;
    p.setPen(QPen(Qt::gray, 1));
    p.drawEllipse(c, r, r);
    // The axes, Y up and X to the right.
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(c.x() - r - 6, c.y()), QPointF(c.x() + r + 6, c.y()));
    p.drawLine(QPointF(c.x(), c.y() + r + 6), QPointF(c.x(), c.y() - r - 6));
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QPointF(c.x() + r + 4, c.y() + 13), QStringLiteral("X"));
    p.drawText(QPointF(c.x() + 5, c.y() - r - 4), QStringLiteral("Y"));
    // The angle alpha from Y, turned to the left (positive).
    const double alpha = 35.0 * M_PI / 180.0;
    const QPointF tip(c.x() - r * std::sin(alpha), c.y() - r * std::cos(alpha));
    p.setPen(QPen(QColor(0, 0, 192), 2));
    p.drawLine(c, tip);
    QPainterPath arc;
    const QRectF small(c.x() - r / 2, c.y() - r / 2, r, r);
    arc.arcMoveTo(small, 90);
    arc.arcTo(small, 90, 35);
    p.setPen(QPen(QColor(0, 0, 192), 1));
    p.drawPath(arc);
    p.drawText(QPointF(c.x() - r / 2 + 2, c.y() - r / 2 - 2), QString(QChar(0x03B1)));
    // The signs on the arcs.
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(192, 0, 0));
    p.drawText(QPointF(c.x() - r * 0.78 - 12, c.y() - r * 0.78 + 2), QStringLiteral("+"));
    p.drawText(QPointF(c.x() + r * 0.78 + 4, c.y() - r * 0.78 + 2), QStringLiteral("-"));
}

} // namespace Cad::SettingView

TFormDirectionSetting::TFormDirectionSetting(QWidget* owner, double degrees)
    : QDialog(owner), setting_(degrees) {
    using namespace DialogControls;
    setObjectName(QStringLiteral("FormDirectionSetting"));
    setWindowTitle(QString::fromUtf8("方位設定"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    LabelDescription =
        MakeLabel(this, "LabelDescription", "（左＋←上0°→右-）", 12, 12, 200);
    EditValue = MakeEdit(this, "EditValue", 12, 36, 100, 0);
    EditValue->setAttribute(Qt::WA_InputMethodEnabled, false);
    LabelUnit = MakeLabel(this, "LabelUnit", "°", 116, 37, 16);
    ImageDescription = new Cad::SettingView::TDirectionPicture(this);
    ImageDescription->setGeometry(12, 68, 140, 140);
    ButtonOk = MakeButton(this, "ButtonOk", "OK", 0, 220, 75);
    ButtonOk->setDefault(true);
    ButtonOk->setAutoDefault(true);
    ButtonCancel = MakeButton(this, "ButtonCancel", "キャンセル", 0, 220, 75);

    ApplyUiFont(this);
    Translation::Translate("TFormDirectionSetting", this);

    for (QPushButton* b : {ButtonOk, ButtonCancel}) {
        b->resize(std::max(75, b->sizeHint().width()), b->height());
    }
    LabelDescription->adjustSize();
    const int width =
        std::max({ButtonOk->width() + ButtonCancel->width() + 32,
                  LabelDescription->x() + LabelDescription->width() + 12, 164});
    ButtonCancel->move(width - 12 - ButtonCancel->width(), ButtonCancel->y());
    ButtonOk->move(ButtonCancel->x() - 8 - ButtonOk->width(), ButtonOk->y());
    ImageDescription->move((width - ImageDescription->width()) / 2, ImageDescription->y());
    setFixedSize(width, 256);

    EditValue->setText(QString::fromStdString(Cad::SettingView::TDirectionSetting::Format(degrees)));
    SetEditRightAligned(EditValue);
    FilterEditKeys(EditValue, [](char key) { return FilterNumericKey(key); });
    connect(EditValue, &QLineEdit::textChanged, this, [this] { EditValueChange(); });
    CadInputForms::OnEditExit(EditValue, &focusWatch_, [this] { EditValueExit(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDirectionSetting::EditValueChange() {
    SetEditValidColor(EditValue, Cad::SettingView::TDirectionSetting::IsAcceptable(
                                     EditValue->text().toStdString()));
}

void TFormDirectionSetting::EditValueExit() {
    EditValue->setText(QString::fromStdString(setting_.Exit(EditValue->text().toStdString())));
}

void TFormDirectionSetting::ButtonOkClick() {
    // The text is normalised as it would be when the edit lost the focus.
    EditValueExit();
    accept();
}

int TFormDirectionSetting::ShowModal() {
    return exec() == QDialog::Accepted ? 1 : 2;
}
