// Turns an ordered list of ODX PARAMs into interchangeables of a target
// collection: a data object per ordinary PARAM, a gap object per RESERVED and
// a bit field per run of PARAMs that share bytes, per Intel bit-field wrapper
// and per bit-field STRUCTURE. The import operations and the STRUCTURE
// conversion turn PARAMs into import objects only through this visitor.
//
// Built on the stack for one call of its builder; holds the layer info, the
// target, the registry and the bit-field records without owning them.
// Created interchangeables belong to the import document from creation on.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "frame/PointerMap.h"
#include "frame/Qualifying.h"
#include "odxmodel/Param.h"

namespace ImportTamo {
class VDataObject;
class VDataType;
class VIdentityDataType;
class VImportDoc;
class VInterchangeable;
class VInterchangeableCollection;
class VBitField;
}  // namespace ImportTamo

namespace NODX220 {
class VDopBase;
class VDiagLayer;
class VParamCollection;
}  // namespace NODX220

namespace NODXACCESS {
class VBitfieldData;
class VBitfieldDataContainer;
class VParamCollectionView;
class VParamPtrList;
class VParamViewInfo;
}  // namespace NODXACCESS

namespace NODX220::SmidgetsImport {

class VDiagCodedAndPhysicalTypeSetting;
class VDiagLayerInfo;
class VImportedDopCollector;

// The bytes of a text of hexadecimal digits read in pairs, the first digit
// the high nibble; a last single digit counts as its pair's high nibble and
// any other character as 0.
std::vector<std::uint8_t> HexStringToBytes(std::wstring const& p_text);
// Those bytes as decimal numbers separated by single blanks ("0A1B" gives
// "10 27").
std::wstring HexStringToDecimalByteList(std::wstring const& p_text);

class VParamCreateVisitor : public NODX220::VParamVisitor {
public:
    // The byte size of a PARAM list that has none.
    static constexpr std::uint32_t kNoByteSize = 0xFFFFFFFFu;

    // The view records of one bit field in view order, and whether they are
    // the members of an Intel wrapper's STRUCTURE.
    struct VBitfieldGroup {
        std::vector<NODXACCESS::VParamViewInfo*> mRecords;
        bool mbIntel = false;
    };

    VParamCreateVisitor(VDiagLayerInfo* p_layerInfo, ImportTamo::VInterchangeableCollection* p_target,
                        VImportedDopCollector* p_collector, bool* p_useMuxForTable,
                        NODXACCESS::VBitfieldDataContainer const* p_bitfieldData, bool* p_omitGapFillers);
    VParamCreateVisitor(VParamCreateVisitor const&) = delete;
    VParamCreateVisitor& operator=(VParamCreateVisitor const&) = delete;
    ~VParamCreateVisitor() override;

    // Each returns the first interchangeable created, or null when nothing
    // was. The error text is handed down unchanged; skips arrive as
    // VSkipDopImportException, and what was created before stays in the
    // target.
    ImportTamo::VInterchangeable* CreateFromParamPtrList(NODXACCESS::VParamPtrList& p_params,
                                                         std::wstring& p_errorText);
    // p_byteSize: the STRUCTURE's BYTE-SIZE, or kNoByteSize.
    ImportTamo::VInterchangeable* CreateFromStructureParams(NODX220::VParamCollection& p_params,
                                                            std::uint32_t p_byteSize, std::wstring& p_errorText);
    ImportTamo::VInterchangeable* CreateFromParams(NODX220::VParamCollection& p_params, std::wstring& p_errorText);
    // The interchangeable of one record; with *p_direct true a PARAM that is
    // no Intel wrapper goes straight to its Visit operation.
    ImportTamo::VInterchangeable* CreateFromViewInfo(NODXACCESS::VParamViewInfo& p_record, bool* p_direct,
                                                     std::wstring& p_errorText);

    // HexDump data types of non-Intel bit fields as byte fields (true after
    // construction); set by the builder before the first call.
    void SetHexDumpAsField(bool p_hexDumpAsField) { mbHexDumpAsField = p_hexDumpAsField; }
    std::uint64_t GetCurrentBytePosition() const { return mCurrentBytePosition; }

    void VisitCodedConst(NODX220::VCodedConst& p_param) override;
    void VisitDynamic(NODX220::VDynamic& p_param) override;
    void VisitLengthKey(NODX220::VLengthKey& p_param) override;
    void VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param) override;
    void VisitNrcConst(NODX220::VNrcConst& p_param) override;
    void VisitPhysConst(NODX220::VPhysConst& p_param) override;
    void VisitReserved(NODX220::VReserved& p_param) override;
    void VisitSystem(NODX220::VSystem& p_param) override;
    void VisitTableEntry(NODX220::VTableEntry& p_param) override;
    void VisitTableKey(NODX220::VTableKey& p_param) override;
    void VisitTableStruct(NODX220::VTableStruct& p_param) override;
    void VisitValue(NODX220::VValue& p_param) override;

    // Names, SDG attributes and OID of a created object, from its PARAM.
    void SetCommonProperties(NODX220::VParam& p_param, ImportTamo::VInterchangeable& p_object);
    // A new identity data type of the target's document, written from the
    // settings (whose physical encoding and display format it sets).
    ImportTamo::VIdentityDataType* CreateIdentityDataType(VDiagCodedAndPhysicalTypeSetting& p_setting);

    // Bit fields.
    ImportTamo::VInterchangeable* CreateDataObject(NODXACCESS::VParamViewInfo& p_record, std::wstring& p_errorText);
    ImportTamo::VBitField* CreateBitField(VBitfieldGroup const& p_group, std::wstring& p_errorText,
                                          std::wstring const& p_longName, std::wstring const& p_shortName);
    // Whether the caller has a bit-field record at the running byte position.
    bool HasBitfieldDataAtCurrentBytePosition(NODX220::VParam& p_param) const;
    bool CreateBitFieldFromBitfieldData(NODX220::VParam& p_param, NODXACCESS::VBitfieldData const& p_record,
                                        std::wstring& p_errorText);
    ImportTamo::VIdentityDataType* GetBitfieldDataType(ImportTamo::VInterchangeableCollection& p_members, bool p_intel);
    ImportTamo::VIdentityDataType* CreateHexDumpDataType(std::uint32_t p_byteCount, bool p_intel);

private:
    // First record of each bit-field area to its last.
    using VBitfieldAreas =
        std::unordered_map<NODXACCESS::VParamViewInfo const*, NODXACCESS::VParamViewInfo const*>;

    // The walk, and afterwards the deletion of the elements the view
    // generated (also when the walk is skipped).
    ImportTamo::VInterchangeable* WalkAndRelease(NODXACCESS::VParamCollectionView& p_view, std::uint32_t p_byteSize,
                                                 std::wstring& p_errorText);
    ImportTamo::VInterchangeable* CreateInterchangeables(NODXACCESS::VParamCollectionView& p_view,
                                                         std::uint32_t p_byteSize, std::wstring& p_errorText);
    void CollectBitfieldAreas(NODXACCESS::VParamCollectionView& p_view, VBitfieldAreas& p_areas) const;
    void IncreaseCurrentBytePosition(ImportTamo::VInterchangeable& p_interchangeable);
    // A gap object of free bits inside a bit field.
    void AppendGapObject(std::uint64_t p_bitLength);
    void ReplaceVwRangeExcludingMuxValues(NODXACCESS::VParamCollectionView& p_view);

    NODX220::VDiagLayer& Layer() const;
    ImportTamo::VImportDoc& Doc() const;
    // The data type of a DOP through the DOP conversion; null with the
    // conversion's error text.
    ImportTamo::VDataType* ConvertDop(NODX220::VDopBase& p_dop, std::wstring& p_errorText);
    // The data type of the DATA-OBJECT-PROP of a LENGTH-KEY or SYSTEM; a
    // missing, unresolved or unconvertible one skips the PARAM.
    ImportTamo::VDataType& ConvertDataObjectPropOf(NODX220::VParamWithDataObjectProp& p_param, wchar_t const* p_kind,
                                                   wchar_t const* p_beforeErrorText);
    ImportTamo::VDataObject& AppendDataObject(ImportTamo::VDataType* p_dataType);
    void SetDefaultValue(NODX220::VValue& p_param, ImportTamo::VDataObject& p_dataObject,
                         ImportTamo::VDataType& p_dataType);

    VQualifyingFactory mQualifyingFactory;
    VDiagLayerInfo* mpLayerInfo;                                 // not owned
    ImportTamo::VInterchangeableCollection* mpTargetCollection;  // not owned
    ImportTamo::VInterchangeable* mpCreatedInterchangeable = nullptr;
    VImportedDopCollector* mpImportedDopCollector;                      // not owned
    NODXACCESS::VBitfieldDataContainer const* mpBitfieldDataContainer;  // not owned
    VPointerMap<NODX220::VParam, NODX220::VParam*> mSelectorOf;
    bool* mpOmitGapFillers;  // not owned
    VPointerMap<NODX220::VParam, ImportTamo::VDataObject*> mCreatedDataObjects;
    std::uint64_t mCurrentBytePosition = 0;
    bool* mpUseMuxForTable;  // not owned
    bool mbHexDumpAsField = true;
    // The PARAMs gap filling generated for the lists this visitor converted:
    // nothing refers to them once it is done, so they go with it, while
    // their memory is still at hand, and not with the import call's store.
    std::vector<NODX220::VParam*> mGapFillers;
};

}  // namespace NODX220::SmidgetsImport
