#pragma once
// The object ids inside the carried sections of houses and free shapes, whose
// kinds this program does not build yet: PV arrays on those objects refer to
// them by id, so no new object may take one.

#include <cstdint>
#include <vector>

struct TCarriedSection;

// Appends the ids of the object records in the section (houses: the id
// section of each record, else the id of its base record; free shapes: the id
// of the base record). Other tags, and whatever of a section is cut short,
// add nothing.
void CollectCarriedIds(const TCarriedSection& section, std::vector<int32_t>& ids);
