/*
 * Collects a STRUCTURE's PARAMs, makes an empty packet data type and fills it along one of two
 * paths, depending on whether a TABLE-KEY was seen. With one, the collected pointer list is
 * rewritten and converted; without one, the STRUCTURE's own collection is. The packet is handed to
 * the visitor before any member is converted and finished only after the last, so an exception in
 * between leaves it unfinished.
 */
#include "dopconversion/StructureConversion.h"

#include <limits>
#include <string>

#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/PacketDataType.h"
#include "odxaccess/MuxForTableCreator.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "paramconversion/ParamDefaultVisitor.h"

namespace NODX220::SmidgetsImport {

namespace {

// Remembers the TABLE-KEY among the PARAMs last visited; any other kind
// forgets it.
class VTableKeyDetector : public VParamDefaultVisitor {
public:
    ~VTableKeyDetector() override = default;

    void VisitTableKey(NODX220::VTableKey& p_param) override { mpTableKey = &p_param; }
    void VisitDefault(NODX220::VParam&) override { mpTableKey = nullptr; }

    NODX220::VTableKey* GetTableKey() const { return mpTableKey; }

private:
    NODX220::VTableKey* mpTableKey = nullptr;
};

}  // namespace

void VStructureConversion::Convert(VDopCreateVisitor& p_visitor, NODX220::VStructure& p_structure)
{
    // Pointers to the STRUCTURE's PARAMs in document order; stays empty when there is no
    // collection.
    NODXACCESS::VParamPtrList params;
    bool holdsTableKey = false;
    if (NODX220::VParamCollection* pParams = p_structure.GetParamCollection()) {
        VTableKeyDetector detector;
        for (NODX220::VParam& param : *pParams) {
            params.push_back(&param);
            param.Accept(detector);
            // Accumulated here because the detector forgets a key at the next PARAM of another
            // kind: for TABLE-KEY, VALUE it ends at null, yet the flag stays true.
            holdsTableKey = holdsTableKey || detector.GetTableKey() != nullptr;
        }
    }

    ImportTamo::VPacketDataType& packet = p_visitor.GetImportDoc().MakePacketDataType();
    p_visitor.SetCreatedDataType(&packet);
    packet.SetShowContentsOnlyForTester(!p_structure.IsVisible());

    if (holdsTableKey) {
        NODXIMPORTTOOLS::VMuxForTableCreator::RewriteForImport(params, p_visitor.GetLayerInfo().GetDiagLayer());
        // The BYTE-SIZE stays out: the rewritten list no longer is the
        // STRUCTURE's own.
        p_visitor.FillReservedGaps(params, packet.InterchangeableCollection(), VDopCreateVisitor::kNoByteSize);
    } else {
        std::uint32_t const byteSize = VDopCreateVisitor::ByteSizeOf(p_structure);
        NODX220::VParamCollection* pParams = p_structure.GetParamCollection();
        // A missing collection and an empty one are treated alike.
        if (pParams != nullptr && pParams->Count() != 0) {
            p_visitor.CreateInterchangeablesFromParams(*pParams, packet.InterchangeableCollection(), byteSize);
        } else {
            try {
                // Converted as an empty list, without adding a PARAMS element
                // to the host's STRUCTURE: with a BYTE-SIZE, a gap.
                p_visitor.FillReservedGaps(params, packet.InterchangeableCollection(), byteSize);
            } catch (VSkipDopImportException const& e) {
                // A skip that brings its own message passes unchanged; one with an empty message
                // is replaced, so that the user learns which STRUCTURE was left out.
                if (!e.GetMessage().empty()) {
                    throw;
                }
                throw VSkipDopImportException(L"STRUCTURE '" + p_structure.GetShortName() + L"' has no PARAMs.",
                                              p_structure.GetId(), &p_structure);
            }
        }
    }
    p_visitor.FinishDataType(p_structure, packet);
}

}  // namespace NODX220::SmidgetsImport
