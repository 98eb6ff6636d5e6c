#pragma once
// The site tools' dialogs that the project document opens on its own data:
// the site azimuth, the sites and the PV installation sections.

class QWidget;
class Tkage;

void InstallSiteDialogs(Tkage& document, QWidget* owner);
