#include "reportlib/autoaddresssize.h"

#include "reportlib/hostcallbacks.h"

namespace Report::Custom {

TAutoAddressSize::~TAutoAddressSize() {
    HostReleaseReportObject(Object());
}

} // namespace Report::Custom
