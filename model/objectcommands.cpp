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

TButtaiAddCommand* NewAddCommand(TButtaiManager& container, Tbuttai* object) {
    // Undone, the add takes a wired array out; redone, it gives the arrays
    // the wiring the undo cleared.
    auto cleared = std::make_shared<TWiringSnapshot>();
    return new TButtaiAddCommand(
        [&container, cleared](Tbuttai* o) {
            container.PushBack(o);
            container.GiveBackWiring(*cleared);
            cleared->clear();
        },
        [&container, cleared](Tbuttai* o) {
            *cleared = RemoveKeepingWiring(container, [&container, o] { container.PopBack(o); });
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
