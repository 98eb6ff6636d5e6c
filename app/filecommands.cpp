// The File menu's commands and the one document opener.

#include "app/applicationcore.h"

#include "app/commandline.h"
#include "app/programvalues.h"
#include "core/documentversion.h"
#include "core/folders.h"
#include "core/programstate.h"
#include "core/textutil.h"
#include "document/kage.h"
#include "localisation/transstring.h"
#include "model/setubi.h"
#include "wizard/calccadwizard.h"

#include <filesystem>
#include <system_error>

namespace App {

namespace {

const Dovuvaz_VesmiraIni& CommandTexts() {
    return *Translation::TransString().GetVesmiraIni();
}

bool Confirm(const std::string& tableText) {
    return Message::TConfirmDialog().Show(UnescapeNewlines(tableText)) == Message::mrYes;
}

std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

} // namespace

bool TApplicationCore::OpenDocumentFile(const std::string& requested) {
    if (!IsDocumentPath(requested)) {
        return false;
    }
    const std::string path = Absolute(requested);
    // The settings file keeps the display settings of the document open so
    // far and the new folder; the settings read after the document apply them.
    const std::string previousFolder = ProgramValues().DocumentFolder;
    ProgramValues().DocumentFolder = FolderOf(path);
    WriteSettingFile();
    // The open document, its path and DocumentFolder stay when the file
    // cannot be read.
    if (!ReadDocument(path)) {
        ProgramValues().DocumentFolder = previousFolder;
        WriteSettingFile();
        return false;
    }
    SetDocumentPath(path);
    documentOpen_ = true;
    newDocument_ = false;
    saveAsksName_ = lastReadDamaged_ || IsInProgramFolder(path);
    LoadSettingsKeepingProjectCurrency();
    if (!DemoPlaying && OnShowDocument) {
        OnShowDocument();
    }
    autoSave_->CopyDocument();
    MarkDocumentSaved();
    return true;
}

bool TApplicationCore::OpenDemoDocument(const std::string& path, bool stepClosesDocument) {
    if (documentOpen_ && documentPath_ != path) {
        CloseDocument();
    }
    if (documentOpen_ || stepClosesDocument) {
        return true;
    }
    SetDocumentPath(path);
    if (!ReadDocument(path)) {
        // No document stands under the demonstration's path: a save would
        // write the fresh empty one over it.
        SetDocumentPath("");
        return false;
    }
    LoadSettingsKeepingProjectCurrency();
    documentOpen_ = true;
    newDocument_ = false;
    saveAsksName_ = lastReadDamaged_;
    if (OnShowDocument) {
        OnShowDocument();
    }
    MarkDocumentSaved();
    return true;
}

void TApplicationCore::CloseDocument() {
    WriteSettingFile();
    documentOpen_ = false;
    savedImage_.clear();
    saveAsksName_ = false;
    stampPath_.clear();
    documentStamp_.reset();
    documentDigest_.reset();
    uncopiedRefused_.clear();
    unreadResults_.clear();
    lastSaveLeftFiles_ = false;
    lastSaveLeft_.clear();
    ReplaceWithFresh();
    LoadSettings();
    SetDocumentPath("");
    if (OnCloseDocument) {
        OnCloseDocument();
    }
}

void TApplicationCore::FileNew() {
    if (!ConfirmReplaceDocument()) {
        return;
    }
    newDocument_ = true;
    stampPath_.clear();
    documentStamp_.reset();
    documentDigest_.reset();
    uncopiedRefused_.clear();
    unreadResults_.clear();
    lastSaveLeftFiles_ = false;
    lastSaveLeft_.clear();
    const std::string& folder = ProgramValues().DocumentFolder;
    const std::string& base = CommandTexts().Common.new_file;
    std::string name;
    if (autoSave_->IsEnabled()) {
        autoSave_->DeleteBackup();
        name = MakeUntitledName(folder, base);
    } else {
        name = JoinPath(folder, base + ".vsm");
    }
    SetDocumentPath(name);
    ReplaceWithFresh();
    wizard_->newProject = true;
    documentOpen_ = true;
    saveAsksName_ = false;
    SetDocumentFormatVersion(DocumentFile::kWrittenVersion);
    LoadSettings();
    {
        // A new project is where its weather is: on a station of a database
        // that is installed, not on the default search point of one that is not.
        Tsetubi site = document_->GetSetubi();
        site.TakeInstalledWeather();
        document_->SetSetubi(site);
    }
    TakeStandardPowerReportColumns();
    TakeStandardEconomyReportColumns();
    // The result plots go back to their standard layout and the new objects
    // take the defaults of the settings file here once they are built.
    if (OnShowDocument) {
        OnShowDocument();
    }
    autoSave_->Backup();
    MarkDocumentSaved();
}

void TApplicationCore::FileOpen() {
    if (!AskOpenPath) {
        return;
    }
    const std::string path = AskOpenPath(ProgramValues().DocumentFolder);
    if (!path.empty() && ConfirmReplaceDocument()) {
        OpenDocumentFile(path);
    }
}

bool TApplicationCore::ConfirmReplaceDocument() {
    return ConfirmReplaceDocument(CommandTexts().Message.SaveBeforeReplacing);
}

bool TApplicationCore::ConfirmReplaceDocument(const std::string& question) {
    if (!documentOpen_ || (IsDemoTimerRunning && IsDemoTimerRunning()) || !IsDocumentModified()) {
        return true;
    }
    // Save saves first and goes on only when the save went through (a save
    // under a new name cancelled or failed stays), Don't save goes on without
    // saving, Cancel stays.
    const int answer = Message::GetMessageSink().ShowMessage(
        UnescapeNewlines(question) + "\n" + documentPath_, Message::mtConfirmation,
        {Message::mbYes, Message::mbNo, Message::mbCancel});
    if (answer == Message::mrNo) {
        return true;
    }
    if (answer != Message::mrYes) {
        return false;
    }
    FileSave();
    return !IsDocumentModified();
}

bool TApplicationCore::IsDocumentModified() {
    if (!documentOpen_) {
        return false;
    }
    // A save that left a result file of another project in place has not
    // saved this project's results.
    if (lastSaveLeftFiles_) {
        return true;
    }
    // A document whose bytes cannot be made counts as changed: asking is safer.
    const std::string image = DocumentImage();
    return image.empty() || image != savedImage_;
}

void TApplicationCore::MarkDocumentSaved() {
    savedImage_ = documentOpen_ ? DocumentImage() : std::string();
}

void TApplicationCore::FileClose() {
    if (documentOpen_) {
        const bool demo = IsDemoTimerRunning && IsDemoTimerRunning();
        // Unsaved edits are asked about as before any other replacement;
        // without them the close is confirmed.
        if (!demo && IsDocumentModified()) {
            if (!ConfirmReplaceDocument()) {
                return;
            }
        } else if (!demo && !Confirm(CommandTexts().Message.BackFirst)) {
            return;
        }
        CloseDocument();
    }
    newDocument_ = false;
}

void TApplicationCore::FileSave() {
    if (!documentOpen_) {
        return;
    }
    if (newDocument_ || saveAsksName_) {
        FileSaveAs();
        return;
    }
    SaveDocument();
}

void TApplicationCore::FileSaveAs() {
    if (!documentOpen_ || !AskSavePath) {
        return;
    }
    // A bundled sample is saved among the user's documents.
    const std::string chosen = AskSavePath(IsInProgramFolder(documentPath_)
                                               ? GetDocumentDir()
                                               : ProgramValues().DocumentFolder);
    if (chosen.empty()) {
        return;
    }
    const std::string path = Absolute(chosen);
    // The path and DocumentFolder change only once the document is saved
    // there, so a failed save leaves the document where it was.
    if (!SaveDocumentTo(path)) {
        return;
    }
    ProgramValues().DocumentFolder = FolderOf(path);
    WriteSettingFile();
    SetDocumentPath(path);
    newDocument_ = false;
    saveAsksName_ = IsInProgramFolder(path);
    autoSave_->CopyDocument();
    if (!lastSaveLeftFiles_) {
        MarkDocumentSaved();
    }
}

} // namespace App
