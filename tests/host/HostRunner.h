// Runs odx-import as a program for the host tests: its stdout as text, its
// exit code, its stderr in a file or as text.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace OdxImportHost {

// The program itself: exit codes and where its complaints go.
inline int RunHost(std::string const& p_arguments, std::string& p_stdout, std::string const& p_stderrFile = "/dev/null")
{
    std::string command = std::string(ODX_IMPORT_PROGRAM) + " " + p_arguments + " 2>" + p_stderrFile;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t read = 0;
    p_stdout.clear();
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        p_stdout.append(buffer, read);
    }
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadFile(std::string const& p_path)
{
    std::ifstream in(p_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program with its stderr as text.
inline int RunHostWithErrors(std::string const& p_arguments, std::string& p_stdout, std::string& p_stderr)
{
    std::string const errors = ::testing::TempDir() + "host-" + std::to_string(::getpid()) + ".err";
    int const code = RunHost(p_arguments, p_stdout, errors);
    p_stderr = ReadFile(errors);
    std::filesystem::remove(errors);
    return code;
}

// Writes p_text to a file of the test's scratch folder and returns its path.
inline std::string WriteScratchFile(std::string const& p_name, std::string const& p_text)
{
    std::string const path = ::testing::TempDir() + p_name;
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        std::fwrite(p_text.data(), 1, p_text.size(), file);
        std::fclose(file);
    }
    return path;
}

}  // namespace OdxImportHost
