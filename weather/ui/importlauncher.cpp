/*
 * Gives Meteo a callback that starts a program through QProcess and returns whether the start
 * succeeded.
 */
#include "weather/ui/importlauncher.h"

#include "weather/meteodb.h"

#include <QProcess>
#include <QString>
#include <QStringList>

void InstallQtWeatherImportLauncher() {
    Meteo::SetWeatherImportLauncher([](const std::string& program) {
        return QProcess::startDetached(QString::fromStdString(program), QStringList());
    });
}
