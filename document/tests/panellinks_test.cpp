#include "document/panellinks.h"

#include "model/build.h"
#include "model/panel.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace document_panellinks_test_file {

namespace {

Tpanel* RoofArray(std::vector<std::unique_ptr<Tbuttai>>& owned, int kind, int hostId, int item) {
    auto p = std::make_unique<Tpanel>();
    p->HostKind = kind;
    p->HostId = hostId;
    p->HostItem = item;
    Tpanel* raw = p.get();
    owned.push_back(std::move(p));
    return raw;
}

// Roof plans as lists of module-array numbers per host id, deletions logged.
struct TFakePlans {
    std::map<int32_t, std::vector<int32_t>> numbers;
    std::vector<int32_t> deleted;

    TRoofPanelPlans Access() {
        TRoofPanelPlans a;
        a.Count = [this](const Tbuttai& h) { return static_cast<int>(numbers[h.Id].size()); };
        a.Number = [this](const Tbuttai& h, int i) {
            return numbers[h.Id][static_cast<std::size_t>(i)];
        };
        a.Delete = [this](Tbuttai& h, int i) {
            auto& list = numbers[h.Id];
            deleted.push_back(list[static_cast<std::size_t>(i)]);
            list.erase(list.begin() + i);
        };
        return a;
    }
};

TEST(PanelLinks, DuplicateLinksKeepTheFirstInListOrder) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host;
    host.Id = 7;
    Tpanel* a = RoofArray(owned, 0, 7, 2);
    Tpanel* b = RoofArray(owned, 0, 7, 2);
    Tpanel* c = RoofArray(owned, 0, 7, 2);
    Tpanel* d = RoofArray(owned, 0, 7, 5);
    TFakePlans plans;
    plans.numbers[7] = {2, 5};
    PanelLinks::SyncRoofPanels({a, &host, b, c, d}, plans.Access());
    EXPECT_EQ(a->HostId, 7);
    for (const Tpanel* p : {b, c}) {
        EXPECT_EQ(p->HostKind, -1);
        EXPECT_EQ(p->HostId, -1);
        EXPECT_EQ(p->HostItem, -1);
    }
    EXPECT_TRUE(plans.deleted.empty());
    EXPECT_EQ(a->HostItem, 0);
    EXPECT_EQ(d->HostItem, 1);
}

TEST(PanelLinks, PlanIsPrunedToTheRenderedArraysFromTheBack) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host, bare;
    host.Id = 3;
    bare.Id = 4;
    Tpanel* three = RoofArray(owned, 0, 3, 3);
    Tpanel* one = RoofArray(owned, 0, 3, 1);
    Tpanel* stray = RoofArray(owned, 0, 99, 0);
    TFakePlans plans;
    plans.numbers[3] = {0, 1, 2, 3};
    plans.numbers[4] = {0, 1};
    PanelLinks::SyncRoofPanels({&host, three, one, &bare, stray}, plans.Access());
    EXPECT_EQ(plans.numbers[3], (std::vector<int32_t>{1, 3}));
    EXPECT_TRUE(plans.numbers[4].empty());
    EXPECT_EQ(plans.deleted, (std::vector<int32_t>{2, 0, 1, 0}));
    EXPECT_EQ(one->HostItem, 0);
    EXPECT_EQ(three->HostItem, 1);
    EXPECT_EQ(stray->HostId, 99);
    EXPECT_EQ(stray->HostItem, 0);
}

TEST(PanelLinks, PlanWithAsManyArraysIsLeftAlone) {
    std::vector<std::unique_ptr<Tbuttai>> owned;
    Tbuild host;
    host.Id = 1;
    Tpanel* a = RoofArray(owned, 0, 1, 8);
    Tpanel* b = RoofArray(owned, 0, 1, 6);
    TFakePlans plans;
    plans.numbers[1] = {0, 1};
    PanelLinks::SyncRoofPanels({&host, a, b}, plans.Access());
    EXPECT_TRUE(plans.deleted.empty());
    EXPECT_EQ(b->HostItem, 0);
    EXPECT_EQ(a->HostItem, 1);
}

TEST(PanelLinks, FindById) {
    EXPECT_EQ(PanelLinks::FindPanelById({}, 3), nullptr);
    std::vector<Tpanel> arrays(7);
    std::vector<const Tpanel*> view;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        arrays[i].Id = static_cast<int32_t>(10 + 2 * i);
        view.push_back(&arrays[i]);
    }
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        EXPECT_EQ(PanelLinks::FindPanelById(view, arrays[i].Id), &arrays[i]) << i;
        EXPECT_EQ(PanelLinks::FindPanelById(view, arrays[i].Id + 1), nullptr) << i;
    }
    EXPECT_EQ(PanelLinks::FindPanelById(view, -5), nullptr);
    const std::vector<const Tpanel*> one = {&arrays[0]};
    EXPECT_EQ(PanelLinks::FindPanelById(one, 10), &arrays[0]);
    EXPECT_EQ(PanelLinks::FindPanelById(one, 11), nullptr);
}

} // namespace

}  // namespace document_panellinks_test_file
