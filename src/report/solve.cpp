#include "report/solve.h"

#include <cstring>

#include "optics/result_table.h"
#include "report/flat_report.h"

namespace ombrelune::report {

std::string StopPhrase(Stop stop) {
  return stop == Stop::None ? "nothing" : std::string("the ") + StopName(stop);
}

Solution SolveDiameter(const Study& study, const ApertureField& aperture, double fullField) {
  const Field& field = aperture.diameter;
  // The train's field, not the field the sampled offsets happen to show: an
  // aperture that vignettes only beyond the sensor's corners still narrows
  // the field asked for.
  auto trainAt = [&](int tenths) {
    return TrainFieldOf(Typed(study, field, tenths / 10.0), study.model);
  };
  auto reaches = [&](int tenths) {
    const TelescopeConfig config = Typed(study, field, tenths / 10.0);
    const TrainField train = TrainFieldOf(config, study.model);
    return ResultIsValid(config, train.diameter) && train.diameter >= fullField;
  };
  int lo = 1;
  int hi = static_cast<int>(SolveBound * 10);
  Solution solution;
  if (!reaches(hi)) {
    solution.cap = trainAt(hi);
    return solution;
  }
  if (reaches(lo)) {
    solution.value = lo / 10.0;
    return solution;
  }
  // reaches(lo) is false and reaches(hi) true throughout.
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    if (reaches(mid)) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  solution.value = hi / 10.0;
  return solution;
}

}  // namespace ombrelune::report
