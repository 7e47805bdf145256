// The DIAG-LAYER (and DIAG-LAYER-CONTAINER) of one import call. Every ODX
// link of the call is resolved against its layer. The import operations
// leave the container unset.
#pragma once

namespace NODX220 {
class VDiagLayer;
class VDiagLayerContainer;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VDiagLayerInfo {
public:
    explicit VDiagLayerInfo(NODX220::VDiagLayer* p_layer = nullptr,
                            NODX220::VDiagLayerContainer* p_container = nullptr);
    virtual ~VDiagLayerInfo();

    // Asking for what is not set is an internal error.
    virtual NODX220::VDiagLayer& GetDiagLayer() const;
    virtual bool HasDiagLayer() const;
    virtual NODX220::VDiagLayerContainer& GetDiagLayerContainer() const;
    virtual bool HasDiagLayerContainer() const;

private:
    NODX220::VDiagLayer* mpDiagLayer;                    // not owned
    NODX220::VDiagLayerContainer* mpDiagLayerContainer;  // not owned
};

}  // namespace NODX220::SmidgetsImport
