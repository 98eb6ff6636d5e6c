#pragma once
// The report-object record that carries bytes between the program and the
// report library: data pointer, byte size, status word and owner, the record
// of the library's C interface (reportlib/include/folioset.h), so that what
// the program makes crosses unchanged. A record made here owns its bytes
// through the owner, a heap block that whoever consumes the record gives back
// to ReleaseReportObject.

#include "reportlib/include/folioset.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Status words of the record.
enum : int32_t {
    kReportObjectOk = StatusOk,
    kReportObjectLocusPending = StatusLocusPending,
};

// The block that holds a record's bytes.
struct TReportBytes {
    std::vector<uint8_t> bytes;
};

// A record with status 0 that owns a copy of the bytes.
ReportObject MakeReportObject(std::vector<uint8_t> bytes);
ReportObject MakeReportObject(std::string_view bytes);
// A record without bytes.
inline ReportObject MakeReportObjectStatus(int32_t status) {
    return ReportObject{nullptr, 0, status, nullptr};
}
// A record that only points at bytes someone else keeps (the library reads
// data and size alone of the records the program hands it).
inline ReportObject ViewReportObject(const void* data, int32_t size) {
    return ReportObject{const_cast<void*>(data), size, kReportObjectOk, nullptr};
}
// The record's bytes; empty without data.
inline std::string_view ReportObjectBytes(const ReportObject& record) {
    return record.Data && record.Size > 0 ? std::string_view(static_cast<const char*>(record.Data),
                                                             static_cast<std::size_t>(record.Size))
                                          : std::string_view();
}
// Frees the record's owner when there is one; data, size and status are not read.
void ReleaseReportObject(const ReportObject& record);
