// The records of imported CAD data (layers, lines, circles, 3D faces,
// inserts, block headers, texts) and of background CAD data sets. The first
// input byte chooses the reader. A refused set must stay exactly as it was.

#include "fuzz/fuzztarget.h"

#include "cadimport/cad3dface.h"
#include "cadimport/cadblock.h"
#include "cadimport/cadcircle.h"
#include "cadimport/cadinsert.h"
#include "cadimport/cadlayer.h"
#include "cadimport/cadline.h"
#include "cadimport/moji.h"
#include "model/haikei.h"

namespace FuzzCadRecords {

// Feeds arbitrary bytes to one of eight record readers and builds well-formed records as starting
// inputs. A seed is one kind byte followed by an object's written form; Read takes that byte off,
// reduces it modulo kKindCount and opens the rest as a binary file. The enumerator values are
// therefore part of the input format: 1 means a line in both Seeds and Read, and reordering them
// would send saved inputs to other readers.
enum TKind { kLayer, kLine, kCircle, kFace, kInsert, kBlock, kText, kHaikei, kKindCount };

// Uses the object's own Write, so the result serves both as seed content and as a snapshot for
// comparing two states.
template <class T> std::string Stored(const T& object) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { object.Write(f); });
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    switch (selector % kKindCount) {
    case kLayer: {
        TLayer layer;
        layer.Read(file);
        break;
    }
    case kLine: {
        TSen line;
        line.Read(file);
        VSM_FUZZ_CHECK(line.Style >= 0 && line.Style < TSen::kStyleCount);
        break;
    }
    case kCircle: {
        TCircle circle;
        circle.Read(file);
        break;
    }
    case kFace: {
        T3Dface face;
        face.Read(file);
        VSM_FUZZ_CHECK(face.GetEdgeFlags() <= T3Dface::kMaxEdgeFlags);
        break;
    }
    case kInsert: {
        TInsert insert;
        insert.Read(file);
        // An insert read alone has no block list to resolve its index against, so the pointer must
        // still be null.
        VSM_FUZZ_CHECK(insert.Block == nullptr);
        break;
    }
    case kBlock: {
        TBlock block;
        block.Read(file);
        break;
    }
    case kText: {
        TMoji text;
        text.Read(file);
        break;
    }
    default: {
        THaikei set;
        set.Name = "before";
        // The name and one face give the set something to lose; a refused read that cleared an
        // empty set would go unnoticed.
        set.SetFaces({T3Dface()});
        const std::string before = Stored(set);
        if (set.Read(file) == TReadResult::BadLength) {
            VSM_FUZZ_CHECK(Stored(set) == before);
        } else {
            // Any result but BadLength lands here, and the stored count must then match the faces
            // actually held.
            VSM_FUZZ_CHECK(set.PlateCount == static_cast<int32_t>(set.GetFaces().size()));
        }
        break;
    }
    }
}

std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

void Seeds(const Fuzz::TSeedSink& seed) {
    TLayer layer;
    layer.Name = "Walls";
    seed("layer", Kind(kLayer) + Stored(layer));
    TSen line;
    line.Kind = 1;
    line.Style = 3;
    line.End.Set(4.0, 2.0);
    seed("line", Kind(kLine) + Stored(line));
    TCircle circle;
    circle.Kind = 2;
    circle.Radius = 5.0;
    circle.Radius2 = 2.5;
    seed("ellipse", Kind(kCircle) + Stored(circle));
    T3Dface face;
    face.SetCorner(0, TPoint3(0, 0, 0));
    face.SetCorner(1, TPoint3(1, 0, 0));
    face.SetCorner(2, TPoint3(1, 1, 2));
    // Corner 3 repeats corner 2, which is how DXF stores a triangle as a four-cornered face.
    face.SetCorner(3, TPoint3(1, 1, 2));
    face.SetEdgeFlags(5);
    seed("face", Kind(kFace) + Stored(face));
    TInsert insert;
    insert.Kind = 0;
    insert.BlockIndex = 1;
    insert.Scale.Set(2.0, 1.0);
    insert.Angle = 90.0;
    seed("insert", Kind(kInsert) + Stored(insert));
    TBlock block;
    block.Name = "DOOR";
    block.Number = 3;
    seed("block", Kind(kBlock) + Stored(block));
    TMoji text;
    text.Kind = 1;
    // MTEXT codes: \A1; sets the alignment and \P breaks the paragraph between AB and CD.
    text.Text = "\\A1;AB\\PCD";
    text.Height = 0.5f;
    seed("text", Kind(kText) + Stored(text));
    THaikei set;
    set.Name = "terrain";
    T3Dface a = face;
    T3Dface b = face;
    b.SetCorner(0, TPoint3(5, 0, 0));
    set.SetFaces({a, b});
    set.SetTurnAngle(30.0);
    set.SetRotationX(10.0);
    seed("haikei", Kind(kHaikei) + Stored(set));
}

} // namespace FuzzCadRecords

VSM_FUZZ_TARGET(cadrecords, FuzzCadRecords::Read, FuzzCadRecords::Seeds)
