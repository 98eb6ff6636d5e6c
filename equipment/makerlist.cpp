#include "equipment/makerlist.h"

#include <algorithm>

namespace {

char Fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int CompareFolded(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(Fold(a[i]));
        const auto y = static_cast<unsigned char>(Fold(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool TMakerList::SameText(const std::string& a, const std::string& b) {
    return CompareFolded(a, b) == 0;
}

bool TMakerList::Before(const std::string& a, const std::string& b) {
    const int c = CompareFolded(a, b);
    return c != 0 ? c < 0 : a < b;
}

std::string TMakerList::Text() const {
    return index_ >= 0 ? items_[static_cast<std::size_t>(index_)] : std::string();
}

void TMakerList::Clear() {
    items_.clear();
    index_ = -1;
}

int TMakerList::Add(const std::string& name) {
    const int found = IndexOf(name);
    if (found >= 0) {
        return found;
    }
    const std::string selected = Text();
    const auto at = std::lower_bound(items_.begin(), items_.end(), name, Before);
    const int index = static_cast<int>(at - items_.begin());
    items_.insert(at, name);
    if (index_ >= 0) {
        index_ = IndexOf(selected);
    }
    return index;
}

int TMakerList::IndexOf(const std::string& name) const {
    const auto at = std::find(items_.begin(), items_.end(), name);
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

int TMakerList::IndexOfAnyCase(const std::string& name) const {
    const int exact = IndexOf(name);
    if (exact >= 0) {
        return exact;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (SameText(items_[i], name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TMakerList::Select(int index) {
    index_ = index >= 0 && index < Count() ? index : -1;
}

void TMakerList::Delete(int index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    items_.erase(items_.begin() + index);
    index_ = -1;
}

void TMakerList::Replace(int index, const std::string& name) {
    if (index < 0 || index >= Count()) {
        return;
    }
    const bool selected = index_ == index;
    const std::string other = Text();
    items_.erase(items_.begin() + index);
    const auto at = std::lower_bound(items_.begin(), items_.end(), name, Before);
    const int placed = static_cast<int>(at - items_.begin());
    items_.insert(at, name);
    index_ = selected ? placed : (index_ >= 0 ? IndexOf(other) : -1);
}
