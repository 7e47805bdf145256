#include "HostCommands.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "JsonText.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/ImportDocJsonWriter.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"
#include "odxsmidgets/ParamPtrList.h"
#include "textcodec/Utf8.h"

namespace OdxImportHost {

namespace {

using NODX220::SmidgetsImport::VImportResultInfo;
using NODX220::SmidgetsImport::VOdxSmidgetsImporter;
using NTextCodec::ToUtf8;

std::unique_ptr<VOdxSmidgetsImporter> CreateImporter(VHostOptions const& p_options)
{
    return std::unique_ptr<VOdxSmidgetsImporter>(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
        p_options.maxShortName, p_options.identifyingAttribute.c_str(), p_options.synchronizationId.c_str(),
        static_cast<NODXACCESS::VOdxVersion>(p_options.odxVersion),
        static_cast<NODXACCESS::VProtocolStandard>(p_options.protocol),
        static_cast<NODXACCESS::VManufacturer>(p_options.sourceManufacturer),
        static_cast<NODXACCESS::VManufacturer>(p_options.targetManufacturer), p_options.defaultMaxLength,
        p_options.dtcAttributes, p_options.vwRangeExcludingMux));
}

std::string JsonWide(std::wstring const& p_text)
{
    return JsonString(ToUtf8(p_text));
}

// The members of the output object, in the order they are added.
class VJsonObject {
public:
    void Add(std::string const& p_key, std::string const& p_jsonValue)
    {
        mMembers.emplace_back(p_key, p_jsonValue);
    }

    std::string Text() const
    {
        std::string text = "{";
        for (std::size_t i = 0; i < mMembers.size(); ++i) {
            text += (i == 0 ? "\n  " : ",\n  ") + JsonString(mMembers[i].first) + ": " + mMembers[i].second;
        }
        return text + "\n}";
    }

private:
    std::vector<std::pair<std::string, std::string>> mMembers;
};

std::string ResultJson(VImportResultInfo const& p_result)
{
    std::string warnings = "[";
    bool first = true;
    for (std::wstring const& warning : p_result.GetWarnings()) {
        warnings += (first ? "" : ", ") + JsonWide(warning);
        first = false;
    }
    warnings += "]";
    return "{\"state\": " + std::to_string(static_cast<int>(p_result.GetState())) +
           ", \"message\": " + JsonWide(p_result.GetMessageW()) + ", \"warnings\": " + warnings +
           ", \"text\": " + JsonWide(p_result.GetMessageW()) + "}";
}

// What the command returned, named as the document's JSON names it.
std::string DataTypeId(ImportTamo::VImportDoc const& p_doc, ImportTamo::VDataType const* p_dataType)
{
    if (p_dataType == nullptr) {
        return "null";
    }
    std::size_t index = 0;
    for (ImportTamo::VDataType const& dataType : p_doc.DataTypeCollection()) {
        if (&dataType == p_dataType) {
            return JsonString("T" + std::to_string(index));
        }
        ++index;
    }
    return JsonWide(p_dataType->GetShortName());
}

std::unique_ptr<NODX220::VOdxLoad> Load(std::string const& p_file)
{
    if (!std::filesystem::is_regular_file(p_file)) {
        throw VUsageError{"no such file: " + p_file};
    }
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadFile(p_file);
    if (load->GetDocumentCount() == 0) {
        std::string reason = load->GetDiagnostics().empty()
                                 ? "no ODX document in it"
                                 : NODX220::VOdxLoad::FormatDiagnostic(load->GetDiagnostics().front());
        throw VUsageError{"cannot load " + p_file + ": " + reason};
    }
    return load;
}

std::string LoadReport(NODX220::VOdxLoad const& p_load)
{
    VJsonObject report;
    report.Add("command", JsonString("load"));
    report.Add("documents", std::to_string(p_load.GetDocumentCount()));
    report.Add("errors", std::to_string(p_load.GetErrorCount()));
    report.Add("warnings", std::to_string(p_load.GetWarningCount()));
    std::string diagnostics = "[";
    bool first = true;
    for (NODX220::VOdxDiagnostic const& diagnostic : p_load.GetDiagnostics()) {
        diagnostics += (first ? "\n    " : ",\n    ") + JsonString(NODX220::VOdxLoad::FormatDiagnostic(diagnostic));
        first = false;
    }
    report.Add("diagnostics", diagnostics + (first ? "]" : "\n  ]"));
    std::string counts = "{";
    first = true;
    for (auto const& [tag, count] : p_load.CountElementsByTag()) {
        counts += (first ? "\n    " : ",\n    ") + JsonString(NODX220::GetOdxTagName(tag)) + ": " +
                  std::to_string(count);
        first = false;
    }
    report.Add("counts", counts + (first ? "}" : "\n  }"));
    return report.Text();
}

NODX220::VDiagLayer& FindLayer(NODX220::VOdxLoad const& p_load, std::wstring const& p_shortName)
{
    NODX220::VDiagLayer* layer = p_load.FindDiagLayer(p_shortName);
    if (layer == nullptr) {
        throw VUsageError{"no DIAG-LAYER with SHORT-NAME " + ToUtf8(p_shortName)};
    }
    return *layer;
}

template <class T>
T& FindElement(T* p_element, char const* p_kind, std::wstring const& p_id)
{
    if (p_element == nullptr) {
        throw VUsageError{std::string("no ") + p_kind + " with ID " + ToUtf8(p_id)};
    }
    return *p_element;
}

// The PARAMs of the REQUEST or RESPONSE the options name.
NODX220::VParamCollection& FindParams(NODX220::VOdxLoad const& p_load, VHostOptions const& p_options)
{
    if (!p_options.requestId.empty()) {
        return FindElement(p_load.FindRequest(p_options.requestId), "REQUEST", p_options.requestId).ParamCollection();
    }
    return FindElement(p_load.FindResponse(p_options.responseId), "RESPONSE", p_options.responseId)
        .ParamCollection();
}

}  // namespace

std::string RunCommand(VHostOptions const& p_options)
{
    std::unique_ptr<NODX220::VOdxLoad> load = Load(p_options.file);
    if (p_options.command == "load") {
        return LoadReport(*load);
    }

    auto importer = CreateImporter(p_options);
    ImportTamo::VImportDoc doc;
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    VImportResultInfo result;
    bool hasResult = false;
    std::string returned = "null";

    if (p_options.command == "odx" || p_options.command == "units") {
        for (NODX220::VOdx* odx : load->GetDocuments()) {
            if (p_options.command == "odx") {
                importer->ImportOdx(doc, *odx, p_options.serviceData, p_options.silent);
            } else {
                importer->ImportUnits(*odx, doc);
            }
        }
    } else if (p_options.command == "dop") {
        NODX220::VDiagLayer& layer = FindLayer(*load, p_options.layer);
        NODX220::VDopBase& dop = FindElement(load->FindDopBase(p_options.id), "DOP-BASE", p_options.id);
        hasResult = true;
        returned = DataTypeId(doc, importer->Import(doc, dop, layer, p_options.silent, noBitfields, result,
                                                    p_options.fallback));
    } else if (p_options.command == "dtc") {
        NODX220::VDiagLayer& layer = FindLayer(*load, p_options.layer);
        NODX220::VDtcDop& dtcDop = FindElement(load->FindDtcDop(p_options.id), "DTC-DOP", p_options.id);
        ImportTamo::VTroubleCodeCollection* collection = importer->ImportDtcDop(doc, layer, dtcDop, p_options.silent);
        returned = collection == nullptr ? "null" : JsonString("troubleCodeCollections[0]");
    } else if (p_options.command == "param") {
        NODX220::VDiagLayer& layer = FindLayer(*load, p_options.layer);
        NODX220::VParamCollection& params = FindParams(*load, p_options);
        NODX220::VParam* param = NODX220::VOdxLoad::FindParam(params, p_options.paramShortName);
        if (param == nullptr) {
            throw VUsageError{"no PARAM with SHORT-NAME " + ToUtf8(p_options.paramShortName)};
        }
        hasResult = true;
        ImportTamo::VInterchangeable* made =
            importer->ImportParam(doc, layer, *param, p_options.silent, noBitfields, result, false);
        returned = made == nullptr ? "null" : JsonWide(made->GetShortName());
    } else if (p_options.command == "params" || p_options.command == "telegram") {
        NODX220::VDiagLayer& layer = FindLayer(*load, p_options.layer);
        NODX220::VParamCollection& params = FindParams(*load, p_options);
        hasResult = true;
        bool done = false;
        if (p_options.command == "params") {
            done = importer->ImportParamCollection(doc.InterchangeableCollection(), doc, layer, params, noBitfields,
                                                   result, p_options.silent);
        } else {
            NODXACCESS::VParamPtrList list;
            for (auto param = params.Begin(); param != params.End(); ++param) {
                list.push_back(&*param);
            }
            importer->SetHexDumpAsField(p_options.hexDumpAsField);
            done = importer->ImportTelegramTableParams(doc.InterchangeableCollection(), doc, layer, list,
                                                       noBitfields, result, p_options.silent);
        }
        returned = done ? "true" : "false";
    }

    VJsonObject output;
    output.Add("command", JsonString(p_options.command));
    if (hasResult) {
        output.Add("result", ResultJson(result));
    }
    output.Add("returned", returned);
    output.Add("document", ImportTamo::VImportDocJsonWriter::Write(doc, {true, 1}));
    return output.Text();
}

}  // namespace OdxImportHost
