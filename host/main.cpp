// odx-import: the command-line host of the importer library.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "HostOptions.h"
#include "logging/VLogging.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitInternalError = 3;

int Fail(std::string const& p_message)
{
    std::cerr << "odx-import: " << p_message << "\n";
    return kExitUsage;
}

void EnableLogging(int p_level)
{
    using namespace NQuillonSharedUtil::Logging;
    VLogging& logging = VLogging::GetInstance();
    logging.SetEnabled(true);
    logging.SetGlobalLogGroupMask(0xFFFFFFFFu);
    logging.SetGlobalLogLevel(static_cast<VLogLevel::VSeverityLevel>(p_level));
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = OdxImportHost::ParseHostOptions(args, error);
    if (!options) {
        return Fail(error + " (see --help)");
    }
    if (options->help) {
        std::cout << OdxImportHost::HostUsage();
        return 0;
    }
    if (options->logLevel) {
        EnableLogging(*options->logLevel);
    }

    std::string json;
    try {
        json = OdxImportHost::RunCommand(*options);
    } catch (OdxImportHost::VUsageError const& usage) {
        return Fail(usage.message);
    } catch (VLgAssertException const& assertion) {
        std::cerr << "odx-import: internal error of the importer: expression '" << assertion.GetExpression()
                  << "', code " << assertion.GetErrorCode() << "\n";
        return kExitInternalError;
    }

    if (options->output.empty()) {
        std::cout << json << "\n";
        return 0;
    }
    std::ofstream out(options->output, std::ios::binary);
    out << json << "\n";
    if (!out) {
        return Fail("cannot write " + options->output);
    }
    return 0;
}
