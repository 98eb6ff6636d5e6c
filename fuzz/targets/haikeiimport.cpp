// The background import over any intermediate file: a damaged file adds
// nothing; otherwise every set added stands on or above the ground.

#include "fuzz/fuzztarget.h"

#include "cadimport/cad3dface.h"
#include "cadimport/caditem.h"
#include "core/sections.h"
#include "model/haikeiimport.h"

namespace FuzzHaikeiImport {

void Read(std::string_view data) {
    Haikei::TImportPlacement placement;
    placement.Rule = Fuzz::Selector(data) % 4;
    // Pushes the faces down by 1.5, so the check for sets below the ground has something to catch.
    placement.OffsetZ = -1.5;
    placement.Rotation = 30.0;
    Fuzz::TInputFile input(data);
    // One set is there beforehand, to show that the import appends and leaves existing sets alone.
    std::vector<THaikei> list(1);
    list[0].Name = "loaded";
    // Starts at a value no import can report, so the 0 expected for a damaged file must have been
    // written by ReadFaces.
    int added = -1;
    const TReadResult result = Haikei::ReadFaces(input.Open(), placement, list, &added);
    VSM_FUZZ_CHECK(list[0].Name == "loaded");
    if (result == TReadResult::BadLength) {
        VSM_FUZZ_CHECK(list.size() == 1 && added == 0);
        return;
    }
    VSM_FUZZ_CHECK(static_cast<int>(list.size()) == 1 + added);
    // Starts at 1 to skip the set that was there before the import.
    for (std::size_t i = 1; i < list.size(); ++i) {
        // NaN corners compare false either way: only a finite bottom is checked.
        const double bottom = list[i].GetBottom();
        VSM_FUZZ_CHECK(!(bottom < -1e-6));
    }
}

// Builds one record as two nested sections: the inner one holds the item part, the corners and the
// edge flags, and must be ended before the outer one.
std::string FaceRecord(const std::string& layer, TColor color, double z, int corners) {
    return Fuzz::WrittenBytes([&](HBINFILE file) {
        int32_t outer = 0;
        BinBeginSection(file, kTag3DfaceRecord, outer);
        TWriteRecord record(file);
        record.Begin(kTagItemPart);
        T3Dface face;
        face.LayerName = layer;
        face.Color = color;
        face.WriteItemPart(file);
        for (int i = 0; i < corners; ++i) {
            record.Next(T3Dface::kTagCorner);
            // Integer division lays the corners out on a unit grid: (0,0), (1,0), (0,1), (1,1),
            // then (0,2). Each corner is one higher than the last, so z = -2 with four corners
            // spans -2 to 1.
            TPoint3(i % 2, i / 2, z + i).Write(file);
        }
        record.Next(T3Dface::kTagEdgeFlags);
        BinWriteLong(file, 5);
        record.End();
        BinEndSection(file, outer);
    });
}

void Seeds(const Fuzz::TSeedSink& seed) {
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    const std::string end("\x01\0\0\0", 4);
    // The first byte chooses the rule.
    seed("layers", std::string(1, '\0') + FaceRecord("B", 1, -2, 4) + FaceRecord("A", 2, 0, 4) +
                       FaceRecord("B", 1, 3, 4) + end);
    seed("colours", "\x01" + FaceRecord("0", 7, 0, 3) + FaceRecord("0", 1, 0, 4) + end);
    // The layer names differ in case alone, and the first face has five corners.
    seed("one-set", "\x02" + FaceRecord("Roof", 3, 1, 5) + FaceRecord("roof", 3, 1, 4) + end);
    seed("each", "\x03" + FaceRecord("x", 0, 0, 4) + FaceRecord("y", 0, 0, 2) + end);
    const std::string cut = FaceRecord("A", 1, 0, 4);
    // Losing its last 7 bytes, the record ends before the length it declares.
    seed("cut", std::string("\x00", 1) + cut.substr(0, cut.size() - 7));
}

} // namespace FuzzHaikeiImport

VSM_FUZZ_TARGET(haikeiimport, FuzzHaikeiImport::Read, FuzzHaikeiImport::Seeds)
