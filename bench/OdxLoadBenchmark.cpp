// Loading a large synthetic ODX-D document with the object model's loader,
// side by side with a bare pugixml parse of the same file, and the peak
// memory of each compared with the file size.
//
//   odx_load_benchmark [--odx-size-mb=N] [--odx-file=PATH] [--odx-runs=R] [benchmark options]
//
// Without --odx-file a document of about N MB (default 100) is generated into
// the temporary folder and removed when the benchmarks are done; --help
// writes nothing.
//
// The benchmarks:
// - BM_PugixmlLoadFile / BM_OdxLoadFile: pugixml's load_file, and
//   VOdxLoad::LoadFile (read, parse, build the model, check every
//   reference), in this process, one after the other. The destruction of the
//   load is not timed.
// - BM_PugixmlParseBuffer / BM_OdxLoadText: the same from bytes in memory.
// - BM_FreshProcess: each of the two loads R times (default 3) in a fresh
//   run of this program, as a user's tool loads a file once; reports the
//   best wall time of each (pugixml_s, odx_s), their ratio (odx_per_pugixml),
//   the peak resident memory of each run (VmHWM) and the loader's peak per
//   MB of file (odx_peak_per_file).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <pugixml.hpp>

#include "SyntheticOdx.h"
#include "odxmodel/OdxLoader.h"

extern char** environ;

namespace {

std::string gFile;
std::string gBytes;
int gRuns = 3;

const std::string& Bytes()
{
    if (gBytes.empty()) {
        std::ifstream in(gFile, std::ios::binary);
        gBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return gBytes;
}

std::int64_t FileSize() { return static_cast<std::int64_t>(std::filesystem::file_size(gFile)); }

void BM_PugixmlLoadFile(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        auto pDocument = std::make_unique<pugi::xml_document>();
        if (!pDocument->load_file(gFile.c_str())) {
            p_state.SkipWithError("pugixml cannot parse the document");
        }
        benchmark::DoNotOptimize(pDocument->first_child());
        p_state.PauseTiming();
        pDocument.reset();
        p_state.ResumeTiming();
    }
    p_state.SetBytesProcessed(p_state.iterations() * FileSize());
}

void BM_OdxLoadFile(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        auto pLoad = NODX220::VOdxLoad::LoadFile(gFile);
        if (pLoad->GetDocumentCount() != 1) {
            p_state.SkipWithError("the loader cannot load the document");
        }
        benchmark::DoNotOptimize(pLoad->GetDocumentCount());
        p_state.PauseTiming();
        pLoad.reset();
        p_state.ResumeTiming();
    }
    p_state.SetBytesProcessed(p_state.iterations() * FileSize());
}

void BM_PugixmlParseBuffer(benchmark::State& p_state)
{
    const std::string& bytes = Bytes();
    for (auto _ : p_state) {
        auto pDocument = std::make_unique<pugi::xml_document>();
        if (!pDocument->load_buffer(bytes.data(), bytes.size())) {
            p_state.SkipWithError("pugixml cannot parse the document");
        }
        benchmark::DoNotOptimize(pDocument->first_child());
        p_state.PauseTiming();
        pDocument.reset();
        p_state.ResumeTiming();
    }
    p_state.SetBytesProcessed(p_state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_OdxLoadText(benchmark::State& p_state)
{
    const std::string& bytes = Bytes();
    for (auto _ : p_state) {
        auto pLoad = NODX220::VOdxLoad::LoadText(bytes, gFile);
        if (pLoad->GetDocumentCount() != 1) {
            p_state.SkipWithError("the loader cannot load the document");
        }
        benchmark::DoNotOptimize(pLoad->GetDocumentCount());
        p_state.PauseTiming();
        pLoad.reset();
        p_state.ResumeTiming();
    }
    p_state.SetBytesProcessed(p_state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// ---------------------------------------------------------------- fresh processes

// The peak resident memory of this process in KiB (VmHWM).
long PeakKib()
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

// In a child: loads the file once the given way and writes
// "<seconds> <peak KiB>" to stdout.
int Measure(const std::string& p_mode)
{
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    if (p_mode == "pugixml") {
        pugi::xml_document document;
        ok = static_cast<bool>(document.load_file(gFile.c_str()));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.6f %ld\n", seconds, PeakKib());
    } else if (p_mode == "odx") {
        auto pLoad = NODX220::VOdxLoad::LoadFile(gFile);
        ok = pLoad->GetDocumentCount() == 1;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%.6f %ld\n", seconds, PeakKib());
    } else {
        std::printf("0 %ld\n", PeakKib());
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}

struct VRun {
    double mSeconds = -1;
    long mPeakKib = -1;
};

// Runs this program in a measuring mode and reads what it writes.
VRun RunChild(const std::string& p_mode)
{
    VRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> arguments = {"/proc/self/exe", "--odx-measure=" + p_mode, "--odx-file=" + gFile};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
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
        return run;
    }
    if (std::sscanf(output.c_str(), "%lf %ld", &run.mSeconds, &run.mPeakKib) != 2) {
        return VRun();
    }
    return run;
}

void BM_FreshProcess(benchmark::State& p_state)
{
    VRun pugixml{1e30, 0};
    VRun odx{1e30, 0};
    VRun baseline;
    for (auto _ : p_state) {
        baseline = RunChild("baseline");
        for (int i = 0; i < gRuns; ++i) {
            const VRun onePugixml = RunChild("pugixml");
            const VRun oneOdx = RunChild("odx");
            if (onePugixml.mSeconds < 0 || oneOdx.mSeconds < 0) {
                p_state.SkipWithError("a measuring run failed");
                return;
            }
            pugixml.mSeconds = std::min(pugixml.mSeconds, onePugixml.mSeconds);
            odx.mSeconds = std::min(odx.mSeconds, oneOdx.mSeconds);
            pugixml.mPeakKib = std::max(pugixml.mPeakKib, onePugixml.mPeakKib);
            odx.mPeakKib = std::max(odx.mPeakKib, oneOdx.mPeakKib);
        }
    }
    const double fileMb = static_cast<double>(FileSize()) / (1024.0 * 1024.0);
    p_state.counters["file_MB"] = fileMb;
    p_state.counters["pugixml_s"] = pugixml.mSeconds;
    p_state.counters["odx_s"] = odx.mSeconds;
    p_state.counters["odx_per_pugixml"] = odx.mSeconds / pugixml.mSeconds;
    p_state.counters["baseline_MB"] = static_cast<double>(baseline.mPeakKib) / 1024.0;
    p_state.counters["pugixml_peak_MB"] = static_cast<double>(pugixml.mPeakKib) / 1024.0;
    p_state.counters["odx_peak_MB"] = static_cast<double>(odx.mPeakKib) / 1024.0;
    p_state.counters["odx_peak_per_file"] =
        static_cast<double>(odx.mPeakKib - baseline.mPeakKib) / 1024.0 / fileMb;
}

}  // namespace

BENCHMARK(BM_PugixmlLoadFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OdxLoadFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_PugixmlParseBuffer)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_OdxLoadText)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_FreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int p_argc, char** p_argv)
{
    double sizeMb = 100;
    std::string measure;
    std::vector<char*> rest;
    for (int i = 0; i < p_argc; ++i) {
        const std::string argument = p_argv[i];
        if (argument.rfind("--odx-size-mb=", 0) == 0) {
            sizeMb = std::atof(argument.c_str() + 14);
        } else if (argument.rfind("--odx-file=", 0) == 0) {
            gFile = argument.substr(11);
        } else if (argument.rfind("--odx-runs=", 0) == 0) {
            gRuns = std::max(1, std::atoi(argument.c_str() + 11));
        } else if (argument.rfind("--odx-measure=", 0) == 0) {
            measure = argument.substr(14);
        } else {
            rest.push_back(p_argv[i]);
        }
    }
    if (!measure.empty()) {
        return Measure(measure);
    }
    const bool help = std::find_if(rest.begin(), rest.end(), [](const char* p_argument) {
                          return std::strcmp(p_argument, "--help") == 0;
                      }) != rest.end();
    if (help) {
        std::printf("odx_load_benchmark [--odx-size-mb=N] [--odx-file=PATH] [--odx-runs=R] [benchmark options]\n"
                    "  --odx-size-mb=N  size of the generated document (default 100)\n"
                    "  --odx-file=PATH  load this file instead of a generated one\n"
                    "  --odx-runs=R     fresh-process runs of each load (default 3)\n\n");
    }
    // Handles --help (and ends the program there) before any file is written.
    int argc = static_cast<int>(rest.size());
    benchmark::Initialize(&argc, rest.data());
    const bool listOnly = std::find_if(rest.begin(), rest.begin() + argc, [](const char* p_argument) {
                              return std::strncmp(p_argument, "--benchmark_list_tests", 22) == 0;
                          }) != rest.begin() + argc;
    bool generated = false;
    if (gFile.empty() && !listOnly) {
        gFile = (std::filesystem::temp_directory_path() /
                 ("odx-synthetic-" + std::to_string(::getpid()) + "-" + std::to_string(static_cast<long>(sizeMb)) +
                  "mb.odx-d"))
                    .string();
        const std::string text = odxbench::MakeSyntheticOdx(static_cast<std::size_t>(sizeMb * 1024 * 1024));
        std::ofstream out(gFile, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        generated = true;
    }
    if (!gFile.empty()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(gFile, error)) {
            std::fprintf(stderr, "odx_load_benchmark: %s is no readable file\n", gFile.c_str());
            return 2;
        }
        std::printf("document: %s (%.1f MB)\n", gFile.c_str(), static_cast<double>(FileSize()) / (1024.0 * 1024.0));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (generated) {
        std::filesystem::remove(gFile);
    }
    return 0;
}
