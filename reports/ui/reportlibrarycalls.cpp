/*
 * Passes calls to the report library through Invoke, which notes the export folder on the main
 * window and then calls through a replaceable table of functions. Editor and preview calls go by
 * way of InvokeFiltered, which holds a shortcut filter while the library runs; print calls go
 * straight to Invoke. Calls for the stored report switch the current folder first, while calls for
 * a fixed template read its bytes themselves and keep them until the library returns.
 */
#include "reports/ui/reportlibrarycalls.h"

#include "core/exportfolder.h"
#include "core/message.h"
#include "core/programstate.h"
#include "core/ui/subclass.h"
#include "localisation/transstring.h"
#include "platform/files.h"
#include "reports/reporttemplates.h"
#include "reportlib/include/folioset.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace Report::Custom {

namespace {

// QPointer becomes null when the window is destroyed, so MainForm falls back to its search and
// never returns a dangling pointer.
QPointer<QWidget>& MainFormSlot() {
    static QPointer<QWidget> form;
    return form;
}

// A count, not a flag, so that nested filters work: with two alive, the end of the inner one
// leaves 1 and the state stays active.
int& ActiveFilters() {
    static int count = 0;
    return count;
}

// Keeps the main window's shortcuts from running while a library window is
// open: its shortcut events are taken before the window sees them.
class TMessageFilter {
public:
    explicit TMessageFilter(QWidget* form) : hook_(std::make_unique<TSubClass>()) {
        hook_->OnMessageBefore = [](TSubClass*, QEvent* message, bool& handled) {
            // Qt sends ShortcutOverride before it tries a key as a shortcut, and Shortcut once one
            // has matched; both must be taken to stop a command.
            if (message->type() == QEvent::Shortcut ||
                message->type() == QEvent::ShortcutOverride) {
                message->accept();
                handled = true;
            }
        };
        hook_->SetTarget(form);
        ++ActiveFilters();
    }
    ~TMessageFilter() { --ActiveFilters(); }
    TMessageFilter(const TMessageFilter&) = delete;
    TMessageFilter& operator=(const TMessageFilter&) = delete;

private:
    std::unique_ptr<TSubClass> hook_;
};

// The library finds its default template and its other relative names from
// the current folder.
void EnterProgramFolder() {
    // The error_code form does not throw: if the folder cannot be entered, the current one stays
    // and the call goes on.
    std::error_code error;
    std::filesystem::current_path(ProgramFolder(), error);
}

// The property must be set before the call, as the library runs to its end inside it. Without a
// main window only the property is skipped; a null function makes no call.
void Invoke(void (*function)(ReportObject), ReportObject record) {
    if (QWidget* form = MainForm()) {
        // The library's save dialogs start where every export of the program
        // does, not in the current (program) folder.
        form->setProperty(FOLIOSET_OUTPUT_FOLDER_PROPERTY,
                          QString::fromStdString(Common::ExportStartFolder()));
    }
    if (function) {
        function(record);
    }
}

void InvokeFiltered(void (*function)(ReportObject), ReportObject record) {
    // A local object, so the filter goes when the library returns, also by an exception.
    TMessageFilter filter(MainForm());
    Invoke(function, record);
}

// The template's bytes; false (after the file-access message) when a
// template of the kind exists but cannot be read.
bool ReadTemplate(int kind, bool landscape, std::string& bytes) {
    bytes.clear();
    const char* name = TemplateFileName(kind, landscape);
    // A kind without a template is no failure: bytes stays empty and the caller passes a null
    // record of size 0.
    if (!*name) {
        return true;
    }
    const std::string path = Platform::Files::NativePath(ProgramFolder() + "/" + name);
    if (!Platform::Files::ReadWholeFile(path, bytes)) {
        Message::TErrorDialog().Show(Translation::Texts().Message.FailToAccess);
        return false;
    }
    return true;
}

} // namespace

// One table for the whole program, returned by reference: an entry replaced here holds for every
// later call.
TLibraryExports& LibraryExports() {
    static TLibraryExports exports{_InvokeFoliosetStart, _InvokeTemplatePreview,
                                   _InvokeTemplatePrint, _InvokeDynamicPreview,
                                   _InvokeDynamicPrint};
    return exports;
}

bool IsMessageFilterActive() {
    return ActiveFilters() > 0;
}

void SetMainForm(QWidget* form) {
    MainFormSlot() = form;
}

QWidget* MainForm() {
    if (MainFormSlot()) {
        return MainFormSlot();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget)) {
            return widget;
        }
    }
    return nullptr;
}

void StartEditor(ReportObject report) {
    EnterProgramFolder();
    InvokeFiltered(LibraryExports().FoliosetStart, report);
}

void PreviewTemplate(ReportObject report) {
    EnterProgramFolder();
    InvokeFiltered(LibraryExports().TemplatePreview, report);
}

void PrintTemplate(ReportObject report) {
    EnterProgramFolder();
    Invoke(LibraryExports().TemplatePrint, report);
}

void PreviewTemplateFile(int kind, bool landscape) {
    std::string bytes;
    if (!ReadTemplate(kind, landscape, bytes)) {
        return;
    }
    // The record only points into bytes, which lives until this function ends and so outlasts the
    // library's call.
    InvokeFiltered(LibraryExports().TemplatePreview,
                   ViewReportObject(bytes.empty() ? nullptr : bytes.data(),
                                    static_cast<int32_t>(bytes.size())));
}

void PrintTemplateFile(int kind, bool landscape) {
    std::string bytes;
    if (!ReadTemplate(kind, landscape, bytes)) {
        return;
    }
    Invoke(LibraryExports().TemplatePrint, ViewReportObject(bytes.empty() ? nullptr : bytes.data(),
                                                            static_cast<int32_t>(bytes.size())));
}

void PreviewPages(ReportObject pages) {
    InvokeFiltered(LibraryExports().DynamicPreview, pages);
}

void PrintPages(ReportObject pages) {
    Invoke(LibraryExports().DynamicPrint, pages);
}

} // namespace Report::Custom
