#include "reportlib/ui/hostinfo.h"

#include "reportlib/include/folioset.h"

#include <QDir>
#include <QIcon>
#include <QObject>
#include <QStandardPaths>
#include <QVariant>
#include <QWidget>

namespace Report::Custom {

namespace {

// Plain pointers, no static Qt objects: the library may be unloaded after the
// host's application object is gone. The icon is a copy on the heap that the
// library keeps while it is loaded.
QWidget* gHostInfoWindow = nullptr;
QIcon* gHostInfoIcon = nullptr;

} // namespace

void SetHostInfo(QWidget* window, const QIcon* icon) {
    if (gHostInfoWindow != window) {
        gHostInfoWindow = window;
        if (window) {
            // A window that goes away is not left behind as a dangling owner; the
            // connection of a window registered earlier compares and does nothing.
            QObject::connect(window, &QObject::destroyed, [window] {
                if (gHostInfoWindow == window) {
                    gHostInfoWindow = nullptr;
                }
            });
        }
    }
    if (icon) {
        if (gHostInfoIcon) {
            *gHostInfoIcon = *icon;
        } else {
            gHostInfoIcon = new QIcon(*icon);
        }
    }
}

QWidget* HostWindow() {
    return gHostInfoWindow;
}

const QIcon* HostIcon() {
    return gHostInfoIcon;
}

std::string OutputFolder() {
    if (gHostInfoWindow) {
        const QString folder =
            gHostInfoWindow->property(FOLIOSET_OUTPUT_FOLDER_PROPERTY).toString();
        if (!folder.isEmpty()) {
            return folder.toStdString();
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (QDir(documents).exists() ? documents : QDir::homePath()).toStdString();
}

} // namespace Report::Custom
