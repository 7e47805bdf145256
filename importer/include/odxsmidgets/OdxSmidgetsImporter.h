// The importer as the host sees it: the factory and the nine operations.
#pragma once

#include <set>
#include <string>

#include "odxmodel/OdxAccessEnums.h"
#include "odxsmidgets/Export.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace ImportTamo {
class VImportDoc;
class VDataType;
class VInterchangeable;
class VInterchangeableCollection;
class VTroubleCodeCollection;
}  // namespace ImportTamo

namespace NODX220 {
class VDiagLayer;
class VDopBase;
class VDtcDop;
class VOdx;
class VParam;
class VParamCollection;
}  // namespace NODX220

namespace NODXACCESS {
class VBitfieldDataContainer;
class VParamPtrList;
}  // namespace NODXACCESS

namespace NODX220::SmidgetsImport {

// The host works with the importer only through this abstract class; CreateOdxSmidgetsImporter
// supplies the instance. The order of the virtual methods is part of the library's binary
// interface: a host calls them by table slot, so adding, removing or moving one requires every
// host to be rebuilt. A VLgAssertException may leave the operations, so the host has to be ready
// to catch it around its calls.
class SMIDGETS_EXPORT VOdxSmidgetsImporter {
public:
    // Virtual because the host owns the importer through this base pointer, and deleting it must
    // run the destructor of the derived class.
    virtual ~VOdxSmidgetsImporter();

    virtual ImportTamo::VTroubleCodeCollection* ImportDtcDop(ImportTamo::VImportDoc& p_doc,
                                                             NODX220::VDiagLayer& p_layer,
                                                             NODX220::VDtcDop& p_dtcDop, bool p_silent) = 0;

    // The call hands its outcome back on two ways: the element as the return value, state and
    // warnings in p_result, which the host supplies and keeps.
    virtual ImportTamo::VInterchangeable* ImportParam(ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                                                      NODX220::VParam& p_param, bool p_silent,
                                                      NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                                      VImportResultInfo& p_result, bool p_unused) = 0;

    virtual ImportTamo::VDataType* Import(ImportTamo::VImportDoc& p_doc, NODX220::VDopBase& p_dop,
                                          NODX220::VDiagLayer& p_layer, bool p_silent,
                                          NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                          VImportResultInfo& p_result, bool p_byteFieldFallback) = 0;

    // There is neither a return value nor a VImportResultInfo here, so the caller gets no state or
    // warning list from the call itself.
    virtual void ImportOdx(ImportTamo::VImportDoc& p_doc, NODX220::VOdx& p_odx, bool p_importServiceData,
                           bool p_silent) = 0;

    // VParamPtrList holds a bit-field container of its own, but p_bitfieldData is a separate
    // argument, so the two need not be the same object.
    virtual bool ImportTelegramTableParams(ImportTamo::VInterchangeableCollection& p_target,
                                           ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                                           NODXACCESS::VParamPtrList& p_params,
                                           NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                           VImportResultInfo& p_result, bool p_silent) = 0;

    virtual bool ImportParamCollection(ImportTamo::VInterchangeableCollection& p_target,
                                       ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                                       NODX220::VParamCollection& p_params,
                                       NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                       VImportResultInfo& p_result, bool p_silent) = 0;

    // Takes no document or layer: it concerns state the importer keeps between calls, so the host
    // decides when that state ends.
    virtual void ClearImportedDops() = 0;

    virtual void ImportUnits(NODX220::VOdx& p_odx, ImportTamo::VImportDoc& p_doc) = 0;

    // Not among the factory's arguments, so a host that wants it changed calls this on the
    // finished importer.
    virtual void SetHexDumpAsField(bool p_hexDumpAsField) = 0;

protected:
    // Protected, so that only a derived class can be constructed.
    VOdxSmidgetsImporter();
};

// Writes every setting into the process-wide environment (shared by all
// importers of the process) and returns a new importer owned by the caller.
// A null text counts as empty.
SMIDGETS_EXPORT VOdxSmidgetsImporter* CreateOdxSmidgetsImporter(
    unsigned int p_maxShortNameLength, wchar_t const* p_identifyingAttributeName,
    wchar_t const* p_synchronizationIdName, NODXACCESS::VOdxVersion p_odxVersion,
    NODXACCESS::VProtocolStandard p_protocolStandard, NODXACCESS::VManufacturer p_sourceManufacturer,
    NODXACCESS::VManufacturer p_targetManufacturer, unsigned int const& p_defaultMaxLength,
    std::set<std::wstring> const& p_dtcAttributeNames, bool p_vwRangeExcludingMux);

}  // namespace NODX220::SmidgetsImport
