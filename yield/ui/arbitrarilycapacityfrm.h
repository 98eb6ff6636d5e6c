#pragma once
// The user-set capacity dialog of output control: one capacity in kW per
// inverter, typed into a grid of 400 rows. It works on its own list; the
// caller takes GetCapacities after OK.

#include "yield/capacityinput.h"

#include <QDialog>

#include <vector>

class QPushButton;
class QWidget;
class TFilteredCellDelegate;
class TStringGrid;

class TFormArbitrarilyCapacity : public QDialog {
    Q_OBJECT
public:
    TFormArbitrarilyCapacity(QWidget* owner, const std::vector<double>& capacities);
    ~TFormArbitrarilyCapacity() override;

    void GetCapacities(std::vector<double>& capacities) const { capacities = capacities_; }

    void ButtonOkClick();
    // Checks the cell that was entered last (leaving it, or the grid); a
    // refused entry is told. False when it was refused.
    bool ValidateCell();
    const PowerControl::TUserCapacityInput& Model() const { return model_; }

    QWidget* PanelGrid;
    TStringGrid* StringGrid;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

private:
    void ShowCell(int row);
    void CellEntered(int row);

    PowerControl::TUserCapacityInput model_;
    TFilteredCellDelegate* delegate_;
    std::vector<double> capacities_;
    bool syncing_ = false;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
