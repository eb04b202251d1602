/*
 * Passes the arguments to run_program, whose result is the exit status.
 */
#include "run/program.h"

int main(int argc, char** argv) { return zobrik::run_program(argc, argv); }
