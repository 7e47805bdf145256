// The conversion of one ODX STRUCTURE into a packet data type: the STRUCTURE
// visit of VDopCreateVisitor. Its members are made by the PARAM conversion
// (VDopCreateVisitor::CreateInterchangeablesFromParams); a STRUCTURE that
// holds a TABLE-KEY has its TABLE-KEY/TABLE-STRUCT pairs rewritten into a
// VALUE and a generated MUX first.
#pragma once

namespace NODX220 {
class VStructure;
}

namespace NODX220::SmidgetsImport {

class VDopCreateVisitor;

class VStructureConversion {
public:
    // Makes the packet data type and makes it the visitor's result at once,
    // so that a skip while its members are converted destroys it.
    static void Convert(VDopCreateVisitor& p_visitor, NODX220::VStructure& p_structure);
};

}  // namespace NODX220::SmidgetsImport
