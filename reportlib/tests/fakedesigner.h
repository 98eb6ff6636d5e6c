/*
 * Stands in for the report designer in tests, working on a TReport that the test owns. Edits go
 * straight to that report, with a snapshot pushed to the undo history before each one, and page
 * changes pass through SetPage, which keeps the page index in range and drops the selection.
 * Interface elements are only names in maps, so a test reads back what the editor code did to
 * them. File dialogs take their answers from a queue that the test fills beforehand, and commands
 * run the handlers that were set for them.
 */
#pragma once
// A designer without a window: the report, page, selection, modified mark
// and undo for real; menus, bars and commands as named entries; file choices
// and the inspector's display recorded.

#include "reportlib/designerinterface.h"
#include "reportlib/engine/reportundo.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ReportlibTests {

// The state is public so that tests can set and inspect it; only the report reference and the page
// index are private. The report is held by reference and must outlive the designer.
class TFakeDesigner : public Report::Custom::TDesignerInterface {
public:
    explicit TFakeDesigner(Report::Engine::TReport& report) : report_(report) {
        for (const char* name :
             {"FileMenu",       "EditMenu",      "ReportMenu",     "ViewMenu",    "HelpMenu",
              "NewReportMI",    "NewPageMI",     "OpenMI",         "SaveMI",      "SaveAsMI",
              "FileSep1",       "PreviewMI",     "PageSettingsMI", "FileSepExit", "ExitMI",
              "UndoMI",         "RedoMI",        "EditSep1",       "CutMI",       "CopyMI",
              "PasteMI",        "DeleteMI",      "DeletePageMI",   "SelectAllMI", "EditSep2",
              "BringtoFrontMI", "SendtoBackMI",  "StandardTB",     "NewB",        "OpenB",
              "SaveB",          "PreviewB",      "SepTB1",         "NewPageB",    "DeletePageB",
              "PageSettingsB",  "SepTB2",        "CutB",           "CopyB",       "PasteB",
              "SepTB3",         "UndoB",         "RedoB",          "TextTB",      "StandardTBMI",
              "TextTBMI",       "InspectorTBMI", "RulersMI",       "GuidesMI"}) {
            // Elements start visible only if listed here; ElementVisible answers false for a name
            // it has never seen. Popup items are not in this map, as PopupShown tracks them.
            Visible[name] = true;
        }
        Menus["FileMenu"] = {"NewReportMI", "NewPageMI", "OpenMI",    "SaveMI",
                             "SaveAsMI",    "FileSep1",  "PreviewMI", "PageSettingsMI",
                             "FileSepExit", "ExitMI"};
        Menus["EditMenu"] = {"UndoMI",      "RedoMI",   "EditSep1",       "CutMI",
                             "CopyMI",      "PasteMI",  "DeleteMI",       "DeletePageMI",
                             "SelectAllMI", "EditSep2", "BringtoFrontMI", "SendtoBackMI"};
        Checked["StandardTBMI"] = true;
        Popup = {"CutMI1",    "CopyMI1",      "PasteMI1",        "DeleteMI1",
                 "PopupSep1", "SelectAllMI1", "BringtoFrontMI1", "SendtoBackMI1"};
        PopupShown = Popup;
        // An empty report gets a page, because methods such as DeleteObjects and Paste index
        // Pages[page_] without a check.
        if (report_.Pages.empty()) {
            report_.Pages.push_back(Report::Engine::NewPage(report_));
        }
    }

    Report::Engine::TReport& Report() override { return report_; }
    std::size_t CurrentPage() const override { return page_; }
    void SetPage(std::size_t index) override {
        // An index past the end goes to the last page: with 3 pages, 9 becomes 2. The selection is
        // cleared even when the page stays the same, since its indexes belong to the page and the
        // objects it had.
        page_ = report_.Pages.empty() ? 0 : std::min(index, report_.Pages.size() - 1);
        Selection.clear();
    }
    std::vector<Report::Engine::TReportObject*> SelectedObjects() override {
        std::vector<Report::Engine::TReportObject*> objects;
        for (std::size_t i : Selection) {
            // Indexes that no longer fit the page are skipped. The pointers lead into the page's
            // own objects, so adding or erasing objects can invalidate them.
            if (page_ < report_.Pages.size() && i < report_.Pages[page_].Objects.size()) {
                objects.push_back(&report_.Pages[page_].Objects[i]);
            }
        }
        return objects;
    }
    // Stores the indexes unchecked. SelectedObjects filters them, but DeleteObjects erases by them
    // directly, so there they must be distinct and in range.
    void Select(const std::vector<std::size_t>& indexes) override { Selection = indexes; }
    bool Modified() const override { return report_.Modified; }
    void SetModified(bool modified) override { report_.Modified = modified; }
    // For a report whose content was replaced: the old undo steps no longer apply, the page index
    // is fitted to the new page count, and the modified mark is cleared.
    void ReloadReport() override {
        ++Reloads;
        Undo_.Clear();
        Selection.clear();
        SetPage(page_);
        report_.Modified = false;
    }
    void ReloadPages(int index) override {
        // A negative index keeps the current page, though it is still clamped and the selection
        // still dropped.
        SetPage(index >= 0 ? static_cast<std::size_t>(index) : page_);
    }
    void UpdatePage() override { ++Updates; }
    // Call it before the change, as it remembers the report as it stands. UndoSteps counts the
    // calls and does not go down on undo or ClearUndo.
    void PushUndo() override {
        ++UndoSteps;
        Undo_.Remember(report_);
    }
    bool Undo() override {
        const bool done = Undo_.Undo(report_);
        // The restored report may have fewer pages, so the index is clamped again. This runs even
        // if there was nothing to undo, so the selection is lost either way.
        SetPage(page_);
        return done;
    }
    bool Redo() override {
        const bool done = Undo_.Redo(report_);
        SetPage(page_);
        return done;
    }
    void ClearUndo() override { Undo_.Clear(); }
    void NewPage() override {
        PushUndo();
        Report::Engine::AppendPage(report_);
        SetPage(report_.Pages.size() - 1);
    }
    void DeletePage() override {
        // The last page stays, and the return comes before PushUndo so that a refused delete
        // leaves no undo step.
        if (report_.Pages.size() <= 1) {
            return;
        }
        PushUndo();
        report_.Pages.erase(report_.Pages.begin() + static_cast<std::ptrdiff_t>(page_));
        // The same index now means the following page, or the new last one: deleting page 2 of 0
        // to 2 moves to page 1.
        SetPage(page_);
    }
    void DeleteObjects() override {
        auto& objects = report_.Pages[page_].Objects;
        std::vector<std::size_t> sorted = Selection;
        // Erases from the highest index down, so the remaining indexes stay right. With 1 and 3
        // selected, erasing 1 first would move object 3 to index 2.
        std::sort(sorted.rbegin(), sorted.rend());
        if (sorted.empty()) {
            return;
        }
        PushUndo();
        for (std::size_t i : sorted) {
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Selection.clear();
        // Deleting objects raises Modify; Paste, NewPage and DeletePage here do not.
        if (Events_.Modify) {
            Events_.Modify();
        }
    }
    void CopySelection() override {
        Clipboard = Report::Engine::CopyObjects(report_.Pages[page_], Selection);
    }
    bool CanPaste() const override { return !Clipboard.empty(); }
    bool Paste() override {
        if (Clipboard.empty()) {
            return false;
        }
        auto& page = report_.Pages[page_];
        // The pasted objects are taken to be those from the old count on, which become the new
        // selection: with 3 objects before and 2 pasted, indexes 3 and 4.
        const std::size_t before = page.Objects.size();
        PushUndo();
        Report::Engine::PasteObjects(Clipboard, report_, page);
        Selection.clear();
        for (std::size_t i = before; i < page.Objects.size(); ++i) {
            Selection.push_back(i);
        }
        return true;
    }
    Report::Custom::TDesignerEvents& Events() override { return Events_; }
    void SetCaption(const std::string& caption) override { Caption = caption; }
    void AddMenuItem(const std::string& menu, const std::string& name, const std::string& caption,
                     const std::string& command, const std::string& before) override {
        auto& items = Menus[menu];
        // If the name in before is not in the menu, find gives the end and the item is appended.
        // An unknown menu is created by the lookup above.
        auto at = std::find(items.begin(), items.end(), before);
        items.insert(at, name);
        Visible[name] = true;
        Texts[name] = caption;
        Linked[name] = command;
    }
    void MoveMenuItem(const std::string& name, const std::string& before) override {
        for (auto& [menu, items] : Menus) {
            auto it = std::find(items.begin(), items.end(), name);
            if (it != items.end()) {
                items.erase(it);
                // The position is searched for again after the erase, which invalidates earlier
                // iterators. If before is not in this menu, the item goes to its end.
                items.insert(std::find(items.begin(), items.end(), before), name);
            }
        }
    }
    void AddToolBar(const std::string& name) override { Visible[name] = true; }
    void AddToolButton(const std::string& bar, const std::string& name, const std::string& text,
                       const std::string&, const std::string& command,
                       const std::string&) override {
        // The fourth and last arguments are not recorded, so a button goes to the end of its bar
        // whatever they hold.
        Buttons[bar].push_back(name);
        Visible[name] = true;
        Texts[name] = text;
        Linked[name] = command;
    }
    void SetElementVisible(const std::string& name, bool visible) override {
        Visible[name] = visible;
    }
    bool ElementVisible(const std::string& name) const override {
        auto it = Visible.find(name);
        return it != Visible.end() && it->second;
    }
    void SetElementText(const std::string& name, const std::string& text) override {
        Texts[name] = text;
    }
    std::string ElementText(const std::string& name) const override {
        auto it = Texts.find(name);
        return it == Texts.end() ? std::string() : it->second;
    }
    void SetElementChecked(const std::string& name, bool checked) override {
        Checked[name] = checked;
    }
    bool ElementChecked(const std::string& name) const override {
        auto it = Checked.find(name);
        return it != Checked.end() && it->second;
    }
    void SetCommand(const std::string& command, std::function<void()> handler) override {
        Commands[command] = std::move(handler);
    }
    void RunCommand(const std::string& command) override {
        // A disabled command does nothing, and neither does one without a handler: the lookup then
        // yields an empty function, which tests false.
        if (CommandEnabled(command) && Commands[command]) {
            Commands[command]();
        }
    }
    void SetCommandEnabled(const std::string& command, bool enabled) override {
        Enabled[command] = enabled;
    }
    bool CommandEnabled(const std::string& command) const override {
        auto it = Enabled.find(command);
        // Commands are enabled until something disables them, the reverse of ElementVisible and
        // ElementChecked, which answer false for unknown names.
        return it == Enabled.end() || it->second;
    }
    std::vector<std::string> PopupItems() const override { return PopupShown; }
    void ShowPopupItems(const std::vector<std::string>& names) override {
        PopupShown.clear();
        // Walks the full list, so the shown items keep its order, unknown names are dropped and
        // items hidden by an earlier call can come back.
        for (const std::string& n : Popup) {
            if (std::find(names.begin(), names.end(), n) != names.end()) {
                PopupShown.push_back(n);
            }
        }
    }
    void SetupInspectorPanel(const std::string& caption,
                             const std::vector<std::string>& labels) override {
        InspectorCaption = caption;
        InspectorLabels = labels;
    }
    void ShowInspector(const Report::Custom::TInspectorView& view) override { Shown = view; }
    void UpdateTextToolBar(const Report::Engine::TReportObject* object) override {
        TextBarObject = object;
    }
    std::optional<std::string> ChooseOpenFile(const std::string& title,
                                              const std::string& filter) override {
        // Each request is logged as title and filter joined by a bar, with the extension added for
        // saving, so a test can check what was asked.
        Dialogs.push_back(title + "|" + filter);
        return NextFile();
    }
    std::optional<std::string> ChooseSaveFile(const std::string& title, const std::string& filter,
                                              const std::string& extension) override {
        Dialogs.push_back(title + "|" + filter + "|" + extension);
        return NextFile();
    }
    // Without a CloseQuery handler closing succeeds; with one, its answer decides, so a refusal
    // leaves Closed false.
    void Close() override { Closed = !Events_.CloseQuery || Events_.CloseQuery(); }

    // An empty queue and a queued nullopt both give no file, but only the queued one is used up,
    // so a test can put a cancelled dialog between two chosen files.
    std::optional<std::string> NextFile() {
        if (Files.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> f = Files.front();
        Files.pop_front();
        return f;
    }

    std::vector<std::size_t> Selection;
    Report::Custom::TDesignerEvents Events_;
    Report::Engine::TUndoHistory Undo_;
    std::map<std::string, bool> Visible;
    std::map<std::string, std::string> Texts;
    // Maps a menu item or button to its command name. It is only a record: running the command
    // goes through RunCommand.
    std::map<std::string, std::string> Linked;
    std::map<std::string, bool> Checked;
    std::map<std::string, bool> Enabled;
    std::map<std::string, std::vector<std::string>> Menus;
    std::map<std::string, std::vector<std::string>> Buttons;
    std::map<std::string, std::function<void()>> Commands;
    std::vector<std::string> Popup;
    std::vector<std::string> PopupShown;
    std::string Caption;
    std::string InspectorCaption;
    std::vector<std::string> InspectorLabels;
    Report::Custom::TInspectorView Shown;
    const Report::Engine::TReportObject* TextBarObject = nullptr;
    std::string Clipboard;
    std::deque<std::optional<std::string>> Files;
    std::vector<std::string> Dialogs;
    int Reloads = 0;
    int Updates = 0;
    int UndoSteps = 0;
    bool Closed = false;

private:
    Report::Engine::TReport& report_;
    std::size_t page_ = 0;
};

} // namespace ReportlibTests
