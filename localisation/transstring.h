#pragma once
// The translation object: the one holder of the program string table and the
// resource-string table. Code reads its texts through the process-wide object:
//
//   const Dovuvaz_VesmiraIni& ini = *Translation::TransString().GetVesmiraIni();
//   std::string name = ini.Undo.Add + ini.Items.Site;   // "[追加]" "Site"
//
// The language settings (setting.ini), the language file, form translation and
// the installation of the resource strings belong to the complete object and
// are not part of this one yet.

#include "localisation/dovuvaz_resourcestring_ini.h"
#include "localisation/dovuvaz_vesmira_ini.h"

#include <memory>
#include <string>

namespace Translation {

class TTransString {
public:
    // Both tables with their built-in texts, each overlaid by its default file
    // (./dovuvaz_Vesmira.ini, ./dovuvaz_resourcestring.ini) when that exists
    // in the current folder.
    TTransString();
    TTransString(const TTransString&) = delete;
    TTransString& operator=(const TTransString&) = delete;

    Dovuvaz_VesmiraIni* GetVesmiraIni() { return &vesmiraIni_; }
    const Dovuvaz_VesmiraIni* GetVesmiraIni() const { return &vesmiraIni_; }
    Dovuvaz_resourcestringIni* GetResourceStringIni() { return &resourceStringIni_; }
    const Dovuvaz_resourcestringIni* GetResourceStringIni() const { return &resourceStringIni_; }

    // The short month name (section Mon) of month 1..12; "Err" for any other number.
    std::string GetMonthName(int month) const;

    // Locale code of the edition ("JPN", "USA", ...); code of other subsystems
    // compares it with fixed codes.
    std::string Locale = "USA";

private:
    Dovuvaz_VesmiraIni vesmiraIni_;
    Dovuvaz_resourcestringIni resourceStringIni_;
};

// The process-wide translation object, built on first use.
TTransString& TransString();

// Replaces the process-wide object; with no argument the next TransString()
// builds a fresh one. For tests and for the start-up code; never while another
// thread reads texts.
void ResetTransString(std::unique_ptr<TTransString> replacement = nullptr);

} // namespace Translation
