#pragma once
// Every form and frame the program builds, each under the section it
// translates itself with, built offscreen on the house sample. The language
// files are written from this list and checked against it: a new form joins
// the list when it is added.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace App {

class TApplicationCore;

// A further state of a form that the walks look at besides the one it opens
// in: another page, the panels of another mode.
struct TCatalogueView {
    std::string name;
    std::function<void(QWidget* form)> show;
};

struct TCatalogueForm {
    std::string section;
    // Builds the form with its built-in texts (the caller owns it).
    std::function<std::unique_ptr<QObject>(TApplicationCore& core, QWidget* window)> build;
    // The further states, in order, each reached from the one before.
    std::vector<TCatalogueView> views = {};
};

const std::vector<TCatalogueForm>& FormCatalogue();

// Shows a form the catalogue built as the walks look at it: the main window at
// 1200 x 800 with its start-up done, any other form as it opens.
void ShowCatalogueForm(QWidget* form);

// Takes a shown form through the states the walks look at, calling `look` in
// each (pending events processed first) with the state's name, "" for the form
// as it opens: each further page of its tab widgets ("<tabs>_<index>"), each
// mode a radio button chooses (the button's name, an unnamed one's text in
// brackets) and the modes of the radios that mode brings up, each tree with
// all its lines open ("<tree>_expanded"), then each further view of the entry
// and the other pages of its tab widgets, and an object dialog on a new object
// ("new_object", its tab pages) and on its first ("existing_object"), undone
// as Cancel undoes it. Tab widgets and radio groups are left as they were.
void WalkCatalogueForm(TApplicationCore& core, QWidget* form, const TCatalogueForm& entry,
                       const std::function<void(const std::string& state)>& look);

// Writes the texts of every form of the catalogue (each under its section),
// of the program string table and of the resource-string section "Consts" into
// the language file `fileName`, as the forms and tables hold them now. The
// caller has made the translation object's texts the ones to write (for the
// built-in texts: a translation object without language file). False when a
// write failed.
// An offscreen world for the catalogue: its own program, config and document
// folders under the temporary folder, the edition of the locale, a translation
// object with the given language file as the program folder's Lang/default.ini
// (none: the built-in texts), and the house sample open. Needs the application
// object.
class TCatalogueWorld {
public:
    TCatalogueWorld(const std::string& houseSample, const std::string& locale,
                    const std::string& languageFile = "");
    ~TCatalogueWorld();
    TCatalogueWorld(const TCatalogueWorld&) = delete;
    TCatalogueWorld& operator=(const TCatalogueWorld&) = delete;

    TApplicationCore& Core() { return *core_; }
    QWidget* Window() { return window_.get(); }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::string locale_;
    std::unique_ptr<TApplicationCore> core_;
    std::unique_ptr<QWidget> window_;
};

bool DumpEveryText(TApplicationCore& core, QWidget* window, const std::string& fileName);

} // namespace App
