// Fits the ranges of one range keeper into the coded value range of the data
// type: reads the coded facts of the type, makes the range corrector of its
// encoding, runs the keeper's correction pass and, when asked, marks every
// value that an open limit left out and no invalid range covers as invalid.
// Only atomic data types are corrected; a composite one reaching this
// visitor is an internal error.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "importmodel/DataTypeVisitor.h"
#include "importmodel/Value.h"

namespace ImportTamo {
class VCodedProperties;
class VCodedAtomProperties;
class VInvalidRangeCollection;
}  // namespace ImportTamo

namespace NODX220 {
class VDataObjectProp;
}

namespace NODX220::SmidgetsImport {

class VRangeKeeper;
class VRangeCorrectorInterface;

class VInvalidValuesSetVisitor : public ImportTamo::VDataTypeVisitor {
public:
    // Neither the keeper nor the DATA-OBJECT-PROP is owned; the DOP names
    // the data type in warnings.
    VInvalidValuesSetVisitor(bool p_addMissingExclusions, VRangeKeeper* p_pRangeKeeper,
                             NODX220::VDataObjectProp const* p_pDop);
    ~VInvalidValuesSetVisitor() override;

    void VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType) override;
    void VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType) override;
    void VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType) override;
    void VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType) override;
    void VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType) override;
    void VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType) override;
    void VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType) override;
    void VisitPacketDataType(ImportTamo::VPacketDataType& p_dataType) override;
    void VisitMuxDataType(ImportTamo::VMuxDataType& p_dataType) override;
    void VisitStaticIterDataType(ImportTamo::VStaticIterDataType& p_dataType) override;
    void VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType& p_dataType) override;
    void VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType& p_dataType) override;
    void VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType& p_dataType) override;

    // Raises VSkipDopImportException "Could not correct interval limits"
    // when the corrector refuses a range; the skips of the correction pass
    // pass through.
    virtual void HandleDataType(ImportTamo::VDataType& p_dataType);
    // Adds an invalid range [v, v] for each excluded value v that no
    // invalid range of the collection covers.
    virtual void AddMissingExclusions(ImportTamo::VInvalidRangeCollection& p_collection,
                                      std::list<ImportTamo::VValue> const& p_excludedValues);

    // The corrector of the coded encoding, owned by the caller.
    std::unique_ptr<VRangeCorrectorInterface> CreateRangeCorrector() const;

private:
    void ReadCodedProperties(ImportTamo::VCodedProperties const& p_coded);
    void ReadCodedAtomProperties(ImportTamo::VCodedAtomProperties const& p_coded);
    void ReadEncoding(int p_encoding);

    bool mbAddMissingExclusions;
    VRangeKeeper* mpRangeKeeper;
    std::uint32_t mMaxLength = 1;
    std::uint32_t mAtomicBitLength = 0;
    bool mbIsField = false;
    bool mbIsFloat = false;
    bool mbIsSigned = false;
    bool mbIsBcd = false;
    NODX220::VDataObjectProp const* mpDop;
};

}  // namespace NODX220::SmidgetsImport
