// Main of the test executables that need a QApplication: the offscreen platform
// unless QT_QPA_PLATFORM says otherwise (an Xvfb run sets xcb). The embedded
// browser's sandbox cannot run as root, as tests in containers do. The fonts
// are those of scripts/fonts.conf, the ones scripts/setup.sh installs, so that
// a test that grabs or measures a text sees the same glyphs on every machine,
// whatever other fonts its packages brought. Fontconfig keeps what it read of
// that file until FcFini; it is called once the application is gone, so that
// the leak check at exit sees none of it.
#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    setenv("FONTCONFIG_FILE", VSM_FONTCONFIG_FILE, 1);
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ::testing::InitGoogleTest(&argc, argv);
    int status = 0;
    {
        QApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    FcFini();
    return status;
}
