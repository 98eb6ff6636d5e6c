#include "core/binfile.h"

#include "platform/codec.h"
#include "platform/files.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <limits>

namespace Codec = Platform::Codec;

struct TBinFile {
    FILE* fp = nullptr;
    bool canRead = false;
    bool canWrite = false;
    bool error = false;
    // Set with error by every failure but a read cut short by the read limit:
    // a section shorter than its reader reads is no damage of the file.
    bool hardError = false;
    int32_t readLimit = -1; // reads end here while set (a section being read)
    // A file open for reading only: its size, taken when it was opened. Its
    // readers share it and every writer opens exclusively, so the size stays;
    // readers ask it before nearly every field (what is left bounds a count).
    int64_t readOnlySize = -1;
    enum class TLastOp { None, Read, Write } lastOp = TLastOp::None;
    std::string tempName;   // set for a file opened by BinCreateForSave
    std::string saveTarget; // the file it replaces on commit
    // A file opened by BinOpenMemory or BinOpenBytes has no fp: its bytes
    // and position. A small file opened for reading only is read whole when
    // it is opened and then read from memory (fp stays open and holds the
    // lock): its readers seek and ask the position before nearly every
    // field, and the stream asks the system each time.
    bool inMemory = false;
    std::string memory;
    std::size_t memoryPos = 0;
};

namespace {

// Start of the last text read by BinReadTextLine or BinReadZString, one value
// for all files as the line rewind has always worked.
int32_t g_lastTextStart = 0;

struct TModeInfo {
    bool removeFirst;
    bool read;
    bool write;
    bool create;
    bool toEnd;
    bool sharedRead; // other readers may open the file at the same time
};

bool ModeInfo(std::string_view mode, TModeInfo& info) {
    if (mode == "wb" || mode == "w" || mode == "wt") {
        info = {true, false, true, true, false, false};
    } else if (mode == "ab" || mode == "a" || mode == "at") {
        info = {false, false, true, false, true, false};
    } else if (mode == "rb" || mode == "r" || mode == "rt") {
        info = {false, true, false, false, false, true};
    } else if (mode == "rb+") {
        info = {false, true, true, false, false, false};
    } else if (mode == "wb+") {
        info = {true, true, true, true, false, false};
    } else if (mode == "ab+") {
        info = {false, false, true, true, true, false};
    } else {
        return false;
    }
    return true;
}

bool IsReadOnly(const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// True when another open of the file holds a lock that excludes writing.
bool IsInUse(const std::string& name) {
    // Not blocking: a named pipe would hold the open until a writer came.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return busy;
}

void PrepareRead(HBINFILE f) {
    if (f->lastOp == TBinFile::TLastOp::Write && f->fp) {
        std::fseek(f->fp, 0, SEEK_CUR);
    }
    f->lastOp = TBinFile::TLastOp::Read;
}

void PrepareWrite(HBINFILE f) {
    if (f->lastOp == TBinFile::TLastOp::Read && f->fp) {
        std::fseek(f->fp, 0, SEEK_CUR);
    }
    f->lastOp = TBinFile::TLastOp::Write;
}

// Files up to this size opened for reading only are read from memory.
constexpr int64_t kReadWholeBytes = 4 << 20;

// Reads the whole file of a new handle open for reading only into its memory;
// the stream stays as it was when that fails.
void ReadWhole(HBINFILE f, int fd, int64_t size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // One byte more tells a file that grew since its size was taken.
    char more = 0;
    if (got != bytes.size() || read(fd, &more, 1) != 0) {
        lseek(fd, 0, SEEK_SET);
        f->readOnlySize = -1;
        return;
    }
    lseek(fd, 0, SEEK_SET);
    f->memory = std::move(bytes);
    f->memoryPos = 0;
    f->inMemory = true;
}

// Up to n bytes of a file read from memory, from its position.
std::size_t ReadMemory(HBINFILE f, void* buffer, std::size_t n) {
    if (f->memoryPos >= f->memory.size()) {
        return 0;
    }
    const std::size_t got = std::min(n, f->memory.size() - f->memoryPos);
    std::memcpy(buffer, f->memory.data() + f->memoryPos, got);
    f->memoryPos += got;
    return got;
}

std::size_t ReadStream(HBINFILE f, void* buffer, std::size_t n) {
    return f->inMemory ? ReadMemory(f, buffer, n) : std::fread(buffer, 1, n, f->fp);
}

// The bytes a read may take: n, or fewer before the read limit.
std::size_t Readable(HBINFILE f, std::size_t n) {
    if (f->readLimit < 0) {
        return n;
    }
    const int64_t pos = f->inMemory ? static_cast<int64_t>(f->memoryPos) : std::ftell(f->fp);
    if (pos < 0 || pos >= f->readLimit) {
        return 0;
    }
    return std::min(n, static_cast<std::size_t>(f->readLimit - pos));
}

// A read that got fewer bytes than asked: cut by the read limit when it got
// all the limit allowed, else the file itself ended or failed.
void MarkShortRead(HBINFILE f, std::size_t got, std::size_t allowed, std::size_t n) {
    f->error = true;
    if (!(f->readLimit >= 0 && allowed < n && got == allowed)) {
        f->hardError = true;
    }
}

// Reads exactly n bytes; a short read clears the rest and sets the error flag.
bool ReadExact(HBINFILE f, void* buffer, std::size_t n) {
    if (!f || !f->canRead) {
        if (f) {
            f->error = true;
            f->hardError = true;
        }
        std::memset(buffer, 0, n);
        return false;
    }
    PrepareRead(f);
    const std::size_t allowed = Readable(f, n);
    const std::size_t got = ReadStream(f, buffer, allowed);
    if (got != n) {
        std::memset(static_cast<char*>(buffer) + got, 0, n - got);
        MarkShortRead(f, got, allowed, n);
        return false;
    }
    return true;
}

bool WriteBytes(HBINFILE f, const void* data, std::size_t n) {
    if (!f || !f->canWrite) {
        if (f) {
            f->error = true;
            f->hardError = true;
        }
        return false;
    }
    PrepareWrite(f);
    if (n == 0) {
        return true;
    }
    if (f->inMemory) {
        if (f->memory.size() < f->memoryPos + n) {
            f->memory.resize(f->memoryPos + n);
        }
        std::memcpy(f->memory.data() + f->memoryPos, data, n);
        f->memoryPos += n;
        return true;
    }
    if (std::fwrite(data, 1, n, f->fp) != n) {
        f->error = true;
        f->hardError = true;
        return false;
    }
    return true;
}

// One byte for the text readers; -1 at the end (no error: reaching the end is
// how the last line of a text file ends).
int ReadByte(HBINFILE f) {
    if (!f || !f->canRead) {
        return -1;
    }
    PrepareRead(f);
    if (Readable(f, 1) == 0) {
        return -1;
    }
    if (f->inMemory) {
        return f->memoryPos < f->memory.size()
                   ? static_cast<unsigned char>(f->memory[f->memoryPos++])
                   : -1;
    }
    return std::fgetc(f->fp);
}

template <typename T> T ReadLittle(HBINFILE f) {
    unsigned char b[sizeof(T)];
    if (!ReadExact(f, b, sizeof b)) {
        return T{};
    }
    std::make_unsigned_t<T> v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        v |= static_cast<std::make_unsigned_t<T>>(b[i]) << (8 * i);
    }
    return static_cast<T>(v);
}

template <typename T> bool WriteLittle(HBINFILE f, T value) {
    unsigned char b[sizeof(T)];
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        b[i] = static_cast<unsigned char>(v >> (8 * i));
    }
    return WriteBytes(f, b, sizeof b);
}

// The file bytes of a text cut to at most maxBytes, never inside a character.
std::string EncodeCut(std::string_view text, std::size_t maxBytes) {
    std::string bytes = Codec::FromUtf8(text);
    if (bytes.size() <= maxBytes) {
        return bytes;
    }
    return Codec::FromUtf8(Codec::TruncateEncoded(text, maxBytes));
}

// Text of raw bytes up to the first 0.
std::string DecodeUpToZero(const char* data, std::size_t n) {
    const void* zero = std::memchr(data, 0, n);
    const std::size_t len =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : n;
    return Codec::ToUtf8(std::string_view(data, len));
}

} // namespace

HBINFILE BinOpen(const std::string& name, std::string_view mode) {
    TModeInfo info;
    if (name.empty() || !ModeInfo(mode, info)) {
        return nullptr;
    }
    struct stat st {};
    const bool exists = stat(name.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        return nullptr;
    }
    // A read-only file can be neither replaced nor written, whoever we run as.
    if (exists && info.write && IsReadOnly(st)) {
        return nullptr;
    }
    if (info.removeFirst && exists) {
        if (IsInUse(name) || unlink(name.c_str()) != 0) {
            return nullptr;
        }
    }
    // Not blocking: a named pipe at the path would hold the open until the
    // other end came. A file to read must be a regular file, as for every
    // reader of a whole file (Platform::Files::ReadFile).
    int flags = O_CLOEXEC | O_NONBLOCK;
    flags |= info.read && info.write ? O_RDWR : (info.write ? O_WRONLY : O_RDONLY);
    if (info.create) {
        flags |= O_CREAT;
    }
    const int fd = open(name.c_str(), flags, 0666);
    if (fd < 0) {
        return nullptr;
    }
    if (struct stat opened {}; info.read && (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Sharing: readers share, writers open the file exclusively.
    if (flock(fd, (info.sharedRead ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    FILE* fp = fdopen(fd, info.read && info.write ? "r+b" : (info.write ? "wb" : "rb"));
    if (!fp) {
        close(fd);
        return nullptr;
    }
    auto* f = new TBinFile;
    f->fp = fp;
    f->canRead = info.read;
    f->canWrite = info.write;
    if (!info.write) {
        struct stat opened {};
        if (fstat(fd, &opened) == 0) {
            f->readOnlySize = opened.st_size;
            if (S_ISREG(opened.st_mode) && opened.st_size <= kReadWholeBytes) {
                ReadWhole(f, fd, opened.st_size);
            }
        }
    }
    if (info.toEnd) {
        std::fseek(fp, 0, SEEK_END);
    }
    return f;
}

HBINFILE BinOpenInFolder(const std::string& folder, const std::string& name,
                         std::string_view mode) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    return BinOpen(path + name, mode);
}

bool BinClose(HBINFILE file) {
    if (!file) {
        return false;
    }
    const bool ok = !file->fp || std::fclose(file->fp) == 0;
    if (!file->tempName.empty()) {
        // A save that was never committed leaves the previous file as it was.
        unlink(file->tempName.c_str());
    }
    delete file;
    return ok;
}

HBINFILE BinOpenMemory() {
    auto* file = new TBinFile;
    file->inMemory = true;
    file->canWrite = true;
    return file;
}

HBINFILE BinOpenBytes(std::string_view bytes) {
    auto* file = new TBinFile;
    file->inMemory = true;
    file->canRead = true;
    file->memory.assign(bytes.data(), bytes.size());
    file->readOnlySize = static_cast<int64_t>(bytes.size());
    return file;
}

std::string_view BinMemoryBytes(HBINFILE file) {
    return file && file->inMemory && !file->canRead ? std::string_view(file->memory)
                                                    : std::string_view();
}

void BinMemoryClear(HBINFILE file) {
    if (file && file->inMemory && !file->canRead) {
        file->memory.clear();
        file->memoryPos = 0;
    }
}

bool BinCanReplace(const std::string& target) {
    return Platform::Files::ResolveWriteTarget(target).Error == 0;
}

HBINFILE BinCreateForSave(const std::string& path) {
    const Platform::Files::TWriteTarget resolved = Platform::Files::ResolveWriteTarget(path);
    if (resolved.Error != 0) {
        errno = resolved.Error;
        return nullptr;
    }
    const std::string& target = resolved.Path;
    const std::string temp = Platform::Files::CreateTemporaryBeside(target);
    if (temp.empty()) {
        return nullptr;
    }
    HBINFILE f = BinOpen(temp, "wb");
    if (!f) {
        unlink(temp.c_str());
        return nullptr;
    }
    f->tempName = temp;
    f->saveTarget = target;
    return f;
}

bool BinCommit(HBINFILE file) {
    if (!file) {
        return false;
    }
    if (file->tempName.empty()) {
        return BinClose(file);
    }
    // A write the stream lost (its flush before a seek failed, past the
    // file-size limit or on a full disk) leaves only the stream's error mark.
    bool ok = !file->error && !std::ferror(file->fp) && std::fflush(file->fp) == 0 &&
              fsync(fileno(file->fp)) == 0;
    ok = std::fclose(file->fp) == 0 && ok;
    if (ok) {
        Platform::Files::SetNewFilePermissions(file->tempName);
        ok = Platform::Files::ReplaceFile(file->tempName, file->saveTarget);
    }
    if (!ok) {
        unlink(file->tempName.c_str());
    }
    delete file;
    return ok;
}

void BinDiscard(HBINFILE file) {
    BinClose(file);
}

int32_t BinSeek(HBINFILE file, int32_t offset, TBinOrigin origin) {
    if (!file) {
        return -1;
    }
    if (file->inMemory) {
        const int64_t base = origin == BIN_BEGIN     ? 0
                             : origin == BIN_CURRENT ? static_cast<int64_t>(file->memoryPos)
                                                     : static_cast<int64_t>(file->memory.size());
        const int64_t pos = base + offset;
        if (file->canRead && pos >= 0) {
            // As the stream: any position past the end, even one BinTell cannot give.
            file->memoryPos = static_cast<std::size_t>(pos);
            return BinTell(file);
        }
        if (pos < 0 || pos > std::numeric_limits<int32_t>::max()) {
            return -1;
        }
        file->memoryPos = static_cast<std::size_t>(pos);
        return static_cast<int32_t>(pos);
    }
    if (std::fseek(file->fp, offset, origin) != 0) {
        return -1;
    }
    file->lastOp = TBinFile::TLastOp::None;
    return BinTell(file);
}

int32_t BinTell(HBINFILE file) {
    if (!file) {
        return -1;
    }
    if (file->inMemory) {
        return file->memoryPos > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
                   ? -1
                   : static_cast<int32_t>(file->memoryPos);
    }
    const long pos = std::ftell(file->fp);
    if (pos < 0 || pos > std::numeric_limits<int32_t>::max()) {
        return -1;
    }
    return static_cast<int32_t>(pos);
}

int32_t BinSize(HBINFILE file) {
    if (!file) {
        return -1;
    }
    if (file->inMemory && !file->canRead) {
        return file->memory.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
                   ? -1
                   : static_cast<int32_t>(file->memory.size());
    }
    int64_t bytes = file->readOnlySize;
    if (bytes < 0) {
        if (file->lastOp == TBinFile::TLastOp::Write) {
            std::fflush(file->fp);
        }
        struct stat st {};
        if (fstat(fileno(file->fp), &st) != 0) {
            return -1;
        }
        bytes = st.st_size;
    }
    if (bytes > std::numeric_limits<int32_t>::max()) {
        return -1;
    }
    const auto size = static_cast<int32_t>(bytes);
    return file->readLimit >= 0 ? std::min(size, file->readLimit) : size;
}

int32_t BinGetReadLimit(HBINFILE file) {
    return file ? file->readLimit : -1;
}

void BinSetReadLimit(HBINFILE file, int32_t end) {
    if (file) {
        file->readLimit = end < 0 ? -1 : end;
    }
}

TBinReadLimit::TBinReadLimit(HBINFILE file, int32_t end)
    : file_(file), previous_(BinGetReadLimit(file)) {
    BinSetReadLimit(file, previous_ >= 0 ? std::min(previous_, end) : end);
}

TBinReadLimit::~TBinReadLimit() {
    BinSetReadLimit(file_, previous_);
}

bool BinEof(HBINFILE file) {
    const int32_t pos = BinTell(file);
    const int32_t size = BinSize(file);
    return pos < 0 || size < 0 || size <= pos;
}

int32_t BinRemaining(HBINFILE file) {
    const int32_t pos = BinTell(file);
    const int32_t size = BinSize(file);
    if (pos < 0 || size < 0 || size <= pos) {
        return 0;
    }
    return size - pos;
}

bool BinFailed(HBINFILE file) {
    return !file || file->error;
}
bool BinFailedBeyondSection(HBINFILE file) {
    return !file || file->hardError;
}
void BinClearError(HBINFILE file) {
    if (file) {
        file->error = false;
        file->hardError = false;
    }
}
void BinSetError(HBINFILE file) {
    if (file) {
        file->error = true;
        file->hardError = true;
    }
}

char BinReadChar(HBINFILE file) {
    return static_cast<char>(ReadLittle<uint8_t>(file));
}
int16_t BinReadShort(HBINFILE file) {
    return ReadLittle<int16_t>(file);
}
int32_t BinReadInt(HBINFILE file) {
    return ReadLittle<int32_t>(file);
}
int32_t BinReadLong(HBINFILE file) {
    return ReadLittle<int32_t>(file);
}

float BinReadFloat(HBINFILE file) {
    const uint32_t bits = ReadLittle<uint32_t>(file);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double BinReadDouble(HBINFILE file) {
    const uint64_t bits = ReadLittle<uint64_t>(file);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

bool BinWriteChar(HBINFILE file, char value) {
    return WriteLittle<uint8_t>(file, static_cast<uint8_t>(value));
}
bool BinWriteShort(HBINFILE file, int16_t value) {
    return WriteLittle(file, value);
}
bool BinWriteInt(HBINFILE file, int32_t value) {
    return WriteLittle(file, value);
}
bool BinWriteLong(HBINFILE file, int32_t value) {
    return WriteLittle(file, value);
}

bool BinWriteFloat(HBINFILE file, double value) {
    const float f = static_cast<float>(value);
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return WriteLittle(file, bits);
}

bool BinWriteDouble(HBINFILE file, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteLittle(file, bits);
}

namespace {

// True when the read limit ends the file before n more bytes; the position
// then moves to the limit.
bool CutBySection(HBINFILE file, int32_t n) {
    if (!file || file->readLimit < 0 || BinRemaining(file) >= n) {
        return false;
    }
    BinSeek(file, BinRemaining(file), BIN_CURRENT);
    return true;
}

} // namespace

int16_t BinReadShortOr(HBINFILE file, int16_t current) {
    return CutBySection(file, 2) ? current : BinReadShort(file);
}
int32_t BinReadIntOr(HBINFILE file, int32_t current) {
    return CutBySection(file, 4) ? current : BinReadInt(file);
}
double BinReadFloatOr(HBINFILE file, double current) {
    return CutBySection(file, 4) ? current : BinReadFloat(file);
}
double BinReadDoubleOr(HBINFILE file, double current) {
    return CutBySection(file, 8) ? current : BinReadDouble(file);
}

int32_t BinReadStringOr(HBINFILE file, std::string& text, int32_t n) {
    if (!file || file->readLimit < 0) {
        return BinReadString(file, text, n);
    }
    if (CutBySection(file, 1)) {
        return 0;
    }
    // Judged by this read alone, the flags of earlier reads set aside.
    const bool error = file->error;
    const bool hardError = file->hardError;
    file->error = false;
    file->hardError = false;
    std::string read;
    const int32_t stored = BinReadString(file, read, n);
    const bool cut = file->error && !file->hardError; // the section ended inside the text
    file->error = error || (file->error && !cut);
    file->hardError = hardError || file->hardError;
    if (cut) {
        return 0;
    }
    text = std::move(read);
    return stored;
}

std::string BinReadTerminatedStringOr(HBINFILE file, int32_t n, const std::string& current) {
    return CutBySection(file, n) ? current : BinReadTerminatedString(file, n);
}

int32_t BinReadRaw(HBINFILE file, void* buffer, int32_t n) {
    if (!file || n <= 0) {
        return 0;
    }
    if (!file->canRead) {
        file->error = true;
        file->hardError = true;
        return 0;
    }
    PrepareRead(file);
    const std::size_t allowed = Readable(file, static_cast<std::size_t>(n));
    const std::size_t got = ReadStream(file, buffer, allowed);
    if (got != static_cast<std::size_t>(n)) {
        MarkShortRead(file, got, allowed, static_cast<std::size_t>(n));
    }
    return static_cast<int32_t>(got);
}

bool BinWriteRaw(HBINFILE file, const void* buffer, int32_t n) {
    return n >= 0 && WriteBytes(file, buffer, static_cast<std::size_t>(n));
}

int32_t BinReadString(HBINFILE file, std::string& text, int32_t n) {
    text.clear();
    if (!file || n <= 0) {
        return 0;
    }
    std::string bytes;
    for (int32_t stored = 0; stored < n; ++stored) {
        int c = ReadByte(file);
        if (c < 0) {
            // the file, or the section being read, ended inside the text
            MarkShortRead(file, 0, Readable(file, 1), 1);
            c = 0;
        }
        if (c == 0) {
            text = Codec::ToUtf8(bytes);
            return stored + 1;
        }
        bytes += static_cast<char>(c);
    }
    bytes.pop_back(); // the last stored byte becomes the terminator
    text = Codec::ToUtf8(bytes);
    return 0;
}

int32_t BinWriteString(HBINFILE file, std::string_view text, int32_t n) {
    if (n <= 0) {
        return 0;
    }
    std::string bytes = EncodeCut(text, static_cast<std::size_t>(n - 1));
    bytes += '\0';
    return WriteBytes(file, bytes.data(), bytes.size()) ? static_cast<int32_t>(bytes.size()) : 0;
}

int32_t BinReadBytes(HBINFILE file, char* buffer, int32_t n) {
    if (n <= 0) {
        return 0;
    }
    std::memset(buffer, 0, static_cast<std::size_t>(n));
    const int32_t got = BinReadRaw(file, buffer, n);
    buffer[n - 1] = '\0';
    return got;
}

std::string BinReadFixedString(HBINFILE file, int32_t n) {
    if (n <= 0) {
        return {};
    }
    if (n > BinRemaining(file)) {
        // Read what is there (it is still the start of the text) and flag the file.
        BinSetError(file);
    }
    std::string buffer(static_cast<std::size_t>(n), '\0');
    BinReadRaw(file, buffer.data(), n);
    // The whole field is text: a text that fills the field has no terminator.
    return DecodeUpToZero(buffer.data(), buffer.size());
}

std::string BinReadTerminatedString(HBINFILE file, int32_t n) {
    if (n <= 0) {
        return {};
    }
    return Codec::TruncateEncoded(BinReadFixedString(file, n), static_cast<std::size_t>(n - 1));
}

int32_t BinWriteFixedString(HBINFILE file, std::string_view text, int32_t n) {
    if (n <= 0) {
        return 0;
    }
    std::string bytes = EncodeCut(text, static_cast<std::size_t>(n));
    bytes.resize(static_cast<std::size_t>(n), '\0');
    WriteBytes(file, bytes.data(), bytes.size());
    return n;
}

int32_t BinWriteZString(HBINFILE file, std::string_view text) {
    std::string bytes = EncodeCut(text, 1000);
    bytes += '\0';
    return WriteBytes(file, bytes.data(), bytes.size()) ? static_cast<int32_t>(bytes.size()) : 0;
}

std::string BinReadZString(HBINFILE file) {
    g_lastTextStart = BinTell(file);
    std::string bytes;
    for (;;) {
        const int c = ReadByte(file);
        if (c < 0) {
            BinSetError(file); // the file ended inside the text
            break;
        }
        if (c == 0) {
            break;
        }
        bytes += static_cast<char>(c);
    }
    return Codec::ToUtf8(bytes);
}

bool BinWriteCountedString(HBINFILE file, std::string_view text) {
    std::string bytes = Codec::FromUtf8(text);
    if (bytes.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        BinSetError(file);
        return false;
    }
    bytes += '\0';
    return BinWriteInt(file, static_cast<int32_t>(bytes.size())) &&
           WriteBytes(file, bytes.data(), bytes.size());
}

std::string BinReadCountedString(HBINFILE file) {
    const int32_t length = BinReadInt(file);
    if (length == 0) {
        return {};
    }
    if (length < 0 || length > BinRemaining(file)) {
        // A damaged length: read nothing rather than run past the file.
        BinSetError(file);
        return {};
    }
    std::string buffer(static_cast<std::size_t>(length), '\0');
    BinReadRaw(file, buffer.data(), length);
    return DecodeUpToZero(buffer.data(), buffer.size());
}

bool BinReadLine(HBINFILE file, std::string& line, int32_t n) {
    line.clear();
    std::string bytes;
    int32_t count = 0;
    while (count < n) {
        const int c = ReadByte(file);
        if (c < 0) {
            if (count == 0) {
                return false;
            }
            break;
        }
        ++count;
        if (c == '\n') {
            break;
        }
        bytes += static_cast<char>(c);
    }
    line = Codec::ToUtf8(bytes);
    return true;
}

std::string BinReadTextLine(HBINFILE file) {
    g_lastTextStart = BinTell(file);
    std::string bytes;
    int c = ReadByte(file);
    while (c > 0 && c != '\r' && c != '\n') {
        bytes += static_cast<char>(c);
        c = ReadByte(file);
    }
    if (c == '\r') {
        const int next = ReadByte(file);
        if (next >= 0 && next != '\n') {
            if (file->inMemory) {
                --file->memoryPos;
            } else {
                std::fseek(file->fp, -1, SEEK_CUR);
            }
            file->lastOp = TBinFile::TLastOp::None;
        }
    }
    return Codec::ToUtf8(bytes);
}

void BinRewindLine(HBINFILE file) {
    BinSeek(file, g_lastTextStart, BIN_BEGIN);
}

int32_t BinPrintf(HBINFILE file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed < 0) {
        va_end(args);
        return 0;
    }
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.pop_back();
    const std::string bytes = Codec::FromUtf8(text);
    return WriteBytes(file, bytes.data(), bytes.size()) ? static_cast<int32_t>(bytes.size()) : 0;
}

int32_t BinReadToStream(HBINFILE file, std::vector<char>& stream, int32_t n) {
    if (n <= 0) {
        return 0;
    }
    const std::size_t old = stream.size();
    stream.resize(old + static_cast<std::size_t>(n));
    const int32_t got = BinReadRaw(file, stream.data() + old, n);
    stream.resize(old + static_cast<std::size_t>(got));
    return got;
}

bool BinWriteStream(HBINFILE file, const std::vector<char>& stream) {
    return WriteBytes(file, stream.data(), stream.size());
}

bool DeleteFileForced(const std::string& name) {
    struct stat st {};
    if (lstat(name.c_str(), &st) != 0) {
        return true;
    }
    if (IsReadOnly(st)) {
        chmod(name.c_str(), st.st_mode | S_IWUSR);
    }
    unlink(name.c_str());
    return lstat(name.c_str(), &st) != 0;
}
