#include "core/reportobject.h"

#include <utility>

ReportObject MakeReportObject(std::vector<uint8_t> bytes) {
    auto* block = new TReportBytes{std::move(bytes)};
    ReportObject r;
    r.data = block->bytes.data();
    r.size = static_cast<int32_t>(block->bytes.size());
    r.status = kReportObjectOk;
    r.owner = block;
    return r;
}

void ReleaseReportObject(const ReportObject& record) {
    delete static_cast<TReportBytes*>(record.owner);
}
