#pragma once
// A reference-counted pointer: the object is deleted (through its virtual
// destructor) when the last pointer to it goes. The count is a plain integer;
// the pointer is used from the user-interface thread only.

#include <cstdint>

namespace Dvk::Ptr {

template <class T> class dk_shared_ptr {
public:
    dk_shared_ptr() = default;
    // Takes the object over. When the count cannot be allocated the object is
    // deleted and the failure passed on.
    explicit dk_shared_ptr(T* object) {
        if (!object) {
            return;
        }
        try {
            count_ = new int32_t(1);
        } catch (...) {
            delete object;
            throw;
        }
        object_ = object;
    }
    dk_shared_ptr(const dk_shared_ptr& other) : object_(other.object_), count_(other.count_) {
        Acquire();
    }
    // From a pointer to a derived type, sharing its count.
    template <class U>
    dk_shared_ptr(const dk_shared_ptr<U>& other) : object_(other.object_), count_(other.count_) {
        Acquire();
    }
    dk_shared_ptr& operator=(const dk_shared_ptr& other) {
        if (this != &other) {
            dk_shared_ptr copy(other);
            Swap(copy);
        }
        return *this;
    }
    ~dk_shared_ptr() { Release(); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    int32_t use_count() const { return count_ ? *count_ : 0; }

    void Release() {
        if (!object_ || !count_) {
            return;
        }
        if (--*count_ == 0) {
            delete object_;
            delete count_;
        }
        object_ = nullptr;
        count_ = nullptr;
    }

private:
    template <class U> friend class dk_shared_ptr;

    void Acquire() {
        if (object_ && count_) {
            ++*count_;
        }
    }
    void Swap(dk_shared_ptr& other) {
        T* object = object_;
        int32_t* count = count_;
        object_ = other.object_;
        count_ = other.count_;
        other.object_ = object;
        other.count_ = count;
    }

    T* object_ = nullptr;
    int32_t* count_ = nullptr;
};

} // namespace Dvk::Ptr
