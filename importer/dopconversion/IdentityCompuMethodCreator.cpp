/*
 * Decides which coded and physical type pairs pass through unconverted and makes the identity data
 * type for them; MakeDataType checks no types itself and relies on IsSupported having accepted the
 * pair.
 */
#include "dopconversion/IdentityCompuMethodCreator.h"

#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"

namespace NODX220::SmidgetsImport {

VIdentityCompuMethodCreator::VIdentityCompuMethodCreator() = default;

VIdentityCompuMethodCreator::~VIdentityCompuMethodCreator() = default;

bool VIdentityCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                                              NODX220::VPhysicalType::VPhysicalDataType const& p_physical)
{
    using Coded = NODX220::VDiagCodedType;
    using Physical = NODX220::VPhysicalType;
    // Numbers need the exact counterpart: A_UINT32 with A_INT32 is refused, since a coded
    // 4294967295 has no equal in the signed type.
    switch (p_coded) {
    case Coded::A_INT32:
        return p_physical == Physical::A_INT32;
    case Coded::A_UINT32:
        return p_physical == Physical::A_UINT32;
    case Coded::A_FLOAT32:
        return p_physical == Physical::A_FLOAT32;
    case Coded::A_FLOAT64:
        return p_physical == Physical::A_FLOAT64;
    case Coded::A_BYTEFIELD:
        return p_physical == Physical::A_BYTEFIELD;
    case Coded::A_UNICODE2STRING:
    case Coded::A_ASCIISTRING:
    case Coded::A_UTF8STRING:
        return p_physical == Physical::A_UNICODE2STRING;
    // A coded type not listed above is refused rather than taken as equal.
    default:
        return false;
    }
}

ImportTamo::VDataType* VIdentityCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod&)
{
    return &p_doc.MakeIdentityDataType();
}

}  // namespace NODX220::SmidgetsImport
