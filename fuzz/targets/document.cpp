// The document's section of the project file, read as each format version
// reads it, and the one-day loci of its companion file.

#include "fuzz/fuzztarget.h"

#include "core/documentversion.h"
#include "document/kage.h"
#include "document/locus.h"
#include "model/build.h"
#include "model/panel.h"
#include "model/skyline.h"
#include "model/tower.h"
#include "model/tree.h"

namespace FuzzDocument {

// Reads a document section, or a set of loci, from arbitrary bytes and then writes back whatever
// was read. The top bit of the first byte selects the loci; otherwise the byte modulo 6 gives a
// format version from 5 to 10. That version is set through a global call rather than passed to the
// reader, so it must be in place before Read and is put back to 0 before the write.
void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    Tkage document;
    if (selector & 0x80) {
        document.ReadLocus(file);
        Fuzz::WrittenBytes([&](HBINFILE f) { document.WriteLocus(f); });
        return;
    }
    SetDocumentFormatVersion(5 + selector % 6);
    const Tpv modules;
    std::vector<Tpvmodule> extra;
    document.Read(file, modules, extra);
    SetDocumentFormatVersion(0);
    // What was read can be written.
    Fuzz::WrittenBytes([&](HBINFILE f) { document.Write(f); });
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
    TTree tree;
    tree.SetDefaultShape();
    model.Add(new TTree(tree));
    model.Add(new TSkyline);
    Tpanel panel;
    panel.SetArrayShape(PANEL_KUKEI);
    panel.SetModuleNumberHorizontal(2);
    panel.SetModuleNumberVertical(2);
    model.Add(new Tpanel(panel));
    const std::string section = Fuzz::WrittenBytes([&](HBINFILE f) { document.Write(f); });
    // 5 + 5 % 6 is 10 and, below, 5 + 3 % 6 is 8; the same bytes are thus read under two versions.
    seed("version-10", std::string(1, '\5') + section);
    seed("version-8", std::string(1, '\3') + section);
    const std::string loci = Fuzz::WrittenBytes([&](HBINFILE f) {
        Cad::Draw::Locus::TKiseki_1day locus;
        locus.rect = TRect(0, 0, 4, 4);
        // The step count, the points and the times all describe two steps and have to be kept in
        // agreement.
        locus.stepCount = 2;
        locus.points.resize(2);
        locus.times = {600, 720};
        Cad::Draw::Locus::WriteLocusRecord(f, locus);
    });
    seed("loci", std::string(1, '\x80') + loci);
}

} // namespace FuzzDocument

VSM_FUZZ_TARGET(document, FuzzDocument::Read, FuzzDocument::Seeds)
