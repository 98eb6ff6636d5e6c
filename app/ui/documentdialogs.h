#pragma once
// The built Qt dialogs behind a project document's entry points, installed on
// every document the main window shows. Kinds whose dialogs are not built stay
// unset, so their commands stay disabled.

class QWidget;
class Tkage;

namespace App {

class TApplicationCore;

void InstallDocumentDialogs(Tkage& document, TApplicationCore& core, QWidget* owner);

} // namespace App
