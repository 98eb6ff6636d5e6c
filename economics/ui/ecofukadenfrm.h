#pragma once
// The load and price dialog (負荷電力量　（税込み）): the utility, residential
// or industrial use, the contract, the monthly load per time band with its
// charges, the selling terms and the load reduction rate of the project. It
// binds the controls to TLoadPricePresenter (economics/loadprice.h), which
// holds the rules; OK hands the edited tariff to the project's economics,
// Cancel hands nothing back.

#include "economics/loadprice.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QShowEvent;
class TEcono;
class TFilteredCellDelegate;
class TLabeledEdit;
class TStringGrid;

class TEco_Fukaden_frm : public QDialog {
    Q_OBJECT
public:
    TEco_Fukaden_frm(QWidget* owner, TEcono* econo);

    TLoadPricePresenter& Presenter() { return presenter_; }
    // Shows every control as the presenter holds it.
    void ShowControls();
    // Runs the exit check of the focused edit or grid cell, as leaving it would.
    void RunFocusedExit();
    void Btn_OKClick();
    void PasteItemClick();

    QLabel* Lbl_ECom;
    QComboBox* Cmb_ECom;
    QRadioButton* RBtn_katei;
    QRadioButton* RBtn_sangyo;

    QGroupBox* Fuka_input_GB;
    QRadioButton* RBtn_KWTanka;
    QLabel* Lbl_KWTanka;
    QWidget* KWTanka_pnl;
    QLabel* Lbl_KWTanka_Title;
    TLabeledEdit* Edt_KWTanka;
    QRadioButton* RadioButtonSelectPlan;
    QWidget* PanelResidentialPlanSelect;
    QLabel* Lbl_ResidentialPlan;
    QComboBox* ComboBoxResidentialPlanList;
    QWidget* Capacity_edt_pnl;
    QLabel* Lbl_Capacity;
    TLabeledEdit* Edt_Capacity;
    QWidget* PanelComboBoxCapacity;
    QComboBox* ComboBoxCapacity;
    QLabel* Lbl_CapacityUnit;

    QGroupBox* Fuka_input_GB_s;
    QRadioButton* RBtn_KWTanka_s;
    QWidget* kWTanka_edt_pnl_s;
    QLabel* Lbl_KWTanka_s;
    TLabeledEdit* Edt_KWTanka_s;
    QRadioButton* RBtn_kisetsu;
    QRadioButton* RBtn_kiji;
    QWidget* Pnl_plan_denatsu;
    QLabel* Lbl_plan;
    QComboBox* Cmb_plan;
    QLabel* Lbl_denatsu;
    QComboBox* Cmb_denatsu;
    QLabel* Lbl_kV;
    QLabel* Lbl_Capacity_s;
    TLabeledEdit* Edt_Capacity_s;

    QWidget* Pnl_Fukaden;
    TStringGrid* FukaGrid;
    TStringGrid* SumGrid;

    QGroupBox* Uriden_GB;
    QCheckBox* CB_UridenTanka;
    QRadioButton* RBtn_SellValue_fixed;
    QRadioButton* RBtn_SellValue_year;
    QPushButton* Btn_SellValue_set;
    QLabel* Lbl_UridenTanka_TItle;
    QLineEdit* Edt_UridenTanka;
    QLabel* Lbl_UridenTanka_Unit;
    QGroupBox* Uriden_r_GB;
    QRadioButton* U_Year_RB;
    QRadioButton* U_Season_RB;
    QRadioButton* U_Month_RB;
    TLabeledEdit* U_Year_edt;
    std::array<TLabeledEdit*, 12> U_Month_edt{};
    std::array<TLabeledEdit*, 4> U_Season_edt{};

    QWidget* OK_pnl;
    TLabeledEdit* LblEdt_reduce;
    QLabel* Lbl_reduce_unit;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;

    QMenu* PopupMenu;
    QAction* CutItem;
    QAction* CopyItem;
    QAction* PasteItem;
    QAction* InsertItem;
    QAction* DeleteItem;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every control in its designed place (ecofukadenlayout.cpp).
    void BuildControls();
    void FormShow();
    void MakeRatioEdits();
    void AdaptLayoutToLocale();
    void FitSumGrid();
    void ShowGrids();
    void ShowCurrentCell();
    void OnCurrentCellChanged(int row, int col, int previousRow, int previousCol);
    // Return in the load grid: the cell takes what was typed into it, shows
    // the value it took, and the next load cell becomes the current one.
    void LoadGridReturn();
    void OpenPopup(int col, int row, const QPoint& global);
    TLabeledEdit* RatioEdit(int element) const;
    void ExitOf(QWidget* w);
    // A user's change: the handler, then the controls shown again.
    void Act(const std::function<void()>& handler);

    TLoadPricePresenter presenter_;
    TEcono* econo_;
    TFilteredCellDelegate* loadDelegate_ = nullptr;
    bool syncing_ = false;
    bool shown_ = false;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
