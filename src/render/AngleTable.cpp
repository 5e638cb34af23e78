#include "render/AngleTable.h"

#include <cmath>
#include <memory>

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
  static std::vector<std::unique_ptr<AngleTable>> tables;
  static size_t nextVictim = 0;
  for (const auto& table : tables) {
    if (table->step == step) return *table;
  }
  auto table = std::make_unique<AngleTable>();
  table->step = step;
  Build(*table);
  if (tables.size() < kCachedTables) {
    tables.push_back(std::move(table));
    return *tables.back();
  }
  // Callers hold the reference only while one solid is drawn, so replacing is safe.
  nextVictim = (nextVictim + 1) % kCachedTables;
  tables[nextVictim] = std::move(table);
  return *tables[nextVictim];
}

}  // namespace OpenGL
