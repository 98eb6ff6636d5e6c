// The property inspector window over a document's selection.

#include "cadview/cadinspectorapply.h"
#include "cadview/ui/formcadinspector.h"
#include "core/ui/frameinspector.h"
#include "document/kage.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/tree.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace cadview_ui_formcadinspector_test_file {

namespace {

// The names of the rows shown, in order.
std::vector<std::string> ShownRows(const TFormCadInspector& form) {
    std::vector<std::string> names;
    // Rows that do not apply to the selection stay in the item list and are only marked hidden, so
    // counting the items would not tell what the user sees.
    for (const auto& item : form.FrameInspector->Inspector->Items()) {
        if (!item->Hidden()) {
            names.push_back(item->Name());
        }
    }
    return names;
}

Tpvmodule Module(const std::string& maker, const std::string& model, bool valid) {
    Tpvmodule m;
    m.Maker = maker;
    m.Model = model;
    m.Valid = valid;
    return m;
}

// A document with four objects and an inspector over it. The cases address the objects by the
// index noted beside each AddObject call, so the order of those calls must stay.
class CadInspectorForm : public ::testing::Test {
protected:
    void SetUp() override {
        Tbuild building;
        building.SetDefaultShape();
        TTree tree;
        tree.SetDefaultShape();
        // One callback serves both the document's manager and the form, so the two see the same
        // modules. Acme has three entries, one of them not valid, to check duplicate makers and
        // the leaving out of invalid models.
        const TModuleDatabaseCallback modules = [](Tpv& database) {
            database.Modules = {Module("Acme", "A-100", true), Module("Bolt", "B-1", true),
                                Module("Acme", "A-old", false), Module("Acme", "A-200", true)};
            // The maker list is derived from Modules, so it is rebuilt after they are assigned.
            database.RebuildMakers();
        };
        doc.GetCadManager().ModuleDatabaseCallback = modules;
        Tpanel panelA;
        panelA.Module.Maker = "Acme";
        Tpanel panelB;
        panelB.Module.Maker = "Bolt";
        doc.AddObject(&building); // 0
        doc.AddObject(&tree);     // 1
        doc.AddObject(&panelA);   // 2
        doc.AddObject(&panelB);   // 3
        form.GetModuleDatabase = modules;
        form.FrameInspector->InspectList->OwnsObjects = true;
    }
    void Select(const std::vector<int>& indexes) {
        // Clearing first makes the selection exactly the given indexes, as SelectObject adds one
        // object at a time. An empty list leaves nothing selected, and the inspector is still
        // rebuilt for it.
        doc.DeselectAllObjects();
        for (int i : indexes) {
            doc.GetCadManager().SelectObject(i, true);
        }
        BuildInspectList(form, doc);
    }

    // Members are destroyed in reverse order, so the form goes before the document it was showing.
    Tkage doc;
    TFormCadInspector form{nullptr};
};

TEST_F(CadInspectorForm, ShowsTheRowsEverySelectedObjectHas) {
    Select({});
    EXPECT_TRUE(ShownRows(form).empty());

    Select({0, 1});
    // The names a building and a tree have in common; a property that only one of them has must be
    // hidden.
    const std::vector<std::string> common = {
        "Name",      "X",          "Y",          "Z",        "NameVisible",   "IsOwnColor",
        "ReflectionCheckEnabled", "ColorMain", "ColorMainShade", "ColorSub", "ColorSubShade"};
    std::vector<std::string> shown = ShownRows(form);
    // Both lists are sorted, so the case checks which rows are shown and not their order.
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = common;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    // The list holds one entry per selected object, not one for the whole selection.
    EXPECT_EQ(form.FrameInspector->InspectList->Count(), 2);
}

TEST_F(CadInspectorForm, CaptionAndUntranslatedNames) {
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "Inspector");
    Select({0});
    // Without a language file entry the row shows the property's own name.
    const TInspectorItem* x = form.FrameInspector->Inspector->FindItem("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Row()->text(0).toStdString(), "X");
    EXPECT_EQ(form.Translate("Direction"), "Direction");
}

TEST_F(CadInspectorForm, CaptionsAndEnumerationNamesFromTheLanguageFile) {
    const std::string path =
        ::testing::TempDir() + "vsm_inspector_lang_" + std::to_string(::getpid()) + ".ini";
    {
        std::ofstream file(path, std::ios::binary);
        // The file starts with a UTF-8 byte order mark, and binary mode keeps its bytes as
        // written. It has no entry for Y, so that row must fall back to its own name beside the
        // translated X.
        file << "\xEF\xBB\xBF[PropertyInspector]\nX=東西\nPANEL_KUKEI=長方形\n";
    }
    // Read before Select builds the rows, so that they find their captions.
    form.ReadLanguageFile(path);
    Select({2});
    EXPECT_EQ(form.FrameInspector->Inspector->FindItem("X")->Row()->text(0).toStdString(), "東西");
    EXPECT_EQ(form.FrameInspector->Inspector->FindItem("Y")->Row()->text(0).toStdString(), "Y");
    TInspectorItem* shape = form.FrameInspector->Inspector->FindItem("ArrayShape");
    ASSERT_NE(shape, nullptr);
    std::vector<std::string> names;
    shape->GetValueList(names);
    ASSERT_FALSE(names.empty());
    // The drop-down list and the value displayed must both use the translated name of the
    // enumeration value.
    EXPECT_EQ(names[0], "長方形");
    EXPECT_EQ(shape->GetDisplayValue(), "長方形");
    std::remove(path.c_str());
}

TEST_F(CadInspectorForm, OneEditOfThreeObjectsIsOneStep) {
    // Carries an edit from the inspector's list into the document; the checks on the document
    // below rely on it.
    form.FrameInspector->OnValueChanged = [this](TInspectorItem*) {
        CadInspector::ApplyChanges(*form.FrameInspector->InspectList, doc.GetCadManager());
    };
    Select({0, 1, 2});
    // Filling the document may already have left undo steps, so only the growth by one is
    // compared.
    const std::size_t steps = doc.GetUndoCount();
    TInspectorItem* z = form.FrameInspector->Inspector->FindItem("Z");
    ASSERT_NE(z, nullptr);
    // Sets the value through the row, as an entry in the inspector would; it then goes to the
    // three selected objects together.
    z->SetDisplayValue("2.5");
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
    EXPECT_EQ(doc.GetUndoNames().front(), "[変更]選択オブジェクト");
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(doc.GetObject(i)->GetPosition().z, 2.5) << i;
    }
    // Object 3 was not selected and must keep its height.
    EXPECT_DOUBLE_EQ(doc.GetObject(3)->GetPosition().z, 0.0);
    // Taking back a single step has to restore all three objects, which shows that the edit was
    // not recorded object by object.
    doc.Undo(1);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(doc.GetObject(i)->GetPosition().z, 0.0) << i;
    }
}

TEST_F(CadInspectorForm, ModelNumbersFollowTheMakerShown) {
    // Two panels of different makers, Acme and Bolt.
    Select({2, 3});
    TInspectorItem* maker = form.FrameInspector->Inspector->FindItem("ModuleMaker");
    TInspectorItem* model = form.FrameInspector->Inspector->FindItem("ModuleModelNumber");
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(maker->HasValueList());
    std::vector<std::string> makers;
    maker->GetValueList(makers);
    // Acme comes once, although three modules name it.
    EXPECT_EQ(makers, (std::vector<std::string>{"Acme", "Bolt"}));

    std::vector<std::string> models;
    model->GetValueList(models);
    EXPECT_EQ(models, (std::vector<std::string>{"A-100", "A-200"})); // the invalid one is left out
    // This case connects no handler that writes to the document, so the model list has to follow
    // the maker shown in the inspector.
    maker->SetDisplayValue("Bolt");
    model->GetValueList(models);
    // The vector still held the Acme models, so GetValueList must replace its content and not
    // append to it.
    EXPECT_EQ(models, (std::vector<std::string>{"B-1"}));

    // Without a database the list must come out empty and not keep the makers found earlier.
    form.GetModuleDatabase = nullptr;
    maker->GetValueList(makers);
    EXPECT_TRUE(makers.empty());
}

TEST_F(CadInspectorForm, DockedInAWindowAndPictured) {
    QMainWindow host;
    host.resize(700, 500);
    host.setCentralWidget(new QWidget(&host));
    // The host is the Qt parent and deletes the inspector, so nothing here does. Select works on
    // the fixture's own form, which is why this second inspector is filled by hand below.
    auto* inspector = new TFormCadInspector(&host);
    inspector->GetModuleDatabase = form.GetModuleDatabase;
    inspector->FrameInspector->InspectList->OwnsObjects = true;
    host.addDockWidget(Qt::RightDockWidgetArea, inspector);
    host.show();
    inspector->ShowInspector();
    doc.GetCadManager().SelectObject(2, true);
    BuildInspectList(*inspector, doc);
    // Lets pending layout and paint events run before the window is examined and pictured.
    QApplication::processEvents();
    EXPECT_TRUE(inspector->isVisible());
    EXPECT_FALSE(inspector->isFloating());
    if (const char* folder = std::getenv("VSM_UI_GRAB_DIR")) {
        host.grab().save(QDir(folder).filePath("inspector.png"));
    }
}

} // namespace

}  // namespace cadview_ui_formcadinspector_test_file
