#include "document/documentfile.h"

#include "core/documentversion.h"
#include "core/sections.h"
#include "core/version.h"

#include <algorithm>
#include <cctype>

namespace DocumentFile {

std::array<int32_t, 4> ProgramVersionNumbers() {
    std::array<int32_t, 4> numbers{};
    const std::string text = GetFileVersion();
    std::size_t pos = 0;
    for (int32_t& number : numbers) {
        int digits = 0;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) &&
               digits < 9) {
            number = number * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        pos = text.find('.', pos);
        if (pos == std::string::npos) {
            break;
        }
        ++pos;
    }
    return numbers;
}

namespace {

void WriteSection(HBINFILE file, int32_t tag, const std::vector<char>& payload) {
    int32_t position = 0;
    BinBeginSection(file, tag, position);
    BinWriteRaw(file, payload.data(), static_cast<int32_t>(payload.size()));
    BinEndSection(file, position);
}

} // namespace

bool Write(const std::string& path, const Tkage& document,
           const std::vector<TCarriedSection>& others) {
    HBINFILE file = BinCreateForSave(path);
    if (!file) {
        return false;
    }
    SetDocumentFormatVersion(kWrittenVersion);
    BinWriteShort(file, 0);
    BinWriteShort(file, 2);
    BinWriteShort(file, kWrittenVersion);

    int32_t position = 0;
    BinBeginSection(file, kTagDocument, position);
    document.Write(file);
    BinEndSection(file, position);

    auto writeVersion = [&] {
        BinBeginSection(file, kTagProgramVersion, position);
        for (int32_t number : ProgramVersionNumbers()) {
            BinWriteInt(file, number);
        }
        BinEndSection(file, position);
    };
    bool versionWritten = false;
    for (const TCarriedSection& section : others) {
        if (section.Tag == kTagDocument || section.Tag == kTagProgramVersion) {
            continue; // written from the document and this program
        }
        if (!versionWritten && section.Tag > kTagProgramVersion) {
            writeVersion();
            versionWritten = true;
        }
        WriteSection(file, section.Tag, section.Payload);
    }
    if (!versionWritten) {
        writeVersion();
    }
    BinWriteEndSection(file);
    if (BinFailed(file)) {
        BinDiscard(file);
        return false;
    }
    return BinCommit(file);
}

bool Read(const std::string& path, Tkage& document, const Tpv& modules,
          std::vector<Tpvmodule>& extraModules, TContents& contents) {
    contents = TContents();
    HBINFILE file = BinOpen(path, "rb");
    if (!file) {
        return false;
    }
    TBinFileCloser closer(file);
    SetDocumentFormatVersion(0);
    contents.Version = Tkage::ReadFileVersion(file);
    if (contents.Version <= 0) {
        contents.Sound = false;
        return false;
    }
    if (contents.Version < 5) {
        extraModules.clear();
        contents.Sound = document.ReadOld(file, modules);
        return true;
    }
    BinSeek(file, 6, BIN_BEGIN);
    bool ended = false;
    while (BinRemaining(file) >= 8) {
        const int32_t start = BinTell(file);
        const int32_t tag = BinReadInt(file);
        const int32_t length = BinReadInt(file);
        if (tag == kEndSectionTag) {
            ended = true;
            break;
        }
        const int64_t next = int64_t{start} + 8 + length;
        if (length < 0 || next > BinSize(file)) {
            break;
        }
        {
            TBinReadLimit section(file, static_cast<int32_t>(next));
            if (tag == kTagDocument) {
                contents.Sound = document.Read(file, modules, extraModules) && contents.Sound;
            } else if (tag == kTagProgramVersion) {
                for (int32_t& number : contents.WriterVersion) {
                    number = BinReadInt(file);
                }
            } else if (tag != 0 && tag != 16) {
                TCarriedSection kept{tag, std::vector<char>(static_cast<std::size_t>(length))};
                BinReadRaw(file, kept.Payload.data(), length);
                contents.Others.push_back(std::move(kept));
            }
        }
        BinClearError(file);
        BinSeek(file, static_cast<int32_t>(next), BIN_BEGIN);
    }
    contents.Sound = contents.Sound && ended;
    return true;
}

} // namespace DocumentFile
