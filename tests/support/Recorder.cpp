/*
 * Keeps the journal in one process-wide list that a process-state reset empties.
 */
#include "tests/support/Recorder.h"

#include "engine/base/ProcessState.h"

namespace testing_support {

std::vector<std::string>& Journal::Lines() {
    static std::vector<std::string> lines;
    return lines;
}

namespace {
const engine::ProcessStateReset kReset{"Journal", [] { Journal::Clear(); }};
}

std::vector<std::string> Journal::Only(const std::string& prefix) {
    std::vector<std::string> out;
    // Searching back from position 0 matches only at the start; an empty prefix keeps every line.
    for (const auto& l : Lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

}  // namespace testing_support
