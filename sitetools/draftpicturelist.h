#pragma once
// The rules of the picture-underlay list windows without the windows: the
// columns, their texts and sort order, the cell clicks that hide, reorder
// and fade an underlay, the deletion of the selection and the adding of new
// pictures, each through the owner's undoable operations. The site's list
// owns the document's underlays; the roof plan's list a plan's.
//
// The list shows copies; a change edits the copy first and then stores it in
// the owner. Transparency is 100 x (1 - opacity), in percent.

#include "roofplan/draftpicture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TFusezu;
class Tkage;

// The collection behind a list and its undo history.
class IDraftPictureOwner {
public:
    virtual ~IDraftPictureOwner() = default;
    virtual std::vector<const TDraftPicture*> Pictures() const = 0;
    virtual void Add(const TDraftPicture& picture) = 0;
    virtual void Set(int index, const TDraftPicture& picture) = 0;
    virtual void Delete(int index) = 0;
    virtual void BeginGroup() = 0;
    virtual void EndGroup(const std::string& name) = 0;
    // The site list names a single deleted picture; the plan list never.
    virtual bool NamesSingleDeletion() const = 0;
    // A transparency drag stores every step inside one group (site) or only
    // its end (plan).
    virtual bool StoresWhileDragging() const = 0;
};

// The document of the getter at each call; nothing while it gives none.
std::unique_ptr<IDraftPictureOwner> MakeDocumentPictureOwner(std::function<Tkage*()> document);
std::unique_ptr<IDraftPictureOwner> MakeDocumentPictureOwner(Tkage& document);
std::unique_ptr<IDraftPictureOwner> MakePlanPictureOwner(TFusezu& plan);

class TDraftPictureList {
public:
    enum TColumn {
        kName = 0, kVisible, kDrawOrder, kAlpha, kX, kY, kWidth, kHeight, kDirection, kColumnCount
    };

    explicit TDraftPictureList(IDraftPictureOwner& owner) : owner_(owner) {}

    static std::string ColumnCaption(int column);
    static bool RightAligned(int column) { return column >= kAlpha && column < kColumnCount; }
    static std::string CellText(const TDraftPicture& picture, int column);
    // Ascending order of two pictures by a column.
    static bool Less(const TDraftPicture& a, const TDraftPicture& b, int column);

    // Fresh copies of the owner's pictures, in its order.
    void Fill();
    const std::vector<TDraftPicture>& Copies() const { return copies_; }

    // A click on a cell of row `index` (an index of the owner's collection);
    // true for the columns it handles (visible, draw order, transparency).
    bool CellClick(int index, int column);
    // The transparency bar: shown for one row while the user drags it.
    bool BarShown() const { return barIndex_ >= 0; }
    int BarIndex() const { return barIndex_; }
    int BarPosition() const { return barPosition_; }
    void BarChange(int position);
    // The bar is left or released: the drag becomes one step, the bar hides.
    void BarCommit();

    // Deletes the rows (owner indices) after the question; one step named
    // "[削除]" + the name of a single row, else + "選択オブジェクト".
    // False when nothing was deleted.
    bool DeleteSelected(std::vector<int> indices, const std::function<bool()>& confirm);

    // A new picture from a file, the clipboard or the map: named, placed in
    // the editor (which returns false for Cancel) and added as one step.
    enum class TSource { kFile, kClipboard, kMap };
    bool AddPicture(TDraftPicture picture, TSource source, const std::string& path,
                    const std::function<bool(TDraftPicture&)>& edit);

private:
    IDraftPictureOwner& owner_;
    std::vector<TDraftPicture> copies_;
    int barIndex_ = -1;
    int barPosition_ = 0;
};
