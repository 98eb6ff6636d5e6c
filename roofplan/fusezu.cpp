/*
 * Manages the contents of a roof plan: it owns the items and pictures through raw pointers, copies
 * them deeply and finds them by kind. The item list is the single source; the typed lists are
 * filtered from it at every call, and the numbered getters pick from those lists, so their index
 * counts within one kind and not within the whole list. Items refer to roof faces by number, and
 * the number is looked up on the first roof when items are refitted or module plates are built.
 * For the plates, each array is attached to its face first and then builds them itself.
 */
#include "roofplan/fusezu.h"

#include "core/drawinfo.h"

#include <algorithm>

TFusezu::TFusezu()
    : com_manager(new Dvk::Command::TComManager(0)) {
    Reset();
}

// The default constructor runs first, so the copy gets a command manager of its own and empty
// lists for CopyFrom to fill.
TFusezu::TFusezu(const TFusezu& other) : TFusezu() {
    CopyFrom(other);
}

// The target keeps its own command manager and version, since CopyFrom touches neither.
TFusezu& TFusezu::operator=(const TFusezu& other) {
    CopyFrom(other);
    return *this;
}

TFusezu::~TFusezu() {
    ClearItems();
    ClearPictures();
}

void TFusezu::ClearPictures() {
    for (TDraftPicture* picture : pictures) {
        delete picture;
    }
    pictures.clear();
}

// Pointers obtained earlier from the typed lists or getters are dangling after this.
void TFusezu::ClearItems() {
    for (TPlanItem* item : items) {
        delete item;
    }
    items.clear();
}

void TFusezu::Reset() {
    dxf.Clear();
    mdl_set_param.SetDefault();
    info.muki = 0.0;
    roof_shape = 0;
    sub_roof_shape = 0;
    info_set = false;
}

void TFusezu::CopyFrom(const TFusezu& other) {
    // Without this check a self-assignment would delete the items before they are cloned.
    if (&other == this) {
        return;
    }
    mdl_set_param = other.mdl_set_param;
    info = other.info;
    roof_shape = other.roof_shape;
    sub_roof_shape = other.sub_roof_shape;
    info_set = other.info_set;
    ClearItems();
    for (const TPlanItem* item : other.items) {
        // An item that cannot be cloned is left out, which moves the later ones down by one index
        // compared with the source.
        if (TPlanItem* copy = CloneItem(item)) {
            items.push_back(copy);
        }
    }
    ClearPictures();
    for (const TDraftPicture* picture : other.pictures) {
        pictures.push_back(new TDraftPicture(*picture));
    }
    dxf = other.dxf;
}

// The casts rely on GetKind matching the real class of the item. A new kind of item needs a case
// here, or plan copies will silently drop it. The caller owns the result.
TPlanItem* TFusezu::CloneItem(const TPlanItem* item) {
    if (!item) {
        return nullptr;
    }
    switch (item->GetKind()) {
    case kPlanItemYane:
        return new TYane(static_cast<const TYane&>(*item));
    case kPlanItemDemado:
        return new TDemado(static_cast<const TDemado&>(*item));
    case kPlanItemEntotu:
        return new TEntotu(static_cast<const TEntotu&>(*item));
    case kPlanItemShogai:
        return new TShogai(static_cast<const TShogai&>(*item));
    case kPlanItemPanel:
        return new TF_Panel(static_cast<const TF_Panel&>(*item));
    default:
        return nullptr;
    }
}

namespace {
namespace fusezu_detail {

// The list keeps the plan's order but holds borrowed pointers. The cast is unchecked, so T must be
// the class that belongs to the kind.
template <class T> std::vector<T*> ItemsOfKind(const std::vector<TPlanItem*>& items, int kind) {
    std::vector<T*> list;
    for (TPlanItem* item : items) {
        if (item->GetKind() == kind) {
            list.push_back(static_cast<T*>(item));
        }
    }
    return list;
}

template <class T> T* ItemAt(const std::vector<T*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace fusezu_detail
} // namespace

std::vector<TYane*> TFusezu::GetYaneList() const {
    return fusezu_detail::ItemsOfKind<TYane>(items, kPlanItemYane);
}

std::vector<TDemado*> TFusezu::GetDemadoList() const {
    return fusezu_detail::ItemsOfKind<TDemado>(items, kPlanItemDemado);
}

std::vector<TEntotu*> TFusezu::GetEntotuList() const {
    return fusezu_detail::ItemsOfKind<TEntotu>(items, kPlanItemEntotu);
}

std::vector<TShogai*> TFusezu::GetShogaiList() const {
    return fusezu_detail::ItemsOfKind<TShogai>(items, kPlanItemShogai);
}

std::vector<TF_Panel*> TFusezu::GetPanelList() const {
    return fusezu_detail::ItemsOfKind<TF_Panel>(items, kPlanItemPanel);
}

// The index counts roofs only: in a plan of dormer, roof, dormer, roof, index 1 gives the fourth
// item.
TYane* TFusezu::GetYane(int i) const {
    return fusezu_detail::ItemAt(GetYaneList(), i);
}

TDemado* TFusezu::GetDemado(int i) const {
    return fusezu_detail::ItemAt(GetDemadoList(), i);
}

TEntotu* TFusezu::GetEntotu(int i) const {
    return fusezu_detail::ItemAt(GetEntotuList(), i);
}

TShogai* TFusezu::GetShogai(int i) const {
    return fusezu_detail::ItemAt(GetShogaiList(), i);
}

TF_Panel* TFusezu::GetPanel(int i) const {
    return fusezu_detail::ItemAt(GetPanelList(), i);
}

std::vector<const TPlanItem*> TFusezu::GetItems() const {
    return {items.begin(), items.end()};
}

std::vector<const TDraftPicture*> TFusezu::GetDraftPictures() const {
    return {pictures.begin(), pictures.end()};
}

void TFusezu::DrawPictures(TCanvas& canvas, TDraftPicturePainter& painter, const TDrawInfo& view,
                           int order) const {
    for (const TDraftPicture* picture : pictures) {
        if (picture->GetDrawOrder() == order) {
            picture->DrawOnPlan(canvas, painter, view);
        }
    }
}

void TFusezu::DrawPicturesBehind(TCanvas& canvas, TDraftPicturePainter& painter,
                                 const TDrawInfo& view) const {
    DrawPictures(canvas, painter, view, TDraftPicture::kBackground);
}

void TFusezu::DrawPicturesInFront(TCanvas& canvas, TDraftPicturePainter& painter,
                                  const TDrawInfo& view) const {
    DrawPictures(canvas, painter, view, TDraftPicture::kForeground);
}

// Compares addresses, so an equal copy of an item is not found and gives -1.
int TFusezu::IndexOfItem(const TPlanItem* item) const {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The given pointer is only compared, never read, so it may point to a face that no longer exists.
// The result is the plan's own, changeable face.
TYanemen* TFusezu::FindFace(const TYanemen* face) const {
    for (TYane* roof : GetYaneList()) {
        for (int i = 0; i < roof->GetYanemenCount(); ++i) {
            if (roof->GetYanemen(i) == face) {
                return roof->GetYanemen(i);
            }
        }
    }
    return nullptr;
}

void TFusezu::DeselectAllItems() {
    for (TPlanItem* item : items) {
        item->selected = false;
    }
}

// With four faces on the first roof, items numbered 0 to 3 are attached again; those with -1, or
// with 4 and above, are skipped and keep their state.
void TFusezu::RefitItemsToRoof() {
    TYane* roof = GetYane(0);
    if (!roof) {
        return;
    }
    for (TPlanItem* item : items) {
        if (item->GetKind() != kPlanItemYane && item->face_index >= 0 &&
            item->face_index < roof->GetYanemenCount()) {
            item->SetFace(roof->GetYanemen(item->face_index));
        }
    }
}

void TFusezu::CleanRoofOutline(int i) {
    if (TYane* roof = GetYane(i)) {
        roof->outline.RemoveRedundantPoints();
    }
}

// plates must hold at least n outlines. The count is set first so that the faces exist when their
// outlines are assigned. Items standing on the roof are not refitted here; that is the task of
// RefitItemsToRoof.
void TFusezu::SetRoofFaces(int i, const Tplate* plates, int n) {
    TYane* roof = GetYane(i);
    if (!roof) {
        return;
    }
    roof->SetYanemenCount(n);
    for (int k = 0; k < n; ++k) {
        roof->GetYanemen(k)->SetPlate(plates[k]);
    }
}

int TFusezu::MakePanelPlates(int ownerKey, const TColorSetting* colourSource) {
    TYane* roof = GetYane(0);
    int made = 0;
    for (TF_Panel* panel : GetPanelList()) {
        TYanemen* face = roof ? roof->GetYanemen(panel->face_index) : nullptr;
        if (panel->type < 0 || !face) {
            // Plates of an array whose face is gone would be moved with the
            // house again on every rebuild and handed out as its modules.
            for (TPlanModule& cell : panel->cells) {
                // BuildPlates returns at once for a negative type without dropping old plates, so
                // they are dropped here.
                cell.model_plate.reset();
            }
            continue;
        }
        // The array must be attached first, because BuildPlates works from its face height, slope,
        // offset and angle.
        panel->SetFace(face);
        // An array of type 0 adds one per used cell, a rack at most one: 12 modules and one rack
        // make 13.
        made += panel->BuildPlates(ownerKey, colourSource, false);
    }
    return made;
}
