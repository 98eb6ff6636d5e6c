// Qt's own texts from the resource-string table.

#include "localisation/transstring.h"
#include "localisation/ui/resourcestrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace localisation_ui_resourcestrings_test_file {

namespace {

// Puts a translator fed from the resource-string table into the application and reads Qt's own
// texts back through message boxes, key sequences and a file dialog. A translator acts on the
// whole application, so its lifetime decides which texts a test sees: the table's while it is
// installed, Qt's own once it is destroyed. Tests therefore fill the table first, install next,
// and only then create the object whose text they read.
QString ButtonText(QMessageBox::StandardButton which) {
    QMessageBox box(QMessageBox::Question, "t", "x", which);
    return box.button(which)->text();
}

// A translator for the table, removed again at the end of the test.
class TInstalled {
public:
    explicit TInstalled(const Dovuvaz_resourcestringIni& table)
        : translator_(std::make_unique<TResourceStringTranslator>(table)) {
        QCoreApplication::installTranslator(translator_.get());
    }

private:
    // Destroying a QTranslator also removes it from the application, so no destructor has to be
    // written here.
    std::unique_ptr<TResourceStringTranslator> translator_;
};

TEST(ResourceStrings, MessageBoxButtonsTakeTheTablesTexts) {
    Dovuvaz_resourcestringIni table("");
    {
        TInstalled installed(table);
        EXPECT_EQ(ButtonText(QMessageBox::Yes), "はい(&Y)");
        EXPECT_EQ(ButtonText(QMessageBox::No), "いいえ(&N)");
        EXPECT_EQ(ButtonText(QMessageBox::Cancel), "キャンセル");
        EXPECT_EQ(ButtonText(QMessageBox::Ok), "OK");
        EXPECT_EQ(ButtonText(QMessageBox::Abort), "中止(&A)");
        EXPECT_EQ(ButtonText(QMessageBox::Close), "閉じる(&C)");
    }
    EXPECT_EQ(ButtonText(QMessageBox::Yes), "&Yes"); // Qt's own once removed

    table.Consts.SMsgDlgYes = "&Ja";
    // Qt falls back to its own text only when a translator returns a null string, so an empty
    // entry has to come back as empty but not null.
    table.Consts.SMsgDlgNo = "";
    TInstalled installed(table);
    EXPECT_EQ(ButtonText(QMessageBox::Yes), "&Ja");
    EXPECT_EQ(ButtonText(QMessageBox::No), ""); // an empty text, not Qt's
    // Texts the table does not know stay Qt's.
    EXPECT_EQ(ButtonText(QMessageBox::Save), "Save");
}

TEST(ResourceStrings, ShortcutKeyNames) {
    // The built-in key names, whatever the table gives for them.
    Dovuvaz_resourcestringIni table("");
    table.Consts.SmkcCtrl = "Strg+";
    table.Consts.SmkcDel = "Entf";
    TInstalled installed(table);
    const QKeySequence keys(Qt::CTRL | Qt::Key_Delete);
    EXPECT_EQ(keys.toString(QKeySequence::NativeText), "Ctrl+Del");
    EXPECT_EQ(QKeySequence(Qt::Key_PageDown).toString(QKeySequence::NativeText), "PgDn");
    EXPECT_EQ(QKeySequence(Qt::Key_Backspace).toString(QKeySequence::NativeText), "BkSp");
    EXPECT_EQ(QKeySequence(Qt::SHIFT | Qt::Key_Return).toString(QKeySequence::NativeText),
              "Shift+Enter");
    // The names in force are read back.
    EXPECT_EQ(QKeySequence::fromString("Ctrl+Del", QKeySequence::NativeText), keys);
    EXPECT_NE(QKeySequence::fromString("Strg+Entf", QKeySequence::NativeText), keys);
    // Enter is the name of the main Return key here, so it reads back as Key_Return, not as the
    // keypad's Key_Enter.
    EXPECT_EQ(QKeySequence::fromString("Enter", QKeySequence::NativeText),
              QKeySequence(Qt::Key_Return));
}

TEST(ResourceStrings, FileDialogTitle) {
    Dovuvaz_resourcestringIni table("");
    TInstalled installed(table);
    QFileDialog dialog;
    // A native dialog would bring the platform's texts instead of those from Qt's translators.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), "開く");
    // The title has to follow the mode while the dialog is already open.
    dialog.setFileMode(QFileDialog::Directory);
    EXPECT_EQ(dialog.windowTitle(), "ディレクトリの選択");
}

TEST(ResourceStrings, InstallUsesTheStartUpTable) {
    Translation::ResetTransString(std::make_unique<Translation::TTransString>());
    Translation::TransString().GetResourceStringIni()->Consts.SMsgDlgOK = "Fine";
    TResourceStringTranslator* translator = InstallResourceStringTranslator(qApp);
    EXPECT_EQ(translator->parent(), qApp);
    EXPECT_EQ(ButtonText(QMessageBox::Ok), "Fine");
    // Installed texts stay as they were at installation.
    Translation::ResetTransString();
    EXPECT_EQ(ButtonText(QMessageBox::Ok), "Fine");
    // Its parent is the application, so it would otherwise stay installed and change the texts
    // seen by later tests.
    delete translator;
    EXPECT_EQ(ButtonText(QMessageBox::Ok), "OK");
}

} // namespace

}  // namespace localisation_ui_resourcestrings_test_file
