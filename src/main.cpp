// orvalith: the program.
#include "Program.h"

int main(int argc, char* argv[]) { return runOrvalith(argc, argv); }
