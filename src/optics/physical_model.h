#pragma once

#include "illumination.h"
#include "train_field.h"

// The physical model: the light that passes every stop that is on at once
// (the exact intersection of the beam with all of them), with the corrector
// as a first-order lens. A sensor point r mm from the centre is the image, at
// the corrector's magnification G, of the point r / G of the primary's focal
// plane. The stops in front of the corrector (secondary, drawtube, the
// corrector's first lens) see the primary's cone (focal length F, diameter D)
// converging on r / G, at their distance to the primary's focal plane: the
// drawtube's and the lens's typed distances are to the shifted focal plane, so
// the shift is taken off them. The filter, behind the corrector, sees the cone
// of focal length G x F from a pupil of diameter D converging on r, at its
// distance to the sensor. Without the corrector G is 1 and nothing is shifted.
//
// Every stop has its real geometry, also behind its focal plane (a negative
// distance: the beam has crossed over, radius |D L / 2 F|). A stop in the
// focal plane itself sees the beam as a point: it passes the whole beam when
// that point lies inside the stop or on its edge, and nothing otherwise. A
// stop whose geometry is not a number lets the beam through, as in the
// window's and the exact models, so the result stays a fraction.
namespace ombrelune {

// G as the physical model uses it: the corrector's magnification when the
// corrector is on, SmallestMagnification in place of one that is not a finite
// number above it (the window's clamp, with infinity as well); 1 without the
// corrector.
double PhysicalMagnification(const TelescopeConfig& config);

// The focal length of the beam that reaches the sensor (mm), G x F, which
// turns the physical model's field into arc-minutes.
double EffectiveFocalLength(const TelescopeConfig& config);

// The diameter on the sensor inside which the whole train lets the whole beam
// through, the same at every offset: the smallest of the stops' own fully lit
// diameters, those in front of the corrector scaled by G; None and
// NoFieldLimit when no stop that is on limits it.
TrainField PhysicalTrainField(const TelescopeConfig& config);

// The model at offset r (mm), with fullFieldDiameter PhysicalTrainField's and
// the window's obstruction factor. Pure: no allocation, no I/O, no state.
// With the corrector off, or on with G = 1 and no shift, it is
// ExactIllumination for r > 0; at r = 0 it takes the centre itself where the
// window's geometry takes a tiny offset, so the two differ only where a stop's
// edge lies within that offset of its beam's edge.
Illumination PhysicalIllumination(const TelescopeConfig& config, double r);

}  // namespace ombrelune
