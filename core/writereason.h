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

// While it lives, a failure to write `written` is said under `shown`'s name:
// a file the program writes on its way to the user's (a workbook's temporary
// CSV) is named as the file the user chose.
class TWrittenAs {
public:
    TWrittenAs(std::string written, std::string shown);
    ~TWrittenAs();
    TWrittenAs(const TWrittenAs&) = delete;
    TWrittenAs& operator=(const TWrittenAs&) = delete;

    // The name a failure to write `path` is said under.
    static const std::string& Shown(const std::string& path);

private:
    std::string written_;
    std::string shown_;
    const TWrittenAs* outer_;
};

} // namespace Message
