#include "objectdialogs/planhostentries.h"

#include "document/kage.h"
#include "model/build.h"
#include "model/cadtype.h"
#include "model/house.h"
#include "objectdialogs/planarrays.h"

namespace ObjectDialogs {

template <class T>
TPlanHostEntries<T>::TPlanHostEntries(Tkage& document, const Tpv* modules,
                                      const TColorSetting* colours)
    : document_(document), modules_(modules), colours_(colours), sink_(document),
      hosts_(sink_, DocumentEntries<T>(document)), hostKind_(T().GetCadType()),
      nextId_(document.GetNextObjectId()) {
    std::vector<Tpanel*> links;
    for (const Tpanel* panel : DocumentEntries<Tpanel>(document)) {
        panels_.push_back(std::make_unique<Tpanel>(*panel));
        links.push_back(panels_.back().get());
    }
    initialWired_ = WiredModules();
    SyncPlanArraysFromPanels(links, hosts_.Copies());
}

template <class T> int TPlanHostEntries<T>::WiredModules() const {
    int total = 0;
    for (const auto& panel : panels_) {
        total += panel->CountWiredModules();
    }
    return total;
}

template <class T> int TPlanHostEntries<T>::Append(const std::string& name, const T& source) {
    T host(source);
    PrepareAppended(host);
    host.GroupNo = -1;
    host.Id = nextId_++;
    return hosts_.Append(name, host);
}

template <class T> int TPlanHostEntries<T>::AppendNew(const std::string& name) {
    T host;
    ResetNew(host);
    return Append(name, host);
}

template <class T> int TPlanHostEntries<T>::AppendCopy(const std::string& name) {
    const T* current = hosts_.Current();
    if (!current) {
        return AppendNew(name);
    }
    T copy(*current);
    MarkPlanArraysNew(copy);
    const int index = Append(name, copy);
    ApplyPlanArrays();
    return index;
}

template <class T> int TPlanHostEntries<T>::Remove(int index) {
    if (index < 0 || index >= hosts_.Count()) {
        return hosts_.Count();
    }
    // The arrays go first, whatever the input mode: the document takes those
    // of a host in roof-plan input along, and an array left on a host that is
    // gone could be neither moved nor copied. Unhooked, deleting one leaves
    // the plan of the host as the dialog wrote it.
    const int32_t id = hosts_.At(index).Id;
    for (int i = static_cast<int>(panels_.size()) - 1; i >= 0; --i) {
        const Tpanel& panel = *panels_[static_cast<std::size_t>(i)];
        if (panel.HostKind == hostKind_ && panel.HostId == id) {
            Tpanel unhooked(panel);
            unhooked.HostKind = -1;
            unhooked.HostId = -1;
            unhooked.HostItem = -1;
            document_.SetObject(i, &unhooked);
            document_.DeleteObject(CAD_PANEL, i);
            panels_.erase(panels_.begin() + i);
        }
    }
    return hosts_.Remove(index);
}

template <class T> void TPlanHostEntries<T>::ApplyPlanArrays() {
    TPlanArrayConversions conversions;
    ConvertPlanArraysToPanels(conversions, hosts_.Copies(), modules_, colours_);
    ObjectDialogs::ApplyPlanArrays(std::move(conversions), hostKind_, panels_, document_, nextId_);
    // The conversion renumbered the plan cells to the modules they became,
    // which is what carries each module's wiring to the next conversion: the
    // document's hosts take them now, not only with the next store.
    for (int i = 0; i < hosts_.Count(); ++i) {
        if (InPlanInput(hosts_.At(i))) {
            document_.SetObject(i, &hosts_.At(i));
        }
    }
}

template <class T> void TPlanHostEntries<T>::DropSimplePlanArrays() {
    for (int i = 0; i < hosts_.Count(); ++i) {
        T& host = hosts_.At(i);
        if (!InPlanInput(host)) {
            host.Plan.DeleteAllPanels();
            document_.SetObject(i, &host);
        }
    }
}

template class TPlanHostEntries<Tbuild>;
template class TPlanHostEntries<THouse>;

} // namespace ObjectDialogs
