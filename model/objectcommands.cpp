#include "model/objectcommands.h"

#include "model/buttai.h"
#include "model/buttaimanager.h"
#include "model/makeplates.h"
#include "model/panel.h"

TButtaiAddCommand* NewAddCommand(TButtaiManager& container, Tbuttai* object) {
    return new TButtaiAddCommand([&container](Tbuttai* o) { container.PushBack(o); },
                                 [&container](Tbuttai* o) { container.PopBack(o); }, object);
}

TButtaiDeleteCommand* NewDeleteCommand(TButtaiManager& container, int index) {
    return new TButtaiDeleteCommand([&container](int i) { container.Erase(i); },
                                    [&container](int i, Tbuttai* o) { container.Insert(i, o); },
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
