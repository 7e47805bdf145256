// The whole road of a host, side by side in fresh processes on the same
// synthetic ODX-D files: a bare pugixml parse, the ODX loader, and the loader
// followed by ImportOdx with the service PARAMs, each with its wall time and
// peak resident memory; for the import also its phases (load, import,
// tearing the import document, the importer and the load down).
//
//   odx_end_to_end_benchmark [--sizes-mb=10,100] [--runs=3] [--keep]
//
// The documents are written into the temporary folder and removed at the end
// (--keep leaves them for the next run, which then reuses them). Each figure
// is the best of the runs (wall time) or the highest (memory). The table
// compares them with the goals: load + import within 3 times the bare parse,
// peak memory within 4 times the file size (above what the empty process
// holds), and ten times the input costing at most twelve times the time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FreshProcess.h"
#include "SyntheticOdx.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace {

using VClock = std::chrono::steady_clock;

// Reads the steady clock, which is never set back, so a clock adjustment during a run cannot give
// a negative or inflated duration.
double Since(VClock::time_point p_start)
{
    return std::chrono::duration<double>(VClock::now() - p_start).count();
}

// What one measuring child reports.
struct VMeasure {
    // The times start at 1e30 and the peak at 0, so that the first KeepBest takes over any real
    // figure.
    double mSeconds = 1e30;  // the measured road, teardown not included
    long mPeakKib = 0;
    double mLoadSeconds = 1e30;
    double mImportSeconds = 1e30;
    double mTeardownSeconds = 1e30;
    long mDataTypes = 0;
    long mInterchangeables = 0;

    // Each time is minimised on its own, so the kept phases may stem from different runs and need
    // not add up to mSeconds. Runs with load/import of 1.0/2.0 and 1.2/1.7 keep 1.0 and 1.7, but
    // about 2.9 as the whole. The counts are simply those of the latest run.
    void KeepBest(VMeasure const& p_other)
    {
        mSeconds = std::min(mSeconds, p_other.mSeconds);
        mPeakKib = std::max(mPeakKib, p_other.mPeakKib);
        mLoadSeconds = std::min(mLoadSeconds, p_other.mLoadSeconds);
        mImportSeconds = std::min(mImportSeconds, p_other.mImportSeconds);
        mTeardownSeconds = std::min(mTeardownSeconds, p_other.mTeardownSeconds);
        mDataTypes = p_other.mDataTypes;
        mInterchangeables = p_other.mInterchangeables;
    }
};

// In a child: runs the road once on the file and writes "<seconds> <peak
// KiB> <load s> <import s> <teardown s> <data types> <interchangeables>".
int Measure(std::string const& p_mode, std::string const& p_file)
{
    VMeasure measure;
    // A road without a phase must print 0 for it, not the 1e30 start value. mSeconds is left out
    // because every branch below sets it.
    measure.mLoadSeconds = measure.mImportSeconds = measure.mTeardownSeconds = 0;
    bool ok = true;
    const auto start = VClock::now();
    if (p_mode == "parse") {
        auto pDocument = std::make_unique<pugi::xml_document>();
        ok = static_cast<bool>(pDocument->load_file(p_file.c_str()));
        measure.mSeconds = measure.mLoadSeconds = Since(start);
        // Taken before the teardown and outside the measured seconds, as reading /proc costs time
        // of its own.
        measure.mPeakKib = odxbench::PeakKib();
        const auto teardown = VClock::now();
        pDocument.reset();
        measure.mTeardownSeconds = Since(teardown);
    } else if (p_mode == "load" || p_mode == "import") {
        std::unique_ptr<NODX220::VOdxLoad> pLoad = NODX220::VOdxLoad::LoadFile(p_file);
        // A load that ends with no document counts as failed, although the figures are still taken
        // and printed.
        ok = pLoad->GetDocumentCount() == 1;
        measure.mLoadSeconds = Since(start);
        // Created on the load road too, after the load time was read, so its construction falls
        // into mSeconds but into no phase.
        auto pDoc = std::make_unique<ImportTamo::VImportDoc>();
        std::unique_ptr<NODX220::SmidgetsImport::VOdxSmidgetsImporter> pImporter;
        if (p_mode == "import") {
            const auto importStart = VClock::now();
            const unsigned int defaultMaxLength = 0xFFFFFFFFu;
            // Creating the importer is part of the import time, as a host has to pay for it as
            // well.
            pImporter.reset(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
                64, L"", L"", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2),
                NODXACCESS::VManufacturer(36), NODXACCESS::VManufacturer(36), defaultMaxLength, {}, false));
            for (NODX220::VOdx* pOdx : pLoad->GetDocuments()) {
                pImporter->ImportOdx(*pDoc, *pOdx, true, false);
            }
            measure.mImportSeconds = Since(importStart);
            measure.mDataTypes = static_cast<long>(pDoc->DataTypeCollection().Count());
            measure.mInterchangeables = static_cast<long>(pDoc->InterchangeableCollection().Count());
        }
        measure.mSeconds = Since(start);
        measure.mPeakKib = odxbench::PeakKib();
        const auto teardown = VClock::now();
        // The resets are explicit so that destruction happens inside the timed span; left to the
        // end of the scope it would run after the clock was read. The load goes last, since the
        // importer worked on the documents it owns.
        pDoc.reset();
        pImporter.reset();
        pLoad.reset();
        measure.mTeardownSeconds = Since(teardown);
    } else {
        // The "baseline" mode, and any other unknown one, does no work: the peak is what the
        // process holds merely by starting.
        measure.mSeconds = 0;
        measure.mPeakKib = odxbench::PeakKib();
    }
    // RunChild reads these seven fields by position, so order and types must change in both places
    // together.
    std::printf("%.6f %ld %.6f %.6f %.6f %ld %ld\n", measure.mSeconds, measure.mPeakKib, measure.mLoadSeconds,
                measure.mImportSeconds, measure.mTeardownSeconds, measure.mDataTypes, measure.mInterchangeables);
    std::fflush(stdout);
    // A non-zero exit makes RunSelf drop the output, so figures of a failed road never reach the
    // table.
    return ok ? 0 : 1;
}

std::optional<VMeasure> RunChild(std::string const& p_mode, std::string const& p_file)
{
    const std::optional<std::string> output = odxbench::RunSelf({"--measure=" + p_mode, "--file=" + p_file});
    VMeasure measure;
    // Anything but seven converted fields is rejected, so a cut-off line cannot pass as a
    // measurement with start values in it.
    if (!output || std::sscanf(output->c_str(), "%lf %ld %lf %lf %lf %ld %ld", &measure.mSeconds,
                               &measure.mPeakKib, &measure.mLoadSeconds, &measure.mImportSeconds,
                               &measure.mTeardownSeconds, &measure.mDataTypes, &measure.mInterchangeables) != 7) {
        return std::nullopt;
    }
    return measure;
}

struct VSizeResult {
    double mFileMb = 0;
    // Stays 0 when the baseline child fails; the memory columns then show the full peak.
    long mBaselineKib = 0;
    VMeasure mParse;
    VMeasure mLoad;
    VMeasure mImport;
};

double Mb(long p_kib) { return static_cast<double>(p_kib) / 1024.0; }

char const* Verdict(bool p_met) { return p_met ? "met" : "NOT met"; }

}  // namespace

// Plays both parts: with --measure it is the child that runs one road and prints its figures,
// otherwise the parent that writes the files, starts the children and prints the tables.
int main(int p_argc, char** p_argv)
{
    std::vector<double> sizes = {10, 100};
    int runs = 3;
    bool keep = false;
    std::string measure;
    std::string file;
    for (int i = 1; i < p_argc; ++i) {
        const std::string argument = p_argv[i];
        if (argument.rfind("--sizes-mb=", 0) == 0) {
            sizes = odxbench::SizesMb(argument.substr(11));
        } else if (argument.rfind("--runs=", 0) == 0) {
            // atoi gives 0 for text that is no number, so "--runs=0" and "--runs=x" both end up as
            // one run.
            runs = std::max(1, std::atoi(argument.c_str() + 7));
        } else if (argument == "--keep") {
            keep = true;
        } else if (argument.rfind("--measure=", 0) == 0) {
            measure = argument.substr(10);
        } else if (argument.rfind("--file=", 0) == 0) {
            file = argument.substr(7);
        } else {
            std::fprintf(stderr, "usage: %s [--sizes-mb=10,100] [--runs=3] [--keep]\n", p_argv[0]);
            return argument == "--help" ? 0 : 2;
        }
    }
    // Must come before any of the parent's work, or each child would start children of its own.
    if (!measure.empty()) {
        return Measure(measure, file);
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "no size given\n");
        return 2;
    }

    std::vector<VSizeResult> results;
    for (double size : sizes) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("odx-end-to-end-" + std::to_string(static_cast<long>(size)) + "mb.odx-d"))
                                     .string();
        if (!std::filesystem::exists(path)) {
            const std::string text = odxbench::MakeSyntheticOdx(static_cast<std::size_t>(size * 1024 * 1024));
            // The stream closes at the end of this block, so the text is flushed to disk before a
            // child opens the file.
            std::ofstream out(path, std::ios::binary);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        VSizeResult result;
        // The ratios use the real size on disk, not the requested one, which the generator need
        // not hit exactly.
        result.mFileMb = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
        bool failed = false;
        if (std::optional<VMeasure> baseline = RunChild("baseline", path)) {
            result.mBaselineKib = baseline->mPeakKib;
        }
        for (int run = 0; run < runs && !failed; ++run) {
            std::optional<VMeasure> parse = RunChild("parse", path);
            std::optional<VMeasure> load = RunChild("load", path);
            std::optional<VMeasure> import = RunChild("import", path);
            // A run counts only when all three roads succeeded, and the first failure ends the
            // loop.
            failed = !parse || !load || !import;
            if (!failed) {
                result.mParse.KeepBest(*parse);
                result.mLoad.KeepBest(*load);
                result.mImport.KeepBest(*import);
            }
        }
        // Comes before the failure return, so that a failed run does not leave a large file
        // behind.
        if (!keep) {
            std::filesystem::remove(path);
        }
        if (failed) {
            std::fprintf(stderr, "a measuring run failed on %s\n", path.c_str());
            return 1;
        }
        results.push_back(result);
    }

    std::printf("%-9s %-6s %-10s %-16s %-16s %-30s %-24s\n", "file MB", "road", "seconds", "x bare parse",
                "peak MB", "peak above empty, x file", "phases s (load/import/teardown)");
    for (VSizeResult const& result : results) {
        // Only the first pair spells out its type; the other two are deduced from it. The pointers
        // refer into result, which outlives the loop.
        for (auto const& [name, pMeasure] : {std::pair<char const*, VMeasure const*>{"parse", &result.mParse},
                                             {"load", &result.mLoad},
                                             {"import", &result.mImport}}) {
            // With a peak of 30720 KiB, a baseline of 10240 KiB and a 10 MB file, the memory
            // column shows 20 MB / 10 MB = 2.00. The parse row always has a time ratio of 1.00.
            std::printf("%-9.1f %-6s %-10.3f %-16.2f %-16.1f %-30.2f %.3f / %.3f / %.3f\n", result.mFileMb, name,
                        pMeasure->mSeconds, pMeasure->mSeconds / result.mParse.mSeconds, Mb(pMeasure->mPeakKib),
                        Mb(pMeasure->mPeakKib - result.mBaselineKib) / result.mFileMb, pMeasure->mLoadSeconds,
                        pMeasure->mImportSeconds, pMeasure->mTeardownSeconds);
        }
        std::printf("%-9.1f imported: %ld data types, %ld service interchangeables\n", result.mFileMb,
                    result.mImport.mDataTypes, result.mImport.mInterchangeables);
    }

    std::printf("\ngoals:\n");
    for (VSizeResult const& result : results) {
        const double timeRatio = result.mImport.mSeconds / result.mParse.mSeconds;
        const double memoryRatio = Mb(result.mImport.mPeakKib - result.mBaselineKib) / result.mFileMb;
        std::printf("  %.1f MB: load + import %.2f x the bare parse (goal 3: %s); peak %.2f x the file (goal 4: %s)\n",
                    result.mFileMb, timeRatio, Verdict(timeRatio <= 3), memoryRatio, Verdict(memoryRatio <= 4));
    }
    // Compares each size with the one before it in the order given; a single size prints nothing
    // here.
    for (std::size_t i = 1; i < results.size(); ++i) {
        const double inputRatio = results[i].mFileMb / results[i - 1].mFileMb;
        const double timeRatio = results[i].mImport.mSeconds / results[i - 1].mImport.mSeconds;
        // The allowance scales with the real input ratio: 10 times the input may take 12 times the
        // time, so 0.2 s growing to 2.2 s (11 times) is met.
        std::printf("  %.1f MB -> %.1f MB: %.1f x the input, %.1f x the time (goal at most %.1f: %s)\n",
                    results[i - 1].mFileMb, results[i].mFileMb, inputRatio, timeRatio, 1.2 * inputRatio,
                    Verdict(timeRatio <= 1.2 * inputRatio));
    }
    // A missed goal shows only in the text; the exit code reports whether the measuring itself
    // worked.
    return 0;
}
