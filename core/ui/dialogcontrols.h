#pragma once
// The plain controls of the pixel-laid dialogs, placed at their design pixels
// under their component names: labels, check and radio boxes 20 high, line
// edits 22, push buttons 25 that never act as the default button; and the
// label, edit and unit row that most value fields are. core/ui/placedcontrols.h
// holds the older set, whose boxes and edits are one pixel lower and whose
// labels size themselves.

#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace DialogControls {

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w);
// No limit on the text's length when maxLength is 0.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int x, int y, int w, int maxLength);
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, int x, int y, int w);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const char* text, int x, int y, int w);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text, int x, int y, int w);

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

} // namespace DialogControls
