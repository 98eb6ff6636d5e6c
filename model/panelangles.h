#pragma once
// Angle folding, roof pitches and the surface-angle pair of the PV array's
// orientation. Degrees unless a name says radians.

#include <utility>

// Folds a into one period p. Mode 0 gives [0, p) (a remainder within p / 360000
// of 0 becomes 0); mode 1 gives (-p/2, p/2] with the same tolerance at the ends.
double NormalizeAngle(double a, int mode, double p);
double NormalizeDegrees(double a, int mode);
double NormalizeRadians(double a, int mode);

// Rise per 10 horizontal units; positive infinity for a vertical slope.
double DegreesToPitch(double degrees);
// In [0, 180], rounded down to 0.01; 90 for positive infinity.
double PitchToDegrees(double pitch);

// (theta, psi) in radians: the tilt t folded into [0, 360) and the angle of the
// downhill direction in the model frame, -d folded into (-180, 180].
std::pair<double, double> MakeSurfaceAngles(double direction, double tilt);

// x reduced by 360 while it lies above limit, and raised by 360 while it lies
// below limit; any number of turns.
double FoldDownBelow(double x, double limit);
double FoldUpTo(double x, double limit);
