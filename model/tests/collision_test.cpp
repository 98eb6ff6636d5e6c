/*
 * Checks which pairs of objects Tbuttai::Intersects reports as colliding, using boxes whose kind
 * can be chosen freely. TCube turns two corners into six plates, and its kind decides which
 * collision rule applies. The plates exist only after MakePlates, so each test calls it on both
 * boxes before asking for a collision.
 */
#include "model/buttai.h"

#include <gtest/gtest.h>

namespace model_collision_test_file {

namespace {

// An axis-parallel box of the tests, made of its six faces.
class TCube : public Tbuttai {
public:
    // The corners are stored unsorted; lo must hold the smaller coordinates for the faces to be
    // wound as described in MakePlates.
    TCube(int kind, TPoint3 lo, TPoint3 hi) : kind_(kind), lo_(lo), hi_(hi) {}
    int GetCadType() const override { return kind_; }
    int MakePlates(int, const TColorSetting*) override {
        SetPlateCount(6);
        // Index 0 is the low side and 1 the high side, so a corner is picked by three indices.
        const double x[2] = {lo_.x, hi_.x};
        const double y[2] = {lo_.y, hi_.y};
        const double z[2] = {lo_.z, hi_.z};
        auto face = [&](int i, TPoint3 a, TPoint3 b, TPoint3 c, TPoint3 d) {
            Tplate& p = Plates[static_cast<std::size_t>(i)];
            p.SetPointCount(4);
            p.SetPoint(0, a);
            p.SetPoint(1, b);
            p.SetPoint(2, c);
            p.SetPoint(3, d);
            p.kind = kind_;
            p.serial = i;
        };
        // Corners run so that the right-hand normal points into the box. Face 0 goes along +x,
        // then +y, which gives +z, upwards from the bottom. A new face should keep this winding.
        face(0, {x[0], y[0], z[0]}, {x[1], y[0], z[0]}, {x[1], y[1], z[0]}, {x[0], y[1], z[0]});
        face(1, {x[0], y[0], z[1]}, {x[0], y[1], z[1]}, {x[1], y[1], z[1]}, {x[1], y[0], z[1]});
        face(2, {x[0], y[0], z[0]}, {x[0], y[1], z[0]}, {x[0], y[1], z[1]}, {x[0], y[0], z[1]});
        face(3, {x[1], y[0], z[0]}, {x[1], y[0], z[1]}, {x[1], y[1], z[1]}, {x[1], y[1], z[0]});
        face(4, {x[0], y[0], z[0]}, {x[0], y[0], z[1]}, {x[1], y[0], z[1]}, {x[1], y[0], z[0]});
        face(5, {x[0], y[1], z[0]}, {x[1], y[1], z[0]}, {x[1], y[1], z[1]}, {x[0], y[1], z[1]});
        return 6;
    }

private:
    int kind_;
    TPoint3 lo_;
    TPoint3 hi_;
};

} // namespace

TEST(Collision, OverlappingBoxesCollide) {
    TCube a(0, {0, 0, 0}, {2, 2, 2});
    TCube b(0, {1, 1, 1}, {3, 3, 3});
    a.MakePlates(0, nullptr);
    b.MakePlates(0, nullptr);
    EXPECT_TRUE(Tbuttai::Intersects(a, b));
    EXPECT_TRUE(Tbuttai::Intersects(b, a));
    // A box fills the same space as itself, yet an object must not collide with itself.
    EXPECT_FALSE(Tbuttai::Intersects(a, a));
}

TEST(Collision, SeparateBoxesDoNot) {
    TCube a(0, {0, 0, 0}, {2, 2, 2});
    // Only x has a gap, from 2 to 5; y and z coincide, so one separated axis is enough.
    TCube b(0, {5, 0, 0}, {7, 2, 2});
    a.MakePlates(0, nullptr);
    b.MakePlates(0, nullptr);
    EXPECT_FALSE(Tbuttai::Intersects(a, b));
}

TEST(Collision, SkylinesAndSectionsNeverCollide) {
    for (int kind : {15, 16}) {
        TCube a(0, {0, 0, 0}, {2, 2, 2});
        // These are the corners of the overlapping pair above, so the kind alone makes the answer
        // false, on either side of the call.
        TCube b(kind, {1, 1, 1}, {3, 3, 3});
        a.MakePlates(0, nullptr);
        b.MakePlates(0, nullptr);
        EXPECT_FALSE(Tbuttai::Intersects(a, b)) << kind;
        EXPECT_FALSE(Tbuttai::Intersects(b, a)) << kind;
    }
}

TEST(Collision, TouchingBoxesAreTestedPlateByPlateOnlyForArraysAndFreeShapes) {
    // Face to face at x = 2: the boxes touch.
    int collided = 0;
    for (int kind : {0, 1, 5}) {
        // This box stays kind 0 throughout: one loose partner is enough for the plate test.
        TCube a(0, {0, 0, 0}, {2, 2, 2});
        TCube b(kind, {2, 0, 0}, {4, 2, 2});
        a.MakePlates(0, nullptr);
        b.MakePlates(0, nullptr);
        const bool hit = Tbuttai::Intersects(a, b);
        if (kind == 0) {
            EXPECT_FALSE(hit); // the boxes do not overlap strictly
        }
        // A count of 2 stands for kinds 1 and 5 only because kind 0 is checked separately to miss.
        collided += hit ? 1 : 0;
    }
    // The shared face is found by the plate test for both loose kinds.
    EXPECT_EQ(collided, 2);
}

}  // namespace model_collision_test_file
