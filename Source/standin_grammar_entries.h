// stand-in: replaced when the owning module lands
// Minimal versions of the list, real and string grammar entries, with the names and signatures their modules will provide.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "expr_base.h"
#include "expr_constant.h"
#include "expr_helpers.h"
#include "options.h"
#include "parse_utils.h"

// ---- Grammar entries ----

// stand-in: replaced when the owning module lands (real grammar)
inline Real_Ptr parse_real_expression(Parse_Input& /*input*/, const Rule_Context* /*context*/) { return nullptr; }
// stand-in: replaced when the owning module lands (string grammar)
inline String_Ptr parse_string_expression(Parse_Input& /*input*/, const Rule_Context* /*context*/) {
  return nullptr;
}
