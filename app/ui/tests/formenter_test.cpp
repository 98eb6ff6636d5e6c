// Enter in a field of any form presses no button the form did not make its
// default: a dialog whose push buttons take Enter by Qt's rule (autoDefault)
// but which names no default button presses the first of them in the focus
// chain when Enter is typed into an edit or a spin box (the far-shading
// dialog added a point when Enter was typed into its file name).
#include "app/tools/formcatalogue.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace app_ui_formenter_test_file {

namespace {

const std::string kHouse = std::string(VSM_DATA_DIR) + "/samples/house.vsm";

std::string NameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? std::string("(") + w->metaObject()->className() + " \"" +
                                           w->property("text").toString().toStdString() + "\")"
                                     : w->objectName().toStdString();
}

// The buttons a form makes its default itself, before Qt's dialog takes the
// first button of its focus chain that takes Enter by Qt's rule for one.
std::set<const QPushButton*> ChosenDefaults(QWidget* form) {
    std::set<const QPushButton*> chosen;
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        if (b->isDefault()) {
            chosen.insert(b);
        }
    }
    return chosen;
}

// The fault of a shown dialog, empty when Enter in its fields presses no
// button or one the form chose.
std::string EnterFault(QWidget* form, const std::set<const QPushButton*>& chosen) {
    bool fields = false;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)) &&
            w->isVisibleTo(form) && w->isEnabled()) {
            fields = true;
            break;
        }
    }
    if (!fields) {
        return {};
    }
    for (QPushButton* b : form->findChildren<QPushButton*>()) {
        if (b->window() == form && b->isDefault() && !chosen.count(b)) {
            return "Enter in a field presses " + NameOf(b) + ", which the form did not make its default";
        }
    }
    return {};
}

} // namespace

TEST(FormEnter, NoFieldOfAnyFormPressesAButtonOtherThanItsDefault) {
    App::TCatalogueWorld world(kHouse, "ENG", "");
    std::string faults;
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
        auto* widget = qobject_cast<QDialog*>(built.get());
        if (!widget) {
            continue;
        }
        const std::set<const QPushButton*> chosen = ChosenDefaults(widget);
        App::ShowCatalogueForm(widget);
        App::WalkCatalogueForm(world.Core(), widget, form, [&](const std::string& view) {
            const std::string fault = EnterFault(widget, chosen);
            if (!fault.empty()) {
                faults += "  " + form.section + (view.empty() ? "" : "_" + view) + ": " + fault + "\n";
            }
        });
        widget->hide();
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

} // namespace app_ui_formenter_test_file
