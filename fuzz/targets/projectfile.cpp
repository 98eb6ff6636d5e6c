// Whole project files: the header, the current tagged form with the other
// owners' sections, and the 16-bit records of files before version 5.

#include "fuzz/fuzztarget.h"

#include "core/timeconfig.h"
#include "document/documentfile.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/polyhedron.h"
#include "model/tower.h"
#include "model/tree.h"

#include <cmath>
#include <cstdio>

namespace FuzzProjectFile {

void Read(std::string_view data) {
    Fuzz::TInputFile input(data, ".vsm");
    SetDocumentFormatVersion(0);
    Tkage document;
    TTimeConfig config;
    Tsetubi setubi = document.GetSetubi();
    setubi.timeConfig = &config;
    document.SetSetubi(setubi);
    const Tpv modules;
    std::vector<Tpvmodule> extra;
    DocumentFile::TContents contents;
    if (!DocumentFile::Read(input.Path(), document, modules, extra, contents)) {
        return;
    }
    // The reference time the sun position and the writers get.
    VSM_FUZZ_CHECK(std::fabs(config.TimeOffset) < 24.0f && std::fabs(config.Longitude) < 360.0f);
    // What was opened can be saved.
    const std::string saved = Fuzz::ScratchPath(".saved.vsm");
    VSM_FUZZ_CHECK(DocumentFile::Write(saved, document, contents.Others));
    std::remove(saved.c_str());
    SetDocumentFormatVersion(0);
}

std::string Le16(int16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string Le32(int32_t v) {
    return Le16(static_cast<int16_t>(v & 0xFFFF)) + Le16(static_cast<int16_t>(v >> 16));
}
std::string F32(float v) {
    return Fuzz::WrittenBytes([v](HBINFILE f) { BinWriteFloat(f, v); });
}
std::string Fixed(const std::string& text, std::size_t n) {
    std::string s = text.substr(0, n);
    s.resize(n, '\0');
    return s;
}

// A file before version 5: the header record, then 16-bit records.
std::string OldFile(int16_t version) {
    std::string records = Le16(0) + Le16(2) + Le16(version);
    auto record = [&](int16_t tag, const std::string& payload) {
        records += Le16(tag) + Le16(static_cast<int16_t>(payload.size())) + payload;
    };
    record(257, F32(-10) + F32(-5) + F32(10) + F32(5));
    record(258, F32(35) + F32(139) + F32(15) + F32(36) + F32(140));
    record(262, Le16(90) + Le16(30));
    record(269, Le16(0) + Le16(5) + Le16(10) + Le16(19) + Le16(20) + Le16(1) + Le16(0));
    record(281, Le16(2));
    record(279, Le16(1) + Le16(2) + F32(1) + F32(2) + F32(0.5f) + F32(8) + F32(0) + Le16(1));
    record(283, Le32(0) + Le32(1) + F32(135) + Le32(1) + Le32(0) + Le32(0) + F32(1));
    record(286, Fixed("old title", 100) + Fixed("", 300) + Fixed("", 100) + Fixed("", 500));
    // one tagged house at its body corner, with an antenna
    record(270, Le16(1) + Le16(2) + F32(1) + F32(-2) + F32(11) + F32(6) + F32(30) + Le16(3) +
                    F32(8) + F32(6) + F32(0.5f) + F32(0.25f) + F32(3) + Le16(4) + Le16(1) +
                    Le16(7) + Le16(1) + F32(1) + F32(2) + F32(0.5f) + F32(1) + F32(45) + Le16(12) +
                    Le16(0) + Le16(1) + Le16(1));
    // arrays: one in record 261, two announced by 275 and given by 276 out of order
    auto array = [](float x) {
        return F32(4.25f) + F32(2.75f) + F32(x) + F32(x + 0.5f) + F32(0) + F32(0) + F32(0.25f) +
               Le16(1);
    };
    record(261, Le16(1) + array(1.0f));
    record(275, Le16(2));
    record(276, Le16(1) + array(5.0f));
    record(276, Le16(0) + array(3.0f));
    record(274, Fixed("", 21) + Fixed("one", 101) + Fixed("two", 101) + Fixed("long", 300) +
                    Le16(2) + Fixed("", 21));
    record(285, F32(2.0f));
    // the solids' 16-bit tagged entries: name, direction, colours
    const std::string entries = Le16(4) + Le16(1) + Fixed("solid", 6) + Le16(5) + F32(20) +
                                Le16(6) + Le16(1) + Le32(0x102030) + Le32(0x405060);
    record(279, Le16(1) + Le16(2) + F32(3) + F32(4) + F32(0.5f) + F32(6) + F32(0) + Le16(3) +
                    Le16(6) + Le16(1) + entries + Le16(1));
    record(265, Le16(1) + F32(7) + F32(8) + F32(5) + F32(0.5f) + Le16(4) + Fixed("oldest", 21) +
                    Le16(1));
    record(282, Le16(1) + Le16(2) + F32(4.5f) + F32(-6.5f) + F32(7.25f) + F32(1.75f) + F32(2.5f) +
                    Le16(3) + Le16(2) + Le16(1) + entries + Le16(1));
    // a building with its colour entry (18 bytes, skipped before version 5)
    record(268, Le16(1) + Le16(2) + F32(1) + F32(2) + F32(5) + F32(2) + F32(5) + F32(-3) +
                    F32(1) + F32(-3) + F32(6.5f) + Le16(14) + Le16(1) + Le32(0x10) + Le32(0x20) +
                    Le32(0x30) + Le32(0x40) + Le16(13) + F32(15) + Le16(17) + Le16(3) + Le16(1));
    record(1, "");
    return records;
}

void Seeds(const Fuzz::TSeedSink& seed) {
    Tkage document;
    TCadManager& model = document.GetCadManager();
    Ttetto tower;
    tower.SetDefaultShape();
    model.Add(new Ttetto(tower));
    Tbuild building;
    building.SetDefaultShape();
    model.Add(new Tbuild(building));
    Tpolyhedron polyhedron;
    polyhedron.SetDefaultShape();
    model.Add(new Tpolyhedron(polyhedron));
    TTree tree;
    tree.SetDefaultShape();
    model.Add(new TTree(tree));
    Tpanel panel;
    panel.SetArrayShape(PANEL_KUKEI);
    panel.SetModuleNumberHorizontal(3);
    panel.SetModuleNumberVertical(2);
    model.Add(new Tpanel(panel));
    const std::string path = Fuzz::ScratchPath(".seed.vsm");
    // Section 7: the economy report's columns, one column record.
    const std::string columns = Le16(1537) + Le16(8) + Le16(1621) + Le16(4) + Le32(7);
    DocumentFile::Write(path, document,
                        {{3, std::vector<char>{'i', 'v'}},
                         {7, std::vector<char>(columns.begin(), columns.end())}});
    const std::string current = Fuzz::FileBytes(path);
    std::remove(path.c_str());
    SetDocumentFormatVersion(0);
    seed("current", current);
    // Version 8 and earlier read their object lists with the older readers.
    std::string eight = current;
    eight[4] = 8;
    seed("version-8", eight);
    seed("version-4", OldFile(4));
    seed("version-3", OldFile(3));
}

} // namespace FuzzProjectFile

VSM_FUZZ_TARGET(projectfile, FuzzProjectFile::Read, FuzzProjectFile::Seeds)
