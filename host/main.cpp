// odx-import: the command-line host of the importer library.
#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "AtomicOutputFile.h"
#include "HostCommands.h"
#include "HostOptions.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitInternalError = 3;

// Returns the exit code so that a caller can report and leave in one statement.
int Fail(std::string const& p_message)
{
    std::cerr << "odx-import: " << p_message << "\n";
    return kExitUsage;
}

void WriteNotes(OdxImportHost::VCommandOutput const& p_output)
{
    for (std::string const& note : p_output.notes) {
        std::cerr << "odx-import: " << note << "\n";
    }
}

int Run(std::vector<std::string> const& p_args)
{
    std::string error;
    auto options = OdxImportHost::ParseHostOptions(p_args, error);
    if (!options) {
        return Fail(error + " (see --help)");
    }
    if (options->help) {
        std::cout << OdxImportHost::HostUsage();
        return 0;
    }
    if (options->version) {
        std::cout << OdxImportHost::HostVersion();
        return 0;
    }

    // Writing onto an input would destroy it before, or while, it is read.
    if (!options->output.empty()) {
        if (auto input = OdxImportHost::InputNamedBy(options->output, options->files)) {
            return Fail("--output " + options->output + " is the input file " + *input + "; nothing written");
        }
    }

    std::unique_ptr<OdxImportHost::VCommandOutput> output;
    try {
        output = OdxImportHost::RunCommand(*options);
    } catch (OdxImportHost::VUsageError const& usage) {
        return Fail(usage.message);
    } catch (VLgAssertException const& assertion) {
        std::cerr << "odx-import: internal error of the importer: expression '" << assertion.GetExpression()
                  << "', code " << assertion.GetErrorCode() << "\n";
        return kExitInternalError;
    }

    if (options->output.empty()) {
        output->Write(std::cout);
        std::cout << "\n" << std::flush;
        if (!std::cout) {
            return Fail("cannot write the output");
        }
        WriteNotes(*output);
        return 0;
    }
    OdxImportHost::VAtomicOutputFile file;
    std::string reason;
    if (!file.Open(options->output, reason)) {
        return Fail("cannot write " + options->output + ": " + reason);
    }
    output->Write(file.Stream());
    file.Stream() << "\n";
    if (!file.Commit(reason)) {
        return Fail("cannot write " + options->output + ": " + reason);
    }
    WriteNotes(*output);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Whatever else goes wrong (memory, a path the system refuses) is one
    // line and a usage exit, never an abort.
    // A file-size limit makes a write fail with its reason instead of
    // ending the process half-way through the output.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (std::exception const& exception) {
        return Fail(exception.what());
    } catch (...) {
        return Fail("unexpected error");
    }
}
