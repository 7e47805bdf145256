/*
 * Names and classifies data types, routes visitors over them and runs the collection that holds
 * them. A visitor enters through DispatchDataType, control passes to the data type's Accept, and
 * the default visitor sends its Visit methods on to VisitDefault. The collection gains a new data
 * type in two steps: it is made for the document, then appended. Joining and leaving trigger hooks
 * that keep an index by uniqueness id in step with the list, and the lookup depends on that index
 * alone.
 */
#include "importmodel/DataType.h"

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

// The result points to a string literal, so the caller may keep it and must not free it. The JSON
// writer puts these names in its output, so changing one changes the written format. A value that
// matches no case leaves the switch and gives "Unknown".
wchar_t const* DataTypeKindName(VDataTypeKind p_kind)
{
    switch (p_kind) {
    case VDataTypeKind::Identity:
        return L"Identity";
    case VDataTypeKind::TextTable:
        return L"TextTable";
    case VDataTypeKind::Linear:
        return L"Linear";
    case VDataTypeKind::PiecewiseLinear:
        return L"PiecewiseLinear";
    case VDataTypeKind::ValueTable:
        return L"ValueTable";
    case VDataTypeKind::Formula:
        return L"Formula";
    case VDataTypeKind::Procedure:
        return L"Procedure";
    case VDataTypeKind::Packet:
        return L"Packet";
    case VDataTypeKind::Mux:
        return L"Mux";
    case VDataTypeKind::StaticIter:
        return L"StaticIter";
    case VDataTypeKind::NumeratorIter:
        return L"NumeratorIter";
    case VDataTypeKind::EndOfServiceIter:
        return L"EndOfServiceIter";
    case VDataTypeKind::EndMarkerIter:
        return L"EndMarkerIter";
    }
    return L"Unknown";
}

VDataTypeVisitor::~VDataTypeVisitor() = default;

void VDataTypeVisitor::DispatchDataType(VDataType& p_dataType)
{
    p_dataType.Accept(*this);
}

VDataTypeDefaultVisitor::~VDataTypeDefaultVisitor() = default;

// This and the Visit methods below reduce the argument to its base type and pass it on, so kinds
// without handling of their own meet in VisitDefault.
void VDataTypeDefaultVisitor::VisitIdentityDataType(VIdentityDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitTextTableDataType(VTextTableDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitLinearDataType(VLinearDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitPiecewiseLinearDataType(VPiecewiseLinearDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitValueTableDataType(VValueTableDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitFormulaDataType(VFormulaDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitProcedureDataType(VProcedureDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitPacketDataType(VPacketDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitMuxDataType(VMuxDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitStaticIterDataType(VStaticIterDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitNumeratorIterDataType(VNumeratorIterDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitEndOfServiceIterDataType(VEndOfServiceIterDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

void VDataTypeDefaultVisitor::VisitEndMarkerIterDataType(VEndMarkerIterDataType& p_dataType)
{
    VisitDefault(p_dataType);
}

// Does nothing, so a kind that reaches it is skipped silently.
void VDataTypeDefaultVisitor::VisitDefault(VDataType&) {}

// The data type passes itself as the owner of its invalid ranges, while the document's own
// collections pass null.
VDataType::VDataType(VImportDoc& p_doc) : VImportDocChild(p_doc), mInvalidRanges(p_doc, this) {}

VDataType::~VDataType() = default;

// Packets, muxes and the four iteration kinds take the default branch. A new kind also counts as
// not atomic until it is listed here.
bool VDataType::IsAtomic() const
{
    switch (GetKind()) {
    case VDataTypeKind::Identity:
    case VDataTypeKind::TextTable:
    case VDataTypeKind::Linear:
    case VDataTypeKind::PiecewiseLinear:
    case VDataTypeKind::ValueTable:
    case VDataTypeKind::Formula:
    case VDataTypeKind::Procedure:
        return true;
    default:
        return false;
    }
}

// Tries the short name, then the ODX id, then the kind. A mux with neither name nor id gives
// "MuxDataType", so this last text does not tell two such objects apart.
std::wstring VDataType::GetIdentifyingText() const
{
    if (!GetShortName().empty()) {
        return GetShortName();
    }
    if (!mOdxId.empty()) {
        return mOdxId;
    }
    return std::wstring(DataTypeKindName(GetKind())) + L"DataType";
}

VDataTypeCollection::VDataTypeCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

VDataTypeCollection::~VDataTypeCollection() = default;

// Returns null for an unknown id. The result is a plain pointer to an object the list owns, so it
// must not be used once that object is destroyed.
VDataType const* VDataTypeCollection::FindByUniquenessId(std::int64_t p_uniquenessId) const
{
    auto found = mByUniquenessId.find(p_uniquenessId);
    return found != mByUniquenessId.end() ? found->second : nullptr;
}

// The downcast holds because AppendDataType lets in data types only. If two members shared an id,
// the later one would take over the index entry.
void VDataTypeCollection::OnChildJoined(VImportDocChild& p_child)
{
    auto& dataType = static_cast<VDataType&>(p_child);
    mByUniquenessId[dataType.GetUniquenessId()] = &dataType;
}

// Runs while the object is still alive, because the id is read from it. The id is also added to
// mDepartures, whether the object was destroyed or merely moved elsewhere.
void VDataTypeCollection::OnChildLeft(VImportDocChild& p_child)
{
    auto& dataType = static_cast<VDataType&>(p_child);
    mByUniquenessId.erase(dataType.GetUniquenessId());
    mDepartures.push_back(dataType.GetUniquenessId());
}

// Moves the object here from whichever list holds it now. An object of another document makes
// AppendChild throw.
void VDataTypeCollection::AppendDataType(VDataType& p_dataType)
{
    AppendChild(p_dataType);
}

namespace {

// Make has to come first: AppendChild splices an object out of its present holder, so the object
// must already be in a list of the document. The returned reference carries no ownership.
template <class T>
T& AddNew(VImportDoc& p_doc, VDataTypeCollection& p_collection)
{
    T& made = VModelAccess::Make<T>(p_doc);
    p_collection.AppendDataType(made);
    return made;
}

}  // namespace

VIdentityDataType& VDataTypeCollection::AddNewIdentityDataType()
{
    return AddNew<VIdentityDataType>(ImportDoc(), *this);
}

VTextTableDataType& VDataTypeCollection::AddNewTextTableDataType()
{
    return AddNew<VTextTableDataType>(ImportDoc(), *this);
}

VLinearDataType& VDataTypeCollection::AddNewLinearDataType()
{
    return AddNew<VLinearDataType>(ImportDoc(), *this);
}

VPiecewiseLinearDataType& VDataTypeCollection::AddNewPiecewiseLinearDataType()
{
    return AddNew<VPiecewiseLinearDataType>(ImportDoc(), *this);
}

VValueTableDataType& VDataTypeCollection::AddNewValueTableDataType()
{
    return AddNew<VValueTableDataType>(ImportDoc(), *this);
}

VFormulaDataType& VDataTypeCollection::AddNewFormulaDataType()
{
    return AddNew<VFormulaDataType>(ImportDoc(), *this);
}

VProcedureDataType& VDataTypeCollection::AddNewProcedureDataType()
{
    return AddNew<VProcedureDataType>(ImportDoc(), *this);
}

VPacketDataType& VDataTypeCollection::AddNewPacketDataType()
{
    return AddNew<VPacketDataType>(ImportDoc(), *this);
}

VMuxDataType& VDataTypeCollection::AddNewMuxDataType()
{
    return AddNew<VMuxDataType>(ImportDoc(), *this);
}

VStaticIterDataType& VDataTypeCollection::AddNewStaticIterDataType()
{
    return AddNew<VStaticIterDataType>(ImportDoc(), *this);
}

VNumeratorIterDataType& VDataTypeCollection::AddNewNumeratorIterDataType()
{
    return AddNew<VNumeratorIterDataType>(ImportDoc(), *this);
}

VEndOfServiceIterDataType& VDataTypeCollection::AddNewEndOfServiceIterDataType()
{
    return AddNew<VEndOfServiceIterDataType>(ImportDoc(), *this);
}

VEndMarkerIterDataType& VDataTypeCollection::AddNewEndMarkerIterDataType()
{
    return AddNew<VEndMarkerIterDataType>(ImportDoc(), *this);
}

}  // namespace ImportTamo
