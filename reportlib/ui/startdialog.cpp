/*
 * Runs one invocation on a host record: fills a report, opens an editor over it, and edits, prints
 * or previews it. Each operation works on the one public Report, filled either by LoadReport (the
 * stored bytes, then the template, then an empty page) or by BuildDynamicReport from metafile
 * pages. The editor is created once Report has been loaded or reset and is released before the
 * operation returns, as it works on that same Report. The dynamic operations go on to the preview
 * or the printer when the build succeeded.
 */
#include "reportlib/ui/startdialog.h"

#include "reportlib/engine/metafilepages.h"
#include "reportlib/engine/reportfile.h"
#include "reportlib/ui/hostinfo.h"
#include "reportlib/ui/reportdesigner.h"
#include "reportlib/ui/reporteditorwindow.h"
#include "reportlib/ui/reportpreview.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace Report::Ui {

namespace {

// The hash of the last host report announced as unreadable: the same stored
// bytes are announced once, not at every invocation.
std::size_t gStartAnnounced = 0;

// Forward slashes work as separators on every platform, so "Template\a.spt" becomes
// "Template/a.spt". LoadReport uses the result for file access only; Report.FileName keeps the
// path as configured.
std::string StartNativePath(std::string path) {
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

void StartError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("エラー"), QString::fromStdString(text),
                    QMessageBox::Ok, Custom::HostWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

} // namespace

bool InvocationCanRun(const char* name) {
    // Widgets need a QApplication, so a plain QCoreApplication is refused; with no instance at all
    // the cast gives null too.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::fprintf(stderr, "Folioset: %s needs the host's QApplication; nothing was shown.\n",
                     name);
        return false;
    }
    return true;
}

TStartDialog::TStartDialog() : Report(Engine::TReport::New()) {}

TStartDialog::~TStartDialog() {
    editor_.reset();
}

void TStartDialog::CreateEditor() {
    editor_ = std::make_unique<TReportEditorWindow>(Report, Custom::HostWindow());
}

void TStartDialog::LoadReport(const ReportObject& record) {
    if (record.Data && record.Size > 0) {
        const std::string_view bytes(static_cast<const char*>(record.Data),
                                     static_cast<std::size_t>(record.Size));
        const Engine::TReportFileResult r = Engine::ReadReport(bytes, Report);
        if (r.Ok()) {
            Report.FileName = HostReportFileName;
            return;
        }
        // Bytes of another program (or damaged): said once, then the default
        // template, which the next apply stores in their place.
        const std::size_t hash = std::hash<std::string_view>()(bytes);
        if (hash != gStartAnnounced) {
            gStartAnnounced = hash;
            StartError(std::string(UnreadableReportMessage) + "\n(" + r.Message + ")");
        }
    }
    const std::string path = StartNativePath(DefaultTemplatePath);
    // Loaded aside, so a template that fails to read or has no pages never reaches Report.
    Engine::TReport loaded;
    std::error_code ec;
    // With the error_code, a failed lookup gives false instead of throwing, and the empty page
    // below is used.
    if (std::filesystem::exists(path, ec)) {
        const Engine::TReportFileResult r = Engine::LoadReportFile(path, loaded);
        if (r.Ok() && !loaded.Pages.empty()) {
            Report = std::move(loaded);
            Report.FileName = DefaultTemplatePath;
            return;
        }
        if (!r.Ok()) {
            StartError(r.Message);
        }
    }
    // No template: one empty page to start from.
    Report = Engine::TReport::New();
}

void TStartDialog::EditReport(const ReportObject& record) {
    LoadReport(record);
    CreateEditor();
    editor_->Designer().ShowModal();
    editor_.reset();
}

void TStartDialog::OutputTemplate(const ReportObject& record, int mode) {
    // Taken before a message box or the preview can become active. The QPointer turns null when
    // that window is destroyed meanwhile, and the restore at the end is then skipped.
    const QPointer<QWidget> before = QApplication::activeWindow();
    LoadReport(record);
    CreateEditor();
    Custom::TReportEditorForm& form = editor_->Form();
    form.FormShow();
    if (mode == 1) {
        PreviewReport(form, Custom::HostWindow());
    } else if (mode == 0) {
        OutputReport(form, true, Custom::HostWindow());
    }
    // The hidden editor closes without asking to apply.
    editor_->Designer().SetModified(false);
    editor_.reset();
    if (before) {
        before->activateWindow();
        before->raise();
    }
}

bool TStartDialog::BuildDynamicReport(const ReportObject& record) {
    Report = Engine::TReport::New();
    CreateEditor();
    editor_->Form().FormShow();
    std::string error;
    const bool built = Engine::BuildMetafilePages(Report, record, &error);
    // The editor is released on success and failure alike, before the error box opens.
    editor_->Designer().SetModified(false);
    editor_.reset();
    if (!built) {
        StartError("ページを読めません: " + error);
    }
    return built;
}

void TStartDialog::PreviewDynamicReport(const ReportObject& record) {
    if (!BuildDynamicReport(record)) {
        return;
    }
    TReportPreviewDialog dialog(Report, Custom::HostWindow());
    dialog.exec();
}

void TStartDialog::PrintDynamicReport(const ReportObject& record) {
    if (!BuildDynamicReport(record)) {
        return;
    }
    Report.FileName = HostReportFileName;
    PrintReport(Report, Custom::HostWindow());
}

} // namespace Report::Ui
