#pragma once
// A document that a writer of its own puts at a file name it is given (a
// printer's PDF output), written as every file of the program is.

#include <functional>
#include <string>

namespace Platform::Files {

// Whether the file holds a whole PDF document: it ends with the end mark, and
// the cross-reference table that its trailer points to stands where it says.
// A write that failed on the way (the disk full, the file-size limit) leaves
// a document cut short, while the printer may still report success.
bool HoldsWholePdf(const std::string& fileName);

// print writes the document to the file name it is given, true when it says
// it did. It is given a marked temporary beside the file (the file a link
// leads to), which is put in place only when it holds the whole PDF: a
// read-only file is refused, a link stays, and a failed print keeps the file
// that stood there, with no temporary left. 0, or why not (an errno: the
// refusal's; EFBIG at the file-size limit, ENOSPC with no room left, else EIO
// for a document cut short, since a printer gives no cause).
int WritePrintedPdf(const std::string& fileName,
                    const std::function<bool(const std::string& temporary)>& print);

}  // namespace Platform::Files
