// Random functions built on the generators.
#include "random_func.h"

#include "random_numbers.h"

double random_real() { return Parameters::use_mersenne_ ? mersenne_real() : lecuyer_real(); }
