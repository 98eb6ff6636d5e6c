// Makes the bundled equipment databases from the public lists:
//   vsm_convert_public_lists <sandia-modules.csv> <cec-inverters.csv> <folder>
// writes <folder>/MODULE.MDL (its modules adjusted by the module-parameter
// optimiser with the I-V calculation's module model) and <folder>/inverters.inv,
// as the Japanese edition stores them (the tests compare data/ with this output).

#include "equipment/publiclists.h"
#include "iv/singlediode.h"
#include "platform/codec.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <sandia-modules.csv> <cec-inverters.csv> <folder>\n",
                     argv[0]);
        return 2;
    }
    Platform::Codec::SetAnsiCodePage(Platform::Codec::TCodePage::Cp932);
    std::string error;
    if (!PublicLists::Convert(argv[1], argv[2], argv[3], ComputeModuleMaxPower, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
