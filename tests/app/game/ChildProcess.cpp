/*
 * Runs a program in a child process and gathers its stdout and stderr through one pipe. The
 * constructor forks and execs, and the parent keeps the read end. WaitForLine and Wait both take
 * output in through ReadSome, which appends to output_, while scanned_ marks how far WaitForLine
 * has matched. Wait reaps the child and clears pid_, after which Signal does nothing; a child not
 * waited for is killed and reaped by the destructor.
 */
#include "tests/app/game/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace app_test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& env) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    // This process's environment, with the given entries replacing those of the same name.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> envStrings(env.begin(), env.end());
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // With A=2 given and A=1 inherited, the child sees only A=2.
        for (const std::string& given : env) replaced = replaced || nameOf(given) == nameOf(entry);
        if (!replaced) envStrings.push_back(entry);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve(program.c_str(), argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of the output.
    close(pipeFds[1]);
    out_ = pipeFds[0];
    if (pid_ < 0) {
        close(out_);
        out_ = -1;
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

bool ChildProcess::ReadSome(std::chrono::milliseconds limit) {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(limit.count())) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(out_, buffer, sizeof buffer);
    if (n <= 0) {
        close(out_);
        out_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool ChildProcess::WaitForLine(const std::function<bool(const std::string&)>& match, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        size_t newline;
        // Only whole lines are matched; a partial one stays after scanned_ until its newline
        // arrives.
        while ((newline = output_.find('\n', scanned_)) != std::string::npos) {
            const std::string line = output_.substr(scanned_, newline - scanned_);
            scanned_ = newline + 1;
            if (match(line)) return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(left)) return false;
    }
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

ChildProcess::Exit ChildProcess::Wait(std::chrono::milliseconds limit) {
    Exit result;
    if (pid_ <= 0) return result;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // Polls instead of blocking, so the loop can keep emptying the pipe; a child stuck writing
        // to a full pipe would never end.
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (std::chrono::steady_clock::now() >= end) {
            result.timedOut = true;
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        // Once the output has ended ReadSome returns at once, so the sleep keeps this loop from
        // spinning.
        if (!ReadSome(std::chrono::milliseconds(20)) && out_ < 0) usleep(10000);
    }
    // Takes in what the child left in the pipe when it ended.
    while (ReadSome(std::chrono::milliseconds(0))) {
    }
    pid_ = -1;
    result.exited = WIFEXITED(status);
    result.code = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

}  // namespace app_test
