/*
 * Drives the facility information dialog through its real widgets and checks what it hands back.
 * Each test fills a record, builds the form on it, finds fields through Control(), edits them, and
 * presses a button. It then reads result() and GetFacilityInformation(). The recording sink
 * collects the messages of a refused OK, and the active code page decides which characters a field
 * may hold, so the tests that enter or save non-ASCII text mostly fix it first.
 */
#include "facility/ui/formfacilityinformation.h"

#include "core/tests/recordingsink.h"
#include "core/ui/optionaldateedit.h"
#include "platform/tests/codepagescope.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace facility_ui_formfacilityinformation_ui_test_file {

namespace {

using C = Facility::TFacilityControl;

// Without the environment variable nothing is written, so an ordinary run leaves no pictures. The
// result of save() is ignored: a folder that cannot be written does not fail a test.
void Grab(QWidget& w, const char* name) {
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        w.grab().save(QDir(folder).filePath(QString::fromLatin1(name)));
    }
}

// The offscreen window is never active, so focus changes are sent directly.
void Focus(QWidget* widget, QEvent::Type type) {
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the caller can check the effect at once.
    QFocusEvent event(type, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

// The cast is unchecked: pass only controls that really are line edits. Combo boxes, check boxes
// and the date edit are cast to their own types where they are used.
QLineEdit* EditOf(TFormFacilityInformation& form, C control) {
    return static_cast<QLineEdit*>(form.Control(control));
}

TEST(FormFacilityInformation, OpensOnTheClientPageAndSavesWhatIsTyped) {
    // The Japanese edition, whose save keeps the typed name.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    // Built before the form and therefore destroyed after it, so it is there for the form's whole
    // life.
    TRecordingSink sink;
    Report::TFacilityInformation record;
    record.Design1Date = "2016-08-03";
    record.SyncCapacity = true;
    record.SiteCapacity = "10.00";
    // With SyncCapacity set, the last argument takes the place of the stored capacity: the field
    // shows 12.34, not 10.00, and stays disabled until the check box is clicked below.
    TFormFacilityInformation form(nullptr, Tsetubi(), record, "12.34");
    EXPECT_EQ(form.size(), QSize(671, 575));
    EXPECT_EQ(form.PageControlFacilityInformation->currentWidget(), form.TabSheetClient);
    EXPECT_EQ(form.PageControlFacilityInformation->count(), 4);
    EXPECT_FALSE(form.Control(C::EditSiteCapacity)->isEnabled());
    EXPECT_EQ(EditOf(form, C::EditSiteCapacity)->text(), QStringLiteral("12.34"));
    auto* date = static_cast<TOptionalDateEdit*>(form.Control(C::JvDateEditDesign1));
    EXPECT_EQ(date->Date(), QDate(2016, 8, 3));
    form.show();
    Grab(form, "facility_client.png");
    for (QWidget* pageWidget : {form.TabSheetSite, form.TabSheetOM, form.TabSheetManagement}) {
        form.PageControlFacilityInformation->setCurrentWidget(pageWidget);
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str() is valid throughout Grab.
        Grab(form, ("facility_" + pageWidget->objectName().toStdString() + ".png").c_str());
    }
    form.PageControlFacilityInformation->setCurrentWidget(form.TabSheetClient);

    QLineEdit* name = EditOf(form, C::EditFacilityName);
    name->setFocus();
    name->insert(QStringLiteral("物件A"));
    QLineEdit* zip = EditOf(form, C::EditClientZipCode);
    zip->setFocus();
    QTest::keyClicks(zip, QStringLiteral("600-8216x9"));
    EXPECT_EQ(zip->text(), QStringLiteral("600-8216"));  // letters and a ninth character refused
    QLineEdit* phone = EditOf(form, C::EditClientPhone1);
    Focus(phone, QEvent::FocusIn);
    QTest::keyClicks(phone, QStringLiteral("03-1234a"));
    EXPECT_EQ(phone->text(), QStringLiteral("03-1234"));
    Focus(phone, QEvent::FocusOut);  // leaving the phone field guesses its type
    EXPECT_EQ(static_cast<QComboBox*>(form.Control(C::ComboBoxClientPhone1))->currentIndex(), 0);

    static_cast<QCheckBox*>(form.Control(C::CheckBoxCapacity))->click();
    EXPECT_TRUE(form.Control(C::EditSiteCapacity)->isEnabled());
    // A null date empties the field; the record then holds "0" instead of "2016-08-03", as the
    // last check shows.
    date->SetDate(QDate());

    int printed = 0;
    // The handler already finds the typed name in the record although OK has not been pressed:
    // printing takes over the edits before it calls out. The counter proves that the handler ran,
    // since its own checks would otherwise be skipped unnoticed.
    form.FOnPrint = [&](QWidget* sender) {
        EXPECT_EQ(sender, form.ButtonPrint);
        EXPECT_EQ(form.GetFacilityInformation().FacilityName, "物件A");
        ++printed;
    };
    form.ButtonPrint->click();
    EXPECT_EQ(printed, 1);
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const auto& saved = form.GetFacilityInformation();
    EXPECT_EQ(saved.ClientZipCode, "600-8216");
    EXPECT_EQ(saved.PhoneNumber1, "03-1234");
    EXPECT_EQ(saved.Phone1Type, 0);
    EXPECT_FALSE(saved.SyncCapacity);
    EXPECT_EQ(saved.Design1Date, "0");
}

TEST(FormFacilityInformation, OkIsRefusedWhileAFieldIsOverItsLimit) {
    TRecordingSink sink;
    Report::TFacilityInformation record;
    // One character over the limit: 201 is refused, while the 200 set further down is accepted.
    record.ClientName = std::string(201, 'a');
    TFormFacilityInformation form(nullptr, Tsetubi(), record, "0.00");
    // Read before the form is shown or edited, so a record that arrives too long is marked from
    // the start.
    const QColor base = form.Control(C::EditClient)->palette().color(QPalette::Base);
    EXPECT_EQ(base, QColor(255, 255, 0));
    form.show();
    Grab(form, "facility_client_over_limit.png");
    form.ButtonOk->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(sink.Shown().size(), 1u);
    EditOf(form, C::EditClient)->setText(QString(200, QLatin1Char('a')));
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The English edition's save cannot keep Japanese characters: the field is
// yellow, its tool tip names the character, and OK says it and stays open.
TEST(FormFacilityInformation, OkNamesACharacterTheSaveCannotKeep) {
    // This code page has é but no kanji, so "Yamada Résumé" passes at the end while "Yamada 山田邸"
    // is refused.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp1252);
    TRecordingSink sink;
    TFormFacilityInformation form(nullptr, Tsetubi(), Report::TFacilityInformation{}, "0.00");
    form.show();
    QLineEdit* name = EditOf(form, C::EditFacilityName);
    name->setFocus();
    name->insert(QStringLiteral("Yamada 山田邸"));
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_TRUE(name->toolTip().contains(QStringLiteral("山"))) << name->toolTip().toStdString();
    form.ButtonOk->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    // An ASSERT, because the next line indexes the first message.
    ASSERT_EQ(sink.Shown().size(), 1u);
    EXPECT_EQ(sink.Shown()[0].text, name->toolTip().toStdString());
    name->setText(QStringLiteral("Yamada Résumé"));
    EXPECT_EQ(name->toolTip(), QString());
    form.ButtonOk->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetFacilityInformation().FacilityName, "Yamada Résumé");
}

TEST(FormFacilityInformation, TheMapWindowsTextsAreOfferedAsSiteAddresses) {
    // The Japanese edition, whose save keeps the addresses.
    const PlatformTest::TCodePageScope page(Platform::Codec::TCodePage::Cp932);
    TRecordingSink sink;
    // One pair of map window texts and the list entries expected from it, in order. An empty text
    // gives no entry, and equal texts are not merged: 京都市 twice gives two entries.
    struct Case {
        const char* address;
        const char* search;
        QStringList items;
    };
    for (const Case& c : {Case{"", "", {}}, Case{"", "35.0, 135.7", {"35.0, 135.7"}},
                          Case{"京都市", "京都市", {"京都市", "京都市"}},
                          Case{"京都市下京区", "京都駅", {"京都市下京区", "京都駅"}}}) {
        Tsetubi setubi;
        setubi.mapAddress = c.address;
        setubi.mapSearchText = c.search;
        Report::TFacilityInformation record;
        record.SiteAddress = "記録の住所";
        TFormFacilityInformation form(nullptr, setubi, record, "0.00");
        auto* list = static_cast<QComboBox*>(form.Control(C::ComboBoxSiteAddress));
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        EXPECT_EQ(items, c.items) << c.address << "|" << c.search;
        // The record's own address stays the current text even though it is not among the entries;
        // the map texts are only offered.
        EXPECT_EQ(list->currentText(), QStringLiteral("記録の住所"));
        EXPECT_EQ(form.Model().State(C::ComboBoxSiteAddress).text, "記録の住所");
        // Index 1 exists only when both texts are given. In the last case the pick replaces 記録の住所
        // with 京都駅, and OK saves that.
        if (c.items.size() == 2) {
            list->setCurrentIndex(1);  // picking an item is typing its text
            form.ButtonOk->click();
            EXPECT_EQ(form.GetFacilityInformation().SiteAddress, c.items[1].toStdString());
        }
    }
}

TEST(FormFacilityInformation, EscapeKeepsTheDialogOpenAndCancelDropsTheEdits) {
    TRecordingSink sink;
    Report::TFacilityInformation record;
    record.ClientName = "元の顧客";
    TFormFacilityInformation form(nullptr, Tsetubi(), record, "0.00");
    form.show();
    QLineEdit* client = EditOf(form, C::EditClient);
    client->setFocus();
    client->setText(QStringLiteral("新しい顧客"));
    // QDialog rejects on Escape by default, so the key is tried both from a field and on the form
    // itself.
    QTest::keyClick(client, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    // QDialog::Rejected is 0 too, so it is the visibility check that shows the dialog is still
    // open.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(client->text(), QStringLiteral("新しい顧客"));
    form.ButtonCancel->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.GetFacilityInformation().ClientName, "元の顧客");
}

} // namespace

} // namespace facility_ui_formfacilityinformation_ui_test_file
