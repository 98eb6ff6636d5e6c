#pragma once
// The costs dialog (コスト計算): the initial costs, the running costs, a loan
// with its repayment shown while typing, the rise of the purchase price and
// the deterioration, on a working copy of the project's cost record that
// reaches the economics model only on OK. The rules are those of
// economics/costsetting.h and economics/initialcosttable.h; the dialog binds
// them to its controls.

#include "economics/cost.h"
#include "economics/costsetting.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IEquipmentExtractor;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TEcono;
class TStringGrid;
namespace Common::Print {
class TPrinter;
}
namespace Report {
struct TFacilityInformation;
}
namespace Economy::InitialCost {
class TInitialCostEditor;
class TInitialCostPage;
}

class TCost_Accounting_frm : public QDialog {
    Q_OBJECT
public:
    TCost_Accounting_frm(QWidget* owner, TEcono* econo,
                         const Report::TFacilityInformation* facility,
                         const IEquipmentExtractor* extractor, Common::Print::TPrinter* printer);
    ~TCost_Accounting_frm() override;

    void FormShow();
    void BtnOKClick();
    // A quotation kept in the quotation editor goes into the project at once.
    void StoreQuotationDocument(const std::vector<char>& quotation);

    // Loan and rate fields.
    void ChkUseLoanClick();
    void LEdtDurationChange();
    void LEdtDurationExit();
    void LEdtLoanMoneyChange();
    void LEdtLoanMoneyExit();
    void LEdtLoanRateChange();
    void LEdtLoanRateExit();
    void CbxLoanKindChange();
    void LEdt_rate_increase_buyChange();
    void LEdt_rate_increase_buyExit();
    void LEdt_DeteriorationChange();
    void LEdt_DeteriorationExit();
    void EdtStartYearExit();
    void EdtStartMonthExit();

    // Running costs.
    void CommitRunningCostCell();
    void SGrdRunningCostSelectCell(int column, int row);
    void CbxPaymentChange(int itemIndex);
    void BtnRunningCostTemplateClick();
    void LoadRunningCostTemplate(const std::string& path);

    const TSystemCost& WorkingCost() const { return working_; }
    float PriceRise() const { return priceRise_; }
    float Deterioration() const { return deterioration_; }
    Economy::InitialCost::TInitialCostEditor& InitialCostEditor() { return *editor_; }
    Economy::CostSetting::TRunningCostTable& RunningCosts() { return running_; }
    // The payment interval selector while it stands over a named row's cell.
    QComboBox* PaymentSelector() const { return paymentSelector_; }

    QTabWidget* PageControl;
    Economy::InitialCost::TInitialCostPage* Sht_InitCost;
    QWidget* Sht_RunningCost;
    QWidget* Sht_LoanAndTax;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    TStringGrid* SGrdRunningCost;
    TStringGrid* SGrdRunningSumCost;
    QPushButton* BtnRunningCostTemplate;
    QComboBox* CmbRunningTotalCaption;
    QGroupBox* GroupBox3;
    QLineEdit* EdtStartYear;
    QLineEdit* EdtStartMonth;

    QCheckBox* ChkUseLoan;
    QGroupBox* GbxLoanGroup;
    QLineEdit* LEdtDuration;
    QLabel* LblDurationUnit;
    QLineEdit* LEdtLoanMoney;
    QLabel* LblLoanMoney;
    QLineEdit* LEdtLoanRate;
    QLabel* LblLoanRate;
    QLabel* LblLoanRateUnit;
    QComboBox* CbxLoanKind;
    QLabel* LblLoanKind;
    QLineEdit* LEdtTotalPayment;
    QLabel* LbTotalPaymentUnit;
    QFrame* effective_pnl;
    QLineEdit* effective_edt;
    QGroupBox* GB_rate_increase;
    QLineEdit* LEdt_rate_increase_buy;
    QGroupBox* GB_Deterioration;
    QLineEdit* LEdt_Deterioration;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class TRunningCostDelegate;

    void BuildRunningCostTab();
    void BuildLoanTab();
    void LoadLoanAndStartDate();
    void ShowLoanDisplays();
    void PreviewLoanField(Economy::CostSetting::TCostField field, QLineEdit* edit);
    void ColourField(Economy::CostSetting::TCostField field, QLineEdit* edit);
    void ShowRunningGrid();
    void SyncPaymentSelector();
    void CommitFocusedField();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TEcono* econo_;
    const Report::TFacilityInformation* facility_;
    TSystemCost working_;
    std::vector<std::string> intervalNames_;
    Economy::CostSetting::TRunningCostTable running_;
    int selectedColumn_ = 0;
    int selectedRow_ = 1;
    bool updating_ = false;
    bool showingGrid_ = false;
    int templateKind_ = 1;
    float priceRise_ = 0.0f;
    float deterioration_ = 0.0f;
    // What OK would store as the dialog was shown, with nothing changed: OK
    // stores only what differs from it, so that a record read in a shorter
    // form, or a rate that its percent text does not give back exactly, stays
    // as it was read.
    struct TShown {
        TSystemCost cost;
        float priceRise;
        float deterioration;
    };
    std::optional<TShown> shown_;
    std::map<QWidget*, std::function<void()>> exits_;
    QPointer<QComboBox> paymentSelector_;
    int paymentSelectorRow_ = 0;
    bool openingSelector_ = false;
    std::unique_ptr<Economy::InitialCost::TInitialCostEditor> editor_;
    // The context of the edits' exit hooks: the last member, so the hooks end
    // before the other members and the base go (a form being destroyed moves
    // the focus out of its edit).
    QObject focusWatch_;
};
