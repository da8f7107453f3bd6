#pragma once
// A second process for tests of the game executable: started with arguments and extra
// environment, its output (stdout and stderr together) read line by line with a time limit,
// signalled, and waited for.

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace app_test {

class ChildProcess {
public:
    struct Exit {
        bool exited = false;   ///< ended by returning from main or exit()
        int code = -1;         ///< its exit code when it exited
        int signal = 0;        ///< the signal that ended it otherwise
        bool timedOut = false;
    };

    /// Starts `program` with `args` and this process's environment, `env` entries
    /// ("NAME=value") replacing those of the same name.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    /// Reads output until a line satisfies `match`; false when the time runs out or the output ends.
    bool WaitForLine(const std::function<bool(const std::string&)>& match, std::chrono::milliseconds limit);
    void Signal(int signal);
    /// Waits for the process to end (reading the rest of its output); killed after the limit.
    Exit Wait(std::chrono::milliseconds limit);
    /// Everything it printed so far.
    const std::string& Output() const { return output_; }

private:
    bool ReadSome(std::chrono::milliseconds limit);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    size_t scanned_ = 0;  ///< output before this offset was matched already
};

}  // namespace app_test
