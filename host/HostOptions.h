// The command line of odx-import, parsed into one plain record.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace OdxImportHost {

struct VHostOptions {
    std::string command;             // load, odx, units, dop, param, dtc, params, telegram
    std::vector<std::string> files;  // loaded together, as the members of one PDX
    std::string output;              // empty: stdout
    bool help = false;
    bool version = false;

    // Which element the command works on.
    std::wstring layer;
    std::wstring id;
    std::wstring requestId;
    std::wstring responseId;
    std::wstring paramShortName;

    // Operation flags.
    bool serviceData = false;
    bool fallback = false;
    bool hexDumpAsField = false;
    bool silent = false;
    std::optional<int> logLevel;

    // Factory settings; unset ones take the environment's defaults.
    unsigned int maxShortName = 64;
    std::wstring identifyingAttribute;
    std::wstring synchronizationId;
    int odxVersion = 0;
    int protocol = 2;
    int sourceManufacturer = 36;
    int targetManufacturer = 36;
    unsigned int defaultMaxLength = 0xFFFFFFFFu;
    std::set<std::wstring> dtcAttributes;
    bool vwRangeExcludingMux = false;
};

// Parses argv[1..]; on a wrong command line returns nothing and sets p_error.
std::optional<VHostOptions> ParseHostOptions(std::vector<std::string> const& p_args, std::string& p_error);

// The text of --help.
std::string HostUsage();

// The text of --version.
std::string HostVersion();

}  // namespace OdxImportHost
