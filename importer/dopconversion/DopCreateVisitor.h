// The one entry through which every ODX DOP-BASE becomes a data type of the
// import document (a DTC-DOP: a trouble-code collection). Built on the stack
// by its users for one conversion or one PARAM list; owns nothing.
//
// CreateDataType reuses a data type already made for the DOP in the current
// layer, else dispatches the DOP to the visit of its kind. Every visit that
// makes a data type ends in FinishDataType, which names it, appends it to the
// document and marks where it comes from. A VSkipDopImportException raised on
// the way becomes the error text of CreateDataType, and no data type of the
// skipped DOP stays in the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "odxaccess/MemoCycleScope.h"
#include "odxmodel/DopBase.h"
#include "odxsmidgets/ParamPtrList.h"

namespace ImportTamo {
class VAttributeCollection;
class VDataType;
class VIdentityDataType;
class VImportDoc;
class VInterchangeableCollection;
class VTroubleCodeCollection;
}  // namespace ImportTamo

namespace NODX220 {
class VBasicStructure;
class VComplexDop;
class VDiagLayer;
class VParamCollection;
}  // namespace NODX220

namespace NODXACCESS {
class VBitfieldDataContainer;
}

namespace NODX220::SmidgetsImport {

class VDiagLayerInfo;
class VImportedDopCollector;

// While one lives on this thread, a DOP-BASE of its layer whose conversion
// was skipped is not converted again: CreateDataType answers null at once,
// with an error text that names the DOP and the reason it was first skipped
// for, and logs nothing. So a DOP-BASE that many others reach is skipped and
// logged once, and a skip that another skip causes embeds the reason below it
// once instead of the messages of every level below. Skips that depend on
// where the conversion was reached from (the nesting limit, a cycle) are not
// kept.
class VFailedConversions {
public:
    explicit VFailedConversions(NODX220::VDiagLayer const& p_layer);
    ~VFailedConversions();
    VFailedConversions(VFailedConversions const&) = delete;
    VFailedConversions& operator=(VFailedConversions const&) = delete;

    struct VReason {
        // The skip's message, a skip below it named by its DOP and the
        // reason at the bottom.
        std::wstring mText;
        // The reason at the bottom of the skips below.
        std::wstring mBottom;
    };

    // The one of the layer, or null.
    static VFailedConversions* For(NODX220::VDiagLayer const& p_layer);
    // Why the DOP was first skipped, or null.
    VReason const* Reason(NODX220::VDopBase const& p_dop) const;
    void Add(NODX220::VDopBase const& p_dop, VReason const& p_reason);

private:
    NODX220::VDiagLayer const* mpLayer;  // not owned
    VFailedConversions* mpOuter;         // the one this one hides
    std::unordered_map<NODX220::VDopBase const*, VReason> mReasons;
};

class VDopCreateVisitor : public NODX220::VDopBaseVisitor {
public:
    // The byte size handed to the PARAM conversion when there is none.
    static constexpr std::uint32_t kNoByteSize = 0xFFFFFFFFu;
    // How deep conversions of DOPs may nest (a DOP whose PARAMs refer to a
    // DOP whose PARAMs refer to ...); one level deeper is a skip. The same
    // limit as the layout questions', which see no further.
    static constexpr std::size_t kMaxNestingDepth = NODXACCESS::kMaxStructureNesting;

    // p_collector, p_bitfieldData and p_useMuxForTable are handed on to the
    // PARAM conversion and to nested visitors; CreateDataType itself always
    // uses the process-wide registry of converted DOPs.
    VDopCreateVisitor(ImportTamo::VImportDoc& p_doc, VDiagLayerInfo& p_layerInfo, VImportedDopCollector* p_collector,
                      NODXACCESS::VBitfieldDataContainer const* p_bitfieldData, bool* p_useMuxForTable,
                      bool p_selfRefMuxPass = false);
    ~VDopCreateVisitor() override;

    void VisitStructure(NODX220::VStructure& p_dop) override;
    void VisitEnvData(NODX220::VEnvData& p_dop) override;
    void VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop) override;
    void VisitStaticField(NODX220::VStaticField& p_dop) override;
    void VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop) override;
    void VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop) override;
    void VisitEndOfPduField(NODX220::VEndOfPduField& p_dop) override;
    void VisitMux(NODX220::VMux& p_dop) override;
    void VisitDataObjectProp(NODX220::VDataObjectProp& p_dop) override;
    void VisitDtcDop(NODX220::VDtcDop& p_dop) override;

    // Kinds the importer cannot convert as such; nothing dispatches to them.
    virtual void VisitComplexDop(NODX220::VComplexDop& p_dop);
    virtual void VisitBasicStructure(NODX220::VBasicStructure& p_dop);

    // The data type of the DOP, or null. Null with an empty error text: the
    // kind makes no data type (ENV-DATA, ENV-DATA-DESC, DTC-DOP); null with
    // an error text: the DOP was skipped (the text is also logged unless
    // silent). The data type belongs to the document.
    ImportTamo::VDataType* CreateDataType(NODX220::VDopBase& p_dop, std::wstring& p_errorText);

    // The common end of every kind but DTC-DOP: names the data type from the
    // DOP, appends it to the document's data types, makes it the result of
    // the visit, and sets its origin (imported mark, ODX ID, link attributes,
    // source layer). A data type that was not yet the result of the visit
    // is destroyed when naming it raises a skip.
    void FinishDataType(NODX220::VDopBase const& p_dop, ImportTamo::VDataType& p_dataType);

    // The attributes that link a DOP of an ECU-SHARED-DATA back to it
    // ("DOCTYPE", "DOCREF", "ID_REF"); nothing for a DOP of another layer.
    void AddOdxLinkAttributes(NODX220::VDopBase const& p_dop, ImportTamo::VAttributeCollection& p_attributes) const;

    // The byte-field fallback of the DOP import: one identity data type over
    // the DOP's bytes, already in the document's data types, neither the
    // result of the visit nor registered.
    ImportTamo::VIdentityDataType* CreateByteFieldFromEndOfPduField(NODX220::VDopBase& p_dop);

    // The member PARAMs of a complex DOP as interchangeables of p_target,
    // after the free bits inside partly used bytes were filled with
    // generated RESERVED PARAMs. p_byteSize goes to the PARAM conversion
    // (kNoByteSize: none). A conversion that makes nothing is a skip with the
    // conversion's error text.
    void CreateInterchangeablesFromParams(NODX220::VParamCollection& p_params,
                                          ImportTamo::VInterchangeableCollection& p_target, std::uint32_t p_byteSize);
    // The same for a list of PARAMs; the generated RESERVED PARAMs join the
    // store of generated ODX elements.
    void FillReservedGaps(NODXACCESS::VParamPtrList const& p_params, ImportTamo::VInterchangeableCollection& p_target,
                          std::uint32_t p_byteSize);

    // The members of a structure that another DOP converts in place (a
    // field's items, a MUX case): CreateInterchangeablesFromParams with its
    // PARAMs. Without PARAMs it is an empty member list, or a gap of the
    // byte size (p_byteSize, else the structure's BYTE-SIZE). Meanwhile the
    // structure counts as a DOP under conversion, but not as a level of the
    // nesting limit.
    void CreateInterchangeablesFromStructure(NODX220::VBasicStructure& p_structure,
                                             ImportTamo::VInterchangeableCollection& p_target,
                                             std::uint32_t p_byteSize);

    // A structure's BYTE-SIZE as the byte size of the conversion, kNoByteSize
    // without one; a BYTE-SIZE that does not fit is a skip.
    static std::uint32_t ByteSizeOf(NODX220::VBasicStructure const& p_structure);

    // The data type of a DOP that this visit's DOP refers to (a selector,
    // termination or switch key), converted by a visitor of its own with no
    // bit-field data; null with the error text when it was skipped.
    ImportTamo::VDataType* CreateReferencedDataType(NODX220::VDopBase& p_dop, std::wstring& p_errorText);

    // What the last visit made; null when it made nothing.
    ImportTamo::VDataType* GetCreatedDataType() const { return mpCreatedDataType; }
    ImportTamo::VTroubleCodeCollection* GetCreatedTroubleCodeCollection() const
    {
        return mpCreatedTroubleCodeCollection;
    }

    ImportTamo::VImportDoc& GetImportDoc() const { return *mpImportDoc; }
    VDiagLayerInfo& GetLayerInfo() const { return *mLayerInfo; }
    VImportedDopCollector* GetImportedDopCollector() const { return mpImportedDopCollector; }
    NODXACCESS::VBitfieldDataContainer const* GetBitfieldDataContainer() const { return mpBitfieldDataContainer; }
    bool* GetUseMuxForTable() const { return mpUseMuxForTable; }
    bool IsSelfRefMuxPass() const { return mbSelfRefMuxPass; }

    // For the visits that make their data type before they convert its
    // members: from then on a skip destroys it. A visit that destroys its
    // data type itself must not leave it here.
    void SetCreatedDataType(ImportTamo::VDataType* p_dataType) { mpCreatedDataType = p_dataType; }

private:
    ImportTamo::VImportDoc* mpImportDoc;
    VDiagLayerInfo* mLayerInfo;
    ImportTamo::VDataType* mpCreatedDataType = nullptr;
    ImportTamo::VTroubleCodeCollection* mpCreatedTroubleCodeCollection = nullptr;
    VImportedDopCollector* mpImportedDopCollector;
    NODXACCESS::VBitfieldDataContainer const* mpBitfieldDataContainer;
    bool* mpUseMuxForTable;
    // Only in the nested conversion of a self-referencing MUX.
    bool mbSelfRefMuxPass;
};

}  // namespace NODX220::SmidgetsImport
