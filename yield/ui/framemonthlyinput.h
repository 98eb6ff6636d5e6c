#pragma once
// The embeddable twelve-month input frame: one grid column per series of
// twelve monthly values. Hosts set it up once with their arrays and rules and
// run OKBtnClick on their own OK; the arrays are written only then.

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class TStringGrid;
class TMonthlyGridBinding;
class TMonthlyInput;

class TFrameMonthlyInput : public QWidget {
    Q_OBJECT
public:
    explicit TFrameMonthlyInput(QWidget* owner = nullptr);

    void Setup(std::vector<double*> targets, std::vector<double*> defaults,
               std::vector<double> minima, std::vector<double> maxima,
               std::vector<std::string> titles, std::vector<int> keyKinds, int decimals,
               bool blankStart);

    // Commits a pending edit, then writes the values into the host's arrays.
    void OKBtnClick();
    bool AllCellsFilled() const;
    // Paints the empty value cells yellow from now on.
    void MarkEmptyCells();
    void PasteItemClick();

    const TMonthlyInput& Model() const;

    TStringGrid* StringGrid1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QMenu* PopupMenu;
    QAction* PasteItem;

private:
    TMonthlyGridBinding* binding_;
};
