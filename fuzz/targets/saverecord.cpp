// The records of the files saved with a project (its save-set sections, the
// result files' and the trace's): any payload reads, as either section, as a
// record of that section's kinds that writes back to the same bytes, or is
// refused.

#include "fuzz/fuzztarget.h"

#include "app/saveset.h"

namespace FuzzSaveRecord {

void Read(std::string_view data) {
    for (const int32_t tag : {App::SaveSet::kTagSaveSet, App::SaveSet::kTagSaveSetTrace}) {
        const TCarriedSection section{tag, std::vector<char>(data.begin(), data.end())};
        const std::optional<App::SaveSet::TSaveRecord> record = App::SaveSet::ReadRecord(section);
        if (!record) {
            continue;
        }
        VSM_FUZZ_CHECK(record->Entries.size() <= (tag == App::SaveSet::kTagSaveSet ? 3u : 1u));
        for (const App::SaveSet::TResultEntry& entry : record->Entries) {
            VSM_FUZZ_CHECK(entry.Size >= 0);
            VSM_FUZZ_CHECK((entry.Kind == App::SaveSet::TResultKind::Loci) ==
                           (tag == App::SaveSet::kTagSaveSetTrace));
        }
        VSM_FUZZ_CHECK(App::SaveSet::RecordSection(*record, tag).Payload == section.Payload);
    }
}

void Seeds(const Fuzz::TSeedSink& seed) {
    App::SaveSet::TSaveRecord record;
    record.Entries = {{App::SaveSet::TResultKind::Iv, true, 1234, 0x0123456789ABCDEFull},
                      {App::SaveSet::TResultKind::Yield, true, 91'000'000, 77},
                      {App::SaveSet::TResultKind::Economy, false, 0, 0},
                      {App::SaveSet::TResultKind::Loci, true, 96, 5}};
    // As a save of the three result files and a trace writes them.
    const std::vector<TCarriedSection> sections = App::SaveSet::RecordSections(record);
    seed("three-files", std::string(sections.at(0).Payload.begin(), sections.at(0).Payload.end()));
    seed("trace", std::string(sections.at(1).Payload.begin(), sections.at(1).Payload.end()));
    const std::vector<char> none = App::SaveSet::RecordSection({}).Payload;
    seed("no-files", std::string(none.begin(), none.end()));
}

} // namespace FuzzSaveRecord

VSM_FUZZ_TARGET(saverecord, FuzzSaveRecord::Read, FuzzSaveRecord::Seeds)
