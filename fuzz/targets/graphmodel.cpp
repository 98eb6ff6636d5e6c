// The graph model's value sections: any bytes as the INI file. The model
// keeps its 8 x 5 shape, reads finite values only, and what it read is saved
// (keeping every other section) and read back bit for bit.

#include "fuzz/fuzztarget.h"

#include "graphs/graphmodel.h"
#include "platform/ini.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace FuzzGraphModel {

namespace Ini = Platform::Ini;

void CheckShape(Tgraph_model& model) {
    VSM_FUZZ_CHECK(model.GetJikuList()->size() == kGraphJikuCount);
    for (int j = 0; j < kGraphJikuCount; ++j) {
        VSM_FUZZ_CHECK(model.GetJiku(j)->size() == kGraphKeiCount);
        bool used = false;
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const std::vector<double>* values = model.GetKei(j, k);
            VSM_FUZZ_CHECK(values != nullptr);
            // A series counts as used exactly when it holds at least one value, and line by line
            // the same answers build up the expected state of the axis.
            VSM_FUZZ_CHECK(model.IsKeiUsed(j, k) == !values->empty());
            for (double v : *values) {
                VSM_FUZZ_CHECK(std::isfinite(v));
            }
            used = used || !values->empty();
        }
        VSM_FUZZ_CHECK(model.IsJikuUsed(j) == used);
        // Asked of unused axes too, so both bounds must hold with no values at all. An axis
        // holding just -5, as in the first seed, must still report a maximum of 0 or more.
        VSM_FUZZ_CHECK(model.GetMaxValue(j) >= 0.0);
        VSM_FUZZ_CHECK(model.GetMinValue(j) <= 9999999.9);
    }
}

// Tries each axis and series pair with the profile's own name comparison, so a section counts as a
// series section under the same rule by which the profile matches names.
bool IsSeriesSection(const std::string& name) {
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            if (Ini::SameName(name, GraphModelSection(j, k))) {
                return true;
            }
        }
    }
    return false;
}

// Loads the file afresh instead of asking the model, so the answer shows what is on disk. Order
// and repeats are kept, which makes the later comparison sensitive to both.
std::vector<std::string> OtherSections(const std::string& path) {
    Ini::TProfile profile;
    profile.Load(path);
    std::vector<std::string> names;
    for (const std::string& name : profile.SectionNames()) {
        if (!IsSeriesSection(name)) {
            names.push_back(name);
        }
    }
    return names;
}

void Read(std::string_view data) {
    Fuzz::TInputFile input(data, ".graph.ini");
    Tgraph_model model;
    model.SetValues(0, 0, {1.0});
    // The X values are set before the load and must still number two after it: loading replaces
    // series values and leaves these alone.
    model.SetXValues({1.0, 2.0});
    // Loading has to report success whatever the bytes are; unusable content shows up as missing
    // values, not as a failed load.
    VSM_FUZZ_CHECK(model.LoadFile(input.Path()));
    CheckShape(model);
    VSM_FUZZ_CHECK(model.GetXValues()->size() == 2);

    // Must be taken before SaveFile, which rewrites the same path.
    const std::vector<std::string> others = OtherSections(input.Path());
    // A file that was not read whole is never written over: the save is
    // refused and the file keeps its bytes.
    if (!model.SaveFile(input.Path())) {
        VSM_FUZZ_CHECK(Fuzz::FileBytes(input.Path()) == std::string(data));
        return;
    }
    VSM_FUZZ_CHECK(OtherSections(input.Path()) == others);
    Tgraph_model again;
    VSM_FUZZ_CHECK(again.LoadFile(input.Path()));
    for (int j = 0; j < kGraphJikuCount; ++j) {
        for (int k = 0; k < kGraphKeiCount; ++k) {
            const std::vector<double>& a = *model.GetKei(j, k);
            const std::vector<double>& b = *again.GetKei(j, k);
            // Equal sizes are needed before the memcmp below, which takes its length from a and
            // reads that many bytes from b.
            VSM_FUZZ_CHECK(a.size() == b.size());
            // Bytes are compared because == would accept 0.0 for -0.0, a value the first seed
            // contains. The empty test comes first since data() of an empty vector may be null.
            VSM_FUZZ_CHECK(a.empty() ||
                           std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
        }
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tgraph_model model;
    model.SetValues(0, 0, {1.5, 2.25, -0.0, 1e-300});
    model.SetValues(3, 2, {-5.0});
    // Axis 7 and series 4 are the last valid indices of the 8 x 5 shape.
    model.SetValues(7, 4, {123456789.125, 0.1});
    Ini::TProfile profile;
    profile.Set("GRAPH", "kind", "0");
    profile.Set("ITEM0", "text", "日射量");
    model.SaveTo(profile);
    seed("written", profile.Serialize());
    // The first section skips key 2, the last has no key 0, and the section for axis 0, series 0
    // comes twice in different case with different values.
    seed("gaps-letters-and-copies",
         "[2JIKU\\1KEI]\r\n0=1\r\n1=2\r\n3=4\r\n[0jiku\\0kei]\r\n0=abc\r\n1= 7x\r\n"
         "[0JIKU\\0KEI]\r\n0=8\r\n[5JIKU\\4KEI]\r\n1=1\r\n");
    // 1e999 exceeds the range of a double, and axis 8 is one past the last axis.
    seed("out-of-range",
         "[1JIKU\\1KEI]\n0=1e999\n1=-1e999\n2=nan\n3=0x10\n4=\"2.5\"\n[8JIKU\\0KEI]\n0=1\n");
}

} // namespace FuzzGraphModel

VSM_FUZZ_TARGET(graphmodel, FuzzGraphModel::Read, FuzzGraphModel::Seeds)
