/*
 * Lists the underlay pictures of a document or a plan and carries changes to them back through one
 * owner interface. The list works on copies in the owner's order, so one index addresses both the
 * copy and the stored picture. A click or a bar move changes the copy first and then hands the
 * whole picture to the owner. Adding and deleting go straight to the owner and refill the copies.
 * A transparency drag runs from CellClick through BarChange to BarCommit, which must come last
 * because it closes the undo group that may be open.
 */
#include "sitetools/draftpicturelist.h"

#include "core/command.h"
#include "core/message.h"
#include "core/numformat.h"
#include "core/savedtext.h"
#include "core/unitconverter.h"
#include "document/kage.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "platform/codec.h"
#include "roofplan/fusezu.h"
#include "sitetools/draftpicturenamemaker.h"

#include <algorithm>
#include <cmath>

namespace {

// Asks for the document at each call instead of keeping it, so it follows a change of document.
// With no document the list is empty and the changes do nothing.
class TDocumentOwner : public IDraftPictureOwner {
public:
    explicit TDocumentOwner(std::function<Tkage*()> document) : document_(std::move(document)) {}
    std::vector<const TDraftPicture*> Pictures() const override {
        Tkage* d = Document();
        if (!d) {
            return {};
        }
        const auto& list = d->GetDraftPictureList();
        return std::vector<const TDraftPicture*>(list.begin(), list.end());
    }
    void Add(const TDraftPicture& picture) override {
        if (Tkage* d = Document()) {
            d->AddDraftPicture(picture);
        }
    }
    void Set(int index, const TDraftPicture& picture) override {
        if (Tkage* d = Document()) {
            d->SetDraftPicture(index, picture);
        }
    }
    void Delete(int index) override {
        if (Tkage* d = Document()) {
            d->DeleteDraftPicture(index);
        }
    }
    void BeginGroup() override {
        if (Tkage* d = Document()) {
            d->BeginGroup();
        }
    }
    void EndGroup(const std::string& name) override {
        if (Tkage* d = Document()) {
            d->EndGroup(name);
        }
    }
    bool NamesSingleDeletion() const override { return true; }
    // Each bar move is stored at once, so the list wraps the drag in a group.
    bool StoresWhileDragging() const override { return true; }

private:
    Tkage* Document() const { return document_ ? document_() : nullptr; }
    std::function<Tkage*()> document_;
};

// Keeps a reference, so the plan must outlive this owner. During a drag only the list's copy
// changes; the plan gets the result once, from BarCommit.
class TPlanOwner : public IDraftPictureOwner {
public:
    explicit TPlanOwner(TFusezu& plan) : plan_(plan) {}
    std::vector<const TDraftPicture*> Pictures() const override { return plan_.GetDraftPictures(); }
    void Add(const TDraftPicture& picture) override { plan_.AddPicture(picture); }
    void Set(int index, const TDraftPicture& picture) override { plan_.SetPicture(index, picture); }
    void Delete(int index) override { plan_.DeletePictureAt(index); }
    void BeginGroup() override {
        // Without a command manager there is no group to open, and EndGroup makes the same test,
        // so the two stay paired.
        if (plan_.com_manager) {
            plan_.com_manager->BeginGroup();
        }
    }
    void EndGroup(const std::string& name) override {
        if (plan_.com_manager) {
            plan_.com_manager->EndGroup(name);
        }
    }
    bool NamesSingleDeletion() const override { return false; }
    bool StoresWhileDragging() const override { return false; }

private:
    TFusezu& plan_;
};

double Transparency(const TDraftPicture& p) {
    return p.GetTransparency();
}

double Direction(const TDraftPicture& p) {
    // Negated azimuth, the clockwise angle; cell text and sorting both use it, so the order fits
    // the numbers shown.
    return -p.GetAzimuthDeg();
}

} // namespace

std::unique_ptr<IDraftPictureOwner> MakeDocumentPictureOwner(std::function<Tkage*()> document) {
    return std::make_unique<TDocumentOwner>(std::move(document));
}

std::unique_ptr<IDraftPictureOwner> MakeDocumentPictureOwner(Tkage& document) {
    // Holds the document by reference: it must outlive the owner returned.
    return std::make_unique<TDocumentOwner>([&document] { return &document; });
}

std::unique_ptr<IDraftPictureOwner> MakePlanPictureOwner(TFusezu& plan) {
    return std::make_unique<TPlanOwner>(plan);
}

std::string TDraftPictureList::ColumnCaption(int column) {
    const auto& t = Translation::Texts().DraftPictureListForm;
    switch (column) {
    case kName: return t.Name;
    case kVisible: return t.Visible;
    case kDrawOrder: return t.DrawOrder;
    case kAlpha: return t.Alpha;
    case kX: return t.X;
    case kY: return t.Y;
    case kWidth: return t.Width;
    case kHeight: return t.Height;
    case kDirection: return t.Direction;
    default: return {};
    }
}

std::string TDraftPictureList::CellText(const TDraftPicture& p, int column) {
    const auto& units = GlobalUnitConverter();
    const auto& t = Translation::Texts().DraftPictureListForm;
    switch (column) {
    case kName: return p.GetName();
    // The same blanks for shown and hidden pictures; the state has to be read from the picture,
    // not from this text.
    case kVisible: return "   ";
    case kDrawOrder: return p.GetDrawOrder() == TDraftPicture::kForeground ? t.Foreground : t.Background;
    case kAlpha: return FormatFixed(100.0 * Transparency(p), 0);
    case kX: return units.LengthToString(p.GetOrigin().x);
    case kY: return units.LengthToString(p.GetOrigin().y);
    case kWidth: return units.LengthToString(p.GetWidth());
    case kHeight: return units.LengthToString(p.GetHeight());
    case kDirection: return FormatFixed(Direction(p), 3);
    default: return {};
    }
}

// A strict order: equal values answer false both ways, as sorting needs. It compares the values,
// not the cell texts, so a width of 9 comes before 10. Hidden pictures come before visible ones,
// and an unknown column makes all pictures equal.
bool TDraftPictureList::Less(const TDraftPicture& a, const TDraftPicture& b, int column) {
    switch (column) {
    case kName: return a.GetName() < b.GetName();
    case kVisible: return !a.IsVisible() && b.IsVisible();
    case kDrawOrder: return a.GetDrawOrder() < b.GetDrawOrder();
    case kAlpha: return Transparency(a) < Transparency(b);
    case kX: return a.GetOrigin().x < b.GetOrigin().x;
    case kY: return a.GetOrigin().y < b.GetOrigin().y;
    case kWidth: return a.GetWidth() < b.GetWidth();
    case kHeight: return a.GetHeight() < b.GetHeight();
    case kDirection: return Direction(a) < Direction(b);
    default: return false;
    }
}

// Rebuilds every copy, so references into copies_ end here. An open bar keeps its index, which is
// why BarChange and BarCommit test it against the size again.
void TDraftPictureList::Fill() {
    copies_.clear();
    for (const TDraftPicture* p : owner_.Pictures()) {
        copies_.emplace_back(*p);
        copies_.back().Assign(*p);
    }
}

// True means the column reacted to the click. An index outside the copies, or a column without an
// action, changes nothing.
bool TDraftPictureList::CellClick(int index, int column) {
    if (index < 0 || index >= static_cast<int>(copies_.size())) {
        return false;
    }
    TDraftPicture& copy = copies_[static_cast<size_t>(index)];
    switch (column) {
    case kVisible:
        copy.SetVisible(!copy.IsVisible());
        owner_.Set(index, copy);
        return true;
    case kDrawOrder:
        copy.SetDrawOrder(copy.GetDrawOrder() == TDraftPicture::kForeground
                              ? TDraftPicture::kBackground
                              : TDraftPicture::kForeground);
        owner_.Set(index, copy);
        return true;
    case kAlpha:
        // A bar still shown ends its drag first, so no group stays open.
        if (BarShown()) {
            // Must run before barIndex_ is overwritten, since it stores and closes for the old
            // index. It does not rebuild copies_, so the reference taken above stays good.
            BarCommit();
        }
        barIndex_ = index;
        barPosition_ = static_cast<int>(100.0 * Transparency(copy));
        if (owner_.StoresWhileDragging()) {
            // Holds all stores of this drag together as one undo step; BarCommit ends it.
            owner_.BeginGroup();
        }
        return true;
    default:
        return false;
    }
}

void TDraftPictureList::BarChange(int position) {
    if (!BarShown() || barIndex_ >= static_cast<int>(copies_.size())) {
        return;
    }
    barPosition_ = position;
    TDraftPicture& copy = copies_[static_cast<size_t>(barIndex_)];
    // The bar counts in percent: position 45 stores 0.45.
    copy.SetTransparency(position * 0.01);
    if (owner_.StoresWhileDragging()) {
        owner_.Set(barIndex_, copy);
    }
}

void TDraftPictureList::BarCommit() {
    if (!BarShown()) {
        return;
    }
    const int index = barIndex_;
    // Cleared before the owner is called, so the bar already counts as closed while the result is
    // stored.
    barIndex_ = -1;
    const std::vector<const TDraftPicture*> pictures = owner_.Pictures();
    if (index < static_cast<int>(copies_.size()) && index < static_cast<int>(pictures.size())) {
        const TDraftPicture& copy = copies_[static_cast<size_t>(index)];
        // For an owner that stores while dragging, the last move is already in place and the
        // values match, so nothing is stored twice. For the other, a drag from 30 to 45 is stored
        // here as one change; a bar opened and closed without a move stores nothing.
        if (pictures[static_cast<size_t>(index)]->GetTransparency() != copy.GetTransparency()) {
            owner_.Set(index, copy);
        }
    }
    // Outside the index test on purpose of pairing: the group opened by CellClick must close even
    // when the picture is no longer in the list.
    if (owner_.StoresWhileDragging()) {
        // A group without commands records nothing.
        owner_.EndGroup("");
    }
}

bool TDraftPictureList::DeleteSelected(std::vector<int> indices,
                                       const std::function<bool()>& confirm) {
    const int count = static_cast<int>(owner_.Pictures().size());
    // Unknown indices go before the question is asked, so the user is not asked about an empty
    // selection. Without a confirm function the deletion goes ahead.
    indices.erase(std::remove_if(indices.begin(), indices.end(),
                                 [count](int i) { return i < 0 || i >= count; }),
                  indices.end());
    if (indices.empty() || (confirm && !confirm())) {
        return false;
    }
    std::sort(indices.begin(), indices.end());
    // A repeated index would delete a second picture, the one that moved into the freed place.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    const auto& undo = Translation::Texts().Undo;
    std::string name = undo.Del;
    if (owner_.NamesSingleDeletion() && indices.size() == 1) {
        // The name must be read now, while the picture still exists.
        name += owner_.Pictures()[static_cast<size_t>(indices[0])]->GetName();
    } else {
        name += undo.Select;
    }
    if (BarShown()) {
        // Closes the drag's group before the deletion opens its own, and stores the result while
        // the bar's index still fits the list.
        BarCommit();
    }
    owner_.BeginGroup();
    // From the highest index down, so the ones still to come keep their meaning. Of five pictures,
    // {3, 1, 3, 9} becomes {1, 3}; 3 goes first, then 1. The other way round, old picture 3 would
    // already stand at 2.
    for (auto i = indices.rbegin(); i != indices.rend(); ++i) {
        owner_.Delete(*i);
    }
    owner_.EndGroup(name);
    Fill();
    return true;
}

namespace {

// A note the user reads and closes.
class TPictureNameNote : public Message::TMessageDialog {
public:
    Message::TMsgDlgType GetDialogType() const override { return Message::mtWarning; }
    Message::TMsgDlgButtons GetButtons() const override { return {Message::mbOK}; }
};

} // namespace

// Works on its own copy of the picture, so naming and editing leave the caller's untouched. The
// name is set before the edit function runs, which therefore sees it and may change it.
bool TDraftPictureList::AddPicture(TDraftPicture picture, TSource source, const std::string& path,
                                   const std::function<bool(TDraftPicture&)>& edit) {
    const std::vector<const TDraftPicture*> pictures = owner_.Pictures();
    switch (source) {
    case TSource::kFile: {
        picture.SetName(TDraftPictureNameMaker::FileName(pictures, path));
        // The project keeps the name, the file's, in the edition's code page:
        // a character the page cannot hold is said where the file comes in.
        const TSavedTextCheck check = CheckSavedText(picture.GetName());
        if (!check.notHeld.empty()) {
            // Only a note: the picture keeps its name and goes on to the edit step.
            TPictureNameNote().Show(Localisation::FormatText(
                Translation::Texts().Message.PictureNameNotKept, picture.GetName(), check.notHeld,
                Platform::Codec::CodePageName(Platform::Codec::AnsiCodePage())));
        }
        break;
    }
    case TSource::kClipboard:
        picture.SetName(TDraftPictureNameMaker::ClipboardName(pictures));
        break;
    case TSource::kMap:
        picture.SetName(TDraftPictureNameMaker::MapName(pictures));
        break;
    }
    // A refusal leaves the owner and the copies as they were; with no edit function the picture is
    // added directly.
    if (edit && !edit(picture)) {
        return false;
    }
    owner_.Add(picture);
    Fill();
    return true;
}
