// Minimal versions of services that the results store and the report use from other modules.
// stand-in: replaced when the owning module lands
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// ---- Control flow (node model) ---------------------------------------------------------------
#include "expr_root.h"

#include "combinations.h"
#include "integer_arithmetic.h"
#include "multi_word.h"
#include "number_theory.h"
#include "rational_arithmetic.h"

