#pragma once
// Rows from the result series for one inverter or the whole system (-1): the
// channels a graph or table shows (0 to 16, 23, 37, 38, 44); every other
// channel of a row stays 0.

#include "yield/resultrow.h"
#include "yield/timeseries.h"

#include <array>
#include <vector>

// The displayed channel set.
extern const std::array<TChannelName, 21> kDisplayedChannels;

// Appends one row per record of [first, last), in order.
void ExtractChDataRows(std::vector<Tch_data>& rows,
                       std::vector<TDataEachTime>::const_iterator first,
                       std::vector<TDataEachTime>::const_iterator last, int inverter);

// Names, units, count, time, flag and the displayed channels from the item;
// an item whose record holds no inverters leaves the row as it was.
void FillChFromItemData(Tch& row, const TItemData& item, int inverter);
