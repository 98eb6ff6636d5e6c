#pragma once
// The format version read from the header of the project document last opened;
// 0 before any document was read. The document reader sets it; readers of old
// untagged records consult it.

int DocumentFormatVersion();
void SetDocumentFormatVersion(int version);
