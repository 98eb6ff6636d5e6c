// The tests see the fonts of scripts/fonts.conf alone (the ones scripts/setup.sh
// installs), whatever else the machine has: the faces the program asks for by
// name come out as the same DejaVu and IPA faces everywhere, so a picture or a
// measured text of a test does not depend on the machine's packages (an image
// tool's fonts map "Arial" to Nimbus Sans).
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(TestFonts, OnlyTheFontsOfTheSetupAreSeen) {
    const char* file = std::getenv("FONTCONFIG_FILE");
    EXPECT_EQ(std::string(file != nullptr ? file : "(none)"), VSM_FONTCONFIG_FILE);
    // Qt lists the generic names beside the families.
    const QSet<QString> setup = {
        "DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Sans Mono", "DejaVu Serif",
        "DejaVu Serif Condensed", "DejaVu Math TeX Gyre", "IPAGothic", "IPAPGothic",
        "IPAMincho", "IPAPMincho", "Sans Serif", "Serif", "Monospace"};
    const QStringList families = QFontDatabase::families();
    EXPECT_FALSE(families.isEmpty());
    for (const QString& family : families) {
        EXPECT_TRUE(setup.contains(family)) << family.toStdString();
    }
    // The faces the forms, charts and prints name, as the tests get them.
    const struct {
        const char* asked;
        const char* got;
    } faces[] = {
        {"Arial", "DejaVu Sans"},
        {"Helvetica", "DejaVu Sans"},
        {"Times New Roman", "DejaVu Serif"},
        {"Courier New", "DejaVu Sans Mono"},
        {"ＭＳ ゴシック", "DejaVu Sans"},
        {"ＭＳ Ｐゴシック", "DejaVu Sans"},
        {"ＭＳ 明朝", "DejaVu Serif"},
    };
    for (const auto& face : faces) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(face.asked))).family().toStdString(),
                  face.got)
            << face.asked;
    }
}

} // namespace
