#include "core/command.h"

#include <algorithm>
#include <utility>

namespace Dvk::Command {

namespace {

// A history step together with the commands that were executed from inside it.
// They ran without being recorded; their effect belongs to the step, so they
// live as long as the step does.
class TComWithNested : public TCommand {
public:
    explicit TComWithNested(std::unique_ptr<TCommand> command) : command_(std::move(command)) {}
    ~TComWithNested() override {
        command_.reset();
        for (auto& nested : nested_) {
            nested.reset();
        }
    }

    void Execute() override { command_->Execute(); }
    void Undo() override { command_->Undo(); }
    std::string GetName() override { return command_->GetName(); }

    void Keep(std::vector<std::unique_ptr<TCommand>>& nested) {
        for (auto& command : nested) {
            nested_.push_back(std::move(command));
        }
        nested.clear();
    }

private:
    std::unique_ptr<TCommand> command_;
    std::vector<std::unique_ptr<TCommand>> nested_;
};

void KeepNested(std::unique_ptr<TCommand>& entry, std::vector<std::unique_ptr<TCommand>>& nested) {
    if (nested.empty()) {
        return;
    }
    auto* keeper = dynamic_cast<TComWithNested*>(entry.get());
    if (!keeper) {
        auto wrapped = std::make_unique<TComWithNested>(std::move(entry));
        keeper = wrapped.get();
        entry = std::move(wrapped);
    }
    keeper->Keep(nested);
}

// Deletes a command after it has left its history, so that its destructor
// never runs while the history is being changed.
void DropFront(std::deque<std::unique_ptr<TCommand>>& history) {
    std::unique_ptr<TCommand> dropped = std::move(history.front());
    history.pop_front();
}

void DropBack(std::deque<std::unique_ptr<TCommand>>& history) {
    std::unique_ptr<TCommand> dropped = std::move(history.back());
    history.pop_back();
}

} // namespace

// ---- TComList ----

TComList::~TComList() {
    for (auto& command : commands_) {
        command.reset();
    }
}

void TComList::Execute() {
    for (auto& command : commands_) {
        command->Execute();
    }
}

void TComList::Undo() {
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
        (*it)->Undo();
    }
}

std::string TComList::GetName() {
    if (commands_.empty()) {
        return {};
    }
    if (!name_.empty()) {
        return name_;
    }
    return commands_.front()->GetName();
}

void TComList::Add(TCommand* command) {
    if (command) {
        commands_.emplace_back(command);
    }
}

// ---- TComExecutor ----

TComExecutor::~TComExecutor() {
    Clear();
    group_.reset();
}

void TComExecutor::FireChange() {
    if (OnChange) {
        OnChange(nullptr);
    }
}

template <class Action> void TComExecutor::RunOutermost(TCommandPtr& entry, Action action) {
    TNestedList nested;
    nested_ = &nested;
    ++depth_;
    try {
        action();
    } catch (...) {
        --depth_;
        nested_ = nullptr;
        KeepNested(entry, nested);
        throw;
    }
    --depth_;
    nested_ = nullptr;
    KeepNested(entry, nested);
}

void TComExecutor::Execute(TCommand* command) {
    if (!command) {
        return;
    }
    TCommandPtr owned(command);
    if (depth_ > 0) {
        // Called from inside a running command: run it, keep it with that step.
        ++depth_;
        try {
            owned->Execute();
        } catch (...) {
            --depth_;
            throw;
        }
        --depth_;
        if (nested_) {
            nested_->push_back(std::move(owned));
        }
        return;
    }
    TCommand* running = owned.get();
    RunOutermost(owned, [running] { running->Execute(); });
    if (grouping_ && group_) {
        group_->Add(owned.release());
    } else {
        Push(owned.release());
    }
}

void TComExecutor::Push(TCommand* command) {
    TCommandPtr owned(command);
    if (maxCount_ == 0) {
        owned.reset();
    } else if (owned) {
        if (undo_.size() >= maxCount_) {
            DropBack(undo_);
        }
        undo_.push_front(std::move(owned));
    }
    while (!redo_.empty()) {
        DropFront(redo_);
    }
    FireChange();
}

void TComExecutor::Undo() {
    // Refused from inside a running command: the step would be undone now and
    // stay in the history to be undone again.
    if (depth_ > 0 || undo_.empty()) {
        return;
    }
    if (grouping_) {
        CancelGroup();
    }
    if (undo_.empty()) {
        return;
    }
    TCommandPtr entry = std::move(undo_.front());
    undo_.pop_front();
    TCommand* running = entry.get();
    try {
        RunOutermost(entry, [running] { running->Undo(); });
    } catch (...) {
        undo_.push_front(std::move(entry));
        throw;
    }
    redo_.push_front(std::move(entry));
    FireChange();
}

void TComExecutor::Redo() {
    if (depth_ > 0 || redo_.empty()) {
        return;
    }
    if (grouping_) {
        CancelGroup();
    }
    if (redo_.empty()) {
        return;
    }
    TCommandPtr entry = std::move(redo_.front());
    redo_.pop_front();
    TCommand* running = entry.get();
    try {
        RunOutermost(entry, [running] { running->Execute(); });
    } catch (...) {
        redo_.push_front(std::move(entry));
        throw;
    }
    undo_.push_front(std::move(entry));
    FireChange();
}

void TComExecutor::Undo(uint32_t count) {
    const std::size_t steps = std::min<std::size_t>(count, undo_.size());
    for (std::size_t i = 0; i < steps; ++i) {
        Undo();
    }
}

void TComExecutor::Redo(uint32_t count) {
    const std::size_t steps = std::min<std::size_t>(count, redo_.size());
    for (std::size_t i = 0; i < steps; ++i) {
        Redo();
    }
}

void TComExecutor::BeginGroup() {
    if (grouping_) {
        ++groupNesting_;
        return;
    }
    grouping_ = true;
    group_ = std::make_unique<TComList>();
}

void TComExecutor::EndGroup(const std::string& name) {
    if (!grouping_ || !group_) {
        return;
    }
    if (groupNesting_ > 0) {
        --groupNesting_;
        return;
    }
    if (group_->Count() == 0) {
        CancelGroup();
        return;
    }
    grouping_ = false;
    group_->SetName(name);
    Push(group_.release());
}

void TComExecutor::CancelGroup() {
    if (!group_) {
        return;
    }
    if (groupNesting_ > 0) {
        --groupNesting_;
        return;
    }
    grouping_ = false;
    const std::unique_ptr<TComList> cancelled = std::move(group_);
    cancelled->Undo();
}

void TComExecutor::MergeLastTwo() {
    if (grouping_ || undo_.size() < 2) {
        return;
    }
    TCommandPtr newest = std::move(undo_.front());
    undo_.pop_front();
    TCommandPtr previous = std::move(undo_.front());
    undo_.pop_front();
    auto merged = std::make_unique<TComList>();
    merged->Add(previous.release());
    merged->Add(newest.release());
    undo_.push_front(std::move(merged));
}

void TComExecutor::Clear() {
    while (!undo_.empty()) {
        DropFront(undo_);
    }
    while (!redo_.empty()) {
        DropFront(redo_);
    }
    FireChange();
}

void TComExecutor::SetMaxCount(uint32_t maxCount) {
    if (maxCount < maxCount_) {
        std::size_t total = undo_.size() + redo_.size();
        // Only undo steps are dropped, and never more than there are.
        while (total > maxCount && !undo_.empty()) {
            --total;
            DropBack(undo_);
        }
    }
    maxCount_ = maxCount;
    FireChange();
}

std::vector<std::string> TComExecutor::GetUndoNames() const {
    std::vector<std::string> names;
    for (const auto& command : undo_) {
        std::string name = command->GetName();
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> TComExecutor::GetRedoNames() const {
    std::vector<std::string> names;
    for (const auto& command : redo_) {
        std::string name = command->GetName();
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

namespace {

template <class List> std::size_t DepthOfName(const List& steps, std::size_t k) {
    std::size_t named = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!steps[i]->GetName().empty() && named++ == k) {
            return i + 1;
        }
    }
    return 0;
}

} // namespace

std::size_t TComExecutor::GetUndoDepth(std::size_t k) const {
    return DepthOfName(undo_, k);
}

std::size_t TComExecutor::GetRedoDepth(std::size_t k) const {
    return DepthOfName(redo_, k);
}

} // namespace Dvk::Command
