#pragma once
// The host's main window, which owns the library's windows, and the icon they
// show, as the host registered them.

#include <string>

class QWidget;
class QIcon;

namespace Report::Custom {

// Sets the owner window (null clears it); a null icon leaves the icon as it was.
void SetHostInfo(QWidget* window, const QIcon* icon);
// The registered window; null before registration or once that window is gone.
QWidget* HostWindow();
// The registered icon; null when none was given.
const QIcon* HostIcon();

// Where the library's save dialogs start: the host window's output-folder
// property (folioset.h), else the user's documents folder (else the home
// folder); never the current
// folder, which the host keeps at its program folder.
std::string OutputFolder();

} // namespace Report::Custom
