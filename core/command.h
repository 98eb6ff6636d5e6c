#pragma once
// Undoable commands and the undo history. Every edit of the model is a command
// that knows how to do and undo itself; the editing code creates it with new and
// hands it to TComExecutor::Execute, which owns it from then on. Several edits
// form one undo step between BeginGroup and EndGroup (or CancelGroup).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dvk::Command {

class TCommand {
public:
    virtual void Execute() = 0;
    virtual void Undo() = 0;
    virtual ~TCommand() = default;
    // The name shown in the undo and redo lists; empty names are not listed.
    virtual std::string GetName() { return {}; }
};

// Commands run as one: executed first to last, undone last to first.
class TComList : public TCommand {
public:
    TComList() = default;
    TComList(const TComList&) = delete;
    TComList& operator=(const TComList&) = delete;
    ~TComList() override;

    void Execute() override;
    void Undo() override;
    // Empty without commands; otherwise its own name, or its first command's.
    std::string GetName() override;

    // Appends the command and takes it over.
    void Add(TCommand* command);
    void SetName(const std::string& name) { name_ = name; }
    std::size_t Count() const { return commands_.size(); }

private:
    std::vector<std::unique_ptr<TCommand>> commands_;
    std::string name_;
};

// The undo history: executed commands (newest first) and undone ones (most
// recently undone first), with a maximum depth. A maximum of 0 keeps nothing:
// commands run and are deleted at once.
//
// Calls from inside a running command of the same executor: a nested Execute
// runs the command without recording it (the outer command's undo reverses its
// effect); the executor keeps it alive with the outer step and deletes it with
// that step. Undo and Redo are refused while a command runs.
class TComExecutor {
public:
    static constexpr uint32_t kDefaultMaxCount = 9999;

    TComExecutor() : TComExecutor(kDefaultMaxCount) {}
    explicit TComExecutor(uint32_t maxCount) : maxCount_(maxCount) {}
    TComExecutor(const TComExecutor&) = delete;
    TComExecutor& operator=(const TComExecutor&) = delete;
    // Clears both histories as Clear does, then deletes an open group unrun.
    virtual ~TComExecutor();

    // Runs the command and records it; takes ownership. A command whose Execute
    // throws is deleted and the exception passed on.
    void Execute(TCommand* command);
    void BeginGroup();
    // Closes one level; at the outermost level a non-empty group becomes one
    // undo step with the name, an empty one is discarded.
    void EndGroup(const std::string& name);
    // Closes one level; at the outermost level the group's commands are undone
    // and discarded.
    void CancelGroup();
    // Joins the two newest undo steps into one.
    void MergeLastTwo();
    void Undo();
    void Undo(uint32_t count);
    void Redo();
    void Redo(uint32_t count);
    void Clear();
    // A lower maximum deletes the oldest undo steps while undo and redo steps
    // together exceed it.
    void SetMaxCount(uint32_t maxCount);
    // Names of the undo (redo) steps, newest first, without empty names.
    std::vector<std::string> GetUndoNames() const;
    std::vector<std::string> GetRedoNames() const;
    // The steps to undo (redo) so that the named step at position k of
    // GetUndoNames (GetRedoNames) is undone (redone) too, counting the
    // unnamed steps before it; 0 when there are not that many names.
    std::size_t GetUndoDepth(std::size_t k) const;
    std::size_t GetRedoDepth(std::size_t k) const;
    // Records a command that has already run; takes ownership.
    void Push(TCommand* command);

    uint32_t GetMaxCount() const { return maxCount_; }
    std::size_t GetUndoCount() const { return undo_.size(); }
    std::size_t GetRedoCount() const { return redo_.size(); }
    bool IsGrouping() const { return grouping_; }

    // Fired with a null argument after the histories changed.
    std::function<void(void*)> OnChange;

private:
    using TCommandPtr = std::unique_ptr<TCommand>;
    using TNestedList = std::vector<TCommandPtr>;

    void FireChange();
    // Runs an outermost Execute, Undo or Redo of entry; commands executed from
    // inside it stay alive with entry.
    template <class Action> void RunOutermost(TCommandPtr& entry, Action action);

    std::deque<TCommandPtr> undo_;
    std::deque<TCommandPtr> redo_;
    uint32_t maxCount_;
    int32_t depth_ = 0;
    std::unique_ptr<TComList> group_;
    bool grouping_ = false;
    int32_t groupNesting_ = 0;
    TNestedList* nested_ = nullptr; // where nested commands go during an outer run
};

// The document's undo history.
class TComManager : public TComExecutor {
public:
    TComManager() = default;
    explicit TComManager(uint32_t maxCount) : TComExecutor(maxCount) {}
    ~TComManager() override = default;
};

} // namespace Dvk::Command
