// Writes the bundled sample projects: makesamples DATA_FOLDER OUTPUT_FOLDER.
#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "app/tools/samplemaker.h"
#include "localisation/transstring.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

template <typename Make>
bool Write(const char* program, const std::string& data, const std::string& path, Make make) {
    // Never finished initialising: the user's settings file is not written.
    App::TApplicationCore core(App::TApplicationCore::TOptions{{program}, true});
    if (const std::string error = make(core, data); !error.empty()) {
        std::fprintf(stderr, "makesamples: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }

    // Read back and written again: the sample is the document as the program
    // itself saves what it read.
    if (!core.WriteDocument(path) || !core.OpenDocumentFile(path) || !core.WriteDocument(path)) {
        std::fprintf(stderr, "makesamples: cannot write %s\n", path.c_str());
        return false;
    }
    const Tpanel& array = *core.GetDocument()->GetPanel(0);
    const Tinv& inverter = core.GetWatt().inverters.front();
    std::printf("%s: %s %s, %s %s\n", path.c_str(), array.Module.Maker.c_str(),
                array.Module.Model.c_str(), inverter.Maker.c_str(), inverter.Model.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makesamples DATA_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string data = argv[1];
    const std::string out = argv[2];
    // As the program starts: the locale and language file of the data
    // folder's settings, so that every text stored is the one a user's
    // program would store, in its code page.
    Translation::StartTransString(data);
    App::InitProgramValues();
    const std::pair<const char*, decltype(&App::Samples::MakeHouse)> samples[] = {
        {"house", &App::Samples::MakeHouse},
        {"plant", &App::Samples::MakePlant},
        {"roofhouse", &App::Samples::MakeRoofHouse}};
    for (const auto& [name, make] : samples) {
        if (!Write(argv[0], data, out + "/" + name + ".vsm", make)) {
            return 1;
        }
    }
    return 0;
}
