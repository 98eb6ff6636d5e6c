#pragma once
// Why a file could not be written or replaced, in the user's words.

#include <string>

namespace Message {

// The reason of the errno of a failed write (a refusal of
// Platform::Files::ResolveWriteTarget among them): permission, a full disk,
// the file-size limit, a read-only file system, a folder in the way, a
// missing folder; the system's own text for any other.
std::string WriteFailureReason(int error);

// Shows as an error that the file cannot be written, naming it and the reason
// of the errno its write failed with (Message/SaveFileNotWritable).
void ShowFileNotWritten(const std::string& path, int error);

} // namespace Message
