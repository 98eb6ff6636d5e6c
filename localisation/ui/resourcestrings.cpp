/*
 * Feeds texts of the program's own string table to Qt through its translator mechanism. QtTexts
 * pairs each Qt context and source text with a table text, the constructor of the translator
 * copies these rows into a map, and translate answers Qt's lookups from that map alone. A lookup
 * that misses returns a null QString, so Qt goes on to the translators installed earlier and
 * finally to its own source text. InstallToolkitTranslations supplies such an earlier translator
 * when Japanese is in use.
 */
#include "localisation/ui/resourcestrings.h"

#include "localisation/transstring.h"
#include "platform/locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <filesystem>

#include <vector>

namespace {

// A modifier name of the table ends in "+" ("Ctrl+"); Qt adds the "+" itself.
std::string ModifierName(std::string text) {
    // A text that is only "+" is kept, since dropping it would leave an empty key name; "Ctrl+"
    // becomes "Ctrl".
    if (text.size() > 1 && text.back() == '+') {
        text.pop_back();
    }
    return text;
}

// The two pointers refer to string literals, while text is a copy that outlives the table it was
// taken from.
struct TQtText {
    const char* context;
    const char* source;
    std::string text;
};

// Qt looks a text up by its exact context and source, ampersands included: "OK" and "&OK" are
// different keys and need rows of their own.
std::vector<TQtText> QtTexts(const Dovuvaz_resourcestringIni::_Consts& c) {
    // Menus build their shortcut texts from the built-in key names, whatever a
    // string file gives for them.
    Dovuvaz_resourcestringIni builtIn;
    // builtIn ends with this function, which is harmless because each row holds a copy of its
    // string.
    builtIn.SetDefaults();
    const Dovuvaz_resourcestringIni::_Consts& k = builtIn.Consts;
    return {
        // Standard buttons of message boxes, button boxes and the input dialog.
        {"QPlatformTheme", "OK", c.SMsgDlgOK},
        {"QPlatformTheme", "Cancel", c.SMsgDlgCancel},
        {"QPlatformTheme", "&Yes", c.SMsgDlgYes},
        {"QPlatformTheme", "&No", c.SMsgDlgNo},
        {"QPlatformTheme", "Yes to &All", c.SMsgDlgYesToAll},
        {"QPlatformTheme", "N&o to All", c.SMsgDlgNoToAll},
        {"QPlatformTheme", "Abort", c.SMsgDlgAbort},
        {"QPlatformTheme", "Retry", c.SMsgDlgRetry},
        {"QPlatformTheme", "Ignore", c.SMsgDlgIgnore},
        {"QPlatformTheme", "Help", c.SMsgDlgHelp},
        {"QPlatformTheme", "Close", c.SCloseButton},
        {"QPlatformTheme", "Open", c.SOpenFileTitle},
        // The same buttons under the GNOME theme.
        {"QGnomeTheme", "&OK", c.SMsgDlgOK},
        {"QGnomeTheme", "&Cancel", c.SMsgDlgCancel},
        {"QGnomeTheme", "&Yes", c.SMsgDlgYes},
        {"QGnomeTheme", "&No", c.SMsgDlgNo},
        {"QGnomeTheme", "&Close", c.SCloseButton},
        // Key names of shortcut texts: the built-in ones.
        {"QShortcut", "Ctrl", ModifierName(k.SmkcCtrl)},
        {"QShortcut", "Shift", ModifierName(k.SmkcShift)},
        {"QShortcut", "Alt", ModifierName(k.SmkcAlt)},
        {"QShortcut", "Backspace", k.SmkcBkSp},
        {"QShortcut", "Tab", k.SmkcTab},
        {"QShortcut", "Esc", k.SmkcEsc},
        {"QShortcut", "Return", k.SmkcEnter},
        {"QShortcut", "Enter", k.SmkcEnter},
        {"QShortcut", "Space", k.SmkcSpace},
        {"QShortcut", "PgUp", k.SmkcPgUp},
        {"QShortcut", "PgDown", k.SmkcPgDn},
        {"QShortcut", "End", k.SmkcEnd},
        {"QShortcut", "Home", k.SmkcHome},
        {"QShortcut", "Left", k.SmkcLeft},
        {"QShortcut", "Up", k.SmkcUp},
        {"QShortcut", "Right", k.SmkcRight},
        {"QShortcut", "Down", k.SmkcDown},
        {"QShortcut", "Ins", k.SmkcIns},
        {"QShortcut", "Del", k.SmkcDel},
        // File dialog and colour dialog.
        {"QFileDialog", "Open", c.SOpenFileTitle},
        {"QFileDialog", "Find Directory", c.SSelectDirCap},
        {"QFileDialog", "All Files (*)", c.sAllFilter + " (*)"},
        {"QColorDialog", "&Custom colors", c.SCustomColors},
    };
}

} // namespace

TResourceStringTranslator::TResourceStringTranslator(const Dovuvaz_resourcestringIni& table,
                                                     QObject* parent)
    : QTranslator(parent) {
    for (const TQtText& t : QtTexts(table.Consts)) {
        // An empty text stays empty (a null QString would mean "untranslated").
        texts_[{t.context, t.source}] =
            t.text.empty() ? QString(QLatin1String("")) : QString::fromStdString(t.text);
    }
}

// The disambiguation and the plural count are ignored, so a source text has one translation per
// context.
QString TResourceStringTranslator::translate(const char* context, const char* sourceText,
                                             const char* /*disambiguation*/, int /*n*/) const {
    // A std::string key cannot be built from a null pointer.
    if (!context || !sourceText) {
        return {};
    }
    const auto it = texts_.find({context, sourceText});
    return it != texts_.end() ? it->second : QString();
}

TResourceStringTranslator* InstallResourceStringTranslator(QCoreApplication* app) {
    const Dovuvaz_resourcestringIni* table = Translation::InstalledResourceStrings();
    if (!table) {
        table = Translation::TransString().GetResourceStringIni();
    }
    // The table is read only inside the constructor; nothing refers to it afterwards.
    auto* translator = new TResourceStringTranslator(*table, app);
    QCoreApplication::installTranslator(translator);
    return translator;
}

QTranslator* InstallToolkitTranslations(QCoreApplication* app) {
    // Only the last path component counts, so a file "x.ini" is recognised in whichever folder it
    // lies.
    const std::string file =
        std::filesystem::path(Translation::TransString().LanguageFileInEffect())
            .filename()
            .string();
    if (!Platform::IsJapaneseEdition() && file != Translation::kJapaneseLanguageFile) {
        return nullptr;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this the unused translator would stay a child of the application until exit.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
