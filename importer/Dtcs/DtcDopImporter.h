// DTC-DOP importers: fill a whole intermediate DTC collection from one ODX
// DTC-DOP by the conventions of one manufacturer case: the DTC entries
// (through the collection importer and column mapper of the case), the
// source name, the service mapping's variant and instance and the OID.
#pragma once

#include <string>

#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxAccessEnums.h"

namespace NODX220 {
class VDtcDop;
}

namespace NODXIM {
class VDtcCollection;
}

namespace NODXIMPORTTOOLS {

class VDtcDopImporter {
public:
    VDtcDopImporter(NODXACCESS::VManufacturer p_sourceManufacturer, NODXACCESS::VManufacturer p_targetManufacturer,
                    NODXACCESS::VProtocolStandard p_protocolStandard);
    VDtcDopImporter(VDtcDopImporter const&) = delete;
    VDtcDopImporter& operator=(VDtcDopImporter const&) = delete;
    virtual ~VDtcDopImporter();

    // Fills the collection; called once per importer.
    virtual void Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection) = 0;
    // Deletes the importer; the factory's callers release it this way.
    virtual void Destroy() = 0;

    NODXACCESS::VManufacturer GetSourceManufacturer() const;
    NODXACCESS::VManufacturer GetTargetManufacturer() const;
    NODXACCESS::VProtocolStandard GetProtocolStandard() const;

private:
    NODXACCESS::VManufacturer mSourceManufacturer;
    NODXACCESS::VManufacturer mTargetManufacturer;
    NODXACCESS::VProtocolStandard mProtocolStandard;
};

// The shared body: entries and source name, the variant from the layer's
// kind, instance "Fault_Memory", the DTC-DOP's OID.
class VGenericDtcDopImporter : public VDtcDopImporter {
public:
    VGenericDtcDopImporter(NODXACCESS::VManufacturer p_sourceManufacturer,
                           NODXACCESS::VManufacturer p_targetManufacturer,
                           NODXACCESS::VProtocolStandard p_protocolStandard, NODX220::VDiagLayer* p_pDiagLayer);
    ~VGenericDtcDopImporter() override;

    void Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection) override;
    void Destroy() override;
    virtual NODX220::VDiagLayer* GetDiagLayer() const;

private:
    NODX220::VDiagLayer* mpDiagLayer;  // not owned
};

// The four manufacturer cases run the shared body and then name their own
// variant and instance.
class VVAG2PAG_UDSDtcDopImporter : public VGenericDtcDopImporter {
public:
    using VGenericDtcDopImporter::VGenericDtcDopImporter;
    ~VVAG2PAG_UDSDtcDopImporter() override;
    void Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection) override;
};

class VVAG_UDSDtcDopImporter : public VGenericDtcDopImporter {
public:
    using VGenericDtcDopImporter::VGenericDtcDopImporter;
    ~VVAG_UDSDtcDopImporter() override;
    void Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection) override;
};

class VPAG_UDSDtcDopImporter : public VGenericDtcDopImporter {
public:
    using VGenericDtcDopImporter::VGenericDtcDopImporter;
    ~VPAG_UDSDtcDopImporter() override;
    void Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection) override;
};

class VBmwDtcDopImporter : public VGenericDtcDopImporter {
public:
    using VGenericDtcDopImporter::VGenericDtcDopImporter;
    ~VBmwDtcDopImporter() override;
    void Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection) override;
};

// The service-mapping variant of a layer: an ECU-VARIANT names itself, every
// other kind is the base variant.
class VDiagLayerServiceMappingVisitor : public NODX220::VDiagLayerVisitor {
public:
    VDiagLayerServiceMappingVisitor();
    ~VDiagLayerServiceMappingVisitor() override;

    void VisitProtocol(NODX220::VProtocol& p_layer) override;
    void VisitFunctionalGroup(NODX220::VFunctionalGroup& p_layer) override;
    void VisitBaseVariant(NODX220::VBaseVariant& p_layer) override;
    void VisitEcuVariant(NODX220::VEcuVariant& p_layer) override;
    void VisitEcuSharedData(NODX220::VEcuSharedData& p_layer) override;

    std::wstring const& GetVariantName() const;

private:
    std::wstring mVariantName;
};

}  // namespace NODXIMPORTTOOLS
