// Loading a large synthetic ODX-D document with the object model's loader,
// side by side with a bare pugixml parse of the same bytes, and the peak
// memory of each compared with the file size.
//
//   odx_load_benchmark [--odx-size-mb=N] [--odx-file=PATH] [benchmark options]
//
// Without --odx-file a document of N MB (default 100) is generated into the
// temporary folder. Peak memory is measured in fresh child processes (the
// benchmark re-runs itself with --odx-measure=...), so that the benchmark's
// own copy of the bytes does not count.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "SyntheticOdx.h"
#include "odxmodel/OdxLoader.h"

extern char** environ;

namespace {

std::string gFile;
std::string gBytes;

const std::string& Bytes()
{
    if (gBytes.empty()) {
        std::ifstream in(gFile, std::ios::binary);
        gBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return gBytes;
}

void BM_PugixmlParse(benchmark::State& p_state)
{
    const std::string& bytes = Bytes();
    for (auto _ : p_state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
        if (!result) {
            p_state.SkipWithError("pugixml cannot parse the document");
        }
        benchmark::DoNotOptimize(document.first_child());
    }
    p_state.SetBytesProcessed(static_cast<std::int64_t>(p_state.iterations() * bytes.size()));
}

void BM_OdxLoadText(benchmark::State& p_state)
{
    const std::string& bytes = Bytes();
    for (auto _ : p_state) {
        NODX220::VOdxLoad load;
        if (!load.AddText(bytes, gFile)) {
            p_state.SkipWithError("the loader cannot load the document");
        }
        benchmark::DoNotOptimize(load.GetDocumentCount());
    }
    p_state.SetBytesProcessed(static_cast<std::int64_t>(p_state.iterations() * bytes.size()));
}

void BM_PugixmlLoadFile(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(gFile.c_str()));
    }
    p_state.SetBytesProcessed(static_cast<std::int64_t>(p_state.iterations() * std::filesystem::file_size(gFile)));
}

// LoadFile: reading, parsing, the model and the check of every reference.
void BM_OdxLoadFile(benchmark::State& p_state)
{
    for (auto _ : p_state) {
        auto pLoad = NODX220::VOdxLoad::LoadFile(gFile);
        benchmark::DoNotOptimize(pLoad->GetDocumentCount());
    }
    p_state.SetBytesProcessed(static_cast<std::int64_t>(p_state.iterations() * std::filesystem::file_size(gFile)));
}

// Peak resident memory (KiB) of a fresh run of this program in a measuring
// mode.
long MeasureChild(const std::string& p_mode)
{
    std::vector<std::string> arguments = {"/proc/self/exe", "--odx-measure=" + p_mode, "--odx-file=" + gFile};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

void BM_PeakMemory(benchmark::State& p_state)
{
    long baseline = 0;
    long pugixml = 0;
    long odx = 0;
    for (auto _ : p_state) {
        baseline = MeasureChild("baseline");
        pugixml = MeasureChild("pugixml");
        odx = MeasureChild("odx");
    }
    const double fileMb = static_cast<double>(std::filesystem::file_size(gFile)) / (1024.0 * 1024.0);
    p_state.counters["file_MB"] = fileMb;
    p_state.counters["baseline_MB"] = static_cast<double>(baseline) / 1024.0;
    p_state.counters["pugixml_peak_MB"] = static_cast<double>(pugixml) / 1024.0;
    p_state.counters["odx_peak_MB"] = static_cast<double>(odx) / 1024.0;
    p_state.counters["odx_peak_per_file"] = static_cast<double>(odx - baseline) / 1024.0 / fileMb;
}

int Measure(const std::string& p_mode)
{
    if (p_mode == "pugixml") {
        pugi::xml_document document;
        return document.load_file(gFile.c_str()) ? 0 : 1;
    }
    if (p_mode == "odx") {
        auto pLoad = NODX220::VOdxLoad::LoadFile(gFile);
        return pLoad->GetDocumentCount() == 1 ? 0 : 1;
    }
    return 0;
}

}  // namespace

BENCHMARK(BM_PugixmlParse)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OdxLoadText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PugixmlLoadFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OdxLoadFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        } else if (argument.rfind("--odx-measure=", 0) == 0) {
            measure = argument.substr(14);
        } else {
            rest.push_back(p_argv[i]);
        }
    }
    if (!measure.empty()) {
        return Measure(measure);
    }
    if (gFile.empty()) {
        gFile = (std::filesystem::temp_directory_path() /
                 ("odx-synthetic-" + std::to_string(static_cast<long>(sizeMb)) + "mb.odx-d"))
                    .string();
        if (!std::filesystem::exists(gFile)) {
            const std::string text = odxbench::MakeSyntheticOdx(static_cast<std::size_t>(sizeMb * 1024 * 1024));
            std::ofstream out(gFile, std::ios::binary);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
    std::printf("document: %s (%.1f MB)\n", gFile.c_str(),
                static_cast<double>(std::filesystem::file_size(gFile)) / (1024.0 * 1024.0));
    int argc = static_cast<int>(rest.size());
    benchmark::Initialize(&argc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
