#pragma once
// The site azimuth dialog "方位設定": the angle in degrees, 0 up (plus Y),
// left positive and right negative, within -180 .. 180. Leaving the edit with
// a text that is no such angle restores the last accepted one; OK takes the
// angle shown. The caller sets the azimuth after OK and names the undo step
// after the dialog's caption.

#include "sitetools/directionsetting.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Cad::SettingView {

// The picture of the convention: a circle with X to the right and Y up, an
// angle alpha measured from Y, "+" on the left arc and "-" on the right one.
class TDirectionPicture : public QWidget {
public:
    explicit TDirectionPicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Cad::SettingView

class TFormDirectionSetting : public QDialog {
public:
    TFormDirectionSetting(QWidget* owner, double degrees);

    QLabel* LabelDescription;
    QLineEdit* EditValue;
    QLabel* LabelUnit;
    Cad::SettingView::TDirectionPicture* ImageDescription;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    double GetValue() const { return setting_.GetValue(); }

    void EditValueChange();
    void EditValueExit();
    void ButtonOkClick();
    // 1 OK, 2 Cancel.
    int ShowModal();

private:
    Cad::SettingView::TDirectionSetting setting_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
