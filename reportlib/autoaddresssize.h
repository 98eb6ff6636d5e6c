#pragma once
// The holder of one record that a Get callback returned. Its end hands the
// four words back to the host's release callback, unchanged and whatever the
// status, so a record is released exactly once, also when reading it fails.

#include "reportlib/include/folioset.h"

#include <cstdint>

namespace Report::Custom {

class TAutoAddressSize {
public:
    explicit TAutoAddressSize(const ReportObject& record)
        : Data(record.Data), Size(record.Size), Status(record.Status), Owner(record.Owner) {}
    ~TAutoAddressSize();
    // A copy would release the record twice.
    TAutoAddressSize(const TAutoAddressSize&) = delete;
    TAutoAddressSize& operator=(const TAutoAddressSize&) = delete;

    ReportObject Object() const { return ReportObject{Data, Size, Status, Owner}; }

    void* const Data;
    const int32_t Size;
    const int32_t Status;
    void* const Owner;
};

} // namespace Report::Custom
