// adpolicy: explains to an operator, hour by hour over a week, which advertisements a build's
// ad-limit policy allows and which gate refuses the others. See AdPolicyOptions.cpp for the
// command line, or run it with --help.

#include <iostream>
#include <string>
#include <vector>

#include "AdPolicyTool.h"

int main(int argc, char** argv) {
    return adpolicy::RunAdPolicy(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
