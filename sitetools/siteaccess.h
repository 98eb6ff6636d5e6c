#pragma once
// The handle through which the program reads the project's sites and changes
// them, each change one undoable command on the history of the document's
// site list: the document reader adds what it reads, the writer reads them
// all, the site setting dialog edits them. It owns nothing, is copied by value
// and stays valid as long as the document.

#include "document/cadmanager.h"
#include "model/site.h"

class TSiteAccess {
public:
    explicit TSiteAccess(TCadManager* document) : document_(document) {}

    int GetCount() const { return document_->GetSites().Count(); }
    // Throws std::out_of_range ("invalid vector<T> subscript") for an index
    // outside the list.
    Tsikiti* Get(int index) const;
    // Appends a copy, undoably.
    void Add(const Tsikiti& site);
    // Undoable; an index outside the list throws as Get does.
    void Delete(int index);
    // The site at the index takes a copy of the given one, undoably, named
    // "[変更]" followed by the default site name whatever its name; the
    // command keeps its own copies of the old and the new site. An index
    // outside the list throws as Get does, with nothing recorded.
    void Set(int index, const Tsikiti& site);

private:
    TCadManager* document_;
};
