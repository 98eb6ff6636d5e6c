#pragma once
// The translation object: the language settings, the program string table and
// the resource-string table. Code reads its texts through the process-wide
// object:
//
//   const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
//   std::string name = ini.Undo.Add + ini.Items.Site;   // "[追加]" "Site"
//
// The program builds it first thing in main() (StartTransString), before the
// program folder becomes the current folder: setting.ini, then both tables with
// their built-in texts and the override files of the start-up folder, then the
// language file, then the installation of the resource strings. Forms translate
// themselves through localisation/ui/formtranslation.h.

#include "localisation/customtranslation.h"
#include "localisation/dovuvaz_resourcestring_ini.h"
#include "localisation/dovuvaz_vesmira_ini.h"

#include <memory>
#include <string>

namespace Translation {

class TTransString : public TCustomTransString {
public:
    // The object of a test or a tool: setting.ini of the executable's folder
    // and the built-in texts (no language file read, no form translated); the
    // process's locale is left as it is, no resource strings are installed.
    TTransString();
    // In this order: setting.ini of the program folder; the program string
    // table and the resource-string table with their built-in texts, each
    // overlaid by its file in the current folder (./dovuvaz_Vesmira.ini,
    // ./dovuvaz_resourcestring.ini) when that exists; both overlaid by the
    // language file when it exists; the resource strings installed. With
    // startUp, setting.ini's locale becomes the process's active locale before
    // any string file is read, and the resource strings are installed for the
    // user-interface toolkit (InstalledResourceStrings).
    explicit TTransString(const std::string& programFolder, bool startUp = false);
    ~TTransString() override;

    bool Translate(const std::string& section, const TComponentTexts& component) override;

    Dovuvaz_VesmiraIni* GetVesmiraIni() { return &vesmiraIni_; }
    const Dovuvaz_VesmiraIni* GetVesmiraIni() const { return &vesmiraIni_; }
    Dovuvaz_resourcestringIni* GetResourceStringIni() { return &resourceStringIni_; }
    const Dovuvaz_resourcestringIni* GetResourceStringIni() const { return &resourceStringIni_; }

    // The short month name (section Mon) of month 1..12; "Err" for any other number.
    std::string GetMonthName(int month) const;

    // The language file whose texts the tables hold (GetFilePath at
    // construction). A language chosen later takes effect at the next start.
    const std::string& LanguageFileInEffect() const { return languageFileInEffect_; }

private:
    void InstallResourceStrings();

    Dovuvaz_VesmiraIni vesmiraIni_;
    Dovuvaz_resourcestringIni resourceStringIni_;
    std::string languageFileInEffect_;
    bool startUp_ = false;
};

// The process-wide translation object, built on first use (as a test object)
// unless the program started it.
TTransString& TransString();

// The program string table of the process-wide translation object.
inline const Dovuvaz_VesmiraIni& Texts() {
    return *TransString().GetVesmiraIni();
}

// Builds the program's translation object for the program folder and makes it
// the process-wide one.
TTransString& StartTransString(const std::string& programFolder);

// Replaces the process-wide object; with no argument the next TransString()
// builds a fresh one. For tests and for the start-up code; never while another
// thread reads texts.
void ResetTransString(std::unique_ptr<TTransString> replacement = nullptr);

// The resource strings installed at start-up: the texts that take the place of
// the user-interface toolkit's own messages for the whole run. Null until the
// program's translation object is built (and again once it is destroyed).
const Dovuvaz_resourcestringIni* InstalledResourceStrings();

} // namespace Translation
