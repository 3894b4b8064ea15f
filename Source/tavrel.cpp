// Program entry: the run is in run_program, so that its stages and checks can be tested.
#include "run.h"

int main(int argc, char** argv) { return run_program(argc, argv); }
