#pragma once
// The modal twelve-month input dialog: the grid and rules of the twelve-month
// input frame without blank start or marking. OK writes the committed values
// into the caller's arrays; Cancel and the close box write nothing.

#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QShowEvent;
class TStringGrid;
class TMonthlyGridBinding;
class TMonthlyInput;

class TMonthlyInput_frm : public QDialog {
    Q_OBJECT
public:
    TMonthlyInput_frm(QWidget* owner, std::vector<double*> targets, std::vector<double*> defaults,
                      std::vector<double> minima, std::vector<double> maxima,
                      std::vector<std::string> titles, std::vector<int> keyKinds, int decimals);

    // Commits a pending edit, writes the values and closes with OK.
    void OKBtnClick();
    void PasteItemClick();

    const TMonthlyInput& Model() const;

    TStringGrid* StringGrid1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QMenu* PopupMenu;
    QAction* PasteItem;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMonthlyGridBinding* binding_;
};
