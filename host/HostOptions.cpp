#include "HostOptions.h"

#include <algorithm>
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

// The keys double as the list of valid commands: a name missing here is refused as unknown. Each
// row follows the field order layer, id, message, param, so "param" with {true, false, true, true}
// needs --layer, one of --request and --response, and --param, but no --id.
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

// The commands an option applies to, in the order --help lists them; an
// option not listed here applies to every command.
std::vector<std::string> const* CommandsOf(std::string const& p_option)
{
    // These lists are static because the map below stores pointers to them and CommandsOf hands
    // those pointers out; with automatic lists, the pointers would dangle after the first call.
    static std::vector<std::string> const importing = {"odx", "units", "dop", "param", "dtc", "params", "telegram"};
    static std::vector<std::string> const silent = {"odx", "dop", "param", "dtc", "params", "telegram"};
    static std::vector<std::string> const layered = {"dop", "param", "dtc", "params", "telegram"};
    static std::vector<std::string> const byId = {"dop", "dtc"};
    static std::vector<std::string> const byMessage = {"param", "params", "telegram"};
    static std::vector<std::string> const odx = {"odx"};
    static std::vector<std::string> const dop = {"dop"};
    static std::vector<std::string> const param = {"param"};
    static std::vector<std::string> const telegram = {"telegram"};
    static std::map<std::string, std::vector<std::string> const*> const commands = {
        {"--layer", &layered},
        {"--id", &byId},
        {"--request", &byMessage},
        {"--response", &byMessage},
        {"--param", &param},
        {"--service-data", &odx},
        {"--fallback", &dop},
        {"--hex-dump-as-field", &telegram},
        {"--silent", &silent},
        {"--log-level", &importing},
        {"--max-short-name", &importing},
        {"--identifying-attribute", &importing},
        {"--synchronization-id", &importing},
        {"--odx-version", &importing},
        {"--protocol", &importing},
        {"--source-manufacturer", &importing},
        {"--target-manufacturer", &importing},
        {"--default-max-length", &importing},
        {"--dtc-attribute", &importing},
        {"--vw-range-excluding-mux", &importing},
    };
    auto found = commands.find(p_option);
    // Null means "no restriction", not "unknown option": --output, --help and --version end up
    // here. An option added to the parser but not to the map is therefore accepted with every
    // command.
    return found == commands.end() ? nullptr : found->second;
}

// Puts the separator before each item once there is text, so {"dop", "dtc"} gives "dop, dtc" and
// an empty list gives an empty string.
std::string Joined(std::vector<std::string> const& p_items)
{
    std::string text;
    for (std::string const& item : p_items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// The values the importer tells apart; any other value is refused, since
// it could only act as one of these.
std::vector<int> const kProtocols = {0, 1, 2, 3};
// Shared by --source-manufacturer and --target-manufacturer. Membership is tested by exact value,
// so 8 and 9 both need their entry, and the default 36 can also be given explicitly.
std::vector<int> const kManufacturers = {1, 4, 8, 9, 10, 14, 36};
std::vector<int> const kLogLevels = {0, 1, 2, 3};

std::string JoinedNumbers(std::vector<int> const& p_values)
{
    std::vector<std::string> texts;
    for (int value : p_values) {
        texts.push_back(std::to_string(value));
    }
    return Joined(texts);
}

// Succeeds only if the whole text is one number that fits T. from_chars stops at the first
// character it can't use, hence the test of the end pointer: "12" passes, while "12x" stops after
// two characters and is refused. Empty text, leading blanks, a plus sign and overflow fail too,
// and so does a minus sign when T is unsigned.
template <typename T>
bool ParseNumber(std::string const& p_text, T& p_value)
{
    auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), p_value);
    return error == std::errc() && end == p_text.data() + p_text.size();
}

// Options that take one value and keep it; --dtc-attribute collects.
bool IsSingleValued(std::string const& p_option)
{
    static std::vector<std::string> const options = {
        "--output",          "--layer",           "--id",
        "--request",         "--response",        "--param",
        "--log-level",       "--max-short-name",  "--identifying-attribute",
        "--synchronization-id", "--odx-version",  "--protocol",
        "--source-manufacturer", "--target-manufacturer", "--default-max-length",
    };
    return std::find(options.begin(), options.end(), p_option) != options.end();
}

}  // namespace

std::optional<VHostOptions> ParseHostOptions(std::vector<std::string> const& p_args, std::string& p_error)
{
    VHostOptions options;
    std::vector<std::string> positional;
    std::vector<std::string> given;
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
        auto oneOf = [&](int& p_out, std::vector<int> const& p_values) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            if (!ParseNumber(text, p_out) || std::find(p_values.begin(), p_values.end(), p_out) == p_values.end()) {
                p_error = arg + " takes one of " + JoinedNumbers(p_values) + ", not '" + text + "'";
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
        if (arg.size() > 1 && arg[0] == '-') {
            // A second value of an option that keeps one would silently
            // replace the first.
            if (IsSingleValued(arg) && std::find(given.begin(), given.end(), arg) != given.end()) {
                p_error = arg + " is given twice";
                return std::nullopt;
            }
            given.push_back(arg);
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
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
            ok = oneOf(level, kLogLevels);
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
            ok = oneOf(options.protocol, kProtocols);
        } else if (arg == "--source-manufacturer") {
            ok = oneOf(options.sourceManufacturer, kManufacturers);
        } else if (arg == "--target-manufacturer") {
            ok = oneOf(options.targetManufacturer, kManufacturers);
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

    if (options.help || options.version) {
        return options;
    }
    if (positional.size() < 2) {
        p_error = positional.empty() ? "no command given" : "expected a command and at least one file";
        return std::nullopt;
    }
    options.command = positional[0];
    options.files.assign(positional.begin() + 1, positional.end());
    auto shape = CommandShapes().find(options.command);
    if (shape == CommandShapes().end()) {
        p_error = "unknown command " + options.command + " (commands: load, odx, units, dop, param, dtc, params, "
                  "telegram)";
        return std::nullopt;
    }
    for (std::string const& option : given) {
        std::vector<std::string> const* commands = CommandsOf(option);
        if (commands != nullptr && std::find(commands->begin(), commands->end(), options.command) == commands->end()) {
            p_error = option + " does not apply to " + options.command + " (only to " + Joined(*commands) + ")";
            return std::nullopt;
        }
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
    // The raw string is printed as it stands, line breaks included, and already ends with one. The
    // defaults it names (64, 2, 36) are repeated by hand from the initialisers in VHostOptions and
    // must change with them.
    return R"(odx-import: imports ODX through the importer library and prints one JSON object.

Usage:
  odx-import load FILE...                      what the loader sees: diagnostics, counts, layers and IDs
  odx-import odx FILE... [--service-data]      import the whole load as one ODX
  odx-import units FILE...                     import the units (ECU-SHARED-DATA layers only)
  odx-import dop FILE... --layer L --id ID [--fallback]
  odx-import param FILE... --layer L (--request ID | --response ID) --param SHORT-NAME
  odx-import dtc FILE... --layer L --id ID
  odx-import params FILE... --layer L (--request ID | --response ID)
  odx-import telegram FILE... --layer L (--request ID | --response ID) [--hex-dump-as-field]

FILE is an ODX file (.odx, .odx-d, .odx-c, .odx-cs) or a PDX archive (.pdx); several
files load together, as the members of one PDX, so that references between them resolve.
--layer takes a DIAG-LAYER's SHORT-NAME, --id, --request and --response an element's ID,
as `load` lists them; the element must belong to the layer or to a layer it inherits from.

Importer settings (every command but load; each defaults to the importer's own default):
  --max-short-name N              longest SHORT-NAME made (default 64)
  --identifying-attribute NAME    --synchronization-id NAME    --odx-version N
  --protocol N                    protocol standard: 0, 1, 2 (default) or 3
  --source-manufacturer N         1 Daimler, 4 Porsche, 8 or 9 VAG group, 10 BMW,
  --target-manufacturer N         14 Volvo, 36 generic (default)
  --default-max-length N          --dtc-attribute NAME (repeatable)    --vw-range-excluding-mux

Other options:
  --silent            run the operation silent: no skip lines are logged, warnings go to
                      the result object or are dropped (not for load, units)
  --log-level N       0 skips, 1 warnings, 2 information, 3 progress (default 3): the
                      importer's log lines up to level N go to "log"; with this option
                      they are also written to stderr (not for load)
  --output FILE       write the JSON to FILE instead of stdout; FILE is replaced only once
                      all of it is written, and may not be one of the inputs
  --version           the library's version
  --help              this text

Exit codes: 0 done, 2 wrong arguments, a file that does not load (for the import commands
also a PDX member that does not), an unknown layer or ID, 3 an internal error of the
importer (expression and code on stderr).
)";
}

std::string HostVersion()
{
    return std::string("odx-import ") + ODX_IMPORT_VERSION + "\n";
}

}  // namespace OdxImportHost
