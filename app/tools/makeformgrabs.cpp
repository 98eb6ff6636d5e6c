// Pictures of every form of the form catalogue, for seeing that a change to the
// forms' code moves no pixel:
//
//   makeformgrabs english|japanese FOLDER
//        builds every catalogue form offscreen on the house sample, in the
//        edition named (its locale and language file), and saves one PNG per
//        form and per state the walks look at (each tab page, each radio
//        mode, each tree opened, each further view the catalogue names, an
//        object dialog on a new and on an old object) into FOLDER, named
//        <section>[_<state>].png
//   makeformgrabs compare BEFORE AFTER
//        compares the PNGs of the two folders (and of their subfolders) by
//        their paths below them: lists each picture whose pixels differ with
//        the count of differing pixels (a picture of another size, or found in
//        one folder only, is listed as such), then the totals. Exits 1 when
//        any picture differs or is missing, 0 when all are the same.
//
// The language files and the house sample are the program folder's (the
// build's app folder, beside this program). scripts/grab_forms.sh takes both
// editions.

#include "app/tools/formcatalogue.h"
#include "core/folders.h"
#include "core/programstate.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <unistd.h>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: makeformgrabs english|japanese FOLDER\n"
                         "       makeformgrabs compare BEFORE AFTER\n");
    return 2;
}

int GrabEdition(const std::string& edition, const QString& folder) {
    const std::string program = FindProgramFolder();
    const bool japanese = edition == "japanese";
    const std::string locale = japanese ? "JPN" : "USA";
    const std::string languageFile =
        program + (japanese ? "/Lang/japanese.ini" : "/Lang/default.ini");
    SetUiFontForLocale(locale);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "makeformgrabs: cannot make %s\n", folder.toLocal8Bit().constData());
        return 1;
    }
    App::TCatalogueWorld world(program + "/samples/house.vsm", locale, languageFile);
    std::set<QString> taken;
    int faults = 0;
    int pictures = 0;
    for (const App::TCatalogueForm& form : App::FormCatalogue()) {
        std::unique_ptr<QObject> built = form.build(world.Core(), world.Window());
        auto* widget = qobject_cast<QWidget*>(built.get());
        if (!widget) {
            continue;
        }
        App::ShowCatalogueForm(widget);
        App::WalkCatalogueForm(world.Core(), widget, form, [&](const std::string& state) {
            QString name = QString::fromStdString(state.empty() ? form.section
                                                                : form.section + "_" + state);
            // Two states of one name (unnamed buttons) keep both pictures.
            const QString stem = name;
            for (int n = 2; taken.count(name); ++n) {
                name = stem + QStringLiteral("~%1").arg(n);
            }
            taken.insert(name);
            if (widget->size().isEmpty()) {
                std::printf("%s: no picture (the form has no size)\n", name.toUtf8().constData());
                return;
            }
            const QImage picture = widget->grab().toImage();
            if (picture.isNull() ||
                !picture.save(QDir(folder).filePath(name + QStringLiteral(".png")))) {
                std::fprintf(stderr, "makeformgrabs: could not save %s\n",
                             name.toUtf8().constData());
                ++faults;
            } else {
                ++pictures;
            }
        });
        widget->hide();
    }
    std::printf("%d pictures of %zu forms (%s) in %s\n", pictures, App::FormCatalogue().size(),
                edition.c_str(), folder.toLocal8Bit().constData());
    return faults == 0 ? 0 : 1;
}

std::set<QString> Pictures(const QString& folder) {
    std::set<QString> names;
    QDirIterator walk(folder, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        names.insert(QDir(folder).relativeFilePath(walk.next()));
    }
    return names;
}

int Compare(const QString& before, const QString& after) {
    const std::set<QString> first = Pictures(before);
    const std::set<QString> second = Pictures(after);
    std::set<QString> all = first;
    all.insert(second.begin(), second.end());
    int same = 0;
    int differing = 0;
    int missing = 0;
    long long pixels = 0;
    for (const QString& name : all) {
        const QByteArray shown = name.toUtf8();
        if (!first.count(name) || !second.count(name)) {
            std::printf("%s: only in %s\n", shown.constData(),
                        (first.count(name) ? before : after).toLocal8Bit().constData());
            ++missing;
            continue;
        }
        const QImage a = QImage(QDir(before).filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(QDir(after).filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (a.isNull() || b.isNull()) {
            std::printf("%s: unreadable\n", shown.constData());
            ++missing;
            continue;
        }
        if (a.size() != b.size()) {
            std::printf("%s: %dx%d before, %dx%d after\n", shown.constData(), a.width(),
                        a.height(), b.width(), b.height());
            ++differing;
            continue;
        }
        long long count = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                count += lineA[x] != lineB[x];
            }
        }
        if (count == 0) {
            ++same;
            continue;
        }
        std::printf("%s: %lld pixels differ\n", shown.constData(), count);
        ++differing;
        pixels += count;
    }
    std::printf("%zu pictures compared: %d the same, %d differ (%lld pixels, besides size "
                "changes), %d in one folder only or unreadable\n",
                all.size(), same, differing, pixels, missing);
    return differing == 0 && missing == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "compare") {
        QCoreApplication app(argc, argv);
        return Compare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc != 3 || (std::string(argv[1]) != "english" && std::string(argv[1]) != "japanese")) {
        return Usage();
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (::geteuid() == 0) {
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return GrabEdition(argv[1], QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
}
