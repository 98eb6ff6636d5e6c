// Writes the bundled sample projects: makesamples DATA_FOLDER OUTPUT_FOLDER.
#include "app/applicationcore.h"
#include "app/programvalues.h"
#include "app/tools/samplemaker.h"
#include "model/panel.h"
#include "yield/watt.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makesamples DATA_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string data = argv[1];
    const std::string out = argv[2];
    App::InitProgramValues();
    // Never finished initialising: the user's settings file is not written.
    App::TApplicationCore core(App::TApplicationCore::TOptions{{argv[0]}, true});
    const std::string error = App::Samples::MakeHouse(core, data);
    if (!error.empty()) {
        std::fprintf(stderr, "makesamples: %s\n", error.c_str());
        return 1;
    }
    const std::string house = out + "/house.vsm";
    // Read back and written again: the sample is the document as the program
    // itself saves what it read.
    if (!core.WriteDocument(house) || !core.OpenDocumentFile(house) ||
        !core.WriteDocument(house)) {
        std::fprintf(stderr, "makesamples: cannot write %s\n", house.c_str());
        return 1;
    }
    const Tpanel& array = *core.GetDocument()->GetPanel(0);
    const Tinv& inverter = core.GetWatt().inverters.front();
    std::printf("%s: %s %s, %s %s\n", house.c_str(), array.Module.Maker.c_str(),
                array.Module.Model.c_str(), inverter.Maker.c_str(), inverter.Model.c_str());
    return 0;
}
