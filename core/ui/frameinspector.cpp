/*
 * Merges several objects into one property view and spreads each edit to them. A change of the
 * object list rebuilds the rows from the first object; the creation hooks then pick row classes,
 * hide properties not shared by all and connect editing. An edit reaches the first object through
 * its row, and CopyToOthers passes it on to the rest. The order map, keyed by row pointers, holds
 * declaration positions for sorting and is valid only for the current rows.
 */
#include "core/ui/frameinspector.h"

#include "core/message.h"
#include "core/ui/qtcanvas.h"
#include "localisation/formattext.h"
#include "localisation/transstring.h"
#include "localisation/ui/formtranslation.h"
#include "localisation/ui/uifont.h"

#include <QTimer>
#include <QVBoxLayout>

using Inspector::TPropertyMatch;

TdkFrameInspector::TdkFrameInspector(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("dkFrameInspector"));
    resize(240, 320);

    Inspector = new TInspectorView(this);
    Inspector->setObjectName(QStringLiteral("Inspector"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Inspector);

    ApplicationEvents = new QTimer(this);
    ApplicationEvents->setObjectName(QStringLiteral("ApplicationEvents"));
    ApplicationEvents->setSingleShot(true);
    ApplicationEvents->setInterval(0);
    connect(ApplicationEvents, &QTimer::timeout, this, [this] { ApplicationEventsIdle(); });

    // Rows missing from the order map compare as equal. Otherwise the lower declaration index
    // comes first: indexes 2 and 5 give -3.
    Inspector->CompareItems = [this](TInspectorItem* a, TInspectorItem* b) {
        const auto ia = orderMap_.find(a);
        const auto ib = orderMap_.find(b);
        if (ia == orderMap_.end() || ib == orderMap_.end()) {
            return 0;
        }
        return ia->second - ib->second;
    };
    Inspector->BeforeItemCreate = [this](const Inspector::TPublishedProperty& data,
                                         TInspectorItemClass& itemClass) {
        InspectorBeforeItemCreate(data, itemClass);
    };
    Inspector->AfterItemCreate = [this](TInspectorItem* item) { InspectorAfterItemCreate(item); };
    Inspector->OnSetItemColors = [this](TInspectorItem* item, QColor& background, QColor& text) {
        JvInspectorDotNETPainterSetItemColors(item, background, text);
    };
    // The rows belong to the first object, so a refused direct write is reported for position 0.
    Inspector->OnWriteRefused = [this](TInspectorItem* item, const std::string& reason) {
        Report(item->Name(), {{0, reason}});
    };

    // The list has no Qt parent, so the destructor deletes it; false leaves the inspected objects
    // to their owners.
    InspectList = new Inspector::TdkObjectList(false);
    InspectList->OnChange = [this](Inspector::TdkObjectList*) { InspectListChange(); };

    ApplyUiFont(this);
    Translation::Translate("TdkFrameInspector", this);
}

TdkFrameInspector::~TdkFrameInspector() {
    // The rows go while the list and the order map still exist. The change handler is then
    // detached, so deleting the list cannot call back into this half-destroyed frame.
    Inspector->ClearRows();
    InspectList->OnChange = nullptr;
    delete InspectList;
}

void TdkFrameInspector::SetSortKind(TInspectorItemSortKind kind) {
    if (kind == sortKind_) {
        return;
    }
    sortKind_ = kind;
    ApplySortKind();
}

void TdkFrameInspector::ApplySortKind() {
    Inspector->SetSortKind(sortKind_);
    Inspector->Sort();
}

// Requests made while the timer is pending merge: three calls before the next idle give one
// update.
void TdkFrameInspector::UpdateOnIdle() {
    if (!ApplicationEvents->isActive()) {
        ApplicationEvents->start();
    }
}

void TdkFrameInspector::ApplicationEventsIdle() {
    // Also cancels a pending timer when this is called directly, so the update does not run a
    // second time.
    ApplicationEvents->stop();
    // The update may rebuild the rows, so the selection is kept by position, not by property.
    const int selected = Inspector->SelectedIndex();
    if (OnIdleUpdate) {
        OnIdleUpdate(this);
    }
    Inspector->SetSelectedIndex(selected);
}

TPropertyMatch TdkFrameInspector::Compare(const TInspectorItem* item) const {
    return Inspector::CompareProperty(InspectList->Objects(), item->Name());
}

int TdkFrameInspector::DeclarationIndexOf(const TInspectorItem* item) const {
    const auto it = orderMap_.find(item);
    return it == orderMap_.end() ? -1 : it->second;
}

void TdkFrameInspector::InspectListChange() {
    if (Inspector->currentItem()) {
        Inspector->EndEdit(true);
    }
    // The keys point to rows that are about to be replaced and must not outlive them.
    orderMap_.clear();
    if (InspectList->Empty()) {
        Inspector->ClearRows();
        return;
    }
    // Sorting is off while rows are created, since the order map is still empty; ApplySortKind
    // restores the chosen kind once it is filled.
    Inspector->SetSortKind(iskNone);
    Inspector::TInspectable* first = InspectList->Items(0);
    // Only the first object's properties become rows. If A has Width and Color and B has Width and
    // Height, Width is shown, Color is hidden and Height gets no row.
    Inspector->Inspect(first);
    for (const auto& item : Inspector->Items()) {
        const int index = first->DeclarationIndex(item->Name());
        if (index >= 0) {
            orderMap_[item.get()] = index;
        }
    }
    ApplySortKind();
}

// Types other than these two keep the row class passed in.
void TdkFrameInspector::InspectorBeforeItemCreate(const Inspector::TPublishedProperty& data,
                                                  TInspectorItemClass& itemClass) {
    if (data.TypeName == "bool") {
        itemClass = InspectorItemClass<TInspectorBooleanItem>();
    } else if (data.TypeName == "TColor") {
        itemClass = InspectorItemClass<TdkInspectorColorItem>();
    }
}

void TdkFrameInspector::InspectorAfterItemCreate(TInspectorItem* item) {
    // Hidden rows return early and get no change handler.
    if (Compare(item) == Inspector::pmMissing) {
        item->SetHidden(true);
        return;
    }
    item->OnValueChanged = [this](TInspectorItem* changed) { CopyToOthers(changed); };
    if (auto* boolean = dynamic_cast<TInspectorBooleanItem*>(item)) {
        // Read only when a row is created, so changing the frame's flag later does not affect
        // existing rows.
        boolean->ShowAsCheckBox = ShowAsCheckBox;
    }
    const Inspector::TPublishedProperty* data = item->Data();
    item->ReadOnly = !data || !data->HasWriter();
}

// Runs after the first object has taken the value. Refusals are reported before OnValueChanged,
// which fires even if some objects refused.
void TdkFrameInspector::CopyToOthers(TInspectorItem* item) {
    const std::vector<Inspector::TPropertyRefusal> refusals =
        Inspector::CopyPropertyFromFirst(InspectList->Objects(), item->Name());
    if (!refusals.empty()) {
        Report(item->Name(), refusals);
    }
    if (OnValueChanged) {
        OnValueChanged(item);
    }
}

void TdkFrameInspector::Report(const std::string& property,
                               const std::vector<Inspector::TPropertyRefusal>& refusals) {
    // A bound handler replaces the message entirely. Otherwise one dialog lists the reasons under
    // a heading with the property name, without the objects' positions.
    if (OnValueRefused) {
        OnValueRefused(this, property, refusals);
        return;
    }
    const auto& consts = Translation::TransString().GetResourceStringIni()->Consts;
    Message::TMessageList lines;
    for (const Inspector::TPropertyRefusal& r : refusals) {
        lines.Add(r.Reason);
    }
    Message::TErrorDialog dialog;
    lines.ShowIfAny(dialog, Localisation::FormatText(consts.SPropertyOutOfRange, property));
}

void TdkFrameInspector::JvInspectorDotNETPainterSetItemColors(TInspectorItem* item,
                                                              QColor& background, QColor& text) {
    const TPropertyMatch match = Compare(item);
    if (match == Inspector::pmEqual) {
        if (auto* color = dynamic_cast<TdkInspectorColorItem*>(item)) {
            // The top byte is masked off, so the background and its contrast colour are computed
            // from the plain colour value.
            const TColor value = color->GetColor() & 0x00FFFFFF;
            background = ToQColor(value);
            text = ToQColor(Inspector::ContrastColor(value));
        } else {
            background = Inspector->BackgroundColor();
            text = Inspector->ValueFontColor();
        }
        return;
    }
    background = Inspector->BackgroundColor();
    // Text in the background colour makes a differing or missing value invisible while its row
    // stays in place.
    text = Inspector->BackgroundColor();
}
