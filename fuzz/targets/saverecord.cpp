// The record of the result files saved with a project (its save-set
// section): any payload reads as a record that writes back to the same bytes,
// or is refused.

#include "fuzz/fuzztarget.h"

#include "app/saveset.h"

namespace FuzzSaveRecord {

void Read(std::string_view data) {
    const TCarriedSection section{App::SaveSet::kTagSaveSet,
                                  std::vector<char>(data.begin(), data.end())};
    const std::optional<App::SaveSet::TSaveRecord> record = App::SaveSet::ReadRecord(section);
    if (!record) {
        return;
    }
    VSM_FUZZ_CHECK(record->Entries.size() <= 4);
    for (const App::SaveSet::TResultEntry& entry : record->Entries) {
        VSM_FUZZ_CHECK(entry.Size >= 0);
    }
    VSM_FUZZ_CHECK(App::SaveSet::RecordSection(*record).Payload == section.Payload);
}

void Seeds(const Fuzz::TSeedSink& seed) {
    App::SaveSet::TSaveRecord record;
    record.Entries = {{App::SaveSet::TResultKind::Iv, true, 1234, 0x0123456789ABCDEFull},
                      {App::SaveSet::TResultKind::Yield, true, 91'000'000, 77},
                      {App::SaveSet::TResultKind::Economy, false, 0, 0}};
    const std::vector<char> bytes = App::SaveSet::RecordSection(record).Payload;
    seed("three-files", std::string(bytes.begin(), bytes.end()));
    record.Entries.push_back({App::SaveSet::TResultKind::Loci, true, 96, 5});
    const std::vector<char> withTrace = App::SaveSet::RecordSection(record).Payload;
    seed("four-files", std::string(withTrace.begin(), withTrace.end()));
    const std::vector<char> none = App::SaveSet::RecordSection({}).Payload;
    seed("no-files", std::string(none.begin(), none.end()));
}

} // namespace FuzzSaveRecord

VSM_FUZZ_TARGET(saverecord, FuzzSaveRecord::Read, FuzzSaveRecord::Seeds)
