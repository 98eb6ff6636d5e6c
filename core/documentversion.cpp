/*
 * Holds one process-wide document format version that starts at 0.
 */
#include "core/documentversion.h"

namespace {
int documentFormatVersion = 0;
}

int DocumentFormatVersion() {
    return documentFormatVersion;
}

void SetDocumentFormatVersion(int version) {
    documentFormatVersion = version;
}
