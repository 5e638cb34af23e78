// Cosines and sines of the angle loops the solids run, computed once per
// angular step. The angles are produced exactly as the loops produce them (a
// running double sum of the step), so the table gives bit-identical values to
// calling cos and sin inside the loop.
#pragma once

#include <cstddef>
#include <vector>

namespace OpenGL {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
// The angular step of the scene's round solids: the exact one, and the one for
// a solid that covers only a few pixels (render/FrameSlicing.h).
constexpr double kExactSolidStep = kPi / 30;
constexpr double kCoarseSolidStep = kPi / 8;

struct AngleTable {
  double step = 0.0;

  // θ from 0 while θ < 2π, step added. Entry k is the k-th θ; entry `turns` is
  // the θ + step of the last pass, so cos/sin of θ2 are entry k + 1.
  size_t turns = 0;
  std::vector<double> turnCos, turnSin;
  // cos/sin of θ + step/2 for each of the `turns` passes (cylinder side normals).
  std::vector<double> halfCos, halfSin;

  // θ from 2π while θ > 0, step subtracted (the cylinder's top cap).
  std::vector<double> fallCos, fallSin;

  // φ from 0 while φ < π, step added; entry `bands` is the last φ + step.
  size_t bands = 0;
  std::vector<double> bandCos, bandSin;
};

// The table for a step, built on first use and kept. A non-positive or
// non-finite step gives an empty table (the loops as written would never end).
const AngleTable& GetAngleTable(double step);

}  // namespace OpenGL
