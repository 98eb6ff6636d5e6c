// Texts typed in the forms whose fields a save writes in the edition's code
// page: a character the page cannot hold is named where it is typed and OK
// keeps it out; what the page holds is taken as typed. Both editions.

#include "cadview/ui/formgroupname.h"
#include "core/tests/recordingsink.h"
#include "economics/econo.h"
#include "economics/ui/formcurrencysetting.h"
#include "localisation/ui/stdcontrols.h"
#include "platform/tests/codepagescope.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace app_ui_savedtextforms_test_file {

using Platform::Codec::TCodePage;

namespace {

// One field of a real form: the form opened on its stored data, the field,
// its OK button, and the text the form's data holds after it.
struct TOpenField {
    std::unique_ptr<QDialog> form;
    QLineEdit* field = nullptr;
    QPushButton* ok = nullptr;
    std::function<std::string()> stored;
};

struct TFieldCase {
    const char* name;
    std::function<TOpenField()> open;
};

TOpenField GroupName() {
    TGroups groups;
    TGroup roofs;
    roofs.Name = "Roofs";
    groups.push_back(roofs);
    auto* form = new TFormGroupName(nullptr, groups, "Roofs");
    TOpenField open;
    open.form.reset(form);
    open.field = form->EditGroupName;
    open.ok = form->ButtonOk;
    // The caller takes the accepted name from the edit.
    open.stored = [form] {
        return form->result() == QDialog::Accepted ? form->EditGroupName->text().toStdString()
                                                   : std::string("Roofs");
    };
    return open;
}

// The currency dialog on a project in dollars; which of its three texts.
TOpenField Currency(int which) {
    auto econo = std::make_shared<TEcono>();
    for (int index : {0, 1}) {
        econo->Currencies[index] = TCurrency("dollars", 2);
        econo->Currencies[index].SymbolPrefix = "$";
        econo->Currencies[index].SymbolSuffix = "-";
    }
    auto* form = new TFormCurrencySetting(nullptr, false, econo.get());
    TOpenField open;
    open.form.reset(form);
    QLineEdit* fields[] = {form->EditCurrencyName, form->EditSymbolPrefix,
                           form->LabeledEditSymbolSuffix};
    open.field = fields[which];
    open.ok = form->ButtonOK;
    open.stored = [econo, which] {
        const TCurrency& c = econo->GetCurrency(1);
        const std::string texts[] = {c.CurrencyName, c.SymbolPrefix, c.SymbolSuffix};
        return texts[which];
    };
    return open;
}

const TFieldCase kFields[] = {
    {"group name", GroupName},
    {"currency name", [] { return Currency(0); }},
    {"currency prefix", [] { return Currency(1); }},
    {"currency suffix", [] { return Currency(2); }},
};

TEST(SavedTextForms, ACharacterTheSaveCannotKeepIsNamedWhereItIsTyped) {
    const QColor yellow(255, 255, 0);
    const struct {
        TCodePage page;
        const char* typed;
        const char* named; // nullptr: the page holds the whole text
    } texts[] = {
        {TCodePage::Cp1252, "\u5186a", "\u5186"},
        {TCodePage::Cp1252, "\u00e9a", nullptr},
        {TCodePage::Cp932, "\u00e9a", "\u00e9"},
        {TCodePage::Cp932, "\u5186a", nullptr},
    };
    for (const TFieldCase& field : kFields) {
        for (const auto& t : texts) {
            SCOPED_TRACE(std::string(field.name) + ": " + t.typed +
                         (t.page == TCodePage::Cp932 ? " (CP932)" : " (CP1252)"));
            const PlatformTest::TCodePageScope page(t.page);
            TRecordingSink sink;
            TOpenField open = field.open();
            const std::string before = open.stored();
            open.form->show();
            open.field->setText(QString::fromUtf8(t.typed));
            const bool marked = open.field->palette().color(QPalette::Base) == yellow;
            const std::string tip = open.field->toolTip().toStdString();
            open.ok->click();
            if (t.named) {
                EXPECT_TRUE(marked);
                EXPECT_NE(tip.find(t.named), std::string::npos) << tip;
                EXPECT_TRUE(open.form->isVisible());
                EXPECT_NE(open.form->result(), QDialog::Accepted);
                EXPECT_EQ(sink.Shown().size(), 1u);
                if (!sink.Shown().empty()) {
                    EXPECT_EQ(sink.Shown()[0].type, Message::mtError);
                    EXPECT_EQ(sink.Shown()[0].text, tip);
                }
                EXPECT_EQ(open.stored(), before);
            } else {
                EXPECT_FALSE(marked);
                EXPECT_EQ(tip, "");
                EXPECT_EQ(open.form->result(), QDialog::Accepted);
                EXPECT_TRUE(sink.Shown().empty());
                EXPECT_EQ(open.stored(), t.typed);
            }
        }
    }
}

} // namespace

}  // namespace app_ui_savedtextforms_test_file
