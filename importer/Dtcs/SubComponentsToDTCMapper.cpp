/*
 * Works in two passes: the first collects the SUB-COMPONENT names for each DTC code in
 * mSubComponentNames, the second walks the trouble codes and writes the joined names as an
 * attribute. The code value is the only link between the two, so the DTCs of the layer and the
 * trouble codes need not know each other.
 */
#include "Dtcs/SubComponentsToDTCMapper.h"

#include "importmodel/Attribute.h"
#include "importmodel/TroubleCode.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Link.h"

namespace NODX220::SmidgetsImport {

VSubComponentsToDTCMapper::VSubComponentsToDTCMapper(NODX220::VDiagLayer& p_diagLayer,
                                                     ImportTamo::VTroubleCodeCollection& p_collection)
    : mpDiagLayer(&p_diagLayer), mpTroubleCodeCollection(&p_collection)
{
}

VSubComponentsToDTCMapper::~VSubComponentsToDTCMapper() = default;

void VSubComponentsToDTCMapper::MapSubComponents(NODX220::VSubComponentCollection& p_subComponents)
{
    for (NODX220::VSubComponent& subComponent : p_subComponents) {
        // Asking for absent DTC-CONNECTORS would add an empty list.
        if (!subComponent.HasDtcConnectorCollection()) {
            continue;
        }
        for (NODX220::VDtcConnector& connector : subComponent.DtcConnectorCollection()) {
            // The tests run from left to right, so the DTC-DOP-REF is read only once it is known
            // to exist.
            if (!connector.HasDtcDopRef() || !connector.GetDtcDopRef()->HasDtcDop() || !connector.HasDtcSnref()) {
                continue;
            }
            NODX220::VDtc const* pDtc = connector.GetDtcSnref()->GetDtc(*mpDiagLayer);
            if (pDtc == nullptr) {
                continue;
            }
            // Keeps the low 32 bits, to fit the key of the map: 0x123456 stays as it is.
            auto const code = static_cast<std::uint32_t>(pDtc->GetTroubleCode() & 0xFFFFFFFFu);
            // The set drops repeats, so a SUB-COMPONENT with two connectors to the same code is
            // named once.
            mSubComponentNames[code].insert(subComponent.GetShortName());
        }
    }

    for (ImportTamo::VTroubleCode& troubleCode : *mpTroubleCodeCollection) {
        // Looks up with find, because operator[] would add an empty entry for each code without
        // names.
        auto const names = mSubComponentNames.find(troubleCode.GetCode());
        if (names == mSubComponentNames.end()) {
            continue;
        }
        std::wstring joined;
        for (std::wstring const& name : names->second) {
            // Comparing addresses detects the first name, which gets no separator: "A" and "B"
            // give "A;B".
            if (&name != &*names->second.begin()) {
                joined += L';';
            }
            joined += name;
        }
        ImportTamo::VAttributeCollection& attributes = troubleCode.AttributeCollection();
        if (ImportTamo::VAttribute* pExisting = attributes.Find(kSubComponentAttribute)) {
            pExisting->SetValue(pExisting->GetValue() + L";" + joined);
        } else {
            attributes.AddNewAttribute(kSubComponentAttribute, kSubComponentAttribute, joined);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
