// The records of free shapes (the tagged record and the code layout of older
// documents, whose code 11 depends on the document version) and of check
// areas. The first input byte chooses the reader. A refused record must leave
// its object exactly as it was; an outline never holds more than its 30
// entries.

#include "fuzz/fuzztarget.h"

#include "model/free.h"
#include "model/hanshamoni.h"

#include <filesystem>

namespace FuzzFreeShapes {

enum TKind { kFree, kFreeOld4, kFreeOld8, kCheckArea, kKindCount };

template <class T> std::string Stored(const T& object) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { object.Write(f); });
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    switch (selector % kKindCount) {
    case kFree: {
        Tfree shape;
        shape.Name = "before";
        const std::string before = Stored(shape);
        if (shape.Read(file) == TReadResult::BadLength) {
            VSM_FUZZ_CHECK(Stored(shape) == before);
        }
        VSM_FUZZ_CHECK(shape.PointCount >= 0 && shape.PointCount <= Tfree::kMaxPoints);
        shape.MakePlates(0, nullptr);
        break;
    }
    case kFreeOld4:
    case kFreeOld8: {
        Tfree shape;
        shape.ReadOld(file, selector % kKindCount == kFreeOld4 ? 4 : 8);
        VSM_FUZZ_CHECK(shape.PointCount >= 0 && shape.PointCount <= Tfree::kMaxPoints);
        shape.MakePlates(0, nullptr);
        break;
    }
    default: {
        Thansha_moni area;
        area.Name = "before";
        const std::string before = Stored(area);
        if (area.Read(file) == TReadResult::BadLength) {
            VSM_FUZZ_CHECK(Stored(area) == before);
        }
        area.MakeCheckPlates(0, nullptr);
        break;
    }
    }
}

std::string Kind(TKind kind) {
    return std::string(1, static_cast<char>(kind));
}

// A fixture of the model tests, written from the record layouts alone.
std::string ModelFixture(const char* name) {
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "model" /
        "tests" / "data";
    return Fuzz::FileBytes((folder / name).string());
}

void Seeds(const Fuzz::TSeedSink& seed) {
    seed("tagged", Kind(kFree) + ModelFixture("free_tagged.bin"));
    seed("count31", Kind(kFree) + ModelFixture("free_count31.bin"));
    seed("old-v4", Kind(kFreeOld4) + ModelFixture("free_old_v4.bin"));
    seed("old-v8", Kind(kFreeOld8) + ModelFixture("free_old_v8.bin"));
    seed("checkarea", Kind(kCheckArea) + ModelFixture("checkarea.bin"));
    seed("checkarea-old", Kind(kCheckArea) + ModelFixture("checkarea_old.bin"));
    Tfree cross;
    cross.SetDefaultShape();
    cross.SetRefScreenChecked(true);
    seed("written", Kind(kFree) + Stored(cross));
}

} // namespace FuzzFreeShapes

VSM_FUZZ_TARGET(freeshapes, FuzzFreeShapes::Read, FuzzFreeShapes::Seeds)
