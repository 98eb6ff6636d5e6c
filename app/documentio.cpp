// The project document file with its companion files: .idt, .wdt and .edt
// (results of the I-V calculator, the yield engine and the economics) and
// .trc (the shadow loci of the demonstration).

#include "app/applicationcore.h"

#include "app/documentplots.h"
#include "app/programvalues.h"
#include "app/saveset.h"
#include "app/sectionpayload.h"
#include "core/writereason.h"
#include "core/damagedfile.h"
#include "core/documentversion.h"
#include "core/folders.h"
#include "core/moneyscale.h"
#include "core/programstate.h"
#include "core/progress.h"
#include "core/textutil.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "model/meteokind.h"
#include "model/sun.h"
#include "platform/files.h"
#include "reports/econochohyo.h"
#include "reports/powerchohyo.h"
#include "wizard/calccadwizard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;
namespace Files = Platform::Files;

namespace App {

namespace {

constexpr int kSaveSteps = 16;
constexpr int kReadSteps = 22;

using Translation::Texts;

// A text of the string table, its line breaks expanded.
std::string Text(const std::string& text) {
    return UnescapeNewlines(text);
}

void Inform(const std::string& text) {
    Message::TInfoDialog().Show(text);
}

// Why a write failed, in the user's words.
std::string ReasonText(int error) {
    return Message::WriteFailureReason(error);
}

// Why a file that stands at its path could not be read, in the user's words.
std::string ReadReasonText(int error) {
    return ReadFailureReason(error);
}

// What could not be written of a file a save failed at: its folder, when no
// file can be made there, else the file, with the reason (the error of the
// failure, or what the file beside the document is).
std::string SaveFailureText(const std::string& file, int error) {
    const auto& t = Texts().Message;
    std::string folder = fs::path(file).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    errno = 0;
    const std::string probe = Files::CreateTemporaryBeside(JoinPath(folder, "vsm-save-probe"));
    if (probe.empty()) {
        const int folderError = errno != 0 ? errno : error;
        return Localisation::FormatText(t.SaveFolderNotWritable, folder, ReasonText(folderError));
    }
    std::error_code removeError;
    fs::remove(probe, removeError);
    if (const int standing = Files::ResolveWriteTarget(file).Error; standing != 0) {
        error = standing;
    }
    return Localisation::FormatText(t.SaveFileNotWritable, file, ReasonText(error));
}

bool InRange(int32_t tag, int32_t first, int32_t last) {
    return first <= tag && tag <= last;
}

// The other owners' sections in the order of the file: the calculators,
// reports, plots and wizard (3 to 15), then after the program version the
// currency and the three economy graph configurations (18 to 21), which are
// always present (empty while their owners are not built), the integrated
// report and the second day plot (23 and 24; the document file writes the
// facility record, 22, before them), then any section of a later writer in
// the order read.
std::vector<TCarriedSection> OrderedSections(const std::vector<TCarriedSection>& carried) {
    std::vector<TCarriedSection> ordered;
    auto take = [&](int32_t tag) {
        bool found = false;
        for (const TCarriedSection& section : carried) {
            if (section.Tag == tag) {
                ordered.push_back(section);
                found = true;
            }
        }
        return found;
    };
    for (int32_t tag = 3; tag <= 15; ++tag) {
        take(tag);
    }
    for (int32_t tag = 18; tag <= 21; ++tag) {
        if (!take(tag)) {
            ordered.push_back(TCarriedSection{tag, {}});
        }
    }
    for (int32_t tag = 23; tag <= 24; ++tag) {
        take(tag);
    }
    for (const TCarriedSection& section : carried) {
        if (!InRange(section.Tag, 3, 15) && !InRange(section.Tag, 18, 24)) {
            ordered.push_back(section);
        }
    }
    return ordered;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

// Temporary copies of a document and its companions: read from there, so that
// reading never touches the files beside the document; deleted afterwards. A
// file whose copy cannot be made (no room or no permission in the temporary
// folder) is read in place.
class TReadCopies {
public:
    static constexpr std::array<const char*, 5> kExtensions = {".vsm", ".idt", ".wdt", ".edt",
                                                               ".trc"};

    explicit TReadCopies(const std::string& document) {
        const std::string base = MakeTempFileName();
        std::error_code error;
        fs::remove(base, error);
        for (std::size_t i = 0; i < kExtensions.size(); ++i) {
            copies_[i] = base.empty() ? std::string() : base + kExtensions[i];
            readPaths_[i] = copies_[i];
            sources_[i] = i == 0 ? document : ReplaceExtension(document, kExtensions[i]);
        }
    }
    ~TReadCopies() {
        for (const std::string& copy : copies_) {
            if (!copy.empty()) {
                DeleteFileForced(copy);
            }
        }
    }
    TReadCopies(const TReadCopies&) = delete;
    TReadCopies& operator=(const TReadCopies&) = delete;

    // Reads the file and copies it; the copy is writable whatever the
    // original's attributes. What the read found: the file read, none, or one
    // that stands there and could not be read.
    Files::TFileRead Copy(std::size_t i) {
        Forget(i);
        std::string bytes;
        const Files::TFileRead read = Files::ReadFile(sources_[i], bytes);
        if (!read.IsRead()) {
            return read;
        }
        if (copies_[i].empty() || !Files::WriteFileAtomically(copies_[i], bytes)) {
            readPaths_[i] = sources_[i];
        }
        bytes_[i] = std::move(bytes);
        return read;
    }
    // Where the file is read from: its copy, or the file itself.
    const std::string& CopyPath(std::size_t i) const { return readPaths_[i]; }
    const std::optional<std::string>& Bytes(std::size_t i) const { return bytes_[i]; }
    // Reads on as if there were no such file.
    void Forget(std::size_t i) {
        if (!copies_[i].empty()) {
            DeleteFileForced(copies_[i]);
        }
        readPaths_[i] = copies_[i];
        bytes_[i].reset();
    }
    const std::string& SourcePath(std::size_t i) const { return sources_[i]; }
    std::optional<std::string> TakeBytes(std::size_t i) { return std::move(bytes_[i]); }

private:
    std::array<std::string, 5> copies_;
    std::array<std::string, 5> readPaths_;
    std::array<std::string, 5> sources_;
    std::array<std::optional<std::string>, 5> bytes_;
};

// The carried sections without those of the tag.
void DropSections(std::vector<TCarriedSection>& sections, int32_t tag) {
    std::erase_if(sections, [tag](const TCarriedSection& section) { return section.Tag == tag; });
}

const TCarriedSection* FindSection(const std::vector<TCarriedSection>& sections, int32_t tag) {
    for (const TCarriedSection& section : sections) {
        if (section.Tag == tag) {
            return &section;
        }
    }
    return nullptr;
}

constexpr int32_t kTagPowerReport = 6;
constexpr int16_t kPowerReportSettingsTag = TPowerChohyo::kSettingsTag;
constexpr int32_t kTagEconomyReport = 7;
constexpr int32_t kTagIv = 3;
constexpr int32_t kTagYield = 4;
constexpr int32_t kTagEconomy = 5;
constexpr int32_t kTagCurrency = 18;
constexpr int32_t kTagWizard = 15;

// The part of a project a section holds, as the user knows it; empty for a
// section of no known part.
std::string DocumentPartName(int32_t tag) {
    const auto& t = Texts().Message;
    switch (tag) {
    case 2:
        return Text(t.LostModel);
    case kTagIv:
        return Text(t.LostIv);
    case kTagYield:
        return Text(t.LostYield);
    case kTagEconomy:
        return Text(t.LostEconomy);
    case kTagPowerReport:
        return Text(t.LostPowerColumns);
    case kTagEconomyReport:
        return Text(t.LostEconomyColumns);
    case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 24:
        return Text(t.LostGraphs);
    case kTagWizard:
        return Text(t.LostWizard);
    case 17:
        return Text(t.LostVersion);
    case kTagCurrency:
        return Text(t.LostCurrency);
    case 19: case 20: case 21:
        return Text(t.LostEconomyGraphs);
    case 22:
        return Text(t.LostFacility);
    case 23:
        return Text(t.LostReport);
    default:
        return {};
    }
}

} // namespace

std::vector<TCarriedSection> TApplicationCore::SectionsToWrite() const {
    std::vector<TCarriedSection> sections = carry_.Sections;
    DropSections(sections, kTagIv);
    DropSections(sections, kTagPowerReport);
    DropSections(sections, kTagEconomyReport);
    DropSections(sections, kTagYield);
    DropSections(sections, kTagEconomy);
    DropSections(sections, kTagCurrency);
    DropSections(sections, kTagWizard);
    DropSections(sections, TEcono::kLongQuotationSectionTag);
    DropSections(sections, SaveSet::kTagSaveSet);
    DropSections(sections, SaveSet::kTagSaveSetTrace);
    std::erase_if(sections, [](const TCarriedSection& section) {
        return TDocumentPlots::IsPlotSection(section.Tag) ||
               TDocumentPlots::IsMoneyUnitSection(section.Tag);
    });
    std::optional<std::vector<TCarriedSection>> plots = plots_->Sections();
    std::optional<std::vector<TCarriedSection>> moneyUnits = plots_->MoneyUnitSections();
    if (!plots || !moneyUnits) {
        throw std::runtime_error("a result plot's section could not be written");
    }
    sections.insert(sections.end(), plots->begin(), plots->end());
    sections.insert(sections.end(), moneyUnits->begin(), moneyUnits->end());
    std::optional<TCarriedSection> iv =
        WrittenSection(kTagIv, [this](HBINFILE file) { iv_->Write(file); });
    std::optional<TCarriedSection> yield =
        WrittenSection(kTagYield, [this](HBINFILE file) { watt_->WriteDocument(file); });
    // The cost record must fit its 16-bit section, else the save fails and
    // the previous file stays.
    bool economyFits = true;
    std::optional<TCarriedSection> economy = WrittenSection(
        kTagEconomy, [&](HBINFILE file) { economyFits = econo_->WriteEconomySection(file); });
    std::optional<TCarriedSection> currency =
        WrittenSection(kTagCurrency, [this](HBINFILE file) { econo_->WriteCurrency(file, 1); });
    bool reportFits = true;
    std::optional<TCarriedSection> report = WrittenSection(kTagPowerReport, [&](HBINFILE file) {
        reportFits = powerReport_->WriteSettings(file, kPowerReportSettingsTag);
    });
    bool economyReportFits = true;
    std::optional<TCarriedSection> economyReport =
        WrittenSection(kTagEconomyReport, [&](HBINFILE file) {
            economyReportFits = economyReport_->WriteSettings(file, TEconoChohyo::kSettingsTag);
        });
    std::optional<TCarriedSection> wizard =
        WrittenSection(kTagWizard, [this](HBINFILE file) { wizard_->Write(file); });
    if (!iv || !yield || !economy || !economyFits || !currency || !report || !reportFits ||
        !economyReport || !economyReportFits || !wizard) {
        throw std::runtime_error("a calculator's section could not be written");
    }
    sections.push_back(std::move(*report));
    sections.push_back(std::move(*economyReport));
    sections.push_back(std::move(*iv));
    sections.push_back(std::move(*yield));
    sections.push_back(std::move(*economy));
    sections.push_back(std::move(*currency));
    sections.push_back(std::move(*wizard));
    if (econo_->HasLongQuotation()) {
        std::optional<TCarriedSection> quotation =
            WrittenSection(TEcono::kLongQuotationSectionTag,
                           [this](HBINFILE file) { econo_->WriteLongQuotation(file); });
        if (!quotation) {
            throw std::runtime_error("the quotation could not be written");
        }
        sections.push_back(std::move(*quotation));
    }
    return sections;
}

bool TApplicationCore::WriteDocument(const std::string& path) {
    return WriteDocument(path, nullptr);
}

bool TApplicationCore::WriteDocument(const std::string& path, const SaveSet::TSaveRecord* results) {
    if (!document_) {
        return false;
    }
    try {
        std::vector<TCarriedSection> sections = SectionsToWrite();
        if (results) {
            for (TCarriedSection& section : SaveSet::RecordSections(*results)) {
                sections.push_back(std::move(section));
            }
        }
        return DocumentFile::Write(path, *document_, OrderedSections(sections));
    } catch (const std::exception&) {
        return false;
    }
}

std::string TApplicationCore::DocumentImage() {
    std::string bytes;
    if (!document_) {
        return bytes;
    }
    // Writing sets the process-wide format version; a look at the bytes must not.
    const int version = DocumentFormatVersion();
    // The sun's place is derived from the site and time, and kept up to date
    // only by the views that draw it: the bytes take it computed.
    Tsun& sun = document_->GetSun();
    const Tsun drawn = sun;
    sun.CalcPosition(document_->GetSetubi(), document_->GetTime());
    try {
        if (!DocumentFile::Encode(*document_, OrderedSections(SectionsToWrite()), bytes)) {
            bytes.clear();
        }
    } catch (const std::exception&) {
        bytes.clear();
    }
    sun = drawn;
    SetDocumentFormatVersion(version);
    return bytes;
}

bool TApplicationCore::ConfirmSavingOver(const std::string& path) {
    // Another window (or program) may have saved the document since this one
    // read or saved it: its save is not replaced without a question.
    if (stampPath_ != path) {
        return true;
    }
    const std::optional<Files::TFileStamp> now = Files::FileStamp(path);
    if (!now || (documentStamp_ && *now == *documentStamp_)) {
        return true;
    }
    // Written again with the same bytes (copied back, restored): not changed.
    int64_t size = 0;
    uint64_t digest = 0;
    if (documentDigest_ && SaveSet::FileDigest(path, size, digest) &&
        *documentDigest_ == std::pair{size, digest}) {
        documentStamp_ = now;
        return true;
    }
    Message::TDataLossQuestion question;
    return question.Show(Text(Localisation::FormatText(Texts().Message.ChangedOnDisk, path,
                                                       Files::ModifiedTimeText(*now)))) ==
           Message::mrYes;
}

void TApplicationCore::KeepDocumentStamp(const std::string& path) {
    stampPath_ = path;
    documentStamp_ = Files::FileStamp(path);
    int64_t size = 0;
    uint64_t digest = 0;
    documentDigest_.reset();
    if (SaveSet::FileDigest(path, size, digest)) {
        documentDigest_ = std::pair{size, digest};
    }
}

bool TApplicationCore::SaveDocumentTo(const std::string& path) {
    Progress::ResetStepProgress();
    Progress::SetStepProgressMaximum(kSaveSteps);
    // A save that fails names what it could not write and why, and never says
    // it saved: the project stays unsaved, and the next save writes it again.
    auto fail = [](const std::vector<std::string>& files, int error) {
        for (const std::string& file : files) {
            Message::TErrorDialog().Show(Text(Texts().Message.CantSave) + "\n" +
                                         SaveFailureText(file, error));
        }
        Progress::ResetStepProgress();
        return false;
    };
    if (!ConfirmSavingOver(path)) {
        Progress::ResetStepProgress();
        return false;
    }
    // Records of an older layout that the current format cannot hold would be
    // lost without a word.
    if (!document_->UnconvertedRecords.empty()) {
        Message::TDataLossQuestion question;
        if (question.Show(Text(Texts().Message.LosesOldRecords) + "\n" + path) != Message::mrYes) {
            Progress::ResetStepProgress();
            return false;
        }
    }
    // The temporaries of an earlier save of this project that did not finish.
    SaveSet::RemoveInterruptedSaveFiles(path);
    // Every file of the set takes the document's permissions: those of the
    // document it replaces, else those of a new file; always writable by its
    // owner, so that the next save can replace it.
    const std::optional<unsigned> documentMode = Files::FilePermissions(path);
    const unsigned mode = (documentMode ? *documentMode : Files::NewFilePermissions()) | 0200u;
    // The files of the set first, beside the document under temporary names;
    // one that cannot be written fails the save before anything beside the
    // document changes. The document records what they hold, and they take
    // their places after it.
    SaveSet::TStagedResults results(path);
    results.SetPermissions(mode);
    std::vector<std::string> left;
    std::vector<std::string> unreadLeft;
    auto stage = [&](SaveSet::TResultKind kind, const char* extension,
                     const std::function<bool(const std::string& path)>& write) {
        // A refused file whose copy could not be made stays until its copy
        // can be made or the user agrees to replace it.
        const std::string target = ReplaceExtension(path, extension);
        // A file that could not be read when the project was opened holds
        // what nobody has seen: it stays until the project is opened again.
        // Recorded as the save it was opened with recorded it, it is the
        // project's own once it can be read.
        std::error_code standing;
        if (const auto unread = unreadResults_.find(target);
            unread != unreadResults_.end() && fs::exists(fs::symlink_status(target, standing))) {
            results.Leave(kind, extension, unread->second ? &*unread->second : nullptr);
            unreadLeft.push_back(target);
            Progress::StepProgress();
            return true;
        }
        if (uncopiedRefused_.count(target) && !KeepRefusedCopy(target, mode)) {
            Message::TDataLossQuestion question;
            if (question.Show(Text(Localisation::FormatText(Texts().Message.RefusedReplaceAsk,
                                                            FileName(target)))) != Message::mrYes) {
                results.Leave(kind, extension);
                left.push_back(target);
                Progress::StepProgress();
                return true;
            }
            uncopiedRefused_.erase(target);
        }
        if (!results.Write(kind, extension, write)) {
            return false;
        }
        Progress::StepProgress();
        return true;
    };
    if (!stage(SaveSet::TResultKind::Iv, ".idt",
               [this](const std::string& file) { return iv_->SaveResultFile(file); })) {
        return fail({ReplaceExtension(path, ".idt")}, results.Error());
    }
    if (!stage(SaveSet::TResultKind::Yield, ".wdt",
               [this](const std::string& file) { return watt_->SaveResults(file); })) {
        return fail({ReplaceExtension(path, ".wdt")}, results.Error());
    }
    if (!stage(SaveSet::TResultKind::Economy, ".edt", [this](const std::string& name) {
            HBINFILE file = BinCreateForSave(name);
            const bool written = file && econo_->WriteResults(file);
            if (file && !written) {
                BinDiscard(file);
                return false;
            }
            return written && BinCommit(file);
        })) {
        return fail({ReplaceExtension(path, ".edt")}, results.Error());
    }
    // The trace is the demonstration's to write; only a document saved under a
    // new name takes the one it was read with along.
    const bool takesTrace = carry_.LociTrace && carry_.LociTraceSource != path;
    if (takesTrace && !stage(SaveSet::TResultKind::Loci, ".trc", [this](const std::string& file) {
            return Files::WriteFileAtomically(file, *carry_.LociTrace);
        })) {
        return fail({ReplaceExtension(path, ".trc")}, results.Error());
    }
    // Saved under a new name without one, the project leaves no trace of an
    // earlier save there to be read as its own.
    if (!takesTrace && path != documentPath_ &&
        !(carry_.LociTrace && carry_.LociTraceSource == path)) {
        results.Remove(".trc");
    }
    errno = 0;
    if (!WriteDocument(path, &results.Record())) {
        return fail({path}, errno);
    }
    // The document in place records the trace or none, however the rest ends.
    if (path == documentPath_) {
        carry_.LociTraceRecorded = takesTrace;
    }
    KeepDocumentStamp(path);
    Progress::StepProgress();
    // The document is saved; a file that cannot take its place after it
    // leaves the one of an earlier save beside it, which the record refuses.
    const std::vector<std::string> notReplaced =
        results.PutInPlace([] { Progress::StepProgress(); });
    if (!notReplaced.empty()) {
        return fail(notReplaced, results.Error());
    }
    if (takesTrace) {
        carry_.LociTraceSource = path;
    }
    // The project is the document at the path now, whose record lists the
    // trace or none.
    carry_.LociTraceRecorded = takesTrace;
    // A file left in place holds no results of this project: it stays unsaved.
    lastSaveLeftFiles_ = !left.empty() || !unreadLeft.empty();
    lastSaveLeft_.clear();
    if (lastSaveLeftFiles_) {
        Message::TMessageList notes;
        for (const std::string& file : left) {
            lastSaveLeft_.push_back(
                Localisation::FormatText(Texts().Message.RefusedLeft, FileName(file)));
            notes.Add(lastSaveLeft_.back());
        }
        for (const std::string& file : unreadLeft) {
            lastSaveLeft_.push_back(
                Localisation::FormatText(Texts().Message.UnreadLeft, FileName(file)));
            notes.Add(lastSaveLeft_.back());
        }
        Message::TInfoDialog report;
        notes.ShowIfAny(report, Text(Texts().Message.CompleteSave));
    } else if (!DemoPlaying) {
        Inform(Text(Texts().Message.CompleteSave));
    }
    Progress::ResetStepProgress();
    return true;
}

bool TApplicationCore::KeepRefusedCopy(const std::string& file, unsigned mode) {
    std::string bytes;
    if (!Files::FileExists(file)) {
        uncopiedRefused_.erase(file);
        return true;
    }
    if (!Files::ReadWholeFile(file, bytes) ||
        Files::KeepCopyBeside(file, ".refused", bytes, mode).empty()) {
        return false;
    }
    uncopiedRefused_.erase(file);
    return true;
}

bool TApplicationCore::SaveDocument() {
    if (!SaveDocumentTo(documentPath_)) {
        return false;
    }
    if (!lastSaveLeftFiles_) {
        MarkDocumentSaved();
    }
    autoSave_->CopyDocument();
    return true;
}

void TApplicationCore::ReadPlotSections(int version, const std::string& documentPath,
                                        const std::string& documentCopy,
                                        const std::function<void(int32_t tag)>& damaged) {
    ResetPlots(documentPath);
    std::vector<TCarriedSection> read;
    if (version >= 5) {
        // In tag order: the power layouts go back to their defaults after the
        // year plot, as a stored plot area is not kept.
        for (int32_t tag : {8, 9, 10, 11, 12, 13, 14, 24}) {
            if (const TCarriedSection* section = FindSection(carry_.Sections, tag)) {
                // An unreadable one leaves the default and stays in the file.
                if (!plots_->ReadSection(*section)) {
                    damaged(tag);
                }
                read.push_back(*section);
            }
            if (tag == 11) {
                plots_->ResetPowerPlotLayouts(*watt_);
            }
        }
    } else if (version > 2) {
        // The plots' 16-bit sections anywhere in the older layout.
        if (HBINFILE file = BinOpen(documentCopy, "rb")) {
            TBinFileCloser closer(file);
            for (int32_t tag = 8; tag <= 14; ++tag) {
                BinSeek(file, 0, BIN_BEGIN);
                plots_->ReadSection(file, tag);
                if (tag == 11) {
                    plots_->ResetPowerPlotLayouts(*watt_);
                }
            }
        }
    }
    plots_->KeepReadSections(read);
    // The money units; documents before version 5 keep the defaults.
    plots_->ReadMoneyUnitSections(version >= 5 ? carry_.Sections : std::vector<TCarriedSection>{},
                                  *econo_);
    plots_->NameEconomyChannels(*econo_);
    std::erase_if(carry_.Sections, [](const TCarriedSection& section) {
        return TDocumentPlots::IsPlotSection(section.Tag) ||
               TDocumentPlots::IsMoneyUnitSection(section.Tag);
    });
}

bool TApplicationCore::ReadDocument(const std::string& path) {
    lastReadDamaged_ = false;
    Progress::ResetStepProgress();
    Progress::SetStepProgressMaximum(kReadSteps);
    Progress::StepProgress();

    // An earlier save of this project that did not finish left temporaries.
    const bool interruptedSave = SaveSet::RemoveInterruptedSaveFiles(path) > 0;
    // The version of the document this window reads, which a later save of it
    // expects to find.
    const std::optional<Files::TFileStamp> stamp = Files::FileStamp(path);
    TReadCopies copies(path);
    const Files::TFileRead documentRead = copies.Copy(0);
    bool haveDocument = documentRead.IsRead();
    std::optional<std::pair<int64_t, uint64_t>> readDigest;
    if (haveDocument && copies.Bytes(0)) {
        readDigest = std::pair{static_cast<int64_t>(copies.Bytes(0)->size()),
                               SaveSet::BytesDigest(*copies.Bytes(0))};
    }
    Progress::StepProgress();
    // A companion that stands beside the document and could not be read is
    // not taken for one that is not there: the open says so, and a save
    // leaves it as it is.
    std::array<Files::TFileRead, TReadCopies::kExtensions.size()> companions{};
    for (std::size_t i = 1; i < TReadCopies::kExtensions.size(); ++i) {
        companions[i] = copies.Copy(i);
        Progress::StepProgress();
    }

    std::unique_ptr<Tkage> fresh = CreateZuzi();
    std::unique_ptr<TIV> iv = CreateIV();
    std::unique_ptr<Twatt> watt = CreateWatt();
    std::unique_ptr<TEcono> econo = CreateEcono();
    std::vector<Tpvmodule> extra;
    DocumentFile::TContents contents;
    const int previousVersion = DocumentFormatVersion();
    if (haveDocument) {
        try {
            haveDocument =
                DocumentFile::Read(copies.CopyPath(0), *fresh, ModuleDatabase, extra, contents);
        } catch (const std::exception&) {
            haveDocument = false;
        }
    }
    if (!haveDocument) {
        SetDocumentFormatVersion(previousVersion);
        Progress::ResetStepProgress();
        Inform(Text(Texts().Message.FailureRead) + "\n" + path +
               (documentRead.IsUnreadable() ? ": " + ReadReasonText(documentRead.Error)
                                            : std::string()));
        return false;
    }

    Message::TMessageList dropped;
    const std::string name = FileName(path);
    const auto& texts = Texts().Message;
    // What was lost in the user's words, with its section for support.
    auto damagedSection = [&](int32_t tag) {
        const std::string part = DocumentPartName(tag);
        dropped.Add(part.empty() ? Localisation::FormatText(texts.DamagedSection, name, tag)
                                 : Localisation::FormatText(texts.DamagedPart, name, part, tag));
    };
    // A companion file that could not be read, named with what it holds.
    auto droppedFile = [&](std::size_t copy, const std::string& what) {
        dropped.Add(Localisation::FormatText(texts.FilePart, FileName(copies.SourcePath(copy)), what));
    };
    for (int32_t tag : contents.DamagedSections) {
        if (tag != contents.CutSectionTag) {
            damagedSection(tag);
        }
    }
    if (contents.CutSectionTag != 0) {
        const std::string part = DocumentPartName(contents.CutSectionTag);
        dropped.Add(part.empty()
                        ? Localisation::FormatText(texts.SectionBeyondEnd, name, contents.CutSectionTag,
                                                   contents.CutSectionStart, contents.FileSize)
                        : Localisation::FormatText(texts.PartBeyondEnd, name, part, contents.CutSectionTag,
                                                   contents.CutSectionStart, contents.FileSize));
    } else if (contents.CutAt >= 0) {
        dropped.Add(Localisation::FormatText(texts.DamagedFrom, name, contents.CutAt));
    }

    TProjectCarry carry;
    carry.Sections = std::move(contents.Others);
    // The files saved with the document, as its save recorded them: a file
    // that is not the one saved with it (a save that ended or failed before
    // the file was in place) is not read. The result files are vouched for by
    // the one section, the trace by the other: a document without the section
    // of a file takes the file beside it as before, a damaged section vouches
    // for none of its files, and a trace section's damage leaves the result
    // files to theirs.
    Message::TMessageList notKept;
    const auto sectionAt = [&](int32_t tag) {
        return std::find_if(carry.Sections.begin(), carry.Sections.end(),
                            [tag](const TCarriedSection& section) { return section.Tag == tag; });
    };
    const auto resultSection = sectionAt(SaveSet::kTagSaveSet);
    auto traceSection = sectionAt(SaveSet::kTagSaveSetTrace);
    // A writer that does not know the trace section carries it to its next
    // save unchanged, and writes its own record of the result files after it
    // (or none): the trace section is the save's own only right after that
    // record, where the save puts it.
    if (traceSection != carry.Sections.end() &&
        (resultSection == carry.Sections.end() || traceSection != resultSection + 1)) {
        traceSection = carry.Sections.end();
    }
    carry.LociTraceRecorded = traceSection != carry.Sections.end();
    std::optional<SaveSet::TSaveRecord> results;
    std::optional<SaveSet::TSaveRecord> trace;
    if (resultSection != carry.Sections.end()) {
        results = SaveSet::ReadRecord(*resultSection);
    }
    if (carry.LociTraceRecorded) {
        trace = SaveSet::ReadRecord(*traceSection);
    }
    // A backup carries no result files: those beside it are the last save's,
    // left as they are and not read.
    const bool backup = results && SaveSet::IsBackupRecord(*results);
    bool backupBesideResults = false;
    std::set<std::string> uncopied;
    // The refused files keep the document's permissions in their copies.
    const std::optional<unsigned> documentMode = Files::FilePermissions(path);
    // In the order of the copies after the document's.
    const std::array<std::pair<SaveSet::TResultKind, std::string>, 4> kinds = {{
        {SaveSet::TResultKind::Iv, Text(texts.LostIvResults)},
        {SaveSet::TResultKind::Yield, Text(texts.LostYieldResults)},
        {SaveSet::TResultKind::Economy, Text(texts.LostEconomyResults)},
        {SaveSet::TResultKind::Loci, Text(texts.LostLoci)},
    }};
    Message::TMessageList unreadList;
    std::map<std::string, std::optional<SaveSet::TResultEntry>> unread;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (companions[i + 1].IsUnreadable()) {
            const std::string source = copies.SourcePath(i + 1);
            // What the save recorded of it, when it saved one (a backup's
            // record saves none).
            const bool isTrace = kinds[i].first == SaveSet::TResultKind::Loci;
            const std::optional<SaveSet::TSaveRecord>& record = isTrace ? trace : results;
            const SaveSet::TResultEntry* entry = record ? record->Find(kinds[i].first) : nullptr;
            unread[source] = entry && entry->Saved
                                 ? std::optional<SaveSet::TResultEntry>(*entry)
                                 : std::nullopt;
            unreadList.Add(Localisation::FormatText(texts.FileNotRead, FileName(source),
                                                    kinds[i].second,
                                                    ReadReasonText(companions[i + 1].Error)));
        }
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool isTrace = kinds[i].first == SaveSet::TResultKind::Loci;
        if (companions[i + 1].IsUnreadable() ||
            (isTrace ? !carry.LociTraceRecorded : resultSection == carry.Sections.end())) {
            continue;
        }
        const std::optional<SaveSet::TSaveRecord>& record = isTrace ? trace : results;
        const SaveSet::TResultEntry* entry = record ? record->Find(kinds[i].first) : nullptr;
        const std::optional<std::string>& bytes = copies.Bytes(i + 1);
        const bool own = bytes && entry && SaveSet::Matches(*entry, *bytes);
        // A file saved with it that is missing after an interrupted save.
        const bool missing = !bytes && entry && entry->Saved && interruptedSave;
        if (bytes && backup && !isTrace) {
            backupBesideResults = true;
            copies.Forget(i + 1);
        } else if (bytes && !own) {
            // The next save replaces the refused file: its bytes are kept
            // beside it under a name that says so. Without the copy the
            // file stays until the copy can be made or the user agrees.
            const std::string source = copies.SourcePath(i + 1);
            const std::string kept =
                Platform::Files::KeepCopyBeside(source, ".refused", *bytes, documentMode);
            if (kept.empty()) {
                uncopied.insert(source);
            }
            notKept.Add(kept.empty() ? Localisation::FormatText(texts.RefusedNotCopied,
                                                                FileName(source), kinds[i].second,
                                                                FileName(source) + ".refused")
                                     : Localisation::FormatText(texts.FileKeptAs, FileName(source),
                                                                kinds[i].second, FileName(kept)));
            copies.Forget(i + 1);
        } else if (missing) {
            notKept.Add(Localisation::FormatText(texts.FilePart, FileName(copies.SourcePath(i + 1)),
                                                 kinds[i].second));
        }
    }
    DropSections(carry.Sections, SaveSet::kTagSaveSet);
    DropSections(carry.Sections, SaveSet::kTagSaveSetTrace);

    // The I-V calculator: section 3, the whole file in the old layout.
    bool ivSound = true;
    if (contents.Version >= 5) {
        if (const TCarriedSection* section = FindSection(carry.Sections, kTagIv)) {
            ivSound = ReadSectionPayload(*section, [&iv](HBINFILE file) { return iv->Read(file); });
        }
    } else if (HBINFILE file = BinOpen(copies.CopyPath(0), "rb")) {
        TBinFileCloser closer(file);
        ivSound = iv->ReadOld(file);
    } else {
        ivSound = false;
    }
    DropSections(carry.Sections, kTagIv);
    if (!ivSound) {
        damagedSection(kTagIv);
    }
    if (!iv->LoadResultFile(copies.CopyPath(1), contents.Version)) {
        droppedFile(1, Text(texts.LostIvResults));
    }
    // Documents before version 7 kept every module's values in the results.
    if (contents.Version < 7) {
        iv->RebuildPickCurves();
    }

    // The yield engine: section 4, its 16-bit form up to version 7, the whole
    // file up to version 4.
    const double moduleArea = fresh->GetModuleArea();
    bool wattSound = true;
    if (contents.Version >= 5) {
        if (const TCarriedSection* section = FindSection(carry.Sections, kTagYield)) {
            wattSound = ReadSectionPayload(*section, [&](HBINFILE file) {
                return contents.Version >= 8
                           ? watt->ReadDocument(file, moduleArea, false)
                           : watt->ReadLegacyDocument(file, contents.Version, moduleArea, false);
            });
        }
    } else if (HBINFILE file = BinOpen(copies.CopyPath(0), "rb")) {
        TBinFileCloser closer(file);
        wattSound = watt->ReadLegacyDocument(file, contents.Version, moduleArea, false);
    } else {
        wattSound = false;
    }
    DropSections(carry.Sections, kTagYield);
    if (!wattSound) {
        damagedSection(kTagYield);
    }
    // Without a result file the stored view selections are of no results.
    bool haveResults = false;
    if (copies.TakeBytes(2)) {
        HBINFILE file = BinOpen(copies.CopyPath(2), "rb");
        haveResults = file != nullptr;
        TBinFileCloser closer(file);
        int32_t cutAt = -1;
        if (!file || !watt->ReadResults(file, contents.Version, &cutAt)) {
            droppedFile(2, Text(texts.LostYieldResults));
        } else if (cutAt >= 0) {
            droppedFile(2, Text(texts.LostYieldResults) + ", from byte " + std::to_string(cutAt));
        }
    }
    watt->resultsFromMonthlyMeanData =
        Meteo::IsInCategory(watt->resultConditions.facilities.meteoDB, 0);
    // The stored view selections, else the settings' own.
    if (haveResults && watt->reportSelection.valid) {
        watt->selectedInverter = watt->reportSelection.inverter;
    } else {
        watt->SnapshotReportSelection();
    }
    if (!haveResults || !watt->pageSelection.valid) {
        watt->SnapshotPageSelection();
    }

    // The economics: section 5 (the whole file up to version 4), the
    // project currency (18) and a quotation too large for section 5.
    if (contents.Version >= 5) {
        if (const TCarriedSection* section = FindSection(carry.Sections, kTagCurrency)) {
            ReadSectionPayload(*section, [&](HBINFILE file) {
                econo->ReadCurrency(file, 1);
                return true;
            });
        }
        if (const TCarriedSection* section = FindSection(carry.Sections, kTagEconomy)) {
            ReadSectionPayload(*section, [&](HBINFILE file) {
                econo->ReadEconomySection(file);
                return true;
            });
        }
        if (const TCarriedSection* section =
                FindSection(carry.Sections, TEcono::kLongQuotationSectionTag)) {
            ReadSectionPayload(*section, [&](HBINFILE file) {
                econo->ReadLongQuotation(file);
                return true;
            });
        }
    } else if (HBINFILE file = BinOpen(copies.CopyPath(0), "rb")) {
        TBinFileCloser closer(file);
        econo->ReadEconomySection(file);
    }
    DropSections(carry.Sections, kTagEconomy);
    DropSections(carry.Sections, kTagCurrency);
    DropSections(carry.Sections, TEcono::kLongQuotationSectionTag);
    // The stored results stand until the economy is run again below.
    bool haveEconomyResults = false;
    if (copies.TakeBytes(3)) {
        if (HBINFILE file = BinOpen(copies.CopyPath(3), "rb")) {
            TBinFileCloser closer(file);
            econo->ReadResults(file);
            haveEconomyResults = true;
        }
    }

    // The loci trace is kept as read until its owner reads it.
    carry.LociTrace = copies.TakeBytes(4);
    if (carry.LociTrace) {
        carry.LociTraceSource = path;
        bool sound = false;
        if (HBINFILE file = BinOpen(copies.CopyPath(4), "rb")) {
            TBinFileCloser closer(file);
            sound = fresh->ReadLocus(file);
        }
        if (!sound) {
            fresh->Loci.clear();
            droppedFile(4, Text(texts.LostLoci));
        }
    }
    Progress::StepProgress();

    // Older layouts: the albedo of documents before version 6 is one annual
    // value. The economy graphs (below 5) are upgraded after the economy run below.
    if (contents.Version < 6) {
        Tsetubi setubi = fresh->GetSetubi();
        setubi.albedo.SetAnnual(setubi.albedo.annualValue);
        fresh->SetSetubi(setubi);
    }

    DeleteZuzi();
    document_ = std::move(fresh);
    iv_ = std::move(iv);
    watt_ = std::move(watt);
    econo_ = std::move(econo);
    carry_ = std::move(carry);
    ExtraModules = std::move(extra);
    uncopiedRefused_ = std::move(uncopied);
    unreadResults_ = std::move(unread);
    lastSaveLeftFiles_ = false;
    lastSaveLeft_.clear();
    stampPath_ = path;
    documentStamp_ = stamp;
    documentDigest_ = readDigest;
    // The document's report columns: section 6, or the first power-report
    // section anywhere in the file of an older layout.
    RebindPowerReports(false);
    if (contents.Version >= 5) {
        if (const TCarriedSection* section = FindSection(carry_.Sections, kTagPowerReport)) {
            ReadSectionPayload(*section, [&](HBINFILE file) {
                powerReport_->ReadSettings(file, kPowerReportSettingsTag);
                return true;
            });
        }
    } else if (contents.Version > 2) {
        if (HBINFILE file = BinOpen(copies.CopyPath(0), "rb")) {
            TBinFileCloser closer(file);
            powerReport_->ReadSettings(file, kPowerReportSettingsTag);
        }
    }
    DropSections(carry_.Sections, kTagPowerReport);
    // The document's power report holds the stored result's rows, as after
    // its run: the summary print and the report pictures read them.
    if (!watt_->results.empty()) {
        powerReport_->BuildRows(-1, kPeriodOfResult, -999);
    }
    // The economy reports on the new model, the document's columns from
    // section 7 (or the first economy-report section of an older layout); a
    // damaged section leaves the standard columns and is reported.
    RebindEconomyReports();
    if (contents.Version >= 5) {
        if (const TCarriedSection* section = FindSection(carry_.Sections, kTagEconomyReport)) {
            if (!ReadSectionPayload(*section, [this](HBINFILE file) {
                    return economyReport_->ReadSettings(file, TEconoChohyo::kSettingsTag);
                })) {
                damagedSection(kTagEconomyReport);
            }
        }
    } else if (contents.Version > 2) {
        if (HBINFILE file = BinOpen(copies.CopyPath(0), "rb")) {
            TBinFileCloser closer(file);
            economyReport_->ReadSettings(file, TEconoChohyo::kSettingsTag);
        }
    }
    DropSections(carry_.Sections, kTagEconomyReport);
    // The wizard's inputs on the new objects, the site settings read by now;
    // a damaged section keeps what could be read before the damage.
    ResetWizard();
    if (contents.Version >= 5) {
        if (const TCarriedSection* section = FindSection(carry_.Sections, kTagWizard)) {
            if (!ReadSectionPayload(*section, [this](HBINFILE file) {
                    wizard_->BindDocument(document_.get(), iv_.get(), watt_.get());
                    return wizard_->Read(file);
                })) {
                damagedSection(kTagWizard);
            }
        }
    }
    DropSections(carry_.Sections, kTagWizard);
    ReadPlotSections(contents.Version, path, copies.CopyPath(0), damagedSection);
    // The power page opens on the graph of the results' calculation mode (a
    // year for twelve representative days).
    if (haveResults) {
        const int32_t mode = watt_->GetResultCalcMode();
        plots_->PowerGraphKind = mode == 3 ? 2 : std::clamp(mode, 0, 2);
    }
    loadedVersion_ = contents.WriterVersion;
    // The stored economy results are replaced by a run on the yield result
    // (also when a project without them has a yield result to run on), and
    // always for a document before version 5, whose economy graphs are then
    // set up again from their plots. After the run the economy graphs take
    // the automatic ranges of its tables, as after every economy run: the
    // ranges the project was saved with may cut its months.
    if (haveEconomyResults || !watt_->results.empty() || contents.Version < 5) {
        RunEconomy();
        if (contents.Version >= 5 && RecalculateEconomyGraphs) {
            RecalculateEconomyGraphs();
        }
    }
    if (contents.Version < 5 && RebuildOldEconomyGraphs) {
        RebuildOldEconomyGraphs();
    }
    if (OnDocumentReplaced) {
        OnDocumentReplaced();
    }
    Progress::ResetStepProgress();
    // What could be read is open; the file keeps what could not, so the next
    // save asks for a new name.
    lastReadDamaged_ = !dropped.Empty();
    Message::TInfoDialog report;
    dropped.ShowIfAny(report, Text(texts.DocumentDamaged));
    Message::TInfoDialog notKeptReport;
    notKept.ShowIfAny(notKeptReport, Localisation::FormatText(Text(texts.ResultsNotKept), name));
    Message::TErrorDialog unreadReport;
    unreadList.ShowIfAny(unreadReport, Localisation::FormatText(Text(texts.FilesNotRead), name));
    if (backupBesideResults) {
        Inform(Text(texts.BackupWithoutResults));
    }
    return true;
}

} // namespace App
