/*
 * Hands arguments and standard streams to runProgram; its result becomes the exit status.
 */
#include <iostream>

#include "app/Program.h"

int main(int argc, char** argv) { return app::runProgram(argc, argv, std::cin, std::cout, std::cerr); }
