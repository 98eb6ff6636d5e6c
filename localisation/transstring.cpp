#include "localisation/transstring.h"

namespace Translation {

namespace {

std::unique_ptr<TTransString>& Instance() {
    static std::unique_ptr<TTransString> instance;
    return instance;
}

} // namespace

TTransString::TTransString() : vesmiraIni_(""), resourceStringIni_("") {}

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

void ResetTransString(std::unique_ptr<TTransString> replacement) {
    Instance() = std::move(replacement);
}

} // namespace Translation
