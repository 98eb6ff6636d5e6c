/*
 * Checks the list behind a dialog that edits entries as copies and passes each change on to a
 * store through a sink. Edits and renames stay in the copy until Store is called, while appending
 * and removing reach the store at once. One sink writes to a plain vector, the other to a
 * document, where each change becomes one undo command. Both address entries by index, so the list
 * and the store must keep the same order; DocumentEntries supplies that order for a single kind of
 * object.
 */
#include "objectdialogs/entrylist.h"

#include "document/kage.h"
#include "model/cadtype.h"
#include "model/free.h"
#include "model/polyhedron.h"
#include "model/tower.h"
#include "model/tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace objectdialogs_entrylist_test_file {

namespace {

using ObjectDialogs::DocumentEntries;
using ObjectDialogs::DocumentObjectsOfKind;
using ObjectDialogs::TDocumentEntrySink;
using ObjectDialogs::TEntryList;
using ObjectDialogs::TListEntrySink;

struct TEntry {
    std::string Name;
    int Value = 0;
};

// The addresses point into the vector and become invalid when it reallocates, so they serve only
// to build a list and must not be kept across an append.
std::vector<const TEntry*> Pointers(const std::vector<TEntry>& list) {
    std::vector<const TEntry*> pointers;
    for (const TEntry& e : list) {
        pointers.push_back(&e);
    }
    return pointers;
}

std::vector<std::string> NamesOf(const std::vector<TEntry>& list) {
    std::vector<std::string> names;
    for (const TEntry& e : list) {
        names.push_back(e.Name);
    }
    return names;
}

TEST(EntryList, CopiesListItemsAndStoreStayAlignedThroughEveryCommand) {
    std::vector<TEntry> stored = {{"a", 1}, {"b", 2}, {"c", 3}};
    TListEntrySink<TEntry> sink(stored);
    TEntryList<TEntry> list(sink, Pointers(stored));
    EXPECT_EQ(list.Index(), 0);

    list.SetIndex(1);
    // Current gives the list's own copy, so the stored value is still 2 until Store is called.
    list.Current()->Value = 20;
    EXPECT_EQ(stored[1].Value, 2); // nothing reaches the store before a store
    list.Store();
    EXPECT_EQ(stored[1].Value, 20);

    // The copy takes its content from the current entry, b with 20, and only the name is new. The
    // result is the index of the added entry.
    EXPECT_EQ(list.AppendCopy("b2"), 3);
    EXPECT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[3].Value, 20);
    // A new entry starts from default values, hence Value 0 and not the 20 of the entry before it.
    EXPECT_EQ(list.AppendNew("d"), 4);
    EXPECT_EQ(stored[4].Value, 0);

    list.SetIndex(2);
    // Renaming also changes only the copy; the stored name follows with Store.
    list.Rename("c-renamed");
    EXPECT_EQ(stored[2].Name, "c");
    list.Store();
    EXPECT_EQ(NamesOf(stored), list.Names());

    // Remove returns the number of entries left, not an index. The current index goes from 2 to 1.
    EXPECT_EQ(list.Remove(2), 4);
    EXPECT_EQ(list.Index(), 1);
    EXPECT_EQ(NamesOf(stored), list.Names());
    EXPECT_EQ(NamesOf(stored), (std::vector<std::string>{"a", "b", "b2", "d"}));
}

TEST(EntryList, DeletingMovesToThePreviousOneOrStaysOnTheFirst) {
    // Removing index 0 leaves the index at 0, where b has moved up. Otherwise the entry before the
    // removed one becomes current: 1 leads to 0 and 2 leads to 1.
    const struct {
        int removed;
        int current;      // afterwards
        const char* name; // of the current one
    } cases[] = {{0, 0, "b"}, {1, 0, "a"}, {2, 1, "b"}};
    for (const auto& c : cases) {
        std::vector<TEntry> stored = {{"a"}, {"b"}, {"c"}};
        TListEntrySink<TEntry> sink(stored);
        TEntryList<TEntry> list(sink, Pointers(stored));
        list.SetIndex(c.removed);
        EXPECT_EQ(list.Remove(c.removed), 2);
        EXPECT_EQ(list.Index(), c.current) << c.removed;
        EXPECT_EQ(list.Current()->Name, c.name) << c.removed;
        EXPECT_EQ(stored.size(), 2u);
    }
}

TEST(EntryList, RemovingTheLastLeavesNoCurrentEntry) {
    std::vector<TEntry> stored = {{"only"}};
    TListEntrySink<TEntry> sink(stored);
    TEntryList<TEntry> list(sink, Pointers(stored));
    EXPECT_EQ(list.Remove(0), 0);
    // An empty list has index -1 and a null Current, so callers must test for null. Store, Rename
    // and Remove may still be called and do nothing.
    EXPECT_EQ(list.Index(), -1);
    EXPECT_EQ(list.Current(), nullptr);
    EXPECT_TRUE(stored.empty());
    list.Store(); // nothing to store
    list.Rename("x");
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(list.Remove(0), 0); // out of range: nothing
}

TEST(EntryList, DocumentSinkMakesOneCommandPerChangeOnTheKindsObjects) {
    Tkage doc;
    Tpolyhedron first;
    first.Name = "P1";
    doc.AddObject(&first);
    // Taken after the first polyhedron is added, so that the count covers just the three changes
    // made through the list.
    const std::size_t before = doc.GetUndoCount();

    TDocumentEntrySink<Tpolyhedron> sink(doc);
    TEntryList<Tpolyhedron> list(sink, {doc.GetPolyhedron(0)});
    list.Current()->Radius = 2.5;
    list.Store();
    EXPECT_EQ(doc.GetPolyhedron(0)->Radius, 2.5);
    list.AppendNew("P2");
    // Asserted, because the next line dereferences the object at index 1.
    ASSERT_EQ(doc.GetPolyhedronCount(), 2u);
    EXPECT_EQ(doc.GetPolyhedron(1)->Name, "P2");
    list.Remove(0);
    ASSERT_EQ(doc.GetPolyhedronCount(), 1u);
    EXPECT_EQ(doc.GetPolyhedron(0)->Name, "P2");
    // Store, AppendNew and Remove add one undo step each.
    EXPECT_EQ(doc.GetUndoCount(), before + 3);
}

// Entry i of a dialog's list is the document's object i of the kind, which
// the sink replaces and removes by that index: kinds mixed in the document
// still list in its order, each kind apart.
TEST(EntryList, DocumentEntriesListOneKindInTheDocumentsOrder) {
    Tkage doc;
    // The rvalue reference to the base lets temporaries of different kinds bind, and the named
    // parameter still has an address to pass on. The temporary ends with the statement that calls
    // this.
    const auto add = [&doc](Tbuttai&& object, const char* name) {
        object.Name = name;
        doc.AddObject(&object);
    };
    // The kinds are interleaved on purpose: P2 is the fourth object of the document but the second
    // polyhedron, so an index over all objects would give wrong results.
    add(Tpolyhedron(), "P1");
    add(Ttetto(), "T1");
    add(Tfree(), "F1");
    add(Tpolyhedron(), "P2");
    add(Tfree(), "F2");
    add(Ttetto(), "T2");
    add(Tpolyhedron(), "P3");

    const auto names = [](const auto& list) {
        std::vector<std::string> result;
        for (const auto* object : list) {
            result.push_back(object->Name);
        }
        return result;
    };
    EXPECT_EQ(names(DocumentEntries<Tpolyhedron>(doc)),
              (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(names(DocumentEntries<Ttetto>(doc)), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(names(DocumentEntries<Tfree>(doc)), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(names(DocumentObjectsOfKind(doc, CAD_FREE)), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_TRUE(DocumentEntries<TTree>(doc).empty());
    const std::vector<const Tpolyhedron*> polyhedra = DocumentEntries<Tpolyhedron>(doc);
    for (unsigned i = 0; i < polyhedra.size(); ++i) {
        // Pointers are compared, not names: entry i must be the very object that the document
        // returns for index i of that kind.
        EXPECT_EQ(polyhedra[i], doc.GetPolyhedron(i));
        EXPECT_EQ(polyhedra[i], doc.GetObjectOfKind(CAD_POLYHEDRON, static_cast<int>(i)));
    }
}

} // namespace

} // namespace objectdialogs_entrylist_test_file
