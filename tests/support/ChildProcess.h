#pragma once
// Programs the tests start beside themselves (servers, a second copy of a test program).
#include <sys/types.h>

#include <string>
#include <vector>

namespace test_support {

// Runs args[0] (a path) with args as its arguments, the test's environment with setEnv's
// "NAME=value" entries set or replaced, and stdout and stderr into output when it is not empty.
// Returns the child's pid, or -1. Everything the child needs is made before the fork: another
// thread may hold the allocator's lock at that moment, and a child that allocates before exec
// can hang on it for ever.
pid_t StartChild(const std::vector<std::string>& args, const std::vector<std::string>& setEnv = {},
                 const std::string& output = {});

// Sends the signal and waits for the child; nothing for a pid of 0 or less.
void StopChild(pid_t pid, int signal);

// Kills the child however the test ends, so no child outlives it holding the test's output.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard();
};

}  // namespace test_support
