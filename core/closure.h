#pragma once
// The generic commands that the editing code instantiates for its own types:
// adding, deleting and replacing an element of a container through bound
// operations of that container, calling a setter, setting a variable, and
// setting, adding or deleting an element of a plain vector of pointers.
//
// Ownership: an add command owns its element while it is undone, a delete
// command while it is executed (the element is out of its container); a
// deleted element is destroyed with the command that holds it.

#include "core/command.h"
#include "core/elementops.h"
#include "core/undoprefix.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Dvk::Command {

// The standard out-of-range error of the vector commands.
[[noreturn]] inline void ThrowVectorSubscript() {
    throw std::out_of_range("invalid vector<T> subscript");
}

template <class T> class TComAddClosure : public TCommand {
public:
    using TMethod = std::function<void(T*)>;

    // The name is the element's name now.
    TComAddClosure(TMethod add, TMethod remove, T* element)
        : add_(std::move(add)), remove_(std::move(remove)), element_(element),
          name_(element ? ElementName(*element) : std::string()) {}
    TComAddClosure(const TComAddClosure&) = delete;
    TComAddClosure& operator=(const TComAddClosure&) = delete;
    ~TComAddClosure() override {
        if (owns_) {
            delete element_;
        }
    }

    void Execute() override {
        if (add_) {
            add_(element_);
            owns_ = false;
        }
    }
    void Undo() override {
        if (remove_) {
            remove_(element_);
            owns_ = true;
        }
    }
    std::string GetName() override { return UndoPrefix(TUndoPrefix::Add) + name_; }

private:
    TMethod add_;
    TMethod remove_;
    T* element_;
    std::string name_;
    bool owns_ = false;
};

template <class T> class TComDeleteClosure : public TCommand {
public:
    using TErase = std::function<void(int)>;
    using TInsert = std::function<void(int, T*)>;

    // element is the one at the index now. A container that only lists
    // elements owned elsewhere passes ownsRemoved false: the element it removes
    // is never destroyed by the command.
    TComDeleteClosure(TErase erase, TInsert insert, int index, T* element, bool ownsRemoved = true)
        : erase_(std::move(erase)), insert_(std::move(insert)), index_(index), element_(element),
          ownsRemoved_(ownsRemoved) {}
    TComDeleteClosure(const TComDeleteClosure&) = delete;
    TComDeleteClosure& operator=(const TComDeleteClosure&) = delete;
    ~TComDeleteClosure() override {
        if (owns_) {
            delete element_;
        }
    }

    void Execute() override {
        if (erase_) {
            erase_(index_);
            owns_ = ownsRemoved_;
        }
    }
    void Undo() override {
        if (insert_) {
            insert_(index_, element_);
            owns_ = false;
        }
    }
    // The element's name at the time of asking.
    std::string GetName() override {
        return UndoPrefix(TUndoPrefix::Del) + (element_ ? ElementName(*element_) : std::string());
    }

private:
    TErase erase_;
    TInsert insert_;
    int index_;
    T* element_;
    bool ownsRemoved_;
    bool owns_ = false;
};

// Replaces the contents of the element at an index. SetMethod is the type of
// the bound set operation (index, state), for example the container's AssignAt.
template <class T, class SetMethod = std::function<void(int, T*)>>
class TComSetClosure : public TCommand {
public:
    using TClone = std::function<T*(const T*)>;

    // Both states are copies made with the clone function and assigned from the
    // current element and from the source. A clone function that cannot copy
    // the element (returns null) leaves the command without effect.
    TComSetClosure(SetMethod onExecute, SetMethod onUndo, int index, const T* source,
                   const T* current, const TClone& clone)
        : execute_(std::move(onExecute)), undo_(std::move(onUndo)), index_(index) {
        if (clone && current) {
            old_.reset(clone(current));
            if (old_) {
                AssignElement(*old_, *current);
            }
        }
        if (clone && source) {
            new_.reset(clone(source));
            if (new_) {
                AssignElement(*new_, *source);
            }
        }
    }

    void Execute() override {
        if (execute_ && new_) {
            execute_(index_, new_.get());
        }
    }
    void Undo() override {
        if (undo_ && old_) {
            undo_(index_, old_.get());
        }
    }
    std::string GetName() override {
        return UndoPrefix(TUndoPrefix::Set) + (old_ ? ElementName(*old_) : std::string());
    }

    const T* GetNewState() const { return new_.get(); }
    const T* GetOldState() const { return old_.get(); }

private:
    SetMethod execute_;
    SetMethod undo_;
    int index_;
    std::unique_ptr<T> new_;
    std::unique_ptr<T> old_;
};

// Calls a setter of an element through a bound call operation (element,
// setter, value); the creator reads the old value from the element beforehand.
template <class T, class P> class TComSetFuncClosure : public TCommand {
public:
    using TSetter = std::function<void(T*, const P&)>;
    using TCall = std::function<void(T*, const TSetter&, const P&)>;

    TComSetFuncClosure(TCall onExecute, TCall onUndo, T* target, TSetter setter, P newValue,
                       P oldValue)
        : execute_(std::move(onExecute)), undo_(std::move(onUndo)), target_(target),
          setter_(std::move(setter)), new_(std::move(newValue)), old_(std::move(oldValue)) {}

    void Execute() override {
        if (execute_) {
            execute_(target_, setter_, new_);
        }
    }
    void Undo() override {
        if (undo_) {
            undo_(target_, setter_, old_);
        }
    }
    std::string GetName() override {
        return UndoPrefix(TUndoPrefix::Set) + (target_ ? ElementName(*target_) : std::string());
    }

private:
    TCall execute_;
    TCall undo_;
    T* target_;
    TSetter setter_;
    P new_;
    P old_;
};

// Calls a setter of an element directly; unnamed.
template <class T, class P> class TComSetFunc : public TCommand {
public:
    using TSetter = std::function<void(T*, const P&)>;

    TComSetFunc(T* target, TSetter setter, P newValue, P oldValue)
        : target_(target), setter_(std::move(setter)), new_(std::move(newValue)),
          old_(std::move(oldValue)) {}

    void Execute() override {
        if (setter_) {
            setter_(target_, new_);
        }
    }
    void Undo() override {
        if (setter_) {
            setter_(target_, old_);
        }
    }

private:
    T* target_;
    TSetter setter_;
    P new_;
    P old_;
};

// Sets a variable; the old value is the variable's value when the command is built.
template <class T> class TComSetVar : public TCommand {
public:
    TComSetVar(T* variable, const T& value) : variable_(variable), old_(*variable), new_(value) {}

    void Execute() override { *variable_ = new_; }
    void Undo() override { *variable_ = old_; }
    std::string GetName() override { return name_; }
    void SetName(const std::string& name) { name_ = name; }

private:
    T* variable_;
    T old_;
    T new_;
    std::string name_;
};

// Gives the element at an index of a vector of pointers a new value by the
// element's own assignment; the element object stays the same.
template <class T> class TComSetVector : public TCommand {
public:
    TComSetVector(std::vector<T*>* vector, int index, const T& value)
        : vector_(vector), index_(index), old_(std::make_unique<T>()), new_(std::make_unique<T>()) {
        AssignElement(*new_, value);
    }

    void Execute() override {
        T& element = At();
        AssignElement(*old_, element);
        AssignElement(element, *new_);
    }
    void Undo() override { AssignElement(At(), *old_); }
    std::string GetName() override { return UndoPrefix(TUndoPrefix::Set) + ElementName(*old_); }

private:
    T& At() {
        if (index_ < 0 || static_cast<std::size_t>(index_) >= vector_->size()) {
            ThrowVectorSubscript();
        }
        return *(*vector_)[static_cast<std::size_t>(index_)];
    }

    std::vector<T*>* vector_;
    int index_;
    std::unique_ptr<T> old_;
    std::unique_ptr<T> new_;
};

// Appends an element to a vector of pointers; the command owns the element
// while it is not in the vector.
template <class T> class TComAddVector : public TCommand {
public:
    TComAddVector(std::vector<T*>* vector, T* element)
        : vector_(vector), held_(element), name_(element ? ElementName(*element) : std::string()) {}

    void Execute() override {
        if (held_) {
            vector_->push_back(held_.release());
        }
    }
    void Undo() override {
        if (!held_ && !vector_->empty()) {
            held_.reset(vector_->back());
            vector_->pop_back();
        }
    }
    std::string GetName() override { return UndoPrefix(TUndoPrefix::Add) + name_; }

private:
    std::vector<T*>* vector_;
    std::unique_ptr<T> held_;
    std::string name_;
};

// Removes the element at an index of a vector of pointers; the command owns it
// while it is out of the vector.
template <class T> class TComDeleteVector : public TCommand {
public:
    TComDeleteVector(std::vector<T*>* vector, int index) : vector_(vector), index_(index) {}

    void Execute() override {
        if (held_) {
            return;
        }
        if (index_ < 0 || static_cast<std::size_t>(index_) >= vector_->size()) {
            ThrowVectorSubscript();
        }
        const auto position = vector_->begin() + index_;
        held_.reset(*position);
        if (name_.empty() && held_) {
            name_ = ElementName(*held_);
        }
        vector_->erase(position);
    }
    void Undo() override {
        if (!held_) {
            return;
        }
        if (index_ < 0 || static_cast<std::size_t>(index_) > vector_->size()) {
            ThrowVectorSubscript();
        }
        vector_->insert(vector_->begin() + index_, held_.release());
    }
    std::string GetName() override { return UndoPrefix(TUndoPrefix::Del) + name_; }

private:
    std::vector<T*>* vector_;
    int index_;
    std::unique_ptr<T> held_;
    std::string name_;
};

} // namespace Dvk::Command
