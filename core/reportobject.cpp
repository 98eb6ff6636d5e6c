/*
 * Copies bytes into a heap block the record points into, and frees that block through the record's
 * owner.
 */
#include "core/reportobject.h"

#include <utility>

ReportObject MakeReportObject(std::vector<uint8_t> bytes) {
    // The vector is moved in before data() is taken, so the pointer refers to the block's own
    // storage.
    auto* block = new TReportBytes{std::move(bytes)};
    return ReportObject{block->bytes.data(), static_cast<int32_t>(block->bytes.size()),
                        kReportObjectOk, block};
}

ReportObject MakeReportObject(std::string_view bytes) {
    return MakeReportObject(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void ReleaseReportObject(const ReportObject& record) {
    // A null owner, as in views and status-only records, makes this a no-op.
    delete static_cast<TReportBytes*>(record.Owner);
}
