/*
 * Collects the document's objects of one kind and passes a dialog's appends, replacements and
 * removals of them on to the document.
 */
#pragma once
// The document side of the entry list (entrylist.h).

#include "document/kage.h"
#include "model/buttai.h"
#include "objectdialogs/entrylist.h"

namespace ObjectDialogs {

inline std::vector<const Tbuttai*> DocumentObjectsOfKind(const Tkage& document, int cadType) {
    std::vector<const Tbuttai*> list;
    for (unsigned i = 0; i < document.GetObjectCount(); ++i) {
        const Tbuttai* object = document.GetObject(i);
        if (object->GetCadType() == cadType) {
            list.push_back(object);
        }
    }
    return list;
}

// T is built here just to ask its CAD type, so it needs a default constructor. The pointers are
// the document's own objects, which TEntryList copies. An object of that CAD type which is no T is
// left out.
template <class T> std::vector<const T*> DocumentEntries(const Tkage& document) {
    std::vector<const T*> list;
    for (const Tbuttai* object : DocumentObjectsOfKind(document, T().GetCadType())) {
        if (const auto* entry = dynamic_cast<const T*>(object)) {
            list.push_back(entry);
        }
    }
    return list;
}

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
