// stand-in: replaced when the owning module lands
// Minimal versions of the string grammar entry, with the name and signature its module will provide.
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

// stand-in: replaced when the owning module lands (string grammar)
inline String_Ptr parse_string_expression(Parse_Input& /*input*/, const Rule_Context* /*context*/) {
  return nullptr;
}
