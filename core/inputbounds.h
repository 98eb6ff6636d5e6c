#pragma once
// The input bounds that the dialogs pass to CheckInputValue and use again in
// their exit handlers: {hi, lo, mode, kind}. Lengths are metres. Bounds that
// depend on other inputs (roof-plan item sizes, chimney heights, graph minima)
// are computed by their dialogs.

#include "core/inputcheck.h"

namespace InputBounds {

constexpr int kLen = InputKindLength;
constexpr int kSmall = InputKindSmallLength;
constexpr int kCount = InputKindCount;
constexpr int kNum = InputKindNumber;
constexpr int kClosed = InputRangeClosed;
constexpr int kOpenHigh = InputRangeOpenHigh;
constexpr int kOpenLow = InputRangeOpenLow;
constexpr int kOpen = InputRangeOpen;

// Lengths.
// Positions x and y: reference points of buildings, houses, free shapes, arrays,
// polyhedra, towers and trees; picture underlay; roof-plan grid origin;
// coordinate input; viewpoint; ground kinds; skyline; wizard origin.
constexpr TInputBounds PositionXY{10000, -10000, kClosed, kLen};
// Bottom heights, widths, parapet heights, roof width, tower radii, tree point,
// stand height, skyline bottom, a point position of the roof plan.
constexpr TInputBounds SizeOrHeight{10000, 0, kClosed, kLen};
// House width and wall height, tree trunk radius and height, sun and sky radius
// of the view settings, eaves height, wizard building height.
constexpr TInputBounds PositiveSize{10000, 0, kOpenLow, kLen};
// Building height, polyhedron radius, tower radius.
constexpr TInputBounds BuildingHeight{10000, 0.01, kClosed, kLen};
constexpr TInputBounds TowerHeight{10000, 0.01, kOpenLow, kLen};
constexpr TInputBounds TreeSize{10000, 0.02, kClosed, kLen};
constexpr TInputBounds FreeShapeReferenceLength{10000, 0.001, kClosed, kLen};
constexpr TInputBounds PolyhedronZ{20000, 0.001, kClosed, kLen};
constexpr TInputBounds FreeShapeRadius{5000, 0.2, kClosed, kLen};
// Display range of the building dialog, roof-tile length.
constexpr TInputBounds DisplayRange{1000, 0.1, kClosed, kLen};
constexpr TInputBounds UnderlayMetresPerPixel{1000, 0.000001, kClosed, kLen};
// Eaves overhangs (the eaves dialog; the roof dialog's boxes labelled "m"), top
// margin of the automatic module layout, wizard array interval.
constexpr TInputBounds EavesOverhang{100, 0, kClosed, kLen};
constexpr TInputBounds ChimneyHeight{100, 0.001, kClosed, kLen};
// Stand base heights of the array dialogs on flat roofs.
constexpr TInputBounds StandBaseHeight{1000, 0, kClosed, kLen};
constexpr TInputBounds RoofPlanModuleUnit{1000, 0, kOpenLow, kLen};

// Small lengths: module pitch of arrays, roof-plan arrays, automatic layout, wizard.
constexpr TInputBounds ModulePitch{10, 0, kClosed, kSmall};

// Counts.
// Module counts of arrays and of the wizard, wizard inverter count.
constexpr TInputBounds ModuleCount{400, 0, kOpenLow, kCount};
constexpr TInputBounds WizardSecondModuleCount{40, 0, kOpenLow, kCount};  // hi is an int
// Modules in parallel and in series (wizard).
constexpr TInputBounds ModulesParallelSeries{320000, 0, kOpenLow, kCount};
constexpr TInputBounds RoofPlanGridColourSpan{100, 0, kClosed, kCount};  // hi is an int
constexpr TInputBounds RoofPlanSnapRadius{10000, 0, kClosed, kCount};    // hi is an int

// Numbers.
constexpr TInputBounds RoofPlanGridLinesPerModule{10, 0, kOpenLow, kNum};
// Azimuths of buildings, houses, arrays, polyhedra, towers, picture underlays,
// ground kinds, the angle input dialog and the wizard.
constexpr TInputBounds Azimuth{360, -360, kOpen, kNum};
// First direction angle of free shapes, array direction on flat roofs.
constexpr TInputBounds DirectionAngle{360, -360, kClosed, kNum};
// Second direction angle of free shapes, direction setting.
constexpr TInputBounds HalfTurnDirection{180, -180, kClosed, kNum};
// Roof slope in degrees (house, eaves, roof and wizard dialogs).
constexpr TInputBounds RoofSlopeDegrees{89.97, 0.02, kClosed, kNum};
constexpr TInputBounds DormerSlopeDegrees{89.97, 0, kClosed, kNum};
// Roof slope as rise per 10 of run (the same dialogs and the dormer):
// 10 x tan 89.97 degrees, so both slope forms share their maximum.
constexpr TInputBounds RoofSlopeRise{19098.59, 0, kClosed, kNum};
// Array tilt on flat roofs and in the automatic layout, two angles of the
// roof-plan dialogs.
constexpr TInputBounds FlatRoofTilt{90, 0, kClosed, kNum};
constexpr TInputBounds ArrayTilt{360, 0, kClosed, kNum};
// Arch end angle and roof-tile angle of the array dialog.
constexpr TInputBounds ArchEndAngle{180, 0, kClosed, kNum};
constexpr TInputBounds ArrayTransmittance{2.5, 0, kClosed, kNum};
// Eaves overhangs in grid units (the roof dialog's boxes labelled "P"), shade
// ratios, loan rate, conversion coefficients, CO2 and oil factors of the
// summary print.
constexpr TInputBounds PercentOrGridOverhang{100, 0, kClosed, kNum};
constexpr TInputBounds EavesHeightGrid{10000, 0, kOpenLow, kNum};
constexpr TInputBounds RoofPlanPointGrid{10000, 0, kClosed, kNum};
constexpr TInputBounds LoanYears{100, 0, kOpenLow, kNum};
// Price increase and deterioration rates.
constexpr TInputBounds RateOfChange{100, -100, kClosed, kNum};
// Coefficients of the simple and the wind-dependent module temperature models.
constexpr TInputBounds TemperatureModelCoefficient{1000, -1000, kClosed, kNum};
// Albedo, inverter ratios.
constexpr TInputBounds UnitRatio{1, 0, kClosed, kNum};
constexpr TInputBounds IrradianceCoefficient{3, 0, kClosed, kNum};
constexpr TInputBounds CalculationStepMinutes{60, 0, kOpenLow, kNum};
// Date interval of the shadow animation and of the shadow simulation.
constexpr TInputBounds DateIntervalDays{180, 1, kClosed, kNum};
// Chart angles of the economy and power graphs.
constexpr TInputBounds ChartAngle{45, 0, kClosed, kNum};
// Capacities (site, inverter DC, free capacity).
constexpr TInputBounds Capacity{1000000, 0, kClosed, kNum};
constexpr TInputBounds LoanAmount{10000000000.0, 0, kClosed, kNum};
// Electricity amount of the economy graph.
constexpr TInputBounds ElectricityAmount{10000000000.0, 0, kOpenHigh, kNum};
// Axis limits of the I-V graph.
constexpr TInputBounds IvGraphMinVoltage{999999.9, 0, kClosed, kNum};
constexpr TInputBounds IvGraphMaxVoltage{1000000, 0.1, kClosed, kNum};
constexpr TInputBounds IvGraphMinPower{99999999.9, 0, kClosed, kNum};
constexpr TInputBounds IvGraphMaxPower{10000000, 0.1, kClosed, kNum};
constexpr TInputBounds ViewpointScale{10000, 0.01, kClosed, kNum};

}  // namespace InputBounds
