#pragma once
// The currency dialog: edits the project currency of the economics model and,
// with it, the default currency that the settings file keeps for later
// projects. Nothing reaches the model before OK.

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEcono;
class TLabeledEdit;

class TFormCurrencySetting : public QDialog {
    Q_OBJECT
public:
    // Byte limits of the texts in the ANSI code page, as the project file keeps them.
    static constexpr int kNameBytes = 10;
    static constexpr int kPrefixBytes = 3;
    static constexpr int kSuffixBytes = 12;
    static constexpr double kSampleAmount = 123456789.0;

    TFormCurrencySetting(QWidget* owner, bool projectOpen, TEcono* economicsModel);

    void ButtonOKClick();
    void ButtonCancelClick();
    void EditCurrencyNameChange();
    void ComboBoxDecimalPlacesChange();

    // The sample amount with that many decimals.
    static std::string FormatSample(int decimals);
    // The stored currency is yen and the typed name differs from it.
    bool IsLeavingYen() const;
    void ShowNoCurrencyError() const;
    bool ConfirmPlanUnusable() const;

    // Set by OK when the name or the number of decimals changed.
    bool Changed() const { return changed_; }
    // The decimals of the list's selection; -1 without one.
    int SelectedDecimals() const;

    QLabel* LabelCurrencyName;
    QLineEdit* EditCurrencyName;
    QLabel* LabelCurrencySymbols;
    QLineEdit* EditSymbolPrefix;
    TLabeledEdit* LabeledEditSymbolSuffix;
    QLabel* LabelDecimalPlaces;
    QComboBox* ComboBoxDecimalPlaces;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

private:
    void ShowSample(int decimals);

    TEcono* economicsModel_;
    bool projectOpen_;
    bool changed_ = false;
};
