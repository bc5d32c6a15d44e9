#pragma once

#include <cstddef>
#include <vector>

// The flat reduced to a grid of blocks, about 256 on the long side. Each 2 x 2
// pixels are summed first, which turns any Bayer pattern into luminance (one
// red, two greens and one blue whatever the pattern's phase) without reading
// a keyword; each block then holds the median of its 2 x 2 sums, which hot
// pixels, a dead column and photon noise cannot move.
namespace ombrelune {

inline constexpr int BlocksOnLongSide = 256;

struct BlockGrid {
  int columns = 0;
  int rows = 0;
  double blockMm = 0;     // the nominal side of a block
  std::vector<double> x;  // mm from the image centre along NAXIS1, per column
  std::vector<double> y;  // mm from the image centre along NAXIS2 (file order), per row
  // rows x columns medians; NaN where more than half the block's sums were bad
  std::vector<float> value;

  float At(int column, int row) const {
    return value[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                 static_cast<std::size_t>(column)];
  }
};

// Takes the image a row at a time, in file order, and keeps only the rows of
// the current band of blocks.
class BlockGridBuilder {
 public:
  // `width` x `height` pixels (at least 2 x 2) of `pitchUm`.
  BlockGridBuilder(long long width, long long height, double pitchUm);

  // One row, `width` values with the offset already taken off; NaN marks a
  // pixel to leave out (blank, saturated): its 2 x 2 sum is left out too.
  void AddRow(const float* row);

  // The grid, once every row has been added (a last odd row is ignored).
  BlockGrid Finish();

 private:
  void CloseBand();

  long long cellColumns;
  long long cellRows;
  std::vector<long long> columnEdges;  // cell columns where each block column starts, and the end
  std::vector<long long> rowEdges;
  BlockGrid grid;
  std::vector<float> pending;  // the first row of a pair
  bool havePending = false;
  long long cellRow = 0;                 // cell rows taken so far
  int band = 0;                          // the block row being filled
  std::vector<std::vector<float>> sums;  // the band's good 2 x 2 sums, per block column
  std::vector<int> bad;                  // the band's bad sums, per block column
};

}  // namespace ombrelune
