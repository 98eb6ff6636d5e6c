#pragma once
// The array-angle dialog: the absolute azimuth and tilt wanted for an array's
// module surface, and what they are relative to the array's base plane (its
// own direction and tilt). It only reads the array; the PV array dialog takes
// GetRelativeAngles after OK as the array's tilt extension.

#include <QDialog>

#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class Tpanel;

namespace formarrayangle_detail {
class TInputRegulator;
}

class TFormArrayAngle : public QDialog {
public:
    TFormArrayAngle(QWidget* owner, const Tpanel& array);
    ~TFormArrayAngle() override;

    // (relative direction, relative tilt) in degrees from the two texts as
    // they are shown; called after OK, when both hold accepted values.
    std::pair<double, double> GetRelativeAngles() const;

    QLabel* LabelDirectionValue;
    QLabel* LabelBasisDirectionValue;
    QLabel* LabelBasisTiltValue;
    QLineEdit* LabeledEditArrayAzimuth;
    QLineEdit* LabeledEditArrayTilt;
    QLabel* LabeledEditArrayAzimuthLabel;
    QLabel* LabeledEditArrayTiltLabel;
    QLabel* LabelRelativeDirectionValue;
    QLabel* LabelRelativeTiltValue;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Both boxes: the relative labels follow the texts.
    void LabeledEditChange();
    void ButtonOkClick();

private:
    const Tpanel& array_;
    formarrayangle_detail::TInputRegulator* azimuth_ = nullptr;
    formarrayangle_detail::TInputRegulator* tilt_ = nullptr;
};
