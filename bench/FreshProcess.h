// Measuring in a fresh process: a benchmark runs itself again with a
// measuring argument, as a user's tool runs once on one file, and reads what
// the child writes to its standard output.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace odxbench {

// The peak resident memory of this process in KiB (VmHWM).
inline long PeakKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

// Runs this program with the arguments and returns what it wrote to its
// standard output; nothing when it could not run or did not exit with 0.
inline std::optional<std::string> RunSelf(std::vector<std::string> p_arguments)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    p_arguments.insert(p_arguments.begin(), "/proc/self/exe");
    std::vector<char*> argv;
    for (std::string& argument : p_arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string output;
    char chunk[256];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], chunk, sizeof(chunk))) > 0) {
        output.append(chunk, static_cast<std::size_t>(got));
    }
    close(pipeFds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return output;
}

// The sizes of a list such as "10,100" (of --sizes-mb=); items that are no
// positive number are left out.
inline std::vector<double> SizesMb(const std::string& p_list)
{
    std::vector<double> sizes;
    std::stringstream list(p_list);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (std::atof(item.c_str()) > 0) {
            sizes.push_back(std::atof(item.c_str()));
        }
    }
    return sizes;
}

}  // namespace odxbench
