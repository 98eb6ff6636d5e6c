// Main of the test executables that need a QApplication: the offscreen platform
// unless QT_QPA_PLATFORM says otherwise (an Xvfb run sets xcb). The embedded
// browser's sandbox cannot run as root, as tests in containers do. The fonts
// are those of scripts/fonts.conf, the ones scripts/setup.sh installs, so that
// a test that grabs or measures a text sees the same glyphs on every machine,
// whatever other fonts its packages brought. Fontconfig keeps what it read of
// that file until FcFini; it is called once the application is gone, so that
// the leak check at exit sees none of it. Qt's own files of the user (its
// runtime folder, the file dialog's settings) go to a folder of the process's
// own, removed at the end: Qt fixes its settings' folder at their first use,
// and a test's private configuration folder, gone with the test, would be
// made again at the next file dialog.
#include <QApplication>
#include <QSettings>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    setenv("FONTCONFIG_FILE", VSM_FONTCONFIG_FILE, 1);
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    std::string own = (std::filesystem::temp_directory_path() / "vsm_qt_tests.XXXXXX").string();
    if (::mkdtemp(own.data()) == nullptr) {
        own.clear();
    } else {
        const std::string runtime = own + "/runtime";
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const std::string before = config ? config : "";
        setenv("XDG_CONFIG_HOME", (own + "/config").c_str(), 1);
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).contains(QStringLiteral("x"));
        if (config) {
            setenv("XDG_CONFIG_HOME", before.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    FcFini();
    if (!own.empty()) {
        std::error_code error;
        std::filesystem::remove_all(own, error);
    }
    return status;
}
