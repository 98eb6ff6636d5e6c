#pragma once
// Typical albedo values of thirteen ground surfaces, shown beside the yield
// settings' albedo input so that the user can pick one.

#include <string>
#include <vector>

struct TAlbedoReference {
    std::string name;      // program string table, section Albedo_data_frm
    std::string valueText; // "0.14 - 0.22 ", "0.18 "
};

std::vector<TAlbedoReference> AlbedoReferenceTable();

// The number format "0.##": at least one integer digit, at most two decimals,
// no trailing zeros.
std::string FormatAlbedo(double value);
