// libFuzzer target over the load and every operation of the importer, called
// through the exported interface as a host calls them: each DOP-BASE (with
// and without the byte-field fallback), each DTC-DOP, each PARAM and each
// PARAM list of every REQUEST and RESPONSE (as a collection and as a
// telegram table), then the whole load with its service PARAMs, twice, so
// that the second call meets the registry the first one filled, and its
// units. The settings of the importer (manufacturers, silent, hex dump as
// field, VW MUX option) are drawn from a hash of the input, so that every
// input always runs the same way and the manufacturer cases are all reached.
//
// An internal error of the importer (VLgAssertException) is not caught: on
// ODX a loader accepts it is a finding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "importmodel/ImportDoc.h"
#include "FuzzInput.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"
#include "odxsmidgets/ParamPtrList.h"

namespace {

using NODX220::SmidgetsImport::VImportResultInfo;
using NODX220::SmidgetsImport::VOdxSmidgetsImporter;

// Bounds the work of one input: real documents hold far more, but the
// operations repeat the same code for each element.
constexpr std::size_t kMaxElementsPerList = 64;

struct VSettings {
    NODXACCESS::VManufacturer mSource;
    NODXACCESS::VManufacturer mTarget;
    bool mbSilent;
    bool mbHexDumpAsField;
    bool mbVwRangeExcludingMux;
};

VSettings SettingsOf(std::string_view p_bytes)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (char byte : p_bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    static constexpr std::array<NODXACCESS::VManufacturer, 7> kManufacturers = {
        NODXACCESS::ManufacturerDefault, NODXACCESS::ManufacturerVag9,    NODXACCESS::ManufacturerVag8,
        NODXACCESS::ManufacturerBmw,     NODXACCESS::ManufacturerPorsche, NODXACCESS::ManufacturerDaimler,
        NODXACCESS::ManufacturerVolvo};
    VSettings settings{};
    settings.mSource = kManufacturers[hash % kManufacturers.size()];
    hash /= kManufacturers.size();
    settings.mTarget = kManufacturers[hash % kManufacturers.size()];
    hash /= kManufacturers.size();
    settings.mbSilent = (hash & 1u) != 0;
    settings.mbHexDumpAsField = (hash & 2u) != 0;
    settings.mbVwRangeExcludingMux = (hash & 4u) != 0;
    return settings;
}

void ImportParams(VOdxSmidgetsImporter& p_importer, ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                  NODX220::VParamCollection& p_params, VSettings const& p_settings)
{
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    VImportResultInfo result;
    p_importer.ImportParamCollection(p_doc.InterchangeableCollection(), p_doc, p_layer, p_params, noBitfields,
                                     result, p_settings.mbSilent);

    NODXACCESS::VParamPtrList list;
    std::size_t count = 0;
    for (NODX220::VParam& param : p_params) {
        if (++count > kMaxElementsPerList) {
            break;
        }
        list.push_back(&param);
        VImportResultInfo single;
        p_importer.ImportParam(p_doc, p_layer, param, p_settings.mbSilent, noBitfields, single, false);
    }
    VImportResultInfo telegram;
    p_importer.ImportTelegramTableParams(p_doc.InterchangeableCollection(), p_doc, p_layer, list,
                                         list.GetBitfieldDataContainer(), telegram, p_settings.mbSilent);
}

void ImportLayer(VOdxSmidgetsImporter& p_importer, ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                 VSettings const& p_settings)
{
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    if (NODX220::VDiagDataDictionarySpec* pDdds = p_layer.GetDiagDataDictionarySpec()) {
        std::size_t count = 0;
        for (NODX220::VDopBase& dop : pDdds->DopBaseCollection()) {
            if (++count > kMaxElementsPerList) {
                break;
            }
            for (bool fallback : {false, true}) {
                VImportResultInfo result;
                p_importer.Import(p_doc, dop, p_layer, p_settings.mbSilent, noBitfields, result, fallback);
            }
        }
        if (pDdds->HasDtcDopCollection()) {
            count = 0;
            for (NODX220::VDtcDop& dtcDop : pDdds->DtcDopCollection()) {
                if (++count > kMaxElementsPerList) {
                    break;
                }
                p_importer.ImportDtcDop(p_doc, p_layer, dtcDop, p_settings.mbSilent);
            }
        }
    }
    std::size_t count = 0;
    if (p_layer.HasRequestCollection()) {
        for (NODX220::VRequest& request : p_layer.RequestCollection()) {
            if (++count > kMaxElementsPerList) {
                break;
            }
            ImportParams(p_importer, p_doc, p_layer, request.ParamCollection(), p_settings);
        }
    }
    if (p_layer.HasResponseCollection()) {
        for (NODX220::VResponse& response : p_layer.ResponseCollection()) {
            if (++count > 2 * kMaxElementsPerList) {
                break;
            }
            ImportParams(p_importer, p_doc, p_layer, response.ParamCollection(), p_settings);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_pData, std::size_t p_size)
{
    NODX220::VOdxLoad load(odxfuzz::LoadOptions());
    const std::string_view bytes = odxfuzz::Bytes(p_pData, p_size);
    odxfuzz::AddInput(load, bytes);
    load.CheckReferences();
    if (load.GetDocumentCount() == 0) {
        return 0;
    }

    const VSettings settings = SettingsOf(bytes);
    const unsigned int defaultMaxLength = 0xFFFFFFFFu;
    // One importer per input: deleting it empties the registry of converted
    // DOPs, which must not outlive the documents it points into.
    std::unique_ptr<VOdxSmidgetsImporter> importer(NODX220::SmidgetsImport::CreateOdxSmidgetsImporter(
        64, L"SyncId", L"Quillonix", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2), settings.mSource,
        settings.mTarget, defaultMaxLength, {L"Severity"}, settings.mbVwRangeExcludingMux));
    importer->SetHexDumpAsField(settings.mbHexDumpAsField);

    ImportTamo::VImportDoc doc;
    for (NODX220::VDiagLayer* pLayer : load.GetDiagLayers()) {
        ImportLayer(*importer, doc, *pLayer, settings);
    }
    // The whole load as one ODX, as the host hands it over.
    importer->ClearImportedDops();
    for (int pass = 0; pass < 2; ++pass) {
        importer->ImportOdx(doc, load.GetWholeLoad(), true, settings.mbSilent);
    }
    importer->ImportUnits(load.GetWholeLoad(), doc);
    return 0;
}
