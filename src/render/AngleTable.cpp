#include "render/AngleTable.h"

#include <cmath>
#include <array>

namespace OpenGL {

namespace {

// Loops shorter than this step count as runaway; 2π / 1e-4 is already ~63k passes.
constexpr double kSmallestStep = 1e-4;
// Distinct steps kept at once; a frame uses four.
constexpr size_t kCachedTables = 16;

void BuildRising(double step, double limit, size_t& passes, std::vector<double>& cosines,
                 std::vector<double>& sines) {
  double angle = 0.0;
  for (; angle < limit; angle += step) {
    cosines.push_back(std::cos(angle));
    sines.push_back(std::sin(angle));
  }
  passes = cosines.size();
  // The θ + step of the last pass is the value the loop ended on.
  cosines.push_back(std::cos(angle));
  sines.push_back(std::sin(angle));
}

void Build(AngleTable& table) {
  const double step = table.step;
  if (!(step >= kSmallestStep) || !std::isfinite(step)) return;
  BuildRising(step, kTwoPi, table.turns, table.turnCos, table.turnSin);
  double angle = 0.0;
  for (size_t k = 0; k < table.turns; ++k, angle += step) {
    table.halfCos.push_back(std::cos(angle + step / 2));
    table.halfSin.push_back(std::sin(angle + step / 2));
  }
  for (angle = kTwoPi; angle > 0; angle -= step) {
    table.fallCos.push_back(std::cos(angle));
    table.fallSin.push_back(std::sin(angle));
  }
  BuildRising(step, kPi, table.bands, table.bandCos, table.bandSin);
}

}  // namespace

const AngleTable& GetAngleTable(double step) {
  static std::array<AngleTable, kCachedTables> tables;
  static size_t used = 0, nextVictim = 0;
  for (size_t i = 0; i < used; ++i) {
    if (tables[i].step == step) return tables[i];
  }
  // Callers hold the reference only while one solid is drawn, so replacing is safe.
  size_t slot = used;
  if (used < kCachedTables) {
    ++used;
  } else {
    slot = nextVictim;
    nextVictim = (nextVictim + 1) % kCachedTables;
  }
  tables[slot] = AngleTable();
  tables[slot].step = step;
  Build(tables[slot]);
  return tables[slot];
}

}  // namespace OpenGL
