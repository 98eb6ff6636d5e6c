#pragma once
// The sections of the plan records and of a utility's residential and
// industrial blocks in the tariff files, described once for both directions:
// a visitor either writes each section in turn or, given the tag of the
// section being read, reads the one that matches.

#include "economics/companytariff.h"

#include "core/binfile.h"
#include "core/sections.h"

#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace Tariff::Records {

// Writes each described section, in the order described.
class TWriter {
public:
    explicit TWriter(HBINFILE file) : file_(file) {}

    template <std::size_t N>
    void Pairs(int32_t tag, std::array<int32_t, N>& limits, std::array<double, N>& values) {
        const int32_t at = Begin(tag);
        BinWriteInt(file_, static_cast<int32_t>(N));
        for (std::size_t i = 0; i < N; ++i) {
            BinWriteInt(file_, limits[i]);
            BinWriteDouble(file_, values[i]);
        }
        End(at);
    }
    void Doubles(int32_t tag, std::initializer_list<double*> values) {
        const int32_t at = Begin(tag);
        for (double* v : values) {
            BinWriteDouble(file_, *v);
        }
        End(at);
    }
    void Hours(int32_t tag, THourBands& hours) {
        const int32_t at = Begin(tag);
        for (int32_t h : hours) {
            BinWriteInt(file_, h);
        }
        End(at);
    }
    void Season(int32_t tag, TSeason& season) {
        const int32_t at = Begin(tag);
        BinWriteInt(file_, season.Start);
        BinWriteInt(file_, season.End);
        End(at);
    }
    // int32 count, then the int32 or double values.
    template <typename T, std::size_t N> void Counted(int32_t tag, std::array<T, N>& values) {
        const int32_t at = Begin(tag);
        BinWriteInt(file_, static_cast<int32_t>(N));
        for (T v : values) {
            if constexpr (std::is_same_v<T, double>) {
                BinWriteDouble(file_, v);
            } else {
                BinWriteInt(file_, v);
            }
        }
        End(at);
    }
    void BandPrices(int32_t tag, std::array<std::array<double, 4>, 3>& prices) {
        const int32_t at = Begin(tag);
        BinWriteInt(file_, 3);
        BinWriteInt(file_, 4);
        for (const auto& band : prices) {
            for (double v : band) {
                BinWriteDouble(file_, v);
            }
        }
        End(at);
    }
    // A price and a kWh limit, the limit written as a double.
    void PriceAndLimit(int32_t tag, double& price, int32_t& limit) {
        const int32_t at = Begin(tag);
        BinWriteDouble(file_, price);
        BinWriteDouble(file_, limit);
        End(at);
    }
    void Rates(int32_t tag, TSellRate& rates) {
        const int32_t at = Begin(tag);
        rates.Write(file_, true);
        End(at);
    }
    // int32 count, then that many records from place 0, each closed by its
    // end section.
    template <typename Plan, std::size_t N, typename Visit>
    void Plans(int32_t tag, std::array<Plan, N>& plans, int32_t count, Visit visit) {
        const int32_t at = Begin(tag);
        BinWriteInt(file_, count);
        for (int32_t i = 0; i < count; ++i) {
            visit(*this, plans[static_cast<std::size_t>(i)]);
            BinWriteEndSection(file_);
        }
        End(at);
    }
    int32_t LastCount() const { return -1; }

private:
    // Sections nest (a plan list holds records of sections), so each keeps
    // its own placeholder.
    int32_t Begin(int32_t tag) {
        int32_t position = 0;
        BinBeginSection(file_, tag, position);
        return position;
    }
    void End(int32_t position) { BinEndSection(file_, position); }

    HBINFILE file_;
};

// Reads the described section whose tag is the one being read; the file ends
// at that section's end for every read, and a value the section does not hold
// keeps what it was. A count the rest of the section cannot hold (negative, or
// more values or records than its bytes could carry) marks the block damaged
// and reads nothing of that section, so no count makes the reader loop beyond
// the file's bytes.
class TReader {
public:
    // damaged (when given) is set when a count is impossible.
    TReader(HBINFILE file, int32_t tag, bool* damaged = nullptr)
        : file_(file), tag_(tag), damaged_(damaged) {}

    template <std::size_t N>
    void Pairs(int32_t tag, std::array<int32_t, N>& limits, std::array<double, N>& values) {
        if (tag != tag_) {
            return;
        }
        const int32_t count = Count(12);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t limit = BinReadInt(file_);
            const double value = BinReadDouble(file_);
            if (static_cast<std::size_t>(i) < N) {
                limits[static_cast<std::size_t>(i)] = limit;
                values[static_cast<std::size_t>(i)] = value;
            }
        }
    }
    void Doubles(int32_t tag, std::initializer_list<double*> values) {
        if (tag == tag_) {
            for (double* v : values) {
                *v = BinReadDoubleOr(file_, *v);
            }
        }
    }
    void Hours(int32_t tag, THourBands& hours) {
        if (tag == tag_) {
            for (int32_t& h : hours) {
                h = BinReadIntOr(file_, h);
            }
        }
    }
    void Season(int32_t tag, TSeason& season) {
        if (tag == tag_) {
            season.Start = BinReadIntOr(file_, season.Start);
            season.End = BinReadIntOr(file_, season.End);
        }
    }
    // Values beyond the array's size are read and dropped.
    template <typename T, std::size_t N> void Counted(int32_t tag, std::array<T, N>& values) {
        if (tag != tag_) {
            return;
        }
        const int32_t count = Count(static_cast<int32_t>(sizeof(T)));
        for (int32_t i = 0; i < count; ++i) {
            T v;
            if constexpr (std::is_same_v<T, double>) {
                v = BinReadDouble(file_);
            } else {
                v = BinReadInt(file_);
            }
            if (static_cast<std::size_t>(i) < N) {
                values[static_cast<std::size_t>(i)] = v;
            }
        }
    }
    // Band-major: bands x seasons doubles; values beyond the record's 3 x 4
    // are read and dropped.
    void BandPrices(int32_t tag, std::array<std::array<double, 4>, 3>& prices) {
        if (tag != tag_) {
            return;
        }
        const int32_t bands = BinReadIntOr(file_, 0);
        const int32_t seasons = BinReadIntOr(file_, 0);
        const int64_t room = BinRemaining(file_) / 8;
        if (bands < 0 || seasons < 0 || bands > room || seasons > room ||
            static_cast<int64_t>(bands) * seasons > room) {
            Damage();
            return;
        }
        for (int32_t b = 0; b < bands; ++b) {
            for (int32_t s = 0; s < seasons; ++s) {
                const double v = BinReadDouble(file_);
                if (b < 3 && s < 4) {
                    prices[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)] = v;
                }
            }
        }
    }
    void PriceAndLimit(int32_t tag, double& price, int32_t& limit) {
        if (tag != tag_) {
            return;
        }
        price = BinReadDoubleOr(file_, price);
        const double stored = BinReadDoubleOr(file_, limit);
        // Truncated toward zero; a value no int32 holds keeps the limit.
        if (std::isfinite(stored) && stored > -2147483649.0 && stored < 2147483648.0) {
            limit = static_cast<int32_t>(stored);
        }
    }
    void Rates(int32_t tag, TSellRate& rates) {
        if (tag == tag_) {
            rates.Read(file_, true);
        }
    }
    template <typename Plan, std::size_t N, typename Visit>
    void Plans(int32_t tag, std::array<Plan, N>& plans, int32_t, Visit visit) {
        lastCount_ = -1;
        if (tag != tag_) {
            return;
        }
        // Each record takes at least its end section.
        const int32_t count = Count(8);
        int32_t read = 0;
        for (int32_t i = 0; i < count && !IsDamaged(); ++i) {
            Plan surplus;
            Plan& plan =
                static_cast<std::size_t>(i) < N ? plans[static_cast<std::size_t>(i)] : surplus;
            const TReadResult result = ReadRecord(file_, [&](HBINFILE f, int32_t t, int32_t) {
                TReader inner(f, t, damaged_);
                visit(inner, plan);
            });
            if (result == TReadResult::BadLength) {
                break;
            }
            if (static_cast<std::size_t>(i) < N) {
                read = i + 1;
            }
        }
        lastCount_ = read;
    }
    // The records read into places by the last plan list read.
    int32_t LastCount() const { return lastCount_; }

private:
    // A count of items of itemBytes each that the rest of the section holds;
    // 0 (and the block damaged) for any other.
    int32_t Count(int32_t itemBytes) {
        const int32_t count = BinReadIntOr(file_, 0);
        if (count < 0 || count > BinRemaining(file_) / itemBytes) {
            Damage();
            return 0;
        }
        return count;
    }
    void Damage() {
        if (damaged_) {
            *damaged_ = true;
        }
    }
    bool IsDamaged() const { return damaged_ && *damaged_; }

    HBINFILE file_;
    int32_t tag_;
    bool* damaged_;
    int32_t lastCount_ = -1;
};

// The basic charge pair, sections 2 and 3 of the plans that offer sizes.
template <typename V, typename Plan> void VisitBasicCharge(V& v, Plan& p) {
    v.Pairs(2, p.SizeLimit, p.BasicCharge);
    v.Doubles(3, {&p.UnitBasicCharge});
}

// The sections of each plan record, in ascending tags.
template <typename V> void VisitPlan(V& v, TMeteredLightingPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.MinimumCharge});
    v.Pairs(5, p.TierLimit, p.TierPrice);
}
template <typename V> void VisitPlan(V& v, TTimeLightingPlan& p) {
    VisitBasicCharge(v, p);
    v.Hours(4, p.HourBands);
    v.Pairs(5, p.TierLimit, p.TierPrice);
    v.Doubles(6, {&p.NightPrice});
}
template <typename V> void VisitPlan(V& v, TThreeBandLightingPlan& p) {
    VisitBasicCharge(v, p);
    v.BandPrices(4, p.BandPrice);
    v.Counted(5, p.SeasonStart);
    v.Hours(6, p.HourBands);
}
template <typename V> void VisitPlan(V& v, TPeakShiftPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.PeakPrice});
    v.Pairs(5, p.TierLimit, p.TierPrice);
    v.Doubles(6, {&p.NightPrice});
    v.Hours(7, p.HourBands);
    v.Season(8, p.Summer);
}
template <typename V> void VisitPlan(V& v, TSeasonLowTensionPlan& p) {
    v.Doubles(2, {&p.UnitBasicCharge});
    v.Doubles(3, {&p.SummerPrice, &p.OtherPrice});
    v.Season(4, p.Summer);
}
template <typename V> void VisitPlan(V& v, TFlexibleHighLoadPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.DaySummerPrice, &p.DayOtherPrice});
    v.Doubles(5, {&p.NightPrice});
    v.Hours(6, p.HourBands);
    v.Season(7, p.Summer);
}
template <typename V> void VisitPlan(V& v, TFlexibleLowTensionPlan& p) {
    v.Doubles(2, {&p.UnitBasicCharge});
    v.Doubles(3, {&p.DaySummerPrice, &p.DayOtherPrice});
    v.Doubles(4, {&p.NightPrice});
    v.Hours(5, p.HourBands);
    v.Season(6, p.Summer);
}
template <typename V> void VisitPlan(V& v, TPeakShiftUnitPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.PeakPrice});
    v.Doubles(5, {&p.DayPrice});
    v.Doubles(6, {&p.NightPrice});
    v.Hours(7, p.HourBands);
    v.Season(8, p.Summer);
}
template <typename V> void VisitPlan(V& v, TTimeLimitPlan& p) {
    VisitBasicCharge(v, p);
    v.PriceAndLimit(4, p.DayPrice, p.DayLimit);
    v.Doubles(5, {&p.NightPrice});
    v.Hours(6, p.HourBands);
}
template <typename V> void VisitPlan(V& v, TPeakDownPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.PeakPrice});
    v.Pairs(5, p.WinterTierLimit, p.WinterTierPrice);
    v.Pairs(6, p.OtherTierLimit, p.OtherTierPrice);
    v.Doubles(7, {&p.NightPrice});
    v.Hours(8, p.HourBands);
    v.Season(9, p.Winter);
}
template <typename V> void VisitPlan(V& v, TLowTensionPlan& p) {
    v.Doubles(2, {&p.UnitBasicCharge});
    v.Doubles(3, {&p.EnergyPrice});
}
template <typename V> void VisitPlan(V& v, TTimeLowTensionPlan& p) {
    v.Doubles(2, {&p.UnitBasicCharge});
    v.Doubles(3, {&p.DayPrice});
    v.Doubles(4, {&p.NightPrice});
    v.Hours(5, p.HourBands);
}
template <typename V> void VisitPlan(V& v, TSeasonHighLoadPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.SummerPrice});
    v.Doubles(5, {&p.OtherPrice});
    v.Season(6, p.Summer);
}
template <typename V> void VisitPlan(V& v, TPeakLowTensionPlan& p) {
    VisitBasicCharge(v, p);
    v.Doubles(4, {&p.PeakPrice});
    v.Doubles(5, {&p.OtherPrice});
    v.Hours(6, p.HourBands);
    v.Season(7, p.Summer);
}
template <typename V> void VisitPlan(V& v, TIndustrySeasonPlan& p) {
    v.Doubles(3, {&p.UnitBasicCharge});
    v.Counted(4, p.Price);
}
template <typename V> void VisitPlan(V& v, TIndustrySeasonTimePlan& p) {
    v.Doubles(3, {&p.UnitBasicCharge});
    v.Counted(4, p.Price);
}

struct TVisitPlan {
    template <typename V, typename Plan> void operator()(V& v, Plan& plan) const {
        VisitPlan(v, plan);
    }
};

// The residential block of a utility: the first five time-of-use lighting
// plans, the two seasonal low-tension plans and the first record of each
// other kind beyond the three metered and two three-band plans.
template <typename V> void VisitResidential(V& v, TCompanyPowerPrice& t) {
    const TVisitPlan plan;
    v.Plans(2, t.MeteredPlans, 3, plan);
    v.Plans(3, t.TimePlans, 5, plan);
    v.Plans(4, t.ThreeBandPlans, 2, plan);
    v.Doubles(5, {&t.ResidentialPrice, &t.ResidentialSellPrice});
    v.Rates(6, t.ResidentialSellRates);
    v.Doubles(7, {&t.ResidentialFuelAdjustment});
    v.Plans(8, t.PeakShiftPlans, 1, plan);
    v.Plans(9, t.SeasonLowTensionPlans, 2, plan);
    v.Plans(10, t.FlexibleHighLoadPlans, 1, plan);
    v.Plans(11, t.FlexibleLowTensionPlans, 1, plan);
    v.Plans(12, t.PeakShiftUnitPlans, 1, plan);
    v.Plans(13, t.TimeLimitPlans, 1, plan);
    v.Plans(14, t.PeakDownPlans, 1, plan);
    v.Plans(15, t.LowTensionPlans, 1, plan);
    v.Plans(16, t.TimeLowTensionPlans, 1, plan);
    v.Plans(17, t.SeasonHighLoadPlans, 1, plan);
    v.Plans(18, t.PeakLowTensionPlans, 1, plan);
}

// The industrial block of a utility, with the number of plans of each kind.
template <typename V> void VisitIndustry(V& v, TCompanyPowerPrice& t, TIndustryPlanCounts& counts) {
    const TVisitPlan plan;
    v.Plans(2, t.IndustrySeasonPlans, counts.Season, plan);
    if (v.LastCount() >= 0) {
        counts.Season = v.LastCount();
    }
    v.Plans(3, t.IndustrySeasonTimePlans, counts.SeasonTime, plan);
    if (v.LastCount() >= 0) {
        counts.SeasonTime = v.LastCount();
    }
    v.Counted(4, t.IndustrySeasonStart);
    v.Hours(5, t.IndustryHourBands);
    v.Doubles(6, {&t.IndustryPrice, &t.IndustrySellPrice});
    v.Rates(7, t.IndustrySellRates);
    v.Doubles(8, {&t.IndustryFuelAdjustment});
}

} // namespace Tariff::Records
