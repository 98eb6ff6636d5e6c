#pragma once
// The window's dialog entry points: the Qt dialogs behind the entry points a
// project document declares (document/documentdialogs.h), installed on every
// document the main window shows. Kinds whose dialogs are not built stay
// unset, so their commands stay disabled.

class QWidget;
class Tkage;

namespace App {

class TApplicationCore;

void InstallDocumentDialogs(Tkage& document, TApplicationCore& core, QWidget* owner);

} // namespace App
