/*
 * Copies the displayed channels of result records into rows, for one inverter or the whole system.
 * Both functions walk the same channel list, so a series row and a single item's row cover the
 * same channels.
 */
#include "yield/resultrows.h"

const std::array<TChannelName, 21> kDisplayedChannels = {
    ChDirectIrr,        ChTotalIrr,      ChHorizontalIrr,   ChDiffuseIrr,
    ChReflectedIrr,     ChDcEnergy,      ChAcEnergy,        ChDcVoltage,
    ChDcCurrent,        ChPvTemperature, ChAirTemperature,  ChPvEfficiency,
    ChSpecificDc,       ChSpecificAc,    ChNormalDirectIrr, ChDiffuseHorizontalIrr,
    ChPerformanceRatio, ChWindSpeed,     ChJisEnergy,       ChYearlyVariationCorrection,
    ChControlCutback};

void ExtractChDataRows(std::vector<Tch_data>& rows,
                       std::vector<TDataEachTime>::const_iterator first,
                       std::vector<TDataEachTime>::const_iterator last, int inverter) {
    // Also catches a reversed range, whose negative length would turn into a huge reserve.
    if (first >= last) {
        return;
    }
    rows.reserve(rows.size() + static_cast<std::size_t>(last - first));
    for (auto record = first; record != last; ++record) {
        Tch_data row;
        row.chCount = record->chCount;
        row.time.SetTotalSeconds(record->time.GetTotalSeconds());
        row.missing = record->missing;
        for (TChannelName channel : kDisplayedChannels) {
            // Values sit at the channel's own number, not at its position in the displayed list.
            row.values[channel] = record->GetValue(channel, inverter);
        }
        rows.push_back(row);
    }
}

void FillChFromItemData(Tch& row, const TItemData& item, int inverter) {
    const TDataEachTime& record = item.data;
    // Leaves before the first write, so the row is never half filled.
    if (record.InverterCount() == 0) {
        return;
    }
    row.names = item.names;
    row.units = item.units;
    row.chCount = record.chCount;
    row.time.SetTotalSeconds(record.time.GetTotalSeconds());
    row.missing = record.missing;
    // Channels outside the list keep whatever the row held before the call.
    for (TChannelName channel : kDisplayedChannels) {
        row.values[channel] = record.GetValue(channel, inverter);
    }
}
