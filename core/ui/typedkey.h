#pragma once
// Small questions the forms' event filters ask of key and focus events.

class QFocusEvent;
class QKeyEvent;
class QWidget;

// The character a key press types: true for one printable character or
// Backspace without Ctrl or Alt, with c the character (nonAscii for one
// beyond ASCII, so that a character filter can decide on it).
bool TypedCharacter(const QKeyEvent& key, char nonAscii, char& c);

// The focus went from widget to a widget outside it, not to its own pop-up
// menu: the moment a grid commits its edited cell.
bool FocusLeftWidget(const QFocusEvent& focus, const QWidget& widget);
