/*
 * Passes the arguments after the program name to SaveTool and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "apps/hollowoak-save/SaveTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return ho::SaveTool(std::cout, std::cerr).Run(args);
}
