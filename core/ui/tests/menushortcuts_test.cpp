// Menu shortcuts from ShortCut.ini beside the program.

#include "core/programstate.h"
#include "core/ui/menushortcuts.h"
#include "localisation/tests/testfiles.h"
#include "localisation/transstring.h"
#include "localisation/ui/resourcestrings.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <memory>

namespace core_ui_menushortcuts_test_file {

namespace {

using LocalisationTest::TScratchFolder;
using LocalisationTest::WriteBytes;

// The roof-plan editor's menu in small: leaves, a separator, a submenu.
class MenuShortcuts : public ::testing::Test {
protected:
    MenuShortcuts() {
        SetProgramFolder(dir.Path().string());
        QMenu* file = bar.addMenu("File");
        file->setObjectName("FileMenu");
        undo = file->addAction("Undo");
        undo->setObjectName("UndoItem");
        undo->setShortcut(QKeySequence("Ctrl+Y"));
        erase = file->addAction("Delete");
        erase->setObjectName("DeleteItem");
        erase->setShortcut(QKeySequence(Qt::Key_Delete));
        separator = file->addSeparator();
        separator->setObjectName("Separator1");
        edit = file->addMenu("Edit");
        edit->setObjectName("EditMenu");
        copy = edit->addAction("Copy");
        copy->setObjectName("CopyItem");
        copy->setShortcut(QKeySequence("Ctrl+C"));
    }
    ~MenuShortcuts() override { SetProgramFolder(""); }

    void ShortCuts(const std::string& text) { WriteBytes(dir.File("ShortCut.ini"), text); }

    TScratchFolder dir;
    QMenuBar bar;
    QAction* undo;
    QAction* erase;
    QAction* separator;
    QMenu* edit;
    QAction* copy;
};

TEST_F(MenuShortcuts, WithoutTheFileNothingChanges) {
    EXPECT_EQ(ShortCutFileName(), dir.File("ShortCut.ini"));
    LoadMenuShortcuts("FszForm", &bar);
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Y"));
    EXPECT_EQ(erase->shortcut(), QKeySequence(Qt::Key_Delete));
}

TEST_F(MenuShortcuts, LeavesOfTheSectionTakeTheFilesShortcuts) {
    ShortCuts("; a comment line\n;CopyItem=Ctrl+X\n[fszform]\n undoitem = Ctrl+Z \nDeleteItem=\n"
              "EditMenu=Ctrl+E\nFileMenu=Ctrl+F\nSeparator1=Ctrl+S\nUnknownItem=Ctrl+U\n"
              "[Other]\nCopyItem=Ctrl+V\n");
    LoadMenuShortcuts("FszForm", &bar);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(erase->shortcut().isEmpty()); // an empty value removes it
    EXPECT_TRUE(edit->menuAction()->shortcut().isEmpty());
    EXPECT_TRUE(separator->shortcut().isEmpty());
    EXPECT_EQ(copy->shortcut(), QKeySequence("Ctrl+C")); // other section, comment
}

TEST_F(MenuShortcuts, SubmenuItemsAndUnreadableValues) {
    ShortCuts("[FszForm]\nCopyItem=Shift+Ins\nUndoItem=err\nDeleteItem=Ctrl+Blah\n");
    LoadMenuShortcuts("FszForm", &bar);
    EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Y")); // "err" changes nothing
    EXPECT_TRUE(erase->shortcut().isEmpty());            // no such key: no shortcut
}

TEST_F(MenuShortcuts, BuiltInKeyNamesWhateverTheLanguageFileGives) {
    // A language file that names the keys otherwise leaves the menus with
    // the built-in names, in the shortcut texts and in ShortCut.ini.
    Dovuvaz_resourcestringIni table("");
    table.Consts.SmkcCtrl = "Strg+";
    table.Consts.SmkcDel = "Entf";
    TResourceStringTranslator translator(table);
    QCoreApplication::installTranslator(&translator);
    ShortCuts("[FszForm]\nUndoItem=Ctrl+Z\nDeleteItem=Ctrl+Del\nCopyItem=Strg+Entf\n");
    LoadMenuShortcuts("FszForm", &bar);
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(erase->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_NE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(undo->shortcut().toString(QKeySequence::NativeText), "Ctrl+Z");
    EXPECT_EQ(erase->shortcut().toString(QKeySequence::NativeText), "Ctrl+Del");
    QCoreApplication::removeTranslator(&translator);
}

} // namespace

}  // namespace core_ui_menushortcuts_test_file
