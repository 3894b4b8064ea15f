// The state file written at the end of a run under -state_file.
#pragma once

// Nothing without -state_file. The options and results sections of the file are not written by
// this program yet, so a requested state file is refused before anything is created.
void write_state_file();
