// Random functions built on the generators.
#pragma once

// A uniform real in [0, 1] from two draws of the selected generator.
double random_real();
