#pragma once
// The program's entity editor: the edit dialog of the entity's kind, shown
// modally with the owner window. Install it as the document's EntityEditor.

#include "document/entity.h"

class QWidget;

namespace Zuzi {

// Answers 2 with nothing edited for a kind that has no dialog.
TEntityEditor MakeEntityEditor(QWidget* owner);

} // namespace Zuzi
