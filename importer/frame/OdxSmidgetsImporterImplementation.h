// The one implementation of the importer interface.
#pragma once

#include <unordered_set>

#include "frame/DataObjectUniquness.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {

struct VCleanElements;

class VOdxSmidgetsImporterImplementation : public VOdxSmidgetsImporter {
public:
    VOdxSmidgetsImporterImplementation();
    ~VOdxSmidgetsImporterImplementation() override;

    ImportTamo::VTroubleCodeCollection* ImportDtcDop(ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                                                     NODX220::VDtcDop& p_dtcDop, bool p_silent) override;
    ImportTamo::VInterchangeable* ImportParam(ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                                              NODX220::VParam& p_param, bool p_silent,
                                              NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                              VImportResultInfo& p_result, bool p_unused) override;
    ImportTamo::VDataType* Import(ImportTamo::VImportDoc& p_doc, NODX220::VDopBase& p_dop,
                                  NODX220::VDiagLayer& p_layer, bool p_silent,
                                  NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                  VImportResultInfo& p_result, bool p_byteFieldFallback) override;
    void ImportOdx(ImportTamo::VImportDoc& p_doc, NODX220::VOdx& p_odx, bool p_importServiceData,
                   bool p_silent) override;
    bool ImportTelegramTableParams(ImportTamo::VInterchangeableCollection& p_target, ImportTamo::VImportDoc& p_doc,
                                   NODX220::VDiagLayer& p_layer, NODXACCESS::VParamPtrList& p_params,
                                   NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                   VImportResultInfo& p_result, bool p_silent) override;
    bool ImportParamCollection(ImportTamo::VInterchangeableCollection& p_target, ImportTamo::VImportDoc& p_doc,
                               NODX220::VDiagLayer& p_layer, NODX220::VParamCollection& p_params,
                               NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                               VImportResultInfo& p_result, bool p_silent) override;
    void ClearImportedDops() override;
    void ImportUnits(NODX220::VOdx& p_odx, ImportTamo::VImportDoc& p_doc) override;
    void SetHexDumpAsField(bool p_hexDumpAsField) override;

    bool IsHexDumpAsField() const { return mbHexDumpAsField; }

    // The single-PARAM import into a given collection, also the per-PARAM
    // step of the service-PARAM pass: state 1 and "Ok" with the created
    // interchangeable, or state 2 with the skip message and null.
    ImportTamo::VInterchangeable* ImportParamCore(ImportTamo::VInterchangeableCollection& p_target,
                                                  NODX220::VDiagLayer& p_layer, NODX220::VParam& p_param,
                                                  bool p_silent,
                                                  NODXACCESS::VBitfieldDataContainer const& p_bitfieldData,
                                                  VImportResultInfo& p_result);

private:
    // The DOP-BASEs of the layer's dictionary that the registry does not
    // hold yet, one DOP import each.
    void ImportDopBases(ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer, bool p_silent);
    // The PARAMs of SEMANTIC "DATA" of one REQUEST or RESPONSE into the
    // document's interchangeables, each shape once.
    void ImportDataParams(ImportTamo::VImportDoc& p_doc, NODX220::VDiagLayer& p_layer,
                          NODX220::VParamCollection& p_params, bool p_silent);

    // The de-duplication of service PARAMs, enabled only while the
    // whole-document import passes over them.
    VDataObjectUniquness mDataObjectUniquness;
    bool mbHexDumpAsField = false;
    // While the whole-document import runs: the elements of the current
    // layer that the checker found clean, so that a DOP-BASE reached from
    // many others is not walked again for each of them.
    VCleanElements* mpCleanInLayer = nullptr;  // not owned
};

}  // namespace NODX220::SmidgetsImport
