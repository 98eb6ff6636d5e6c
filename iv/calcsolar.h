#pragma once
// The irradiance of one moment on the module plane of each PV array: the four
// plane-of-array values of the array (global, direct, sky diffuse, ground
// reflected, kW/m2) and, for an arched array, the same four per arch row,
// averaged into the plane values.
//
// Made for one calculation from the document's objects, sun, time and site.
// The transposition belongs to the sun (its model, or a measured horizontal
// value) and to the site's hourly database; this decides which is asked for
// which plane. The site is referred to, not copied: the document must outlive
// the calculator and keep its site unchanged meanwhile.

#include "core/ttime.h"
#include "weather/planeirradiance.h"

#include <vector>

class Tbuttai;
class TButtaiManager;
class Tkage;
class Tpanel;
class Tsetubi;
class Tsun;

namespace IV {

class TCalcSolar {
public:
    // Step-record channels read and written by CalcArrayMeasured.
    enum : int {
        kChannelDirect = 0,
        kChannelTotal = 1,
        kChannelHorizontal = 2,
        kChannelDiffuse = 3,
        kChannelReflected = 4
    };

    TCalcSolar(const TButtaiManager& objects, Tsun& sun, const Ttime& time, const Tsetubi& site);
    explicit TCalcSolar(Tkage& document);

    // The array for an object that is a PV array of the list; null otherwise.
    // Every operation below does nothing for an object this rejects.
    Tpanel* FindArray(const Tbuttai* object) const;

    // A new moment: the sun's irradiance cache belongs to one time, so it is
    // emptied too. Allocates nothing.
    void SetTime(const Ttime& time);
    const Ttime& GetTime() const { return time_; }

    // The sun's model irradiance at the time.
    void CalcArray(const Tbuttai* object);
    // The same into any array, listed or not (a scratch copy of one).
    void CalcModel(Tpanel& panel) const { Calc(panel, TSource::Model, -1.0); }
    // The model from a measured global horizontal irradiance.
    void CalcArrayFromHorizontal(const Tbuttai* object, double horizontal);
    // A measured plane total taken as the array's irradiance, all of it direct.
    void CalcArrayFromPlaneTotal(const Tbuttai* object, double total);
    // The yield step with measured irradiance, from the step record (channel 2
    // the measured horizontal value, channel 1 the plane total; inverter index
    // -1 the system values). A missing plane total (negative) first zeroes the
    // step's direct, diffuse and reflected channels.
    template <class TStep>
    void CalcArrayMeasured(const Tbuttai* object, TStep& step, bool fromHorizontal) {
        if (!FindArray(object)) {
            return;
        }
        if (fromHorizontal) {
            CalcArrayFromHorizontal(object, step.GetValue(kChannelHorizontal, -1));
            return;
        }
        if (step.GetValue(kChannelTotal, -1) < 0.0) {
            step.SetValue(kChannelDirect, 0.0, -1);
            step.SetValue(kChannelDiffuse, 0.0, -1);
            step.SetValue(kChannelReflected, 0.0, -1);
        }
        CalcArrayFromPlaneTotal(object, step.GetValue(kChannelTotal, -1));
    }
    // The hourly database's plane values when the site's source is hourly
    // (negative parts of arch rows, and a negative plane global, become 0),
    // else the model; every written value times factor. The hourly values
    // take the sun's current altitude: its position must be that of the time.
    // sky: the site's step sky of this time and altitude (Tsetubi::StepSky),
    // when the caller has taken it for other planes already.
    void CalcArrayScaled(const Tbuttai* object, double factor,
                         const Meteo::TStepSky* sky = nullptr);

private:
    struct TPlane {
        double global = 0.0;
        double direct = 0.0;
        double diffuse = 0.0;
        double reflected = 0.0;
    };
    enum class TSource { Model, Hourly };

    // The sun (measured < 0: its own model) or the hourly database.
    TPlane Plane(TSource source, double tilt, double azimuth, double measured) const;
    // The arch rows into the row vectors and their average into the plane
    // values; false (nothing written) for an arch without rows.
    bool CalcArchRows(Tpanel& panel, TSource source, double measured) const;
    void CalcSinglePlane(Tpanel& panel, TSource source, double measured) const;
    // True when the arch rows were computed.
    bool Calc(Tpanel& panel, TSource source, double measured) const;

    std::vector<const Tbuttai*> objects_; // sorted, for the search
    Tsun& sun_;
    Ttime time_;
    const Tsetubi& site_;
    // The step sky the hourly planes take, within CalcArrayScaled.
    const Meteo::TStepSky* stepSky_ = nullptr;
};

} // namespace IV
