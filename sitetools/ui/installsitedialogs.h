#pragma once
// The site tools' dialogs that the project document opens on its own data:
// the site azimuth, the sites and the PV installation sections.

#include <functional>

class QWidget;
class TColorSetting;
class Tkage;

// colours: the program's colour scheme at the time a dialog opens (none: the
// default scheme).
void InstallSiteDialogs(Tkage& document, QWidget* owner,
                        std::function<const TColorSetting*()> colours = {});
