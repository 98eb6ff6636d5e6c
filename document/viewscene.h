#pragma once
// The scene plates the views of one model share (TCadManager::GetViewScene):
// what a build of them depends on besides the objects, and the build.

#include <cstdint>
#include <vector>

class TColorSetting;
class Tplate;

// The colour scheme (compared by address), whether the sun is shown and,
// when it is, the model time and radii it was placed for, and the model's
// month (trees take their foliage from it).
struct TViewSceneKey {
    const TColorSetting* colours = nullptr;
    bool withSun = false;
    int32_t sunSeconds = 0;
    double sunRadius = 0.0;
    double skyRadius = 0.0;
    int month = 0;
    bool operator==(const TViewSceneKey&) const = default;
};

// The object plates (no sections) and the section plates of one build, with
// the plate generation they belong to.
struct TViewScene {
    std::vector<Tplate*> objectPlates;
    std::vector<Tplate*> sectionPlates;
    uint64_t generation = 0;
};
