#pragma once
// The user-interface font that every form and frame takes before it is
// translated: height and face name from ProgramState, set at start-up from the
// locale (the charset has no meaning for Unicode text). The Windows faces of
// the stored settings are drawn with installed Linux faces of the same kind
// (scripts/setup.sh installs them).

#include <QStringList>

class QFont;
class QWidget;

// The families tried for a face name, best first: the Linux substitutes of a
// Windows face ("ＭＳ Ｐゴシック" -> IPA P Gothic, "Arial" -> DejaVu Sans), then
// the face itself.
QStringList UiFontFamilies(const QString& faceName);

// Sets the font's families and pixel height from ProgramState. A negative
// height is the character height in pixels, a positive one the cell height.
void ApplyUiFont(QFont& font);
// The widget's own font, which its children inherit.
void ApplyUiFont(QWidget* widget);
