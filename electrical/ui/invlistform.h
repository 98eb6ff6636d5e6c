#pragma once
// The inverter detail list: the settings of every inverter of a system side
// by side, one column each, with check boxes to pick inverters (singly, all,
// or by dragging a rectangle over them) and "設定" to edit the first picked
// one in the inverter settings dialog and copy the result into the others.
// It works on a copy of the caller's records and writes them back on OK.

#include "equipment/inverter.h"
#include "equipment/moduledatabase.h"

#include <QDialog>
#include <QPoint>

#include <functional>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TStringGrid;

class TIV_inv_Kousei_frm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxInverters = 400;
    static constexpr int kColumnWidth = 120;
    static constexpr int kRowHeight = 20;

    TIV_inv_Kousei_frm(QWidget* owner, std::vector<Tinv>* targets, bool usePhotonData,
                       const TEquipmentFolders& folders = DefaultEquipmentFolders());

    const std::vector<Tinv>& Inverters() const { return inverters_; }
    TStringGrid* Grid() const { return grid_; }
    QCheckBox* CheckBox(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
    QWidget* Image() const { return image_; }
    QWidget* Panel() const { return panel_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }
    QPushButton* SetButton() const { return setButton_; }
    bool Dragging() const { return dragging_; }
    QRect BandRect() const;

    void FillList();
    void UpdateButtons();
    // The edit of "設定": edit(record) runs the settings dialog on the first
    // checked record and returns whether it was confirmed.
    std::function<bool(Tinv& record)> EditRecord;

    // The image's mouse events, in image coordinates.
    void ImageMouseDown(Qt::MouseButton button, QPoint at);
    void ImageMouseMove(Qt::MouseButtons buttons, QPoint at);
    void ImageMouseUp(Qt::MouseButton button, QPoint at);
    void TimerTick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InvSetClick();
    void OkClick();
    int ScrollPosition() const;
    int VisibleHeight() const;

    std::vector<Tinv>* targets_;
    std::vector<Tinv> inverters_;
    bool usePhotonData_;
    TEquipmentFolders folders_;
    std::vector<QCheckBox*> boxes_;
    TStringGrid* grid_ = nullptr;
    QGroupBox* group_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* panel_ = nullptr;
    QWidget* image_ = nullptr;
    QPushButton* allOn_ = nullptr;
    QPushButton* allOff_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QTimer* timer_ = nullptr;
    bool dragging_ = false;
    QPoint bandStart_;
    int bandEndX_ = 0;
    int bandEndY_ = 0;
    QPoint lastMouse_;
};
