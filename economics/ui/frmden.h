#pragma once
// The tariff dialog "電気料金契約プラン": the residential and industrial tariffs
// of the ten regional utilities, shown one utility at a time under that
// utility's own plan pages, and written into the two tariff files by Apply
// and OK. The rules live in economics/tariffdialog.h; this form shows its
// state and hands it every user action.

#include "economics/tariffdialog.h"

#include <QDialog>

#include <map>
#include <string>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TEcono;
class TStringGrid;
class THourStripWidget;

namespace frmden_detail {
class TPageBuilder;
class TCellDelegate;
} // namespace frmden_detail

class Tfrm_den : public QDialog {
    Q_OBJECT
public:
    Tfrm_den(QWidget* owner, const TEcono& econo);
    ~Tfrm_den() override;

    TariffDialog::TTariffDialog& Model() { return model_; }

    QLineEdit* EditOf(const std::string& name) const;
    TStringGrid* GridOf(const std::string& name) const;
    THourStripWidget* StripOf(const std::string& name) const;
    QLabel* LabelOf(const std::string& name) const;
    QWidget* TabOf(const std::string& name) const;

    // Runs the exit handler of the control being edited, as leaving it would.
    void CommitFocused();

    QRadioButton* RdBtnKatei = nullptr;
    QRadioButton* RdBtnSangyo = nullptr;
    QComboBox* cmb_company = nullptr;
    QWidget* PnlKatei = nullptr;
    QWidget* PnlSangyo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QComboBox* cmb_plan = nullptr;
    QComboBox* cmb_plan2 = nullptr;
    QComboBox* cmb_denatsu = nullptr;
    QComboBox* cmb_denatsu2 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Apply = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class frmden_detail::TPageBuilder;

    void BuildResidentialPages();
    void BuildIndustryPanel(QWidget* panel);
    void BuildCommonPrices(QWidget* panel, const char* suffix);
    QLineEdit* MakeEdit(QWidget* parent, const std::string& name);
    QLabel* MakeLabel(QWidget* parent, const std::string& name, const char* text);
    TStringGrid* MakeTierGrid(QWidget* parent, const std::string& name);
    TStringGrid* MakeCourseGrid(QWidget* parent);
    THourStripWidget* MakeStrip(QWidget* parent, const std::string& name);
    QComboBox* MakeCombo(QWidget* parent, const char* name, int kind, bool voltage);

    void FormShow();
    void Refresh();
    void SetupCompanyPages();
    void FocusChanged(QWidget* now);
    std::string ControlOf(QWidget* widget) const;
    void Enter(const std::string& control);
    void Exit(const std::string& control);
    void ApplyClick();
    void OkClick();

    TariffDialog::TTariffDialog model_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, TStringGrid*> grids_;
    std::map<std::string, THourStripWidget*> strips_;
    std::map<std::string, QLabel*> labels_;
    std::map<std::string, QWidget*> named_;
    std::map<std::string, QString> designed_; // the designed captions of retitled labels
    std::map<std::string, QString> designedTabs_;
    std::map<std::string, frmden_detail::TCellDelegate*> delegates_;
    std::string focused_;
    bool shown_ = false;
    bool refreshing_ = false;
    int labelCount_ = 0;
    // The context of the watch on the application's focus: the last member, so
    // the watch ends before the other members and the base go (a widget being
    // destroyed moves the focus).
    QObject focusWatch_;
};
