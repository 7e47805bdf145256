// odx-import on a real ODX-D file grown to a given size (see OdxGrower.h),
// each road in a fresh process with its wall time and peak resident memory
// (from the kernel's accounting of the finished child): a bare pugixml parse
// of the grown file, `odx-import load`, `odx-import odx` and `odx-import odx
// --service-data`, each writing its JSON with --output to a file.
//
//   odx_grown_file_benchmark --odx=FILE.odx-d [--with=A.odx-d,B.odx-c,...]
//                            [--sizes-mb=10,100] [--runs=3] [--keep]
//                            [--odx-import=PROGRAM]
//
// --with names documents that are loaded beside the grown one, as they are
// (the other members of the file's PDX, so that its references resolve).
// The grown files and outputs are written into the temporary folder and
// removed at the end (--keep leaves the grown files). Each figure is the
// best of the runs (time) or the highest (memory); memory is reported above
// what the empty process holds. The goals: `odx --service-data` within four
// times the file in memory, and ten times the input within twelve times the
// time.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FreshProcess.h"
#include "OdxGrower.h"

namespace {

using VClock = std::chrono::steady_clock;

struct VRun {
    double mSeconds = 1e30;
    long mPeakKib = 0;

    void KeepBest(VRun const& p_other)
    {
        mSeconds = std::min(mSeconds, p_other.mSeconds);
        mPeakKib = std::max(mPeakKib, p_other.mPeakKib);
    }
};

// Runs the program with the arguments, stdout and stderr to /dev/null;
// nothing when it did not run or did not exit with 0.
std::optional<VRun> RunChild(std::vector<std::string> p_arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : p_arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = VClock::now();
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    VRun run;
    run.mSeconds = std::chrono::duration<double>(VClock::now() - start).count();
    run.mPeakKib = usage.ru_maxrss;
    return run;
}

std::vector<std::string> SplitList(std::string const& p_text)
{
    std::vector<std::string> items;
    std::stringstream list(p_text);
    std::string item;
    while (std::getline(list, item, ',')) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

std::string ReadAll(std::string const& p_path)
{
    std::ifstream in(p_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

char const* Verdict(bool p_met) { return p_met ? "met" : "NOT met"; }

struct VRoad {
    std::string mName;
    std::vector<std::string> mArguments;  // after the program; the files are added
};

struct VSizeResult {
    double mFileMb = 0;
    std::size_t mCopies = 0;
    std::vector<VRun> mRuns;  // per road
};

}  // namespace

int main(int p_argc, char** p_argv)
{
    std::string odx;
    std::vector<std::string> with;
    std::vector<double> sizes = {10, 100};
    int runs = 3;
    bool keep = false;
    std::string program = ODX_IMPORT_PROGRAM;
    std::string parse;
    std::string grow;
    for (int i = 1; i < p_argc; ++i) {
        const std::string argument = p_argv[i];
        if (argument.rfind("--odx=", 0) == 0) {
            odx = argument.substr(6);
        } else if (argument.rfind("--with=", 0) == 0) {
            with = SplitList(argument.substr(7));
        } else if (argument.rfind("--sizes-mb=", 0) == 0) {
            sizes = odxbench::SizesMb(argument.substr(11));
        } else if (argument.rfind("--runs=", 0) == 0) {
            runs = std::max(1, std::atoi(argument.c_str() + 7));
        } else if (argument == "--keep") {
            keep = true;
        } else if (argument.rfind("--odx-import=", 0) == 0) {
            program = argument.substr(13);
        } else if (argument.rfind("--parse=", 0) == 0) {
            parse = argument.substr(8);
        } else if (argument.rfind("--grow=", 0) == 0) {
            grow = argument.substr(7);
        } else {
            std::fprintf(stderr,
                         "usage: %s --odx=FILE.odx-d [--with=A,B,...] [--sizes-mb=10,100] [--runs=3] [--keep] "
                         "[--odx-import=PROGRAM]\n",
                         p_argv[0]);
            return argument == "--help" ? 0 : 2;
        }
    }
    // In a child: the bare parse, as a tool that reads the file once.
    if (!parse.empty()) {
        pugi::xml_document document;
        return document.load_file(parse.c_str()) ? 0 : 1;
    }
    if (odx.empty() || sizes.empty()) {
        std::fprintf(stderr, "--odx and at least one size are needed\n");
        return 2;
    }
    // In a child: grows the file to the first size and writes the number
    // of copies. The measuring process never holds the grown document, so
    // that the peak it hands on to each child it starts stays small.
    if (!grow.empty()) {
        odxbench::VOdxGrower grower;
        if (!grower.Parse(ReadAll(odx))) {
            std::fprintf(stderr, "%s is no ODX document with DIAG-LAYERs\n", odx.c_str());
            return 1;
        }
        const std::size_t copies = grower.CopiesFor(static_cast<std::size_t>(sizes.front() * 1024 * 1024));
        const std::string text = grower.Grow(copies);
        std::ofstream out(grow, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::printf("%zu\n", copies);
        return out ? 0 : 1;
    }
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    const std::string output = (temporary / ("odx-grown-" + std::to_string(::getpid()) + ".json")).string();
    std::string const self = std::filesystem::canonical("/proc/self/exe").string();

    std::vector<VRoad> const roads = {
        {"parse", {}},
        {"load", {"load"}},
        {"odx", {"odx"}},
        {"odx --service-data", {"odx", "--service-data"}},
    };
    std::optional<VRun> const empty = RunChild({program, "--version"});
    std::optional<VRun> const emptySelf = RunChild({self, "--help"});
    if (!empty || !emptySelf) {
        std::fprintf(stderr, "cannot run %s\n", program.c_str());
        return 1;
    }

    std::vector<VSizeResult> results;
    for (double size : sizes) {
        VSizeResult result;
        const std::string grown =
            (temporary / ("odx-grown-" + std::to_string(static_cast<long>(size)) + "mb-" +
                          std::filesystem::path(odx).filename().string()))
                .string();
        const std::optional<std::string> copies =
            odxbench::RunSelf({"--odx=" + odx, "--sizes-mb=" + std::to_string(size), "--grow=" + grown});
        if (!copies) {
            std::fprintf(stderr, "cannot grow %s\n", odx.c_str());
            return 1;
        }
        result.mCopies = static_cast<std::size_t>(std::atol(copies->c_str()));
        result.mFileMb = static_cast<double>(std::filesystem::file_size(grown)) / (1024.0 * 1024.0);
        result.mRuns.resize(roads.size());
        for (int run = 0; run < runs; ++run) {
            for (std::size_t road = 0; road < roads.size(); ++road) {
                std::vector<std::string> arguments;
                if (roads[road].mName == "parse") {
                    arguments = {self, "--parse=" + grown};
                } else {
                    arguments = {program, roads[road].mArguments[0], grown};
                    arguments.insert(arguments.end(), with.begin(), with.end());
                    arguments.insert(arguments.end(), roads[road].mArguments.begin() + 1,
                                     roads[road].mArguments.end());
                    arguments.insert(arguments.end(), {"--output", output});
                }
                std::optional<VRun> measured = RunChild(arguments);
                if (!measured) {
                    std::fprintf(stderr, "%s failed on %s\n", roads[road].mName.c_str(), grown.c_str());
                    return 1;
                }
                measured->mPeakKib -= roads[road].mName == "parse" ? emptySelf->mPeakKib : empty->mPeakKib;
                result.mRuns[road].KeepBest(*measured);
            }
        }
        std::filesystem::remove(output);
        if (!keep) {
            std::filesystem::remove(grown);
        }
        results.push_back(result);
    }

    std::printf("%s grown by copies of its DIAG-LAYERs%s; best of %d runs, each in a fresh process\n",
                std::filesystem::path(odx).filename().string().c_str(), with.empty() ? "" : " (loaded with --with)",
                runs);
    std::printf("%-9s %-7s %-20s %-10s %-14s %-16s %-12s\n", "file MB", "copies", "road", "seconds", "x bare parse",
                "peak MB above", "x the file");
    for (VSizeResult const& result : results) {
        for (std::size_t road = 0; road < roads.size(); ++road) {
            VRun const& run = result.mRuns[road];
            std::printf("%-9.1f %-7zu %-20s %-10.3f %-14.2f %-16.1f %-12.2f\n", result.mFileMb, result.mCopies,
                        roads[road].mName.c_str(), run.mSeconds, run.mSeconds / result.mRuns[0].mSeconds,
                        run.mPeakKib / 1024.0, run.mPeakKib / 1024.0 / result.mFileMb);
        }
    }
    std::printf("\ngoals:\n");
    for (VSizeResult const& result : results) {
        const double memory = result.mRuns.back().mPeakKib / 1024.0 / result.mFileMb;
        std::printf("  %.1f MB: odx --service-data peaks at %.2f x the file (goal 4: %s)\n", result.mFileMb, memory,
                    Verdict(memory <= 4));
    }
    for (std::size_t i = 1; i < results.size(); ++i) {
        const double inputRatio = results[i].mFileMb / results[i - 1].mFileMb;
        for (std::size_t road = 0; road < roads.size(); ++road) {
            const double timeRatio = results[i].mRuns[road].mSeconds / results[i - 1].mRuns[road].mSeconds;
            std::printf("  %.1f MB -> %.1f MB, %s: %.1f x the input, %.1f x the time (goal at most %.1f: %s)\n",
                        results[i - 1].mFileMb, results[i].mFileMb, roads[road].mName.c_str(), inputRatio, timeRatio,
                        1.2 * inputRatio, Verdict(timeRatio <= 1.2 * inputRatio));
        }
    }
    return 0;
}
