#pragma once
// The controller of the result graphs of a yield run: the day, month and year
// power graphs, the live day graph of a run, and the three economy graphs. It
// puts result rows into the model's grid of 8 axes by 5 series by the fixed
// channel map, decides from a graph plot which series are shown with which
// legend texts, colours and ranges, and lays the value axes out around the
// plot frame by the axes in use. The graph's settings file gives the items
// their roles: 0 and 1 the legends, 2 to 8 and 18 the axis titles, 9 to 17
// the information texts.

#include "core/colorsetting.h"
#include "graphs/graphctrl.h"
#include "graphs/lineproducer.h"
#include "graphs/plotchart.h"
#include "yield/resultrow.h"

class Twatt;

#include <string>
#include <vector>

constexpr int GraphAxisCount = kGraphJikuCount;
constexpr int GraphSeriesPerAxis = kGraphKeiCount;
// Fills every position without a row: the views leave a gap there.
constexpr double GraphFillerValue = 1e-10;
// The output-control rate's channel; it has no row value, the line producer gives it.
constexpr int kGraphControlChannel = 45;

// Where a result channel goes in the power graph: (axis, series); false for a
// channel without a place (12 to 44, 45 being the control line of (7, 0)).
bool ChannelSeriesMap(int channel, int& jiku, int& kei);
// The legend text of a channel: per time step on day graphs, as totals per
// period on month and year graphs.
std::string ChannelLegendText(int channel, bool dayGraph);

// The index of the first row at the hour, or the row before it when that row
// is not on the full hour; 0 when no row has the hour.
std::size_t FindFirstRowAtHour(const std::vector<Tch_data>& rows, int hour);
// The index of the first row at the hour; without one the last index, or 0
// when the last row lies before 4:00.
std::size_t FindLastRowAtHour(const std::vector<Tch_data>& rows, int hour);

class Tgraph_ctrl_vsx : public Tgraph_ctrl {
public:
    // Every position below count: the channel's value of the row, or the
    // filler where there is no row; the control line from the producer; with
    // times, the x values (t - 04:00) / 16 h of the rows. 1.
    virtual int SetPowerData(const std::vector<Tch>& rows, int count, IGraphLineProducer& producer,
                             bool withTimes);
    // The rows from 4:00 (or the row before) to the first row at 20:00 as
    // full rows with the template's names and units, then SetPowerData with
    // times; 0 when no row was taken.
    virtual int SetDayRows(const std::vector<Tch_data>& rows, const Tch& channelTemplate,
                           IGraphLineProducer& producer);
    // The series alone, over what the last Draw painted.
    virtual bool DrawSeries(TCanvas& canvas);
    virtual bool ConfigurePowerGraph(const Tgraph_plot& plot, bool showControlRate);
    // count fillers appended to every one of the 40 series. True.
    virtual bool PadSeries(int count);
    // The information texts of items 9 to 17 around a power graph: period and
    // title, subtitle, location, capacity, output-control state, inverter
    // efficiency and selection, controlled capacity, the date of a maximum or
    // minimum day. periodKind 0 day, 1 month, else year; isMetpv: the weather
    // database is one of the METPV sets; databaseKind its kind; inverter the
    // one the chart draws (-1 the whole system). True.
    virtual bool SetPowerInfoTexts(const Twatt& results, int periodKind, bool isMetpv,
                                   int databaseKind, int inverter);
    // The economy graphs: shown series, legend, ranges, the money axis'
    // title with the plot's money unit (the unit text of its channel 2) and
    // the colours. True.
    virtual bool ConfigureEnergyBalanceGraph(const Tgraph_plot& plot);
    virtual bool ConfigureRecoveryGraph(const Tgraph_plot& plot);
    virtual bool ConfigureChargeGraph(const Tgraph_plot& plot);
    // White background for printing.
    virtual void SetPrintBackground();
    // The view's colour white (0xFFFFFF), as the summary print draws its graphs.
    void SetViewColourWhite() { SetPrintBackground(); }
    // Each value axis of the plot that shows a series titled "%s ( %s )" with
    // the name and unit of its first series' channel. True.
    bool SetAxisTexts(const Tgraph_plot& plot);
    // The range and tick step of the view axis from the plot's axis, or from
    // the data when the plot's axis has no usable range. True.
    virtual bool ScaleAxis(int plotAxis, int viewAxis, const Tgraph_plot& plot);
    // The same for the range min to max.
    bool ScaleAxisTo(int viewAxis, double min, double max);

    // The graph colour set the configurations apply; the program's by default
    // (not owned; it outlives the controller).
    void SetColorSetting(const TColorSetting* colors) { colors_ = colors; }

protected:
    // Background, frame and axis colours from the colour set; the money (or
    // auxiliary) axis takes the auxiliary-line colour.
    void ApplyGraphColors(int auxiliaryAxis);

private:
    struct TEconomySeries {
        int series; // the economy series an entry's channel names
        int jiku;
        int kei;
        std::string text;
    };
    bool ConfigureEconomyGraph(const Tgraph_plot& plot, const std::vector<TEconomySeries>& table,
                               int legendItem, bool takesAngles, int moneyAxis,
                               const std::string& moneyTitle);

    const TColorSetting* colors_ = nullptr;
};
