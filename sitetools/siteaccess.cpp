#include "sitetools/siteaccess.h"

#include "core/closure.h"
#include "localisation/transstring.h"

namespace {

// The replacement of one site, named after the kind rather than the site.
class TComSetSite : public Dvk::Command::TComSetClosure<Tsikiti> {
public:
    using TComSetClosure::TComSetClosure;
    std::string GetName() override {
        return Translation::TransString().GetVesmiraIni()->Undo.Set + Tsikiti::GetDefaultName();
    }
};

} // namespace

Tsikiti* TSiteAccess::Get(int index) const {
    const TCadManager::TSites& sites = document_->GetSites();
    if (index < 0 || index >= sites.Count()) {
        Dvk::Command::ThrowVectorSubscript();
    }
    return sites.At(index);
}

void TSiteAccess::Add(const Tsikiti& site) {
    document_->AddSite(new Tsikiti(site));
}

void TSiteAccess::Delete(int index) {
    document_->DeleteSite(index);
}

void TSiteAccess::Set(int index, const Tsikiti& site) {
    TCadManager::TSites& sites = document_->GetSites();
    const Tsikiti* current = Get(index);
    const auto assign = [&sites](int i, Tsikiti* value) { sites.AssignAt(i, value); };
    sites.GetExecutor()->Execute(new TComSetSite(
        assign, assign, index, &site, current,
        [](const Tsikiti* s) { return new Tsikiti(*s); }));
}
