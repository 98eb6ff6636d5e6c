#pragma once
// The tool windows that list picture underlays: the site's list ("地図画像")
// of the document's underlays, opened from the main window, and the roof
// plan's list of a plan's underlays, opened from the roof-plan editor. Both
// show the nine columns of TDraftPictureList, toggle visibility and draw
// order by a click on their cells, fade an underlay with a bar, delete the
// selection and add pictures; every change is an undoable step of the owner.

#include "core/ui/listform.h"
#include "sitetools/draftpicturelist.h"

#include <functional>
#include <memory>
#include <string>

class QScrollBar;
class TFusezu;
class Tkage;

// A new underlay from a picture file or the clipboard (kept as PNG bytes);
// false, with the picture untouched, when nothing decodes.
bool DraftPictureFromFile(const std::string& path, TDraftPicture& picture);
bool DraftPictureFromClipboard(TDraftPicture& picture);
// The placement dialog on the picture; on OK the picture takes its result.
bool EditDraftPictureInDialog(QWidget* owner, TDraftPicture& picture);

class TDraftPictureListForm : public TdkCustomListForm {
    Q_OBJECT
public:
    class TPictureItem : public TListFormItem {
    public:
        TPictureItem(int index, const TDraftPicture& source) : TListFormItem(index, false) {
            picture.Assign(source);
        }
        TDraftPicture picture;
        bool Less(const TListFormItem* other, int column, bool descending) const override;
    };

    TDraftPictureListForm(QWidget* owner, std::unique_ptr<IDraftPictureOwner> pictures);
    ~TDraftPictureListForm() override;

    TDraftPictureList& List() { return list_; }
    QScrollBar* ScrollBarAlpha;
    QAction* ActionLoadFile;
    QAction* ActionLoadClip;

    // The delete question; the confirmation box unless replaced.
    std::function<bool()> ConfirmDelete;
    // The owner's view follows a change.
    std::function<void()> OnChanged;

    void ScrollBarAlphaChange(int position);
    void ScrollBarAlphaCommit();
    // The selected rows' owner indices.
    std::vector<int> SelectedIndices() const;
    void ListViewDblClick();

protected:
    void BuildItems() override;
    int GetColumnCount() override { return TDraftPictureList::kColumnCount; }
    std::string GetColumnCaption(int column) override;
    std::string GetItemText(int column, TListFormItem* item) override;
    TAlignment GetColumnAlignment(int column) override;
    void DrawItem(TCanvas* canvas, TRect rect, int position) override;
    bool ItemClicked(int row, int subItem) override;
    void DeleteSelectedItems() override;
    // A double click on a row that the cell clicks do not take edits it.
    virtual void EditItem(int index) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Changed();
    void BuildMenu(const std::vector<QAction*>& actions);
    void FitNameColumn();

    std::unique_ptr<IDraftPictureOwner> pictures_;
    TDraftPictureList list_;
};

class TCad_DraftPictureListForm : public TDraftPictureListForm {
    Q_OBJECT
public:
    // The main window's document; none while no document is open or one is
    // loading, when the load actions do nothing.
    TCad_DraftPictureListForm(QWidget* mainWindow, std::function<Tkage*()> document);
    QAction* ActionLoadFromWeb;

    // The sources of new pictures; the editor places each (Cancel adds none).
    void ActionLoadFileExecute(const std::string& path);
    void ActionLoadFileExecute();
    void ActionLoadClipExecute();
    void ActionLoadFromWebExecute();
    std::function<bool(TDraftPicture&)> EditNewPicture;

protected:
    void EditItem(int index) override;

private:
    std::function<Tkage*()> document_;
};

// The roof-plan editor's commands that the plan's list runs.
struct TPlanPictureCommands {
    std::function<void()> loadImage;
    std::function<void()> loadClip;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void(int index)> editPicture;
};

class TFsz_DraftPictureListForm : public TDraftPictureListForm {
    Q_OBJECT
public:
    TFsz_DraftPictureListForm(QWidget* editor, TFusezu& plan, TPlanPictureCommands commands);
    QAction* ActionUndo;
    QAction* ActionRedo;

protected:
    void EditItem(int index) override;

private:
    TPlanPictureCommands commands_;
};
