// Runs one command of odx-import and produces its JSON output.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "odxmodel/OdxLoader.h"

namespace OdxImportHost {

// Thrown for what the user must fix: a file that does not load, an unknown
// layer or ID. The host prints it and exits with code 2.
struct VUsageError {
    std::string message;
};

// What a command made. It is written only after the command has run, so
// that a failing command writes nothing.
class VCommandOutput {
public:
    virtual ~VCommandOutput() = default;
    // The JSON object, without a line break at its end.
    virtual void Write(std::ostream& p_out) const = 0;

    // Lines for stderr once the output is written: what the user should
    // know without reading the JSON.
    std::vector<std::string> notes;
};

// Runs the command; throws VUsageError, and lets the importer's
// VLgAssertException pass.
std::unique_ptr<VCommandOutput> RunCommand(VHostOptions const& p_options);

// Loads the files as one set; throws VUsageError for a file that cannot be
// read and when no ODX document loads.
std::unique_ptr<NODX220::VOdxLoad> LoadFiles(std::vector<std::string> const& p_files);

// The lookups behind --layer, --id, --request and --response. Each throws
// VUsageError when there is no such element, or when none of that ID
// belongs to the layer or to a layer it inherits from.
NODX220::VDiagLayer& FindLayer(NODX220::VOdxLoad const& p_load, std::wstring const& p_shortName);
NODX220::VDopBase& FindDopBase(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                               std::wstring const& p_id);
NODX220::VDtcDop& FindDtcDop(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                             std::wstring const& p_id);
NODX220::VRequest& FindRequest(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                               std::wstring const& p_id);
NODX220::VResponse& FindResponse(NODX220::VOdxLoad const& p_load, NODX220::VDiagLayer const& p_layer,
                                 std::wstring const& p_id);

}  // namespace OdxImportHost
