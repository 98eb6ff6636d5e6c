#pragma once
// The fit rule of rows of racks: a spacing runs from one rack's origin to the
// next one's, so a spacing below the rack's own extent along it lays the
// racks into each other. The rack settings of the roof-plan editor and the
// design wizard's stands refuse such a spacing with the least one that fits,
// in the length unit of the program.

#include <string>

class Tmdl_set_param;

// The refusal of a spacing below the extent (both metres), made from the
// message format with the spacing and the least spacing as its two %s; empty
// when the spacing fits. The least spacing is the shortest length text that
// reads back as at least the extent, so that typing it passes.
std::string RackSpacingFault(double spacing, double extent, const std::string& format);

// The rack settings' two spacings, A across and B up the slope, against the
// extents of one rack (LayoutGridOf); empty when both fit. Without a module
// size (the default settings) there is no extent to check.
std::string RackSpacingRefusal(const Tmdl_set_param& params);
