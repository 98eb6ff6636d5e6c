#pragma once
// The text fields whose text a save writes in the edition's code page
// (core/savedtext.h): after each change the field is yellow, as the field
// checks paint it, while it holds a character the code page cannot hold or
// more bytes than its limit, and its tool tip says which character and why
// (or the field's own too-long text); the command that takes the fields asks
// CheckSavedTextFields first, which says the first problem and refuses.

#include <cstddef>
#include <initializer_list>
#include <string>

class QTableWidgetItem;
class QWidget;

// Watches a line edit, a plain-text edit or an editable combo box; maxBytes
// limits the bytes of its text in the code page, tooLong says so (empty: no
// limit said).
void WatchSavedText(QWidget* field, std::size_t maxBytes = std::string::npos,
                    const std::string& tooLong = {});
// What is wrong with the watched field's text as it stands; empty when it
// can be saved as typed.
std::string SavedTextProblem(const QWidget* field);
// Shows the first field's problem as an error and gives it the focus: false
// then, true when every field can be saved as typed.
bool CheckSavedTextFields(std::initializer_list<QWidget*> fields);

// A grid cell whose text a save writes in the code page: yellow while it holds
// a character the code page cannot hold, its tool tip saying which and why;
// the grid's owner refuses the text where it takes the grid.
void ShowSavedTextCell(QTableWidgetItem* cell);
