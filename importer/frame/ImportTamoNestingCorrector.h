// Flattens nested packets in place: a data object of the collection keeps
// its packet, but packets nested inside such a packet are dissolved and
// their members move into the packet that held them.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "importmodel/Interchangeable.h"

namespace NODX220::SmidgetsImport {

class VImportTamoNestingCorrector {
public:
    VImportTamoNestingCorrector();
    virtual ~VImportTamoNestingCorrector();

    // Depth 0 is the target collection of an import: its own data objects
    // stay, their packets are flattened. From depth 1 on the collection's
    // data objects with a packet data type are themselves replaced by copies
    // of the packet's members, appended at the end.
    //
    // Each packet is flattened once per call, in place, so that every data
    // object using it sees the flattened form. A packet that holds itself,
    // directly or through other packets, cannot be dissolved into itself:
    // the data objects that close such a loop are left as they are.
    //
    // Packets that share sub-packets multiply their members when flattened
    // (a packet holding two data objects of the next packet, and so on, gives
    // 2^N members N levels up). A packet that would hold more than
    // kMaxFlattenedMembers members is a VSkipDopImportException naming it and
    // the count, raised before anything is changed.
    void Correct(ImportTamo::VInterchangeableCollection& p_collection, unsigned int p_depth);

    static constexpr std::uint64_t kMaxFlattenedMembers = 100000;
};

// Appends a copy of the interchangeable that accepts it to the target
// collection: the properties every interchangeable has, the data type, the
// constant and default value of a data object, the bit length of a gap
// object and, for a bit field, copies of its members.
class VImportTamoInterchangeableCopier : public ImportTamo::VInterchangeableVisitor {
public:
    // The copies of the data objects, by their source, so that a copy's
    // selector can be pointed at the copy of its selector.
    using VDataObjectCopies = std::unordered_map<ImportTamo::VDataObject const*, ImportTamo::VDataObject*>;

    VImportTamoInterchangeableCopier(ImportTamo::VInterchangeableCollection& p_target, VDataObjectCopies& p_copies);
    ~VImportTamoInterchangeableCopier() override;

    void VisitDataObject(ImportTamo::VDataObject& p_dataObject) override;
    void VisitBitField(ImportTamo::VBitField& p_bitField) override;
    void VisitGapObject(ImportTamo::VGapObject& p_gapObject) override;

private:
    ImportTamo::VInterchangeableCollection* mpTarget;  // not owned
    VDataObjectCopies* mpCopies;                       // not owned
};

}  // namespace NODX220::SmidgetsImport
