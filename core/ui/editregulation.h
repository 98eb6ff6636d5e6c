#pragma once
// The look and key filtering of the numeric edit boxes: right-aligned text,
// the background InputValidColor or InputErrorColor after each check
// (core/inputcheck.h), and a filter that drops the typed characters a box does
// not take.

#include "core/color.h"

#include <functional>

class QWidget;
class TSubClass;

// Right-aligns the text of a line edit or spin box; other controls keep theirs.
void SetEditRightAligned(QWidget* control);
// The background of the edit box (line edits, spin boxes, combo boxes).
void SetEditColor(QWidget* control, TColor color);
// InputValidColor when valid, else InputErrorColor.
void SetEditValidColor(QWidget* control, bool valid);
// Drops every typed character (code 8 for backspace, 32 and above for the
// printable ones) for which accept returns false; keys that type nothing and
// shortcuts with Ctrl pass. The hook belongs to the control.
TSubClass* FilterEditKeys(QWidget* control, std::function<bool(char)> accept);
