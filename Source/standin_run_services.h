// stand-in: replaced when the owning module lands
// Minimal versions of the run report's settings,
// state and bounds reports and the later option checks, with the
// names and signatures their modules will provide.
#pragma once

#include <cctype>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "compile.h"
#include "expr_constant.h"
#include "expr_root.h"
#include "parse_utils.h"
#include "utilities.h"

// ---- Run report ----

// stand-in: replaced when the owning module lands (settings report of -summary)
inline void print_options_report() {}
// stand-in: replaced when the owning module lands (state report of +summary, +new, +seeds)
inline void print_status_report(int64_t /*evaluations*/) {}
// stand-in: replaced when the owning module lands (bounds of the main expression; keeps the
// expected range open)
inline int64_t print_min_max() { return -9223372036854775807; }
// stand-in: replaced when the owning module lands (time report)
inline void print_time() {}
