#pragma once
// The modal "CAD色設定" dialog: one button and colour swatch for each CAD
// colour the user may choose, the automatic shade and the standard colours.
// The swatches live on a working copy; OK writes all 36 colours into the
// scheme, Cancel writes nothing.

#include "core/colorsetting.h"

#include <QDialog>

#include <array>
#include <functional>

class QColorDialog;
class QLineEdit;
class QPushButton;
class TPanel;

class TColor_Select_CAD_frm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 36;

    TColor_Select_CAD_frm(QWidget* owner, TColorSetting* scheme);

    std::array<QPushButton*, kRows> RowButtons{};
    std::array<QLineEdit*, kRows> Swatches{};
    TPanel* PanelButtons;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
    QPushButton* BtnDefault;
    QPushButton* BtnZuziSettei;
    QColorDialog* ColorDialog1;
    // Runs the colour dialog and returns whether it was accepted; the modal
    // run unless replaced.
    std::function<bool(QColorDialog*)> RunColorDialog;

    void FormShow();
    // The row's colour through the colour dialog, preset with its swatch.
    void RowClick(int row);
    void BtnZuziSetteiClick();
    void BtnDefaultClick();
    void BtnOKClick();

    TColor SwatchColor(int row) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceRows();
    void ShowSwatches();

    TColorSetting* scheme_;
    TColorSetting working_;
};
