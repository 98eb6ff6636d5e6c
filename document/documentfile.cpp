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
        WriteCarriedSection(file, section);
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
        if (!contents.Sound) {
            contents.DamagedSections.push_back(kTagDocument);
        }
        return true;
    }
    BinSeek(file, 6, BIN_BEGIN);
    int32_t next = 6;
    const TReadResult result = ReadRecord(file, [&](HBINFILE, int32_t tag, int32_t length) {
        BinClearError(file);
        next = BinTell(file) + length;
        bool sound = true;
        if (tag == kTagDocument) {
            sound = document.Read(file, modules, extraModules);
        } else if (tag == kTagProgramVersion) {
            sound = length >= 16;
            for (int32_t& number : contents.WriterVersion) {
                number = BinReadInt(file);
            }
        } else if (tag != 0 && tag != 16) {
            contents.Others.push_back(ReadCarriedSection(file, tag, length));
        }
        if (!sound) {
            contents.Sound = false;
            contents.DamagedSections.push_back(tag);
        }
    });
    BinClearError(file);
    if (result != TReadResult::Ok) {
        contents.Sound = false;
        contents.CutAt = next;
    }
    return true;
}

} // namespace DocumentFile
