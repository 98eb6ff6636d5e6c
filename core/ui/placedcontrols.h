/*
 * Forwards each creation call to DialogControls and supplies the sizes its callers do not pass.
 * Binding, exit and text functions are the DialogControls ones themselves, brought in by using
 * declarations, so edits made through either namespace share one implementation.
 */
#pragma once
// Being retired: the older control set's names on core/ui/dialogcontrols.h,
// for the forms not yet moved onto it.

#include "core/ui/dialogcontrols.h"

#include <QString>

namespace PlacedControls {

using DialogControls::BindNumberEdit;
using DialogControls::RunEditExit;
using DialogControls::SetText;
using DialogControls::Text;

// Takes no width or height, and none is passed on; a caller that needs a set size must apply it to
// the returned label.
inline QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left,
                        int top) {
    return DialogControls::MakeFittedLabel(parent, name, caption, left, top);
}
inline QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, int left,
                              int top, int width = 75, int height = 25) {
    return DialogControls::MakeButton(parent, name, caption, left, top, width, height);
}
// The height is fixed to the same constant as in NewRadio, so check boxes and radio buttons placed
// at equal tops line up.
inline QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int width) {
    return DialogControls::MakeCheckBox(parent, name, caption, left, top, width,
                                        DialogControls::kLowBoxHeight);
}
inline QRadioButton* NewRadio(QWidget* parent, const char* name, const QString& caption, int left,
                              int top, int width) {
    return DialogControls::MakeRadio(parent, name, caption, left, top, width,
                                     DialogControls::kLowBoxHeight);
}
inline QLineEdit* NewEdit(QWidget* parent, const char* name, int left, int top, int width) {
    return DialogControls::MakeEdit(parent, name, left, top, width, 0,
                                    DialogControls::kLowEditHeight);
}

} // namespace PlacedControls
