#pragma once
// "電気回路構成": the circuit configuration dialog. It works on a
// TCircuitWork (copies of the engine's PCS settings, of every PV array and of
// the wiring); OK runs the diagnosis, asks when there are warnings, and
// writes back through ApplyConfiguration. Cancel discards the copies.

#include "electrical/circuitwork.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class TCircuitListModel;
struct TCircuitDialogArgs;

class TIV_mdl_Kousei_frm : public QDialog {
    Q_OBJECT
public:
    TIV_mdl_Kousei_frm(QWidget* owner, TIV* iv, Tkage* zuzi, Twatt* watt, bool usePhotonData);
    ~TIV_mdl_Kousei_frm() override;

    TCircuitWork& Work() { return *work_; }
    const TCircuitWork& Work() const { return *work_; }
    int GetPanelCount() const { return work_->GetPanelCount(); }
    const Tpanel* GetPanel(int i) const { return work_->GetPanel(i); }

    // Runs every modal sub-window; tests replace it.
    std::function<int(QDialog&)> ExecDialog;
    // The 3D array picker over the dialog's rectangle; true when it wired.
    std::function<bool(TwiringControl& wiring)> SelectWireArray;

    void FormShow();
    void UpdateSummary();
    void UpdatePvRatio();
    void UpdatePcsModelLabel();
    void CheckSizeEdits();
    void IV_inv_edtExit();
    void IV_siri_para_edtExit(int tag);
    void IV_Kessen_DEL_btnClick();
    void IV_Kessen_AUTO_btnClick();
    void Hoko_RGClick();
    void RBtn_SimpleClick();
    void RBtn_DetailClick();
    void Watt_Set_Inv_edtExit();
    void Btn_ConfigClick();
    void String_kosei_btnClick();
    void ButtonBoosterClick();
    void ButtonSystemDetailClick();
    void OKBtnClick();

    // ---- the list ----
    void SyncColumns();
    void ReadColumnOrder();
    void ColumnMenuItemClick(QAction* item);
    void SortByColumn(int tag);
    void UpdateListButtons();
    void SelectRow(int row);
    void EditSelectedWiring();
    void OpenWiringEditor(int panelIndex);
    void ButtonCadClick();
    void ButtonTopClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void ButtonBottomClick();

    QLineEdit* IV_inv_edt;
    QLineEdit* IV_siri_edt;
    QLineEdit* IV_para_edt;
    QLabel* LblInvMax;
    QLabel* LblParallelMax;
    QLabel* LblIPS;
    QLabel* LabelKairoSu;
    QLabel* alert_lbl;
    QPushButton* String_kosei_btn;
    QRadioButton* RBtn_Simple;
    QRadioButton* RBtn_Detail;
    QLineEdit* Watt_Set_Inv_edt;
    QPushButton* Btn_Config;
    QLabel* LabelPcsModel;
    QPushButton* ButtonBooster;
    QGroupBox* Hoko_RG;
    QRadioButton* Hoko_LeftRight;
    QRadioButton* Hoko_UpDown;
    QPushButton* IV_Kessen_AUTO_btn;
    QPushButton* IV_Kessen_DEL_btn;
    QPushButton* ButtonCad;
    QTableView* ListView;
    QMenu* PopupMenuColumn;
    QPushButton* ButtonTop;
    QPushButton* ButtonUp;
    QPushButton* ButtonDown;
    QPushButton* ButtonBottom;
    QPushButton* ButtonEditWiring;
    QLabel* LblSysCapacity;
    QLabel* LabelPvCapaRatio;
    QLabel* LabelAllModule;
    QLabel* LabelDummyModule;
    QLabel* LabelRealModule;
    QPushButton* ButtonSystemDetail;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildColumnMenu();
    void SizeEditChanged();
    CircuitSizes::TSizeTexts SizeTexts() const;
    void SetSizeTexts(const CircuitSizes::TSizeTexts& texts);
    void ListChanged();
    void ShowSelection();
    void AutoSizeColumns();

    std::unique_ptr<TCircuitWork> work_;
    Tkage* zuzi_;
    TCircuitListModel* model_ = nullptr;
    bool shown_ = false;
    bool syncing_ = false;
};

// The document's circuit command: shows the dialog and on OK hands the
// working arrays' cells back through the arguments. 1 for OK, 2 otherwise.
int RunCircuitConfiguration(QWidget* owner, TCircuitDialogArgs& args, TIV& iv, Twatt& watt);
