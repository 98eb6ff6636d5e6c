#pragma once
// The document side of the entry list (entrylist.h).

#include "document/kage.h"
#include "objectdialogs/entrylist.h"

namespace ObjectDialogs {

template <class T> void TDocumentEntrySink<T>::Append(const T& entry) {
    document_.AddObject(&entry);
}

template <class T> void TDocumentEntrySink<T>::Replace(int index, const T& entry) {
    document_.SetObject(index, &entry);
}

template <class T> void TDocumentEntrySink<T>::Remove(int index) {
    document_.DeleteObject(cadType_, index);
}

} // namespace ObjectDialogs
