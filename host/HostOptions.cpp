#include "HostOptions.h"

#include <charconv>
#include <map>

#include "textcodec/Utf8.h"

namespace OdxImportHost {

namespace {

using NTextCodec::FromUtf8;

// Which selector options each command takes, and which it needs.
struct VCommandShape {
    bool layer;       // --layer L required
    bool id;          // --id ID required
    bool message;     // --request ID | --response ID required
    bool param;       // --param SHORT-NAME required
};

std::map<std::string, VCommandShape> const& CommandShapes()
{
    static std::map<std::string, VCommandShape> const shapes = {
        {"load", {false, false, false, false}},   {"odx", {false, false, false, false}},
        {"units", {false, false, false, false}},  {"dop", {true, true, false, false}},
        {"param", {true, false, true, true}},     {"dtc", {true, true, false, false}},
        {"params", {true, false, true, false}},   {"telegram", {true, false, true, false}},
    };
    return shapes;
}

template <typename T>
bool ParseNumber(std::string const& p_text, T& p_value)
{
    auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), p_value);
    return error == std::errc() && end == p_text.data() + p_text.size();
}

}  // namespace

std::optional<VHostOptions> ParseHostOptions(std::vector<std::string> const& p_args, std::string& p_error)
{
    VHostOptions options;
    std::vector<std::string> positional;
    bool haveRequest = false;
    bool haveResponse = false;

    for (std::size_t i = 0; i < p_args.size(); ++i) {
        std::string const& arg = p_args[i];
        auto value = [&](std::string& p_out) {
            if (i + 1 >= p_args.size()) {
                p_error = arg + " needs a value";
                return false;
            }
            p_out = p_args[++i];
            return true;
        };
        auto number = [&](auto& p_out) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, p_out)) {
                p_error = arg + " takes a number, not '" + text + "'";
                return false;
            }
            return true;
        };
        auto wide = [&](std::wstring& p_out) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            p_out = FromUtf8(text);
            return true;
        };

        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--output") {
            ok = value(options.output);
        } else if (arg == "--layer") {
            ok = wide(options.layer);
        } else if (arg == "--id") {
            ok = wide(options.id);
        } else if (arg == "--request") {
            ok = wide(options.requestId);
            haveRequest = true;
        } else if (arg == "--response") {
            ok = wide(options.responseId);
            haveResponse = true;
        } else if (arg == "--param") {
            ok = wide(options.paramShortName);
        } else if (arg == "--service-data") {
            options.serviceData = true;
        } else if (arg == "--fallback") {
            options.fallback = true;
        } else if (arg == "--hex-dump-as-field") {
            options.hexDumpAsField = true;
        } else if (arg == "--silent") {
            options.silent = true;
        } else if (arg == "--log-level") {
            int level = 0;
            ok = number(level);
            options.logLevel = level;
        } else if (arg == "--max-short-name") {
            ok = number(options.maxShortName);
        } else if (arg == "--identifying-attribute") {
            ok = wide(options.identifyingAttribute);
        } else if (arg == "--synchronization-id") {
            ok = wide(options.synchronizationId);
        } else if (arg == "--odx-version") {
            ok = number(options.odxVersion);
        } else if (arg == "--protocol") {
            ok = number(options.protocol);
        } else if (arg == "--source-manufacturer") {
            ok = number(options.sourceManufacturer);
        } else if (arg == "--target-manufacturer") {
            ok = number(options.targetManufacturer);
        } else if (arg == "--default-max-length") {
            ok = number(options.defaultMaxLength);
        } else if (arg == "--dtc-attribute") {
            std::wstring name;
            ok = wide(name);
            options.dtcAttributes.insert(name);
        } else if (arg == "--vw-range-excluding-mux") {
            options.vwRangeExcludingMux = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            p_error = "unknown option " + arg;
            ok = false;
        } else {
            positional.push_back(arg);
        }
        if (!ok) {
            return std::nullopt;
        }
    }

    if (options.help) {
        return options;
    }
    if (positional.size() != 2) {
        p_error = positional.empty() ? "no command given" : "expected a command and one file";
        return std::nullopt;
    }
    options.command = positional[0];
    options.file = positional[1];
    auto shape = CommandShapes().find(options.command);
    if (shape == CommandShapes().end()) {
        p_error = "unknown command " + options.command;
        return std::nullopt;
    }
    VCommandShape const& needs = shape->second;
    if (needs.layer && options.layer.empty()) {
        p_error = options.command + " needs --layer";
    } else if (needs.id && options.id.empty()) {
        p_error = options.command + " needs --id";
    } else if (needs.message && haveRequest == haveResponse) {
        p_error = options.command + " needs either --request or --response";
    } else if (needs.param && options.paramShortName.empty()) {
        p_error = options.command + " needs --param";
    }
    if (!p_error.empty()) {
        return std::nullopt;
    }
    return options;
}

std::string HostUsage()
{
    return R"(odx-import: imports ODX through the importer library and prints one JSON object.

Usage:
  odx-import load FILE                      load only: diagnostics and element counts
  odx-import odx FILE [--service-data]      import the whole document
  odx-import units FILE                     import the units
  odx-import dop FILE --layer L --id ID [--fallback]
  odx-import param FILE --layer L (--request ID | --response ID) --param SHORT-NAME
  odx-import dtc FILE --layer L --id ID
  odx-import params FILE --layer L (--request ID | --response ID)
  odx-import telegram FILE --layer L (--request ID | --response ID) [--hex-dump-as-field]

FILE is an ODX file (.odx, .odx-d, .odx-c, .odx-cs) or a PDX archive (.pdx).
--layer takes a DIAG-LAYER's SHORT-NAME, --id an element's ID.

Importer settings (each defaults to the importer's own default):
  --max-short-name N  --identifying-attribute NAME  --synchronization-id NAME
  --odx-version N  --protocol N  --source-manufacturer N  --target-manufacturer N
  --default-max-length N  --dtc-attribute NAME (repeatable)  --vw-range-excluding-mux

Other options:
  --silent            run the operation silent (warnings go to the result)
  --log-level N       enable logging at level N, all groups; log lines go to stderr
  --output FILE       write the JSON to FILE instead of stdout
  --help              this text

Exit codes: 0 done, 2 wrong arguments / missing file / unknown layer or ID,
3 an internal error of the importer (expression and code on stderr).
)";
}

}  // namespace OdxImportHost
