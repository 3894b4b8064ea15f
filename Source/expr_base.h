// All shape bases. A node family may include just the header of the kinds it derives from.
#pragma once

#include "expr_base_core.h"
#include "expr_base_integer.h"
#include "expr_base_list.h"
#include "expr_base_real.h"
#include "expr_base_string.h"
