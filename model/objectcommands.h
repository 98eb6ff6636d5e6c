#pragma once
// The commands through which every edit of the object list is undoable: an
// object joins the list, leaves it, has its contents replaced, or has one of its
// point-valued setters called. They are the core's closure commands over
// Tbuttai, bound to the container that makes them; they hold the container's
// operations, not the container.
//
// Ownership: the add command owns its object while it is undone, the delete
// command while it is executed; the set command owns its two state copies; the
// setter command owns nothing. A command destroyed while it owns its object
// deletes it.

#include "core/closure.h"
#include "core/command.h"
#include "core/point.h"

#include <string>

class TButtaiManager;
class Tbuttai;

using TButtaiAddCommand = Dvk::Command::TComAddClosure<Tbuttai>;
using TButtaiDeleteCommand = Dvk::Command::TComDeleteClosure<Tbuttai>;
using TButtaiSetCommand = Dvk::Command::TComSetClosure<Tbuttai>;
using TButtaiSetterCommand = Dvk::Command::TComSetFuncClosure<Tbuttai, TPoint3>;
// SetPosition, Move or Rotate, called through the object's virtual table.
using TButtaiPointSetter = void (Tbuttai::*)(const TPoint3&);

// Executes as the container's PushBack of the object, undoes as its PopBack;
// named "[追加]" and the object's default name when built. The undo gives
// back the project before the add: every array's wiring as it stood (which
// the removal of a wired array clears) and the id counter as it stood before
// the add gave the object its id (counterBefore); the redo the counter after.
TButtaiAddCommand* NewAddCommand(TButtaiManager& container, Tbuttai* object,
                                 int32_t counterBefore);

// For the object at the index: executes as the container's Erase, undoes as
// its Insert at the same index; named "[削除]" and the object's default name
// at the time of asking. The wiring the erase cleared comes back with the undo.
TButtaiDeleteCommand* NewDeleteCommand(TButtaiManager& container, int index);

// Replaces the contents of the object at the index by those of the source;
// both states are copies (CloneButtai) taken now, applied with the container's
// ApplyReplacement; named "[変更]" and the old state's default name. When the
// source is a PV array with wired modules, each application first gives the
// listed array the applied state's module cells, so that the wiring counts as
// handed over rather than as a new layout, and undo gives the old wiring back.
TButtaiSetCommand* NewSetCommand(TButtaiManager& container, int index, const Tbuttai* source);

// Calls the setter with the new value on execute and with the old one on
// undo, through the container's ApplySetter; named "[変更]" and the object's
// default name.
TButtaiSetterCommand* NewSetterCommand(TButtaiManager& container, Tbuttai* object,
                                       TButtaiPointSetter setter, const TPoint3& newValue,
                                       const TPoint3& oldValue);

// One undo step of the commands executed while it lives: BeginGroup now,
// EndGroup with the name at End. Left without End (an exception), the group is
// cancelled: its commands are undone and discarded.
class TButtaiCommandGroup {
public:
    explicit TButtaiCommandGroup(Dvk::Command::TComExecutor& executor) : executor_(executor) {
        executor_.BeginGroup();
    }
    TButtaiCommandGroup(const TButtaiCommandGroup&) = delete;
    TButtaiCommandGroup& operator=(const TButtaiCommandGroup&) = delete;
    ~TButtaiCommandGroup() {
        if (open_) {
            executor_.CancelGroup();
        }
    }

    // An empty name lists the step under the name of its first command.
    void End(const std::string& name) {
        open_ = false;
        executor_.EndGroup(name);
    }

private:
    Dvk::Command::TComExecutor& executor_;
    bool open_ = true;
};
