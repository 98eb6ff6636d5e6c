#pragma once
// The plain controls of the pixel-laid dialogs, placed at their design pixels
// under their component names: labels, check and radio boxes 20 high, line
// edits 22, push buttons 75 by 25 that never act as the default button; the
// label, edit and unit row that most value fields are; and numeric edits bound
// to headless rules. A dialog designed with other heights (the shorter boxes
// and edits of the graph, yield and I-V settings, the taller ones of some
// economy forms) names them; a label placed without a size fits its text. The
// dialogs laid out by layouts take the same controls without a place.

#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QWidget;

namespace DialogControls {

inline constexpr int kBoxHeight = 20; // labels, check and radio boxes
inline constexpr int kEditHeight = 22;
inline constexpr int kButtonWidth = 75;
inline constexpr int kButtonHeight = 25;
// The boxes and edits one pixel lower.
inline constexpr int kLowBoxHeight = 19;
inline constexpr int kLowEditHeight = 21;
// The taller edits and buttons.
inline constexpr int kTallEditHeight = 24;
inline constexpr int kTallButtonHeight = 26;

// How a push button takes Enter.
enum class TEnter {
    Never,   // never the default button
    Focused, // Qt's rule in a dialog: the default button while it has the focus
    Default, // the dialog's default button, pressed by Enter wherever the focus is
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w);
// A label with its top left at x, y, as large as its text; a translated text
// sizes it again.
QLabel* MakeFittedLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
// No limit on the text's length when maxLength is 0.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength,
                    int h = kEditHeight);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int x, int y,
                        int w = kButtonWidth, int h = kButtonHeight, TEnter enter = TEnter::Never);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                        int h = kBoxHeight);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                        int h = kBoxHeight);

// The same controls for the dialogs whose layouts place and size them.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        TEnter enter = TEnter::Never);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text);
QGroupBox* MakeGroupBox(QWidget* parent, const char* name, const QString& text);

// Where a row's three controls stand across: left edge and width of each.
struct TRowColumns {
    int LabelX, LabelWidth;
    int EditX, EditWidth;
    int UnitX, UnitWidth;
};

struct TEditRow {
    QLabel* Label;
    QLineEdit* Edit;
    QLabel* Unit;
};

// A caption, an edit at top y and a unit label, made in that order (the tab
// order); the two labels stand one pixel lower than the edit, on its text.
TEditRow MakeEditRow(QWidget* parent, const TRowColumns& columns, int y, const char* labelName,
                     const char* labelText, const char* editName, int maxLength,
                     const char* unitName, const char* unitText);

struct TRadioPlace {
    const char* Name;
    const char* Text;
    int X;
    int Width;
};
// Radio buttons on one row at top y, one exclusive group owned by the parent,
// made in the order given; a click on any of them runs onClick.
std::vector<QRadioButton*> MakeRadioRow(QWidget* parent, int y,
                                        std::initializer_list<TRadioPlace> radios,
                                        const std::function<void()>& onClick);

std::string Text(const QLineEdit* edit);
// Writes the text only when it differs (no change signal otherwise).
void SetText(QLineEdit* edit, const std::string& text);
// Whether a field left (or OK pressed in it) was typed into: one holding the
// text the settings show was not, and its exit takes nothing, as the text may
// show the value behind it rounded (two decimals of a range, degrees of an
// angle kept in radians), and taking it back would store a value nobody
// entered.
bool Typed(const std::string& text, const std::string& shown);

// The edit's colour once exit has run.
enum class TLeftColour {
    White,   // white, whatever text exit left
    Checked, // the typing check's colour of the text exit left (a text it refuses stays yellow)
};

// A right-aligned edit: after each change it is white when typing(text) holds,
// else yellow; exit runs when it loses the focus, and the edit then takes the
// colour left; only characters the filter keeps are typed (no filter: every
// character). Typing and exit run only while context lives: give the form's
// last member (a plain QObject), so that they end before the form's other
// members go (a form being destroyed hides itself and moves the focus out of
// the edit).
void BindNumberEdit(QLineEdit* edit, const QObject* context,
                    std::function<bool(const std::string&)> typing, std::function<void()> exit,
                    void (*filter)(char&), TLeftColour left = TLeftColour::White);
// Runs the edit's exit handler now (Enter on OK keeps the focus in the edit).
void RunEditExit(QLineEdit* edit);

} // namespace DialogControls
