// stand-in: replaced when the owning module lands
// The list value functions build sequence, comparison and conditional nodes; all of them have
// landed, so this header only gathers their headers.
#pragma once

#include "expr_base_integer.h"
#include "expr_main.h"
#include "expr_main_conditional.h"
#include "expr_sequence.h"
