// odx-import: the command-line host of the importer library.
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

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

    // Declared outside the try block because the result is written after it, once the command has
    // succeeded.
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
        // The flush above comes first because a buffered write may fail only when the data leaves
        // the buffer.
        return std::cout ? 0 : Fail("cannot write the output");
    }
    // Opening truncates an existing file, so it waits until the command has succeeded. Binary mode
    // keeps "\n" a single byte on Windows too.
    std::ofstream out(options->output, std::ios::binary);
    if (!out) {
        return Fail("cannot write " + options->output);
    }
    output->Write(out);
    out << "\n";
    // Closing writes out the remaining buffer and sets the fail state on error, so the check after
    // it also catches a full disk.
    out.close();
    if (!out) {
        return Fail("cannot write " + options->output);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Whatever else goes wrong (memory, a path the system refuses) is one
    // line and a usage exit, never an abort.
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (std::exception const& exception) {
        return Fail(exception.what());
    } catch (...) {
        return Fail("unexpected error");
    }
}
