#include "localisation/transstring.h"

#include "platform/files.h"

#include <filesystem>
#include <set>

namespace Translation {

namespace {

std::unique_ptr<TTransString>& Instance() {
    static std::unique_ptr<TTransString> instance;
    return instance;
}

const Dovuvaz_resourcestringIni*& Installed() {
    static const Dovuvaz_resourcestringIni* installed = nullptr;
    return installed;
}

std::string ExecutableFolder() {
    return std::filesystem::path(Platform::Files::ExecutablePath()).parent_path().string();
}

// The objects of tests and tools. Never destroyed: the process-wide object
// may outlive any static of this file at exit.
std::set<const TTransString*>& BuiltInTextObjects() {
    static auto* objects = new std::set<const TTransString*>;
    return *objects;
}

} // namespace

// A language file beside the executable is the program's (data/Lang sits
// beside the test programs of its folder), not a test's: the tables return to
// their built-in texts and override files, and forms keep their designs.
TTransString::TTransString() : TTransString(ExecutableFolder(), false) {
    vesmiraIni_.SetDefaults();
    vesmiraIni_.Load("");
    resourceStringIni_.SetDefaults();
    resourceStringIni_.Load("");
    languageFileInEffect_.clear();
    BuiltInTextObjects().insert(this);
}

// The base reads setting.ini (and, at start-up, switches the code page) before
// the tables are built, so the tables' files are read in the right code page.
TTransString::TTransString(const std::string& programFolder, bool startUp)
    : TCustomTransString(programFolder, startUp), vesmiraIni_(""), resourceStringIni_(""),
      startUp_(startUp) {
    languageFileInEffect_ = GetFilePath();
    vesmiraIni_.Load(languageFileInEffect_);
    resourceStringIni_.Load(languageFileInEffect_);
    InstallResourceStrings();
}

TTransString::~TTransString() {
    BuiltInTextObjects().erase(this);
    if (Installed() == &resourceStringIni_) {
        Installed() = nullptr;
    }
}

bool TTransString::Translate(const std::string& section, const TComponentTexts& component) {
    if (BuiltInTextObjects().contains(this)) {
        return false;
    }
    return TCustomTransString::Translate(section, component);
}

// The toolkit takes the texts from here once its application object exists
// (localisation/ui/resourcestrings.h); the table is not changed afterwards.
void TTransString::InstallResourceStrings() {
    if (startUp_) {
        Installed() = &resourceStringIni_;
    }
}

std::string TTransString::GetMonthName(int month) const {
    const Dovuvaz_VesmiraIni::_Mon& m = vesmiraIni_.Mon;
    switch (month) {
    case 1:
        return m.Jan;
    case 2:
        return m.Feb;
    case 3:
        return m.Mar;
    case 4:
        return m.Apr;
    case 5:
        return m.May;
    case 6:
        return m.Jun;
    case 7:
        return m.Jul;
    case 8:
        return m.Aug;
    case 9:
        return m.Sep;
    case 10:
        return m.Oct;
    case 11:
        return m.Nov;
    case 12:
        return m.Dec;
    default:
        return "Err";
    }
}

TTransString& TransString() {
    std::unique_ptr<TTransString>& instance = Instance();
    if (!instance) {
        instance = std::make_unique<TTransString>();
    }
    return *instance;
}

TTransString& StartTransString(const std::string& programFolder) {
    ResetTransString(std::make_unique<TTransString>(programFolder, true));
    return TransString();
}

void ResetTransString(std::unique_ptr<TTransString> replacement) {
    Instance() = std::move(replacement);
}

const Dovuvaz_resourcestringIni* InstalledResourceStrings() {
    return Installed();
}

} // namespace Translation
