#pragma once
// The toolkit's own texts in the chosen language. A translator installed on
// the application object gives Qt's standard texts the texts of the
// resource-string table: the buttons of message boxes and button boxes, the
// titles and filter of the file dialog, the key names of shortcuts (menus
// show them, and shortcut texts are read with them). Installed once, after the
// application object exists; the texts stay as they were at installation for
// the whole run.

#include <QString>
#include <QTranslator>

#include <map>
#include <string>
#include <utility>

class QCoreApplication;
class Dovuvaz_resourcestringIni;

class TResourceStringTranslator : public QTranslator {
    Q_OBJECT
public:
    // Copies the texts it needs from the table.
    explicit TResourceStringTranslator(const Dovuvaz_resourcestringIni& table,
                                       QObject* parent = nullptr);

    bool isEmpty() const override { return texts_.empty(); }
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;

private:
    std::map<std::pair<std::string, std::string>, QString> texts_;
};

// Installs the translator for the resource strings installed at start-up (or,
// when the program did not start a translation object, for the process-wide
// one's table). The application owns it. Returns the translator.
TResourceStringTranslator* InstallResourceStringTranslator(QCoreApplication* app);

// Qt's own translations of its dialogs (print, page set-up, colour, file) and
// standard buttons in the language the program speaks: Japanese in the
// Japanese edition and wherever the Japanese language file is in effect;
// English, Qt's own language, everywhere else. Install it before the
// resource-string translator, whose texts then take precedence. The
// application owns it. Null when English is spoken or Qt's translation files
// (Debian's qt6-translations-l10n) are not installed.
QTranslator* InstallToolkitTranslations(QCoreApplication* app);
