// parcelkit-build: the native command-line builder (see BuildTool).
#include "cli/BuildTool.h"

#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    BuildTool tool(std::cout, std::cerr, ::isatty(2) != 0);
    return tool.run(args);
}
