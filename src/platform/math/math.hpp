#pragma once

// Everything of the math library in one include.

#include "platform/math/color.hpp"
#include "platform/math/matrix.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/math/random.hpp"
#include "platform/math/scalar.hpp"
#include "platform/math/vector.hpp"
