#pragma once
// The report-object record that carries bytes between the program and the
// report library: data pointer, byte size, status word and owner. A record made
// here owns its bytes through the owner, a heap block that whoever consumes the
// record gives back to ReleaseReportObject.

#include <cstdint>
#include <vector>

// Status words of the record.
enum : int32_t {
    kReportObjectOk = 0,
    kReportObjectLocusPending = 64,
};

// The block that holds a record's bytes.
struct TReportBytes {
    std::vector<uint8_t> bytes;
};

struct ReportObject {
    void* data = nullptr;
    int32_t size = 0;
    int32_t status = kReportObjectOk;
    void* owner = nullptr; // a TReportBytes made by MakeReportObject, or null
};

// A record with status 0 that owns a copy of the bytes.
ReportObject MakeReportObject(std::vector<uint8_t> bytes);
// A record without bytes.
inline ReportObject MakeReportObjectStatus(int32_t status) {
    ReportObject r;
    r.status = status;
    return r;
}
// Frees the record's owner when there is one; data, size and status are not read.
void ReleaseReportObject(const ReportObject& record);
