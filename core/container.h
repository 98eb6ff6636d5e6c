#pragma once
// The vector of model-object pointers tied to an undo history. An element
// removed through Delete is not destroyed at once but handed to a delete
// command, so that the removal can be undone; it is destroyed with the command.
// The container never deletes its elements itself: its owner deletes them,
// first to last, before destroying it. Only AssignAt fires OnChange.
//
// A new container runs its deletions on a private history that keeps nothing,
// so they are final at once. The owner may bind it to a shared history instead.
//
// A copy lists the same element objects as its source but does not own them:
// its deletions take elements out of the copy only and never destroy them, and
// its owner must not delete them (OwnsElements is false).

#include "core/closure.h"
#include "core/command.h"
#include "core/elementops.h"
#include "core/sharedptr.h"

#include <functional>
#include <vector>

namespace Dvk::Container {

template <class T> class managed_vector {
public:
    using TExecutorPtr = Ptr::dk_shared_ptr<Command::TComExecutor>;

    managed_vector() : executor_(new Command::TComExecutor(0)) {}
    managed_vector(const managed_vector& other)
        : executor_(new Command::TComExecutor(0)), elements_(other.elements_),
          ownsElements_(false) {}
    managed_vector& operator=(const managed_vector&) = delete;
    virtual ~managed_vector() = default;

    // The element at the index takes the source's value; then OnChange.
    virtual void AssignAt(int index, const T* source) {
        T* element = elements_[static_cast<std::size_t>(index)];
        Command::AssignElement(*element, *source);
        if (OnChange) {
            OnChange(element);
        }
    }
    virtual void PushBack(T* element) { elements_.push_back(element); }
    // Removes the last element, whatever the argument (it fits the remove
    // operation of an add command); nothing on an empty container.
    virtual void PopBack(T* /*element*/) {
        if (!elements_.empty()) {
            elements_.pop_back();
        }
    }
    virtual void Erase(int index) { elements_.erase(elements_.begin() + index); }
    // Before the index; at the end when the index equals the count.
    virtual void Insert(int index, T* element) {
        elements_.insert(elements_.begin() + index, element);
    }
    // Removes the element at the index as an undoable command on the history.
    virtual void Delete(int index) {
        executor_->Execute(new Command::TComDeleteClosure<T>(
            [this](int i) { Erase(i); }, [this](int i, T* element) { Insert(i, element); }, index,
            elements_[static_cast<std::size_t>(index)], ownsElements_));
    }

    // Releases the current history (a private one is deleted) and shares the given one.
    void SetExecutor(const TExecutorPtr& executor) { executor_ = executor; }
    const TExecutorPtr& GetExecutor() const { return executor_; }

    int Count() const { return static_cast<int>(elements_.size()); }
    T* At(int index) const { return elements_[static_cast<std::size_t>(index)]; }
    T* operator[](int index) const { return At(index); }
    const std::vector<T*>& Elements() const { return elements_; }
    bool OwnsElements() const { return ownsElements_; }

    std::function<void(T*)> OnChange;

protected:
    TExecutorPtr executor_;
    std::vector<T*> elements_;

private:
    bool ownsElements_ = true;
};

template <class T> class managed_vector_flex : public managed_vector<T> {
public:
    managed_vector_flex() = default;
    managed_vector_flex(const managed_vector_flex& other) : managed_vector<T>(other) {}
    ~managed_vector_flex() override = default;
};

} // namespace Dvk::Container
