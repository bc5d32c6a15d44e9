#pragma once

#include <QString>

#include "flat/flat_compare.h"
#include "flat/flat_fault.h"
#include "flat/flat_measure.h"
#include "optics/telescope_config.h"

// The words of the comparison in the window: the diagnosis of a flat, its
// errors, the legend's names of kept curves and the read-out. Numbers keep
// the full stop, as every number of the program.
namespace ombrelune {

// The message box after a flat is measured: one line per finding, then the
// causes to check when the centre is worth it.
QString FlatDiagnosisText(const FlatMeasurement& flat, const FlatComparison& comparison);

// One line; `path` is the file as the user chose it.
QString FlatErrorText(const FlatFailure& failure, const QString& path);

// The same for the predicted flat written to `path`.
QString SyntheticFlatErrorText(const FlatFailure& failure, const QString& path);

// "secondaire", "porte oculaire", "correcteur", "filtre" or "aucun".
QString StopNameFr(Stop stop);

// A kept curve's name in the legend: the one or two values where it differs
// from the current configuration, kept value first ("Porte oculaire 44 ->
// 50.8"), or "= courbe actuelle" when nothing that counts differs.
QString KeptCurveLabel(const TelescopeConfig& kept, const TelescopeConfig& current);

// "Flat : 96.1 %".
QString FlatReadoutText(double share);

}  // namespace ombrelune
