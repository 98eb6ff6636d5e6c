#pragma once
// The display names of the fourteen weather-database kinds, as the program
// string table holds them now (section FormFacilityInformation).

#include <string>
#include <vector>

// Appends the names of kinds 0 to 13 in order, empty ones too; the list is
// not cleared first, so from an empty list entry i names kind i.
void GetMeteoDBNames(std::vector<std::string>& names);
