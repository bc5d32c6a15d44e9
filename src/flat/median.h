#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace ombrelune {

// The middle of `values` (reordered; not empty); the mean of the two middle
// ones for an even count, so that a block of two levels does not lean to one.
template <typename T>
T Median(std::vector<T>& values) {
  const std::size_t n = values.size();
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (n % 2 == 1) return *middle;
  const T below = *std::max_element(values.begin(), middle);
  return static_cast<T>(0.5) * (below + *middle);
}

}  // namespace ombrelune
