#pragma once
// Two small settings dialogs of the main window: the six graph colours it
// paints the I-V, power and economy graphs with ("グラフ色設定"), and the
// crude-oil and CO2 conversion factors of the economics model ("換算係数設定").
// Both change their record only on OK; the main window then writes the
// settings file.

#include "core/color.h"

#include <QDialog>

#include <array>
#include <functional>

class QColorDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TColorSetting;
class TEcono;

class TColor_Select_Graph_frm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kColors = 6;

    TColor_Select_Graph_frm(QWidget* owner, TColorSetting* colors);

    void FormShow();
    // The row's colour through the colour dialog, preset with its sample.
    void ColorButtonClick(int row);
    void BtnDefaultClick();
    void OKBtnClick();
    TColor SampleColor(int row) const { return samples_[static_cast<std::size_t>(row)]; }

    // In the order background, graph, auxiliary lines, scale, frame, axis caption.
    std::array<QPushButton*, kColors> ColorButtons{};
    std::array<QLineEdit*, kColors> Samples{};
    QPushButton* BtnDefault;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QColorDialog* ColorDialog;
    // Runs the colour dialog, true when accepted; the modal run unless replaced.
    std::function<bool(QColorDialog*)> RunColorDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSamples();

    TColorSetting* colors_;
    std::array<TColor, kColors> samples_{};
};

class TFormConvertCoefficient : public QDialog {
    Q_OBJECT
public:
    TFormConvertCoefficient(QWidget* owner, TEcono* econo);

    void LoadValues();
    // Leaving an edit (0 crude oil, 1 CO2): a valid value is shown in the
    // factor format, anything else gives way to the last valid value.
    void LabeledEditExit(int tag);
    void ButtonDefaultClick();
    void ButtonOkClick();

    QLabel* LabelCrudeOil;
    QLineEdit* LabeledEditCrudeOil;
    QLabel* LabelCrudeOilUnit;
    QLabel* LabelCo2;
    QLineEdit* LabeledEditCo2;
    QLabel* LabelCo2Unit;
    QPushButton* ButtonDefault;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    QLineEdit* Edit(int tag) const { return tag == 0 ? LabeledEditCrudeOil : LabeledEditCo2; }

    TEcono* econo_;
    std::array<double, 2> lastValid_{};
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
