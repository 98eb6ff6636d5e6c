#include "model/objectcommands.h"

#include "model/buttai.h"
#include "model/buttaimanager.h"
#include "model/makeplates.h"
#include "model/panel.h"

#include <functional>
#include <memory>

namespace {

// A removal of a wired array (or one laid out anew) clears the wiring of
// every listed array: the wiring it cleared, kept for the reverse action.
TWiringSnapshot RemoveKeepingWiring(TButtaiManager& container,
                                    const std::function<void()>& remove) {
    const TWiringSnapshot before = container.TakeWiring();
    remove();
    TWiringSnapshot cleared = container.ChangedWiring(before);
    container.NoteWiringCleared(cleared);
    return cleared;
}

} // namespace

TButtaiAddCommand* NewAddCommand(TButtaiManager& container, Tbuttai* object,
                                 int32_t counterBefore) {
    // Undone, the add gives back the project as it was before it: the arrays
    // keep the wiring they had (the removal of a wired array would clear it),
    // the array taken out keeps its own for the redo, and the id counter
    // goes back to where it stood.
    const int32_t counterAfter = container.NextId;
    return new TButtaiAddCommand(
        [&container, counterBefore, counterAfter](Tbuttai* o) {
            container.PushBack(o);
            if (container.HasIdCounter() && container.NextId == counterBefore) {
                container.NextId = counterAfter;
            }
        },
        [&container, counterBefore, counterAfter](Tbuttai* o) {
            const TWiringSnapshot before = container.TakeWiring();
            auto* panel = dynamic_cast<Tpanel*>(o);
            const Tpanel::TCells own = panel ? panel->Cells() : Tpanel::TCells{};
            container.PopBack(o);
            container.GiveBackWiring(container.ChangedWiring(before));
            if (panel) {
                panel->Cells() = own;
            }
            if (container.HasIdCounter() && container.NextId == counterAfter) {
                container.NextId = counterBefore;
            }
        },
        object);
}

TButtaiDeleteCommand* NewDeleteCommand(TButtaiManager& container, int index) {
    auto cleared = std::make_shared<TWiringSnapshot>();
    return new TButtaiDeleteCommand(
        [&container, cleared](int i) {
            *cleared = RemoveKeepingWiring(container, [&container, i] { container.Erase(i); });
        },
        [&container, cleared](int i, Tbuttai* o) {
            container.Insert(i, o);
            container.GiveBackWiring(*cleared);
            cleared->clear();
        },
        index, container.At(index));
}

TButtaiSetCommand* NewSetCommand(TButtaiManager& container, int index, const Tbuttai* source) {
    const Tbuttai* listed = container.At(index);
    const auto* wired = dynamic_cast<const Tpanel*>(source);
    const bool handsWiring =
        wired && wired->HasWiredModules() && dynamic_cast<const Tpanel*>(listed) != nullptr;
    TButtaiSetCommand::TClone clone = [](const Tbuttai* o) { return CloneButtai(o); };
    if (handsWiring) {
        auto apply = [&container](int i, Tbuttai* state) {
            container.ApplyWiredReplacement(i, state);
        };
        return new TButtaiSetCommand(apply, apply, index, source, listed, clone);
    }
    auto apply = [&container](int i, Tbuttai* state) { container.ApplyReplacement(i, state); };
    return new TButtaiSetCommand(apply, apply, index, source, listed, clone);
}

TButtaiSetterCommand* NewSetterCommand(TButtaiManager& container, Tbuttai* object,
                                       TButtaiPointSetter setter, const TPoint3& newValue,
                                       const TPoint3& oldValue) {
    auto call = [&container](Tbuttai* o, const TButtaiSetterCommand::TSetter& s,
                             const TPoint3& value) { container.ApplySetter(o, s, value); };
    return new TButtaiSetterCommand(call, call, object, TButtaiSetterCommand::TSetter(setter),
                                    newValue, oldValue);
}
