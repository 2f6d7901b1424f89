/*
 * Starts a program with fork and execve, and stops it with a signal and a wait. StartChild builds
 * the argument and environment arrays before it forks; the pid it returns goes to StopChild, which
 * ChildGuard's destructor also uses.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string_view>

extern char** environ;

namespace test_support {

pid_t StartChild(const std::vector<std::string>& args, const std::vector<std::string>& setEnv,
                 const std::string& output) {
    if (args.empty()) return -1;
    std::vector<std::string> env = setEnv;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        // The '=' stays in the name, so PATH=/bin is looked up as "PATH=" and an entry PATHS=x
        // doesn't count as its replacement.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& s : setEnv) replaced = replaced || s.rfind(name, 0) == 0;
        if (!replaced) env.emplace_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // envp points into env's strings, so env must not change after this.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int fd =
        output.empty() ? -1 : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec from here on.
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (fd >= 0) ::close(fd);
    return pid;
}

void StopChild(pid_t pid, int signal) {
    if (pid <= 0) return;
    // The wait reaps the child and has no time limit, so the signal must be one that ends it.
    if (::kill(pid, signal) == 0) ::waitpid(pid, nullptr, 0);
}

ChildGuard::~ChildGuard() {
    StopChild(pid, SIGKILL);
}

}  // namespace test_support
