#include "train_field.h"

#include <limits>

#include "illumination.h"

namespace ombrelune {

TrainField Narrowed(const TrainField& field, Stop stop, double diameter) {
  if (diameter == std::numeric_limits<double>::infinity()) return field;
  // Written so that NaN takes the branch.
  if (field.limiting == Stop::None || !(diameter >= field.diameter)) return {stop, diameter};
  return field;
}

TrainField WindowTrainField(const TelescopeConfig& config) {
  const Stop order[] = {Stop::Secondary, Stop::Focuser, Stop::Corrector, Stop::Filter};
  const int on[] = {config.secondaryEnabled, config.focuserEnabled, config.correctorEnabled,
                    config.filterEnabled};
  // The field values do not depend on the offset.
  ApertureViews views;
  const int n = ViewApertures(config, 0, views);
  TrainField field{Stop::None, NoFieldLimit};
  int view = 0;
  for (int i = 0; i < 4 && view < n; ++i) {
    if (on[i] == 0) continue;
    field = Narrowed(field, order[i], views[view++].field);
  }
  return field;
}

}  // namespace ombrelune
