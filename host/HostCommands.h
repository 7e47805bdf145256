// Runs one command of odx-import and produces its JSON output.
#pragma once

#include <string>

#include "HostOptions.h"

namespace OdxImportHost {

// Thrown for what the user must fix: a file that does not load, an unknown
// layer or ID. The host prints it and exits with code 2.
struct VUsageError {
    std::string message;
};

// The JSON object of the command; throws VUsageError, and lets the
// importer's VLgAssertException pass.
std::string RunCommand(VHostOptions const& p_options);

}  // namespace OdxImportHost
