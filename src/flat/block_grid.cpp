/*
 * Reduces an image streamed one row at a time into a grid of block medians. The constructor splits
 * the half-resolution cell grid into block columns and rows with Edges, places each block's centre
 * in millimetres, and presets every value to NaN. AddRow pairs rows and sorts each 2 x 2 sum into
 * its block column's buffer. When the cell rows reach a band's end edge, CloseBand writes the
 * medians and empties the buffers. Finish hands the grid out, after the last row.
 */
#include "flat/block_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flat/median.h"

namespace ombrelune {

namespace {

// `count` blocks over `cells` cells, as evenly as whole cells allow.
std::vector<long long> Edges(long long cells, long long count) {
  std::vector<long long> edges(static_cast<std::size_t>(count) + 1);
  // Truncating division spreads the remainder over the blocks and always ends at `cells`: 10 cells
  // in 3 blocks gives edges 0, 3, 6, 10.
  for (long long i = 0; i <= count; ++i) edges[static_cast<std::size_t>(i)] = i * cells / count;
  return edges;
}

}  // namespace

BlockGridBuilder::BlockGridBuilder(long long width, long long height, double pitchUm)
    : cellColumns(std::max(1LL, width / 2)), cellRows(std::max(1LL, height / 2)) {
  const long long longSide = std::max(cellColumns, cellRows);
  // Rounds the long side over 256 to the nearest whole cell count, at least 1: 3000 cells gives
  // (3000 + 128) / 256 = 12.
  const long long side = std::max(1LL, (longSide + BlocksOnLongSide / 2) / BlocksOnLongSide);
  const long long columns = std::max(1LL, cellColumns / side);
  const long long rows = std::max(1LL, cellRows / side);
  columnEdges = Edges(cellColumns, columns);
  rowEdges = Edges(cellRows, rows);
  grid.columns = static_cast<int>(columns);
  grid.rows = static_cast<int>(rows);
  const double mmPerPixel = pitchUm / 1000;
  grid.blockMm = 2.0 * static_cast<double>(side) * mmPerPixel;
  // A block of cells [c0, c1) covers pixels [2 c0, 2 c1): its centre is at
  // pixel coordinate c0 + c1, counted from the image's left edge.
  for (long long i = 0; i < columns; ++i) {
    const auto c = static_cast<std::size_t>(i);
    grid.x.push_back((static_cast<double>(columnEdges[c] + columnEdges[c + 1]) -
                      static_cast<double>(width) / 2) *
                     mmPerPixel);
  }
  for (long long j = 0; j < rows; ++j) {
    const auto r = static_cast<std::size_t>(j);
    grid.y.push_back(
        (static_cast<double>(rowEdges[r] + rowEdges[r + 1]) - static_cast<double>(height) / 2) *
        mmPerPixel);
  }
  grid.value.assign(static_cast<std::size_t>(columns * rows),
                    std::numeric_limits<float>::quiet_NaN());
  sums.resize(static_cast<std::size_t>(columns));
  bad.assign(static_cast<std::size_t>(columns), 0);
  const long long cellsPerBlock = (side + 1) * (side + 1);
  for (auto& s : sums) s.reserve(static_cast<std::size_t>(cellsPerBlock));
  pending.resize(static_cast<std::size_t>(width));
}

void BlockGridBuilder::AddRow(const float* row) {
  // Rows after the last band's edge are dropped.
  if (band >= grid.rows) return;
  if (!havePending) {
    std::copy(row, row + pending.size(), pending.begin());
    havePending = true;
    return;
  }
  havePending = false;
  const float* a = pending.data();
  const float* b = row;
  for (int i = 0; i < grid.columns; ++i) {
    std::vector<float>& s = sums[static_cast<std::size_t>(i)];
    int& nBad = bad[static_cast<std::size_t>(i)];
    const long long end = columnEdges[static_cast<std::size_t>(i) + 1];
    for (long long c = columnEdges[static_cast<std::size_t>(i)]; c < end; ++c) {
      // Cell c covers pixels 2c and 2c + 1 of both the pending row and this one.
      const auto p = static_cast<std::size_t>(2 * c);
      const float v = a[p] + a[p + 1] + b[p] + b[p + 1];
      // NaN and infinities (an overflowing sum) both leave the cell out.
      if (std::isfinite(v)) {
        s.push_back(v);
      } else {
        ++nBad;
      }
    }
  }
  ++cellRow;
  // A band is complete once the cell rows reach its lower edge.
  if (cellRow == rowEdges[static_cast<std::size_t>(band) + 1]) CloseBand();
}

void BlockGridBuilder::CloseBand() {
  for (int i = 0; i < grid.columns; ++i) {
    std::vector<float>& s = sums[static_cast<std::size_t>(i)];
    int& nBad = bad[static_cast<std::size_t>(i)];
    // Blocks more than half bad say more about the defect than the light.
    if (!s.empty() && s.size() >= static_cast<std::size_t>(nBad)) {
      grid.value[static_cast<std::size_t>(band) * static_cast<std::size_t>(grid.columns) +
                 static_cast<std::size_t>(i)] = Median(s);
    }
    s.clear();
    nBad = 0;
  }
  ++band;
}

BlockGrid BlockGridBuilder::Finish() {
  // Moves the grid out, so Finish is meant to be called once.
  return std::move(grid);
}

}  // namespace ombrelune
