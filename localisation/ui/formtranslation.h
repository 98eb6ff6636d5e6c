#pragma once
// Form translation for Qt widgets. Every form constructor, once its controls
// exist, takes the user-interface font and translates itself with its class
// name as the section:
//
//   ApplyUiFont(this);
//   Translation::Translate("TFormSettingLang", this);
//
// The walk visits the form and every object it owns (its children, at any
// depth: widgets, actions, menus, the pages of tab widgets, frames placed on
// it) and reads each text from the section by the object's objectName, the
// component name of the form's design. Objects without a name, and Qt's own
// internal objects (names starting with "qt_"), keep their texts; their
// children are still visited. Keys per class (first match):
//
//   TLabeledEdit            name (the edit's text), name_Label (its caption)
//   TBoundLabel             no text
//   QLabel                  name
//   QAbstractButton         name (push buttons, check boxes, radio buttons, tool buttons)
//   QComboBox               name (its current text)
//   QLineEdit, spin boxes, text edits, list and tree views: no text
//   TRadioGroup             name (the title), name_0, name_1, ... (the items)
//   QGroupBox               name (the title)
//   TPanel                  name (the caption)
//   QMenu                   name (the title), name_Hint
//   QAction                 name (the text), name_Hint
//   page of a QTabWidget    name (the tab's text)
//   TStatusBar, QStatusBar  name (the simple text), name_0, name_1, ... (the panels)
//   QDialog, QMainWindow    name (the window title)
//   QTableWidget            name_col_row for the fixed cells, column by column
//   any other widget        (only the hint)
//
// and for every widget but a menu its hint under name_Hint. A hint "short|long"
// gives the tool tip and the status tip. Texts with line breaks are stored as
// "\n" (the two characters) in the file: captions, texts, items and hints
// convert, status-bar panels and grid cells are taken as they stand.
//
// A string grid's fixed cells are its first FixedCols columns and FixedRows
// rows (properties of the grid). A QTableWidget without these properties has
// its header items as the fixed cells: the vertical header is column 0, the
// horizontal header row 0. Translation changes texts only: a hidden control
// stays hidden.

#include "localisation/customtranslation.h"

#include <QPointer>

#include <string>
#include <vector>

class QObject;
class QWidget;

namespace Translation {

// The texts of the forms as they open. While one of these lives, every
// translation of a component first records the texts the component's tree
// holds at that moment: the texts of its design, before the form's code sets
// any from its state (a mode's button caption, a label that names the chosen
// database's regions). The language files are written from these, so that a
// form translated with them opens with its design texts.
class TOpeningTexts {
public:
    TOpeningTexts();
    ~TOpeningTexts();
    TOpeningTexts(const TOpeningTexts&) = delete;
    TOpeningTexts& operator=(const TOpeningTexts&) = delete;

    // Writes the texts of the tree under `component` into `section` of the
    // file: each as the component's first recorded translation under that
    // section met
    // it (what that translation sets, so a form translated with the file opens
    // as it does without); a text that it did not meet (a control made later)
    // as the first translation of a frame around it met it, else as it is now.
    void Write(QObject* component, Platform::Ini::TProfile& file, const std::string& section) const;

    // Called by every translation of a component.
    static void Record(QObject* component, const std::string& section);

private:
    struct TCapture {
        QPointer<QObject> component;
        std::string section;
        Platform::Ini::TProfile texts;
    };
    std::vector<TCapture> captures_;
    TOpeningTexts* outer_ = nullptr;
};

// The walk over the component and everything it owns.
TComponentTexts ComponentTexts(QObject* component);
// One control's own text and hint, under the key formed from its class name
// without the first letter (TFormStringDetail -> "FormStringDetail",
// "FormStringDetail_Hint").
TComponentTexts ControlTexts(QWidget* control);

// A label with this property true sizes itself to its text, as a label placed
// at a design position without a size does: a longer translation widens it.
inline constexpr const char* kAutoSizeProperty = "vsmAutoSize";

// On the given translation object.
bool Translate(TCustomTransString& translation, const std::string& section, QObject* component);
bool Dump(TCustomTransString& translation, const std::string& section, QObject* component);
bool TranslateControl(TCustomTransString& translation, const std::string& section,
                      QWidget* control);
bool DumpControl(TCustomTransString& translation, const std::string& section, QWidget* control);

// On the process-wide translation object (TransString()).
bool Translate(const std::string& section, QObject* component);
bool Dump(const std::string& section, QObject* component);
bool TranslateControl(const std::string& section, QWidget* control);
bool DumpControl(const std::string& section, QWidget* control);

} // namespace Translation
