/*
 * Checks how TSiteAccess adds, replaces and deletes the sites of a document through its undo
 * history. The fixture gives the model a history, and the tests read the outcome both from the
 * site list and from the history's steps and names.
 */
#include "sitetools/siteaccess.h"

#include "document/cadmanager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace sitetools_siteaccess_test_file {

namespace {

// A site with three points. The x value and the point count are what the tests use to tell one
// state of a site from another.
Tsikiti NamedSite(const std::string& name, double x) {
    Tsikiti site;
    site.SetName(name);
    site.SetX(x);
    site.AddPoint({0, 0});
    site.AddPoint({10, 0});
    site.AddPoint({10, 10});
    return site;
}

class SiteAccess : public ::testing::Test {
protected:
    SiteAccess() : history(new Dvk::Command::TComManager()), sites(&model) {
        model.SetComManager(history);
    }
    TCadManager::THistoryPtr history;
    TCadManager model;
    TSiteAccess sites;
};

} // namespace

TEST_F(SiteAccess, AddIsOneStepThatUndoTakesBack) {
    sites.Add(NamedSite("A", 1));
    sites.Add(NamedSite("B", 2));
    ASSERT_EQ(sites.GetCount(), 2);
    EXPECT_EQ(history->GetUndoCount(), 2u);
    history->Undo();
    ASSERT_EQ(sites.GetCount(), 1);
    EXPECT_EQ(sites.Get(0)->GetName(), "A");
    // The undone Add of B is behind us, so this delete becomes the newest step and the next Undo
    // restores A.
    sites.Delete(0);
    EXPECT_EQ(sites.GetCount(), 0);
    history->Undo();
    EXPECT_EQ(sites.Get(0)->GetName(), "A");
}

TEST_F(SiteAccess, SetKeepsItsOwnCopiesThroughUndoAndRedo) {
    sites.Add(NamedSite("A", 1));
    // Held across Set, Undo and Redo to show that the values change inside the same object.
    Tsikiti* listed = sites.Get(0);
    Tsikiti edited = NamedSite("A", 7);
    edited.AddPoint({0, 10});
    sites.Set(0, edited);
    // The listed site took the values; it stays the list's own object.
    EXPECT_EQ(sites.Get(0), listed);
    EXPECT_NE(sites.Get(0), &edited);
    EXPECT_DOUBLE_EQ(listed->GetX(), 7.0);
    EXPECT_EQ(listed->GetPointCount(), 4);
    // Changing the argument afterwards changes nothing in the document.
    edited.SetX(99);
    edited.ClearPoints();
    EXPECT_DOUBLE_EQ(listed->GetX(), 7.0);
    EXPECT_EQ(listed->GetPointCount(), 4);
    history->Undo();
    EXPECT_DOUBLE_EQ(listed->GetX(), 1.0);
    EXPECT_EQ(listed->GetPointCount(), 3);
    // The argument was changed to 99 and lost its points after Set. Redo still gives 7 and four
    // points, so the step must hold values of its own.
    history->Redo();
    EXPECT_DOUBLE_EQ(listed->GetX(), 7.0);
    EXPECT_EQ(listed->GetPointCount(), 4);
}

TEST_F(SiteAccess, SetIsNamedAfterTheKindWhateverTheSitesName) {
    sites.Add(NamedSite("A", 1));
    sites.Set(0, NamedSite("Garden", 2));
    ASSERT_FALSE(history->GetUndoNames().empty());
    // The newest step comes first in the list of names, so front() is the Set and not the Add
    // before it.
    EXPECT_EQ(history->GetUndoNames().front(), "[変更]Site");
}

TEST_F(SiteAccess, BadIndicesThrowAndRecordNothing) {
    sites.Add(NamedSite("A", 1));
    const std::size_t steps = history->GetUndoCount();
    // With one site, index 1 is the first past the end. The step count afterwards shows that a
    // refused call leaves no empty step in the history.
    for (int bad : {-1, 1, 5}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(sites.Get(bad), std::out_of_range);
        EXPECT_THROW(sites.Set(bad, NamedSite("B", 2)), std::out_of_range);
        EXPECT_THROW(sites.Delete(bad), std::out_of_range);
    }
    EXPECT_EQ(history->GetUndoCount(), steps);
    EXPECT_EQ(sites.GetCount(), 1);
}

} // namespace sitetools_siteaccess_test_file
