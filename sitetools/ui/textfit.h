#pragma once
// Widths of pixel-laid controls taken from their (translated) texts, so that
// a caption never clips in either edition.

#include <initializer_list>

class QWidget;

namespace TextFit {

// The width the control's text needs, at least minWidth.
int WidthOf(const QWidget* control, int minWidth);
// The widest of the controls' needs, at least minWidth.
int WidestOf(std::initializer_list<const QWidget*> controls, int minWidth);

} // namespace TextFit
