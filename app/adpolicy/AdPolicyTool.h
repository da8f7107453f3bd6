#pragma once
// adpolicy as a function, so tests run it as the command line does: the arguments after the
// program name, the report on `out`, messages on `err`, and the exit code (0 done, 2 bad
// command line, asset, date or answer).

#include <ostream>
#include <string>
#include <vector>

namespace adpolicy {

int RunAdPolicy(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace adpolicy
