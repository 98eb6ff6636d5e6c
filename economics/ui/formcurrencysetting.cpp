/*
 * Shows currency 1 of the economics model for editing and, on OK, checks the texts and writes them
 * back. The constructor sets the byte limits first, then the stored values, and connects the
 * change handlers last, so that filling the fields does not run them. A change of the name locks
 * or frees the decimals list, and a change in the list redraws the sample amount. ButtonOKClick
 * makes its checks before the first write, so a refusal leaves the model as it was.
 */
#include "economics/ui/formcurrencysetting.h"

#include "core/message.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "core/textutil.h"
#include "core/ui/dialogcontrols.h"
#include "core/ui/editregulation.h"
#include "core/ui/savedtextfield.h"
#include "economics/econo.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/stdcontrols.h"
#include "localisation/ui/uifont.h"
#include "platform/codec.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {
namespace formcurrencysetting_detail {

// toStdString gives UTF-8, so this literal must be UTF-8 too; otherwise no typed name would match
// it.
const char* const kYen = "円";

// A warning answered OK or Cancel.
class TPlanUnusableQuestion : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override {
        return {Message::mbOK, Message::mbCancel};
    }
};

std::string TextOf(const QLineEdit* edit) {
    return edit->text().toStdString();
}

// Counts encoded bytes, not characters: in a double-byte code page 円 takes 2, so five of them fill
// the 10 bytes of a name.
std::size_t AnsiBytes(const QLineEdit* edit) {
    return Platform::Codec::EncodedLength(TextOf(edit));
}

// A typed key is dropped once the text holds the limit; a pasted text is cut
// there, never inside a character.
void LimitBytes(QLineEdit* edit, int limit) {
    FilterEditKeys(edit, [edit, limit](char c) {
        // 8 is backspace and passes even at the limit. With a limit of 3, another key passes while
        // the text holds 2 bytes and is dropped at 3.
        return c == 8 || AnsiBytes(edit) < static_cast<std::size_t>(limit);
    });
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit] {
        if (AnsiBytes(edit) > static_cast<std::size_t>(limit)) {
            // setText raises textChanged again; that second run finds the text within the limit
            // and stops.
            edit->setText(QString::fromStdString(
                Platform::Codec::TruncateEncoded(TextOf(edit), static_cast<std::size_t>(limit))));
        }
    });
}

// The project and the settings save the currency's texts in the edition's code
// page: a changed text holding a character it cannot hold is named and kept
// out (the stored text is the project's own).
bool RefuseTyped(QLineEdit* edit, const std::string& stored) {
    const std::string text = TextOf(edit);
    // An unchanged text passes before the code page is tested, so a stored text that the page
    // cannot hold does not block OK.
    if (text == stored || !RefuseNotHeldText(text)) {
        return false;
    }
    edit->setFocus();
    return true;
}

} // namespace formcurrencysetting_detail
} // namespace

TFormCurrencySetting::TFormCurrencySetting(QWidget* owner, bool projectOpen, TEcono* economicsModel)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      economicsModel_(economicsModel), projectOpen_(projectOpen) {
    using namespace formcurrencysetting_detail;
    setObjectName(QStringLiteral("FormCurrencySetting"));
    setWindowTitle(QStringLiteral("CurrencySetting"));
    setModal(true);

    using DialogControls::kTallButtonHeight;
    using DialogControls::kTallEditHeight;
    using DialogControls::MakeButton;
    using DialogControls::MakeEdit;
    using DialogControls::MakeLabel;
    LabelCurrencyName = MakeLabel(this, "LabelCurrencyName", "Currency Name", 16, 20, 120);
    EditCurrencyName = MakeEdit(this, "EditCurrencyName", 140, 18, 120, 0, kTallEditHeight);

    LabelCurrencySymbols = MakeLabel(this, "LabelCurrencySymbols", "Currency Symbols", 16, 60, 120);
    EditSymbolPrefix = MakeEdit(this, "EditSymbolPrefix", 140, 58, 40, 0, kTallEditHeight);
    // The prefix, the sample amount and the suffix read like a money text.
    LabeledEditSymbolSuffix = new TLabeledEdit(this);
    LabeledEditSymbolSuffix->setObjectName(QStringLiteral("LabeledEditSymbolSuffix"));
    LabeledEditSymbolSuffix->SetLabelPosition(TLabeledEdit::TLabelPosition::Left);
    LabeledEditSymbolSuffix->SetLabelSpacing(4);
    LabeledEditSymbolSuffix->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabeledEditSymbolSuffix->setGeometry(312, 58, 84, 24);

    LabelDecimalPlaces = MakeLabel(this, "LabelDecimalPlaces", "Digit Number", 16, 100, 120);
    ComboBoxDecimalPlaces = new QComboBox(this);
    ComboBoxDecimalPlaces->setObjectName(QStringLiteral("ComboBoxDecimalPlaces"));
    ComboBoxDecimalPlaces->addItems(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    ComboBoxDecimalPlaces->setGeometry(140, 98, 60, 24);

    ButtonOK = MakeButton(this, "ButtonOK", "OK", 228, 144, 80, kTallButtonHeight,
                          DialogControls::TEnter::Default);
    ButtonCancel = MakeButton(this, "ButtonCancel", "Cancel", 316, 144, 80, kTallButtonHeight,
                              DialogControls::TEnter::Focused);

    ApplyUiFont(this);
    Translation::Translate("TFormCurrencySetting", this);
    // Right-aligned so that the prefix stands close to the sample: its edit ends at 140 + 40 =
    // 180, and the sample label lies between there and the suffix edit at 312.
    SetEditRightAligned(EditSymbolPrefix);
    setFixedSize(412, 186);

    // Set before the stored texts go in, so a stored text over its limit is cut on display as
    // well.
    LimitBytes(EditCurrencyName, kNameBytes);
    LimitBytes(EditSymbolPrefix, kPrefixBytes);
    LimitBytes(LabeledEditSymbolSuffix, kSuffixBytes);
    for (QLineEdit* edit : {EditCurrencyName, EditSymbolPrefix,
                            static_cast<QLineEdit*>(LabeledEditSymbolSuffix)}) {
        WatchSavedText(edit);
    }

    const TCurrency& stored = economicsModel_->GetCurrency(1);
    EditCurrencyName->setText(QString::fromStdString(stored.CurrencyName));
    EditSymbolPrefix->setText(QString::fromStdString(stored.SymbolPrefix));
    LabeledEditSymbolSuffix->setText(QString::fromStdString(stored.SymbolSuffix));
    // Decimals outside the list (only a project file can hold them) are shown
    // at the nearest item, so that OK always has a number to store.
    const int decimals = std::clamp(stored.DecimalPlaces, 0, 2);
    // Each item's index equals its number. Stored decimals of 4 are shown as 2, and OK then counts
    // that as a change, since 2 differs from 4.
    ComboBoxDecimalPlaces->setCurrentIndex(decimals);
    ShowSample(decimals);
    // For yen 0 is forced whatever is stored, and the list is locked. The sample is set by hand,
    // as the list's change signal is not connected yet.
    if (stored.IsYen()) {
        ComboBoxDecimalPlaces->setCurrentIndex(0);
        ShowSample(0);
        ComboBoxDecimalPlaces->setEnabled(false);
    }

    connect(EditCurrencyName, &QLineEdit::textChanged, this, [this] { EditCurrencyNameChange(); });
    connect(ComboBoxDecimalPlaces, &QComboBox::currentIndexChanged, this,
            [this] { ComboBoxDecimalPlacesChange(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

std::string TFormCurrencySetting::FormatSample(int decimals) {
    return FormatNumber(kSampleAmount, decimals);
}

void TFormCurrencySetting::ShowSample(int decimals) {
    // The sample stands between the prefix and the suffix.
    LabeledEditSymbolSuffix->SetLabelCaption(QString::fromStdString(FormatSample(decimals)));
}

int TFormCurrencySetting::SelectedDecimals() const {
    bool ok = false;
    // Without a selection the text is empty, which toInt rejects.
    const int decimals = ComboBoxDecimalPlaces->currentText().toInt(&ok);
    return ok ? decimals : -1;
}

// Compares with the stored currency, so it has to be asked before SetCurrency; afterwards both
// names would be the same.
bool TFormCurrencySetting::IsLeavingYen() const {
    const TCurrency& stored = economicsModel_->GetCurrency(1);
    return stored.IsYen() &&
           formcurrencysetting_detail::TextOf(EditCurrencyName) != stored.CurrencyName;
}

void TFormCurrencySetting::ShowNoCurrencyError() const {
    Message::TErrorDialog dialog;
    dialog.Show(
        UnescapeNewlines(Translation::TransString().GetVesmiraIni()->Currency.ErrorNoCurrency));
}

bool TFormCurrencySetting::ConfirmPlanUnusable() const {
    formcurrencysetting_detail::TPlanUnusableQuestion dialog;
    // Only mrOk confirms; another result stops the OK of the form.
    return dialog.Show(UnescapeNewlines(
               Translation::TransString().GetVesmiraIni()->Currency.WarningPlanUnusable)) ==
           Message::mrOk;
}

void TFormCurrencySetting::EditCurrencyNameChange() {
    // Typing 円 selects 0 and locks the list. One more character makes it another name and frees
    // the list, which stays at 0 until the user picks a number.
    if (formcurrencysetting_detail::TextOf(EditCurrencyName) == formcurrencysetting_detail::kYen) {
        ComboBoxDecimalPlaces->setCurrentIndex(0);
        ShowSample(0);
        ComboBoxDecimalPlaces->setEnabled(false);
    } else {
        ComboBoxDecimalPlaces->setEnabled(true);
    }
}

void TFormCurrencySetting::ComboBoxDecimalPlacesChange() {
    ShowSample(std::max(SelectedDecimals(), 0));
}

void TFormCurrencySetting::ButtonOKClick() {
    using namespace formcurrencysetting_detail;
    const std::string name = TextOf(EditCurrencyName);
    if (name.empty()) {
        ShowNoCurrencyError();
        return;
    }
    {
        const TCurrency& stored = economicsModel_->GetCurrency(1);
        // The chain stops at the first refused field, so one message appears at a time and the
        // focus stays on that field.
        if (RefuseTyped(EditCurrencyName, stored.CurrencyName) ||
            RefuseTyped(EditSymbolPrefix, stored.SymbolPrefix) ||
            RefuseTyped(LabeledEditSymbolSuffix, stored.SymbolSuffix)) {
            return;
        }
    }
    TEnergyPrice tariff;
    // The changes are made on a local tariff; the model gets it only at SetTariff below, once the
    // question is answered.
    economicsModel_->GetTariff(tariff);
    // The question stands last in the condition, so it is asked only with an open project, a
    // selected plan (index 0 or higher) and a change from yen to another name.
    if (projectOpen_ && tariff.GetCurrentPlan() >= 0 && IsLeavingYen() && !ConfirmPlanUnusable()) {
        return;
    }
    // Catalog plans are kept only under the yen name. They are cleared even when no question was
    // asked, for example without an open project.
    if (name != kYen) {
        tariff.ClearCatalogPlans();
    }
    const TCurrency& stored = economicsModel_->GetCurrency(1);
    const int decimals = SelectedDecimals();
    // Worked out before SetCurrency, while the old values can still be compared. With 円 and 0
    // stored, USD with 2 decimals gives true; a new prefix alone gives false.
    changed_ = name != stored.CurrencyName || decimals != stored.DecimalPlaces;
    economicsModel_->SetTariff(tariff);
    const std::string prefix = TextOf(EditSymbolPrefix);
    const std::string suffix = TextOf(LabeledEditSymbolSuffix);
    // Index 1 is the currency this dialog reads, the project's; index 0 is the default for later
    // projects. Both get the same values.
    economicsModel_->SetCurrency(name, prefix, suffix, decimals, 1);
    economicsModel_->SetCurrency(name, prefix, suffix, decimals, 0);
    accept();
}

void TFormCurrencySetting::ButtonCancelClick() {
    // Nothing has been written, so there is nothing to undo and Changed() stays false.
    reject();
}
