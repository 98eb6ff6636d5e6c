// The records of houses: the current record with its sub-roofs, plan and
// check areas, and the two legacy records of older documents. The first
// input byte chooses the reader. A refused current record must leave its house
// exactly as it was, and a record read must write back as it read once its
// values went through a read.

#include "fuzz/fuzztarget.h"

#include "model/house.h"

#include <filesystem>

namespace FuzzHouseRecord {

enum TKind { kHouse, kHouseOld, kHouseOldTagged, kKindCount };

std::string Stored(const THouse& house) {
    return Fuzz::WrittenBytes([&](HBINFILE f) { house.Write(f); });
}

void Read(std::string_view data) {
    const unsigned char selector = Fuzz::Selector(data);
    Fuzz::TInputFile input(data);
    HBINFILE file = input.Open();
    THouse house;
    house.SetDefaultShape();
    house.Name = "before";
    house.SubRoofs.emplace_back(&house);
    switch (selector % kKindCount) {
    case kHouse: {
        const std::string before = Stored(house);
        if (house.Read(file) == TReadResult::BadLength) {
            VSM_FUZZ_CHECK(Stored(house) == before);
        } else {
            for (const THus_child& child : house.SubRoofs) {
                VSM_FUZZ_CHECK(child.Parent == &house);
            }
            // What it writes reads back; once its values went through a read
            // (a missing parameter block leaves the shape unset, which a read
            // of the block then replaces), it writes back as it read.
            THouse second;
            {
                Fuzz::TInputFile again(Stored(house), ".second");
                VSM_FUZZ_CHECK(second.Read(again.Open()) != TReadResult::BadLength);
            }
            const std::string twice = Stored(second);
            THouse third;
            {
                Fuzz::TInputFile again(twice, ".third");
                VSM_FUZZ_CHECK(third.Read(again.Open()) != TReadResult::BadLength);
            }
            VSM_FUZZ_CHECK(Stored(third) == twice);
        }
        break;
    }
    case kHouseOld:
        house.ReadOldest(file);
        break;
    default:
        house.ReadOld(file);
        break;
    }
    for (THus_child& child : house.SubRoofs) {
        child.AttachTo(&house);
        child.MakeRoofPlates(0, true, house.Plan.sub_roof_shape);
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
    const std::string two = ModelFixture("houses_two.bin");
    // The first house of the list, after its count and next id.
    seed("fixture", Kind(kHouse) + two.substr(8));
    seed("shape7", Kind(kHouse) + ModelFixture("house_shape7.bin"));
    seed("old", Kind(kHouseOld) + ModelFixture("house_old266.bin"));
    seed("old-tagged", Kind(kHouseOldTagged) + ModelFixture("house_old270.bin"));
    seed("old-tagged-turned", Kind(kHouseOldTagged) + ModelFixture("house_old270c.bin"));
    THouse house;
    house.SetDefaultShape();
    house.SubRoofs.emplace_back(&house);
    house.SubRoofs.back().RoofWidth = 3.0;
    house.SubRoofs.back().RoofDepth = 2.0;
    house.Monitors.emplace_back();
    seed("written", Kind(kHouse) + Stored(house));
}

} // namespace FuzzHouseRecord

VSM_FUZZ_TARGET(houserecord, FuzzHouseRecord::Read, FuzzHouseRecord::Seeds)
