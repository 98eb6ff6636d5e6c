#include "sitetools/planchildren.h"

#include "model/buttaimanager.h"
#include "model/fusezu.h"
#include "model/panelconverter.h"
#include "roofplan/fpanel.h"

#include <algorithm>
#include <stdexcept>

namespace Cad::SettingView::Section {

void TPlanChildren::LoadFromDocument(TButtaiManager& objects, int sectionId) {
    children_.clear();
    for (const Tpanel* panel : objects.GetPanelsOnHost(sectionId)) {
        children_.emplace_back(panel, *panel);
    }
}

void TPlanChildren::SyncWithPlan(const TFusezu& plan, const std::vector<int>& indices,
                                 const Cad::Fusezu::TPanelConverter& converter,
                                 Cad::Fusezu::TPanelNamer& namer) {
    const int arrays = plan.GetPanelCount();
    if (indices.size() < children_.size()) {
        throw std::invalid_argument("fewer plan array indices than section arrays");
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (indices[i] < -1 || indices[i] >= arrays) {
            throw std::invalid_argument("a plan array index names no array of the plan");
        }
    }
    std::vector<bool> named(static_cast<std::size_t>(std::max(arrays, 0)), false);
    std::vector<std::size_t> removed;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const int k = indices[i];
        if (k < 0) {
            removed.push_back(i);
            continue;
        }
        named[static_cast<std::size_t>(k)] = true;
        TF_Panel array(*plan.GetPanel(k));
        Tpanel converted = converter.ToPanel(array, children_[i].second);
        converted.HostItem = k;
        children_[i].second = converted;
    }
    for (int k = 0; k < arrays; ++k) {
        if (named[static_cast<std::size_t>(k)]) {
            continue;
        }
        TF_Panel array(*plan.GetPanel(k));
        Tpanel converted = converter.ToPanel(array, Tpanel());
        converted.HostItem = k;
        namer.SetNumber(array.array_no);
        converted.Name = namer.NextName();
        children_.emplace_back(nullptr, converted);
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

void TPlanChildren::ApplyToDocument(int sectionId, TButtaiManager& objects) {
    for (auto& [document, working] : children_) {
        if (document && objects.IndexOf(document) >= 0) {
            objects.Replace(document, &working);
        } else {
            auto* added = new Tpanel(working);
            objects.Add(added);
            document = added;
        }
    }
    std::vector<const Tpanel*> stale;
    for (const Tpanel* panel : objects.GetPanelsOnHost(sectionId)) {
        const bool kept = std::any_of(children_.begin(), children_.end(),
                                      [panel](const auto& child) { return child.first == panel; });
        if (!kept) {
            stale.push_back(panel);
        }
    }
    for (const Tpanel* panel : stale) {
        const int index = objects.IndexOf(panel);
        if (index >= 0) {
            objects.Delete(index);
        }
    }
}

void TPlanChildren::MoveBy(double dx, double dy) {
    if (dx == 0.0 && dy == 0.0) {
        return;
    }
    for (auto& child : children_) {
        child.second.Move(TPoint3(dx, dy, 0.0));
    }
}

void TPlanChildren::RotateAbout(const TPoint2& centre, double degrees) {
    if (degrees == 0.0) {
        return;
    }
    for (auto& child : children_) {
        child.second.RotateAbout(centre, degrees);
    }
}

} // namespace Cad::SettingView::Section
