#pragma once
// The irradiance table per array ("アレイ別日射強度"): the clear-day global
// irradiance on each PV array's plane at the document's model time, for
// reading and copying (comma-separated lines).

#include <QDialog>

class QAction;
class QMenu;
class QPushButton;
class TCadManager;
class TStringGrid;

class TIV_Pnl_Nissyakyodo_frm : public QDialog {
    Q_OBJECT
public:
    TIV_Pnl_Nissyakyodo_frm(QWidget* owner, const TCadManager& model);

    void FitGrid();
    void CopyItemClick();

    TStringGrid* StringGrid1;
    QPushButton* OKBtn;
    QMenu* PopupMenu1;
    QAction* CopyItem;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill();

    const TCadManager& model_;
    bool shown_ = false;
};
