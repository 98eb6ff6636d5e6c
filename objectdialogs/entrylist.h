#pragma once
// The entries an object dialog edits: one working copy per entry, in the order
// of the list the dialog shows and of the store behind it (the document's
// objects of one kind, or a plain list). Every add, copy and delete goes to
// the copies and to the store at once, so working copy i, list item i and
// stored entry i stay the same entry; a store of the current entry replaces
// stored entry i by a copy of it.

#include <memory>
#include <string>
#include <vector>

class Tbuttai;
class Tkage;

namespace ObjectDialogs {

// Where the dialog's changes go.
template <class T> class TEntrySink {
public:
    virtual ~TEntrySink() = default;
    virtual void Append(const T& entry) = 0;
    virtual void Replace(int index, const T& entry) = 0;
    virtual void Remove(int index) = 0;
};

// A plain list held by the caller.
template <class T> class TListEntrySink : public TEntrySink<T> {
public:
    explicit TListEntrySink(std::vector<T>& list) : list_(list) {}
    void Append(const T& entry) override { list_.push_back(entry); }
    void Replace(int index, const T& entry) override {
        list_.at(static_cast<std::size_t>(index)) = entry;
    }
    void Remove(int index) override {
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
    }

private:
    std::size_t CheckedIndex(int index) const {
        (void)list_.at(static_cast<std::size_t>(index));
        return static_cast<std::size_t>(index);
    }
    std::vector<T>& list_;
};

// The document's objects of one kind; each call is one undoable command in
// whatever group the document has open.
class TDocumentObjectSink {
public:
    TDocumentObjectSink(Tkage& document, int cadType) : document_(document), cadType_(cadType) {}
    Tkage& Document() const { return document_; }
    int CadType() const { return cadType_; }

protected:
    Tkage& document_;
    int cadType_;
};

// The document's objects of one kind (a CAD type), in the document's order:
// the order of its typed lists, of the dialogs' lists and of the entries
// behind a TDocumentEntrySink.
std::vector<const Tbuttai*> DocumentObjectsOfKind(const Tkage& document, int cadType);
// The same of kind T (its GetCadType), as T.
template <class T> std::vector<const T*> DocumentEntries(const Tkage& document);

template <class T> class TDocumentEntrySink : public TEntrySink<T>, private TDocumentObjectSink {
public:
    explicit TDocumentEntrySink(Tkage& document)
        : TDocumentObjectSink(document, T().GetCadType()) {}
    void Append(const T& entry) override;
    void Replace(int index, const T& entry) override;
    void Remove(int index) override;
};

// What the dialog frame needs of its entries, whatever their type.
class IEntryList {
public:
    virtual ~IEntryList() = default;
    virtual int Count() const = 0;
    // -1: no current entry.
    virtual int Index() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual std::vector<std::string> Names() const = 0;
    virtual std::string NameAt(int index) const = 0;
    // A default entry named name, appended and made current; returns its index.
    virtual int AppendNew(const std::string& name) = 0;
    // A copy of the current entry named name, appended and made current.
    virtual int AppendCopy(const std::string& name) = 0;
    // The current entry takes the name; nothing is stored yet.
    virtual void Rename(const std::string& name) = 0;
    // Removes the entry at index everywhere; the one before it (the new first
    // one after removing the first) becomes current, -1 when none is left.
    // Returns the number left.
    virtual int Remove(int index) = 0;
    // Replaces the stored current entry by a copy of the working copy;
    // nothing without a current entry.
    virtual void Store() = 0;
};

template <class T> class TEntryList : public IEntryList {
public:
    // Working copies of the entries, in the store's order.
    TEntryList(TEntrySink<T>& sink, const std::vector<const T*>& entries) : sink_(sink) {
        for (const T* entry : entries) {
            copies_.push_back(std::make_unique<T>(*entry));
        }
        index_ = copies_.empty() ? -1 : 0;
    }

    int Count() const override { return static_cast<int>(copies_.size()); }
    int Index() const override { return index_; }
    void SetIndex(int index) override { index_ = index >= 0 && index < Count() ? index : -1; }
    T& At(int index) { return *copies_.at(static_cast<std::size_t>(index)); }
    const T& At(int index) const { return *copies_.at(static_cast<std::size_t>(index)); }
    T* Current() { return index_ >= 0 ? &At(index_) : nullptr; }
    const T* Current() const { return index_ >= 0 ? &At(index_) : nullptr; }
    // The working copies, for the name dialog's checks.
    std::vector<T*> Copies() const {
        std::vector<T*> list;
        for (const auto& copy : copies_) {
            list.push_back(copy.get());
        }
        return list;
    }

    std::vector<std::string> Names() const override {
        std::vector<std::string> names;
        for (const auto& copy : copies_) {
            names.push_back(copy->Name);
        }
        return names;
    }
    std::string NameAt(int index) const override { return At(index).Name; }

    int Append(const std::string& name, const T& source) {
        auto copy = std::make_unique<T>(source);
        copy->Name = name;
        sink_.Append(*copy);
        copies_.push_back(std::move(copy));
        index_ = Count() - 1;
        return index_;
    }
    int AppendNew(const std::string& name) override { return Append(name, T()); }
    int AppendCopy(const std::string& name) override {
        const T* current = Current();
        return current ? Append(name, *current) : AppendNew(name);
    }
    void Rename(const std::string& name) override {
        if (T* current = Current()) {
            current->Name = name;
        }
    }
    int Remove(int index) override {
        if (index < 0 || index >= Count()) {
            return Count();
        }
        sink_.Remove(index);
        copies_.erase(copies_.begin() + index);
        if (index_ > 0) {
            --index_;
        }
        if (copies_.empty()) {
            index_ = -1;
        } else if (index_ >= Count()) {
            index_ = Count() - 1;
        }
        return Count();
    }
    void Store() override {
        if (const T* current = Current()) {
            sink_.Replace(index_, *current);
        }
    }

private:
    TEntrySink<T>& sink_;
    std::vector<std::unique_ptr<T>> copies_;
    int index_ = -1;
};

} // namespace ObjectDialogs

#include "objectdialogs/entrylist_document.h"
