#pragma once
// The economy report: the monthly results of the last economy run as a report
// table, one row per month, the month column and six channels (generation,
// generation per kW of capacity, load, charge reduction, selling and purchase
// charge), with plain summaries, its CSV file and its printed table.

#include "core/rect.h"
#include "reports/chohyo.h"
#include "reports/powerchohyo.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;
class TCsv;
class TEcono;
struct Tch;

class TEconoChohyo : public Tchohyo {
public:
    static constexpr int kChannelCount = 6;
    static constexpr int kItemCount = kChannelCount + 1;
    // The settings section tag of the economy report (.ecs files, document).
    static constexpr int16_t kSettingsTag = 1537;

    // The standard layout and no rows; econo (not owned) may be null, then the
    // channels have no names and BuildRows changes nothing.
    explicit TEconoChohyo(TEcono* econo);
    TEconoChohyo(const TEconoChohyo& other);
    TEconoChohyo& operator=(const TEconoChohyo& other);
    ~TEconoChohyo() override;

    // The channel names and units of the economics model's currency, the
    // empty title, and each channel column's unit from the channel it shows.
    void InitColumns();
    // A unit to each column of a channel (item 1..6) from that channel, so a
    // column moved elsewhere keeps its own unit; other columns keep theirs.
    void ApplyChannelUnits();
    // The items from the model's monthly series; capacity in kW (0 gives 0
    // per kW). Without a model, or when collecting the months fails, the
    // report stays as it was.
    void BuildRows(double capacity);
    // The six-channel month rows of the two series, limited to the months
    // both hold.
    static void CollectMonthlyRows(std::vector<Tch>& out, const std::vector<Tch>& power,
                                   const std::vector<Tch>& charges, double capacity);

    // Column edits in channel numbers (item = channel + 1; the month column
    // reads -1). SetFieldConfig leaves the month column and negative indices alone.
    bool GetFieldConfig(int column, int32_t& channel, bool& inUse, int32_t& countingType,
                        int32_t& digits, std::string& unit, std::string& name) const;
    void SetFieldConfig(int column, int32_t channel, bool inUse, int32_t countingType,
                        int32_t digits, const std::string& unit, const std::string& name);

    // The month label of the column's maximum; empty without one.
    std::string GetMaxTimeText(int column) const;

    // The title line, the headings, the months and the four summary lines,
    // in one write through a temporary file: a failure shows the FailToAccess
    // message once and leaves the previous file as it was.
    bool SaveCsv(const std::string& fileName);
    void AddTitleRows(TCsv& table, int& row) const;
    void AddSummaryRows(TCsv& table, int& row) const;

    // The title line and the table under it on the current printer page,
    // the table 1.2 lines below the rectangle's top; starts no page.
    void PrintPage(TCanvas& printer, const TRect& rect);
    // The table on any canvas, 1.2 lines below the top (the caller's heading
    // goes there), the rectangle cleared first.
    void Print(TCanvas& canvas, TRect rect) override;

    // The title as the CSV and the printed page show it: with the money
    // notice of the last economy run (a stopped run's period, the prices
    // when no tariff file's plan gave them).
    std::string TitleLine() const;
    // The notice, or the empty text when the model's prices came from a tariff file.
    std::string PriceNotice() const;
    // The model's money notice (TEcono::MoneyNotice); "" without a model.
    std::string MoneyNotice() const;
    // The report's kind as its window heads it: "[Annual]", or the period a
    // stopped run's records cover.
    std::string TypeText() const;

    TEcono* GetEcono() const { return econo_; }
    void SetEcono(TEcono* econo) { econo_ = econo; }
    const std::vector<Tch_name>& GetItemNames() const { return channels_; }
    const std::string& GetTitle() const { return title_; }

protected:
    // Item 0: the month column as the layout and as a filled table head it;
    // item n: channel n - 1 of the economics model's report series, in the
    // current edition's words.
    std::vector<TFieldConfig> StandardHeadings(int32_t item) const override;

private:
    void MakeStandardLayout();

    TEcono* econo_ = nullptr;
    std::vector<Tch_name> channels_;
    std::string title_;
};
