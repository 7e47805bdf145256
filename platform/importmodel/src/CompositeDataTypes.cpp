// Packets, the four iterations and muxes.
#include "ModelAccess.h"
#include "importmodel/MuxDataType.h"
#include "importmodel/PacketDataType.h"

namespace ImportTamo {

// The packet and the four iterations share this base, which gives each its own member collection
// with the data type as owner. It takes no key: the derived constructors receive that and pass on
// the document.
VBasePacketDataType::VBasePacketDataType(VImportDoc& p_doc) : VDataType(p_doc), mMembers(p_doc, this) {}

VBasePacketDataType::~VBasePacketDataType() = default;

VPacketDataType::VPacketDataType(VConstructionKey, VImportDoc& p_doc) : VBasePacketDataType(p_doc) {}

VPacketDataType::~VPacketDataType() = default;

void VPacketDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitPacketDataType(*this);
}

VStaticIterDataType::VStaticIterDataType(VConstructionKey, VImportDoc& p_doc) : VBasePacketDataType(p_doc) {}

VStaticIterDataType::~VStaticIterDataType() = default;

// The base holds the members alike for packets and iterations; this call is what lets a visitor
// tell a static iteration from a packet.
void VStaticIterDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitStaticIterDataType(*this);
}

VNumeratorIterDataType::VNumeratorIterDataType(VConstructionKey, VImportDoc& p_doc) : VBasePacketDataType(p_doc) {}

VNumeratorIterDataType::~VNumeratorIterDataType() = default;

void VNumeratorIterDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitNumeratorIterDataType(*this);
}

VDataType* VNumeratorIterDataType::GetSelectorDataType() const
{
    return mSelectorDataType.Get();
}

void VNumeratorIterDataType::SetSelectorDataType(VDataType* p_dataType)
{
    // Only mSelectorDataType changes; the selector is not added to mMembers by this call.
    mSelectorDataType.Set(p_dataType);
}

VEndOfServiceIterDataType::VEndOfServiceIterDataType(VConstructionKey, VImportDoc& p_doc)
    : VBasePacketDataType(p_doc)
{
}

VEndOfServiceIterDataType::~VEndOfServiceIterDataType() = default;

void VEndOfServiceIterDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitEndOfServiceIterDataType(*this);
}

VEndMarkerIterDataType::VEndMarkerIterDataType(VConstructionKey, VImportDoc& p_doc) : VBasePacketDataType(p_doc) {}

VEndMarkerIterDataType::~VEndMarkerIterDataType() = default;

void VEndMarkerIterDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitEndMarkerIterDataType(*this);
}

VDataType* VEndMarkerIterDataType::GetTerminationDataType() const
{
    return mTerminationDataType.Get();
}

void VEndMarkerIterDataType::SetTerminationDataType(VDataType* p_dataType)
{
    // Kept apart from mMembers too, so setting it does not make it a member of the iteration.
    mTerminationDataType.Set(p_dataType);
}

// A case is a document child rather than a data type. Its members have the case, not the mux, as
// owner.
VCase::VCase(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc), mMembers(p_doc, this) {}

VCase::~VCase() = default;

VCaseCollection::VCaseCollection(VImportDoc& p_doc, VImportDocChild* p_owner) : VChildCollection(p_doc, p_owner) {}

VCase& VCaseCollection::AddNewCase()
{
    // Made first, linked second; the caller fills the case through the returned reference.
    VCase& made = VModelAccess::Make<VCase>(ImportDoc());
    AppendChild(made);
    return made;
}

// The default case is held in a member of its own, so a walk over mCases alone misses it. Both
// have the mux as owner.
VMuxDataType::VMuxDataType(VConstructionKey, VImportDoc& p_doc)
    : VDataType(p_doc), mCases(p_doc, this), mDefaultCase(p_doc, this)
{
}

VMuxDataType::~VMuxDataType() = default;

void VMuxDataType::Accept(VDataTypeVisitor& p_visitor)
{
    p_visitor.VisitMuxDataType(*this);
}

VDataType* VMuxDataType::GetSwitchKeyDataType() const
{
    return mSwitchKeyDataType.Get();
}

void VMuxDataType::SetSwitchKeyDataType(VDataType* p_dataType)
{
    mSwitchKeyDataType.Set(p_dataType);
}

}  // namespace ImportTamo
