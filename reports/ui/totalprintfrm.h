#pragma once
// The summary print dialog ("統合印刷"): the texts and show flags of the
// one-page summary (reports/summaryprint.h) and the two conversion factors,
// with the page's preview and print through the program's print driver. OK
// applies every setting; preview and print apply them too before they draw,
// and so does every drawing of the page, so what a preview applied stays
// applied when the dialog is then cancelled. The default button writes the
// defaults into the models at once.

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TEcono;
class TEconoChohyo;
class TGraphPlotEconomy;
class Tgraph_plot;
class Tkage;
class TPowerChohyo;
class Twatt;

namespace Common::Print {
class TPage;
class TPrinter;
} // namespace Common::Print

class TTotalPrint_frm : public QDialog {
    Q_OBJECT
public:
    TTotalPrint_frm(QWidget* owner, Tkage* document, Twatt* watt, TEcono* econo,
                    TPowerChohyo* powerReport, TEconoChohyo* economyReport, Tgraph_plot* powerPlot,
                    TGraphPlotEconomy* recoveryPlot);
    ~TTotalPrint_frm() override;

    // The print driver (not owned) or none; the preview and print buttons
    // are enabled exactly when one is given.
    void SetPrinter(Common::Print::TPrinter* printer);
    // The program's settings file written after every application of the
    // settings (the main window's SaveSettings); none: nothing is written.
    std::function<void()> SaveSettings;

    void StoreTexts();
    void ApplySettings();
    // Images/report01.bmp of the program folder (report01_QZV.bmp in the OEM
    // edition); a picture that cannot be read leaves the background empty.
    void LoadBackground();
    // The content's page: the settings applied, the background read, the
    // page drawn in the printable rectangle.
    void PrintContentPage(Common::Print::TPage& page);
    // False (after its message) when the page cannot be printed now: no
    // annual results, no report rows, or overlapping objects.
    bool CheckPrintable() const;
    // False (after naming it) while a text field holds a character the
    // edition's code page cannot hold, which its save would lose.
    bool CheckSavedTexts();
    const QImage& Background() const { return background_; }

    void Prev_btnClick();
    void Print_btnClick();
    void Ok_ButtonClick();
    void Default_BtnClick();
    void Module_CBClick();
    // The factor edit left (tag 0 oil, 1 CO2): a number from 0 to 100 is
    // written "0.000##", anything else gets the stored factor back.
    void eco_edtExit(int tag);
    // The edit yellow while its text is not a number from 0 to 100.
    void FactorChange(int tag);

    QLineEdit* Title_edt = nullptr;
    QPlainTextEdit* Addr_memo = nullptr;
    QLineEdit* FreeTitle_edt = nullptr;
    QPlainTextEdit* Cmnt_memo = nullptr;
    QCheckBox* Yoryo_CB = nullptr;
    QCheckBox* Kosei_CB = nullptr;
    QCheckBox* Module_CB = nullptr;
    QCheckBox* Kata_CB = nullptr;
    QCheckBox* Load_CB = nullptr;
    QCheckBox* Reduce_CB = nullptr;
    QCheckBox* Cost_CB = nullptr;
    QCheckBox* Note_CB = nullptr;
    QLineEdit* Oil_EB = nullptr;
    QLineEdit* CO2_EB = nullptr;
    QPlainTextEdit* Note1_memo = nullptr;
    QPlainTextEdit* Note2_memo = nullptr;
    QPlainTextEdit* Note3_memo = nullptr;
    QPushButton* Default_Btn = nullptr;
    QPushButton* Prev_btn = nullptr;
    QPushButton* Print_btn = nullptr;
    QPushButton* Ok_Button = nullptr;
    QPushButton* Cancel_btn = nullptr;

    std::array<QCheckBox*, 4> ResultChecks{};
    std::array<QLineEdit*, 2> FactorEdits{};
    std::array<QPlainTextEdit*, 3> NoteMemos{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillControls();
    void PreviewOrPrint(bool preview);
    double StoredFactor(int tag) const;

    Tkage* document_;
    Twatt* watt_;
    TEcono* econo_;
    TPowerChohyo* powerReport_;
    TEconoChohyo* economyReport_;
    Tgraph_plot* powerPlot_;
    TGraphPlotEconomy* recoveryPlot_;
    Common::Print::TPrinter* printer_ = nullptr;
    QImage background_;
};

// The factor as "0.000##": three to five decimals.
std::string TotalPrintFactorText(double value);
