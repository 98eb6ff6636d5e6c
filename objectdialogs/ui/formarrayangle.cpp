/*
 * Shows an array's base angles above two editable absolute angles and works out the matching
 * relative direction and tilt after each text change. Each box has a regulator that filters keys,
 * colours the text and holds the last accepted value. A text change runs the form's handler first
 * and the colouring second. OK has both regulators settle their boxes before the dialog accepts,
 * and the caller then reads the result from the texts.
 */
#include "objectdialogs/ui/formarrayangle.h"

#include "core/numformat.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"
#include "model/panel.h"
#include "objectdialogs/arrayangle.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using ObjectDialogs::FormatSurfaceAngle;
using ObjectDialogs::IsValidSurfaceAngle;
using ObjectDialogs::TSurfaceAngleKind;

namespace formarrayangle_detail {

// One angle box: its key filter, its colour after each change (after the
// form's own change handling) and leaving it, which keeps a valid text's value
// and shows the last accepted value again. It belongs to its box.
class TInputRegulator : public QObject {
public:
    // The edit becomes the parent, so it deletes the regulator and edit_ cannot outlive its
    // target. onChange may be empty.
    TInputRegulator(QLineEdit* edit, TSurfaceAngleKind kind, double value,
                    std::function<void()> onChange)
        : QObject(edit), edit_(edit), kind_(kind), value_(value) {
        FilterEditKeys(
            edit, [kind](char key) { return ObjectDialogs::AcceptsSurfaceAngleKey(key, kind); });
        QObject::connect(edit, &QLineEdit::textChanged, this, [this, onChange] {
            if (onChange) {
                onChange();
            }
            SetEditValidColor(edit_, Valid());
        });
        edit->installEventFilter(this);
        SetEditRightAligned(edit);
        // Written after the connection, so this first text already runs onChange and colours the
        // box. The form has not yet stored the pointer to this regulator at that moment, so
        // onChange must work from the edits and not from azimuth_ or tilt_.
        edit->setText(QString::fromStdString(FormatSurfaceAngle(value_)));
    }

    bool Valid() const { return IsValidSurfaceAngle(edit_->text().toStdString(), kind_); }
    double Value() const { return value_; }

    void Exit() {
        if (Valid()) {
            value_ = ParseNumber(edit_->text().toStdString());
        }
        // A text that differs from the present one raises textChanged, so the colour and the
        // relative labels follow the restored value without a further call.
        edit_->setText(QString::fromStdString(FormatSurfaceAngle(value_)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Deactivating the window or opening a popup keeps a half-typed text as it is; moving
            // to another control, by Tab for example, goes through Exit.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                Exit();
            }
        }
        // The base returns false, so the edit still handles its own focus event.
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* edit_;
    TSurfaceAngleKind kind_;
    double value_;
};

} // namespace formarrayangle_detail

using formarrayangle_detail::TInputRegulator;

// The array is kept by reference and not copied, so it must outlive the dialog, including the
// caller's GetRelativeAngles after OK.
TFormArrayAngle::TFormArrayAngle(QWidget* owner, const Tpanel& array)
    : QDialog(owner), array_(array) {
    setObjectName(QStringLiteral("FormArrayAngle"));
    setWindowTitle(QString::fromUtf8("アレイ面角度"));
    setFixedSize(316, 248);
    using DialogControls::MakeEdit;
    using DialogControls::MakeLabel;
    const auto value = [&](const char* name, int y) {
        QLabel* l = MakeLabel(this, name, "", 170, y, 90);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    MakeLabel(this, "LabelDirection", "方位設定", 12, 12, 150);
    LabelDirectionValue = value("LabelDirectionValue", 12);
    MakeLabel(this, "LabelBasisDirection", "基準面の向き", 12, 38, 150);
    LabelBasisDirectionValue = value("LabelBasisDirectionValue", 38);
    MakeLabel(this, "LabelBasisTilt", "基準面の傾斜角", 12, 64, 150);
    LabelBasisTiltValue = value("LabelBasisTiltValue", 64);
    MakeLabel(this, "LabelArrayAzimuth", "アレイ面方位角", 12, 96, 150);
    LabeledEditArrayAzimuth = MakeEdit(this, "LabeledEditArrayAzimuth", 170, 95, 90, 0);
    LabeledEditArrayAzimuthLabel =
        MakeLabel(this, "LabeledEditArrayAzimuthLabel", "°", 264, 96, 30);
    MakeLabel(this, "LabelArrayTilt", "アレイ面傾斜角", 12, 124, 150);
    LabeledEditArrayTilt = MakeEdit(this, "LabeledEditArrayTilt", 170, 123, 90, 0);
    LabeledEditArrayTiltLabel = MakeLabel(this, "LabeledEditArrayTiltLabel", "°", 264, 124, 30);
    MakeLabel(this, "LabelRelativeDirection", "基準面に対する向き", 12, 156, 150);
    LabelRelativeDirectionValue = value("LabelRelativeDirectionValue", 156);
    MakeLabel(this, "LabelRelativeTilt", "基準面に対する傾斜角", 12, 182, 150);
    LabelRelativeTiltValue = value("LabelRelativeTiltValue", 182);
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setGeometry(70, 212, 84, 26);
    ButtonCancel = new QPushButton(QString::fromUtf8("キャンセル"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Two buttons of 84 with 8 between them are centred in the width of 316: 70 + 84 + 8 + 84 +
    // 70.
    ButtonCancel->setGeometry(162, 212, 84, 26);
    // No default or cancel key: the two buttons or the close box end it.
    ButtonOk->setAutoDefault(false);
    ButtonCancel->setAutoDefault(false);
    ApplyUiFont(this);
    // Runs before the numbers are written, so it cannot replace them, and before the unit labels
    // below are made, since these copy the azimuth unit's translated text.
    Translation::Translate("TFormArrayAngle", this);

    LabelDirectionValue->setText(
        QString::fromStdString(FormatSurfaceAngle(array_.GetAzimuthOffset())));
    LabelBasisDirectionValue->setText(QString::fromStdString(FormatSurfaceAngle(array_.Direction)));
    LabelBasisTiltValue->setText(QString::fromStdString(FormatSurfaceAngle(array_.Tilt)));
    // The azimuth box is filled while the tilt box is still empty, so the
    // relative labels read "---" until the tilt is written.
    const auto change = [this] { LabeledEditChange(); };
    azimuth_ = new TInputRegulator(LabeledEditArrayAzimuth, TSurfaceAngleKind::Azimuth,
                                   array_.GetAzimuth(), change);
    tilt_ = new TInputRegulator(LabeledEditArrayTilt, TSurfaceAngleKind::Tilt,
                                array_.GetSurfaceTilt(), change);
    // The degree labels follow the azimuth box's unit in any language.
    for (QLabel* valueLabel : {LabelDirectionValue, LabelBasisDirectionValue, LabelBasisTiltValue,
                               LabelRelativeDirectionValue, LabelRelativeTiltValue}) {
        auto* degree = new QLabel(LabeledEditArrayAzimuthLabel->text(), this);
        degree->setObjectName(valueLabel->objectName() + QStringLiteral("Unit"));
        // Puts the unit 2 pixels right of its value: a label at 170 that is 90 wide gets its unit
        // at 262.
        degree->setGeometry(valueLabel->x() + valueLabel->width() + 2, valueLabel->y(), 30, 20);
    }
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// The regulators leave with their boxes, before the form's members go.
TFormArrayAngle::~TFormArrayAngle() {
    // The edits are deleted later, by the QWidget base, so both regulator pointers are still valid
    // here. Without this, a focus loss or text change during that later step could reach
    // LabeledEditChange when the form's own part is already gone.
    LabeledEditArrayAzimuth->removeEventFilter(azimuth_);
    LabeledEditArrayTilt->removeEventFilter(tilt_);
    QObject::disconnect(LabeledEditArrayAzimuth, nullptr, azimuth_, nullptr);
    QObject::disconnect(LabeledEditArrayTilt, nullptr, tilt_, nullptr);
}

void TFormArrayAngle::LabeledEditChange() {
    const std::string azimuth = LabeledEditArrayAzimuth->text().toStdString();
    const std::string tilt = LabeledEditArrayTilt->text().toStdString();
    // Each relative angle is worked out from both boxes, so one refused text blanks both labels.
    // The check also keeps half-typed text away from ParseNumber.
    if (!IsValidSurfaceAngle(azimuth, TSurfaceAngleKind::Azimuth) ||
        !IsValidSurfaceAngle(tilt, TSurfaceAngleKind::Tilt)) {
        LabelRelativeDirectionValue->setText(QStringLiteral("---"));
        LabelRelativeTiltValue->setText(QStringLiteral("---"));
        return;
    }
    const auto [direction, relativeTilt] =
        array_.GetRelativeAnglesFor(ParseNumber(azimuth), ParseNumber(tilt));
    LabelRelativeDirectionValue->setText(QString::fromStdString(FormatSurfaceAngle(direction)));
    LabelRelativeTiltValue->setText(QString::fromStdString(FormatSurfaceAngle(relativeTilt)));
}

// A click on OK leaves the box that has the focus; a script's click does not
// move the focus, so both boxes are left here.
void TFormArrayAngle::ButtonOkClick() {
    // Exit may already have run for the box that lost the focus; this second run then starts from
    // the text the first one wrote.
    azimuth_->Exit();
    tilt_->Exit();
    accept();
}

std::pair<double, double> TFormArrayAngle::GetRelativeAngles() const {
    // There is no validity check here, so the texts must have been settled by ButtonOkClick. The
    // calculation is the one behind the relative labels, but its result is not rounded to their
    // format.
    return array_.GetRelativeAnglesFor(ParseNumber(LabeledEditArrayAzimuth->text().toStdString()),
                                       ParseNumber(LabeledEditArrayTilt->text().toStdString()));
}
