/*
 * Sets up a document, creates objects for it and tears it down. The Make methods create an object
 * without appending it to a collection; the caller does that later, and until then the object is
 * found through GetUnattachedObjects. The document owns both the attached and the unattached
 * objects, so callers work with plain references and pointers.
 */
#include "importmodel/ImportDoc.h"

#include "ModelAccess.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/MuxDataType.h"
#include "importmodel/PacketDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace ImportTamo {

namespace {

// Counts up before returning, so the first document gets 1 and the second gets 2.
std::uint64_t NextDocumentId()
{
    static std::uint64_t sLast = 0;
    return ++sLast;
}

}  // namespace

// The four collections have no owning object, hence the null. That null is where the walk up the
// owners in AppendChild ends.
VImportDoc::VImportDoc()
    : mDocumentId(NextDocumentId()),
      mUnattached(*this),
      mDataTypes(*this, nullptr),
      mInterchangeables(*this, nullptr),
      mUnits(*this, nullptr),
      mTroubleCodeCollections(*this, nullptr)
{
}

VImportDoc::~VImportDoc()
{
    // Free the document's contents before the unattached objects, so that
    // everything goes while the document is whole.
    mTroubleCodeCollections.Clear();
    // Clear on the collections leaves only the unattached objects, which go when the members are
    // destroyed after this body.
    mUnits.Clear();
    mInterchangeables.Clear();
    mDataTypes.Clear();
}

// Like the Make methods below, this differs from AddNewIdentityDataType of the collection, which
// also appends the new object.
VIdentityDataType& VImportDoc::MakeIdentityDataType()
{
    return VModelAccess::Make<VIdentityDataType>(*this);
}

VTextTableDataType& VImportDoc::MakeTextTableDataType()
{
    return VModelAccess::Make<VTextTableDataType>(*this);
}

VLinearDataType& VImportDoc::MakeLinearDataType()
{
    return VModelAccess::Make<VLinearDataType>(*this);
}

VPiecewiseLinearDataType& VImportDoc::MakePiecewiseLinearDataType()
{
    return VModelAccess::Make<VPiecewiseLinearDataType>(*this);
}

VValueTableDataType& VImportDoc::MakeValueTableDataType()
{
    return VModelAccess::Make<VValueTableDataType>(*this);
}

VFormulaDataType& VImportDoc::MakeFormulaDataType()
{
    return VModelAccess::Make<VFormulaDataType>(*this);
}

VProcedureDataType& VImportDoc::MakeProcedureDataType()
{
    return VModelAccess::Make<VProcedureDataType>(*this);
}

VPacketDataType& VImportDoc::MakePacketDataType()
{
    return VModelAccess::Make<VPacketDataType>(*this);
}

VMuxDataType& VImportDoc::MakeMuxDataType()
{
    return VModelAccess::Make<VMuxDataType>(*this);
}

VStaticIterDataType& VImportDoc::MakeStaticIterDataType()
{
    return VModelAccess::Make<VStaticIterDataType>(*this);
}

VNumeratorIterDataType& VImportDoc::MakeNumeratorIterDataType()
{
    return VModelAccess::Make<VNumeratorIterDataType>(*this);
}

VEndOfServiceIterDataType& VImportDoc::MakeEndOfServiceIterDataType()
{
    return VModelAccess::Make<VEndOfServiceIterDataType>(*this);
}

VEndMarkerIterDataType& VImportDoc::MakeEndMarkerIterDataType()
{
    return VModelAccess::Make<VEndMarkerIterDataType>(*this);
}

VTroubleCodeCollection& VImportDoc::MakeTroubleCodeCollection()
{
    return VModelAccess::Make<VTroubleCodeCollection>(*this);
}

// The vector is a snapshot of pointers the document still owns. An entry dangles once its object
// is destroyed.
std::vector<VImportDocChild const*> VImportDoc::GetUnattachedObjects() const
{
    std::vector<VImportDocChild const*> result;
    result.reserve(mUnattached.Items().size());
    for (auto const& child : mUnattached.Items()) {
        result.push_back(child.get());
    }
    return result;
}

// Because the result is a copy, the caller may append or destroy the visited objects while looping
// over it, though those calls change mUnattached itself.
std::vector<VImportDocChild*> VImportDoc::GetUnattachedObjects()
{
    std::vector<VImportDocChild*> result;
    result.reserve(mUnattached.Items().size());
    for (auto const& child : mUnattached.Items()) {
        result.push_back(child.get());
    }
    return result;
}

}  // namespace ImportTamo
