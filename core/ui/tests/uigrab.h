#pragma once
// Pictures that UI tests take for a person to look at: written into the folder
// VSM_UI_GRAB_DIR names, and nowhere without it.

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdlib>

namespace UiGrab {

// The picture's path in the grab folder; empty without one (a save to it
// then writes nothing).
inline QString PicturePath(const QString& name) {
    const char* folder = std::getenv("VSM_UI_GRAB_DIR");
    if (!folder || !*folder) {
        return QString();
    }
    QDir().mkpath(QString::fromLocal8Bit(folder));
    return QDir(QString::fromLocal8Bit(folder)).filePath(name);
}

inline void Save(const QImage& picture, const QString& name) {
    const QString path = PicturePath(name);
    if (!path.isEmpty()) {
        picture.save(path);
    }
}

inline void Save(const QPixmap& picture, const QString& name) {
    Save(picture.toImage(), name);
}

} // namespace UiGrab
