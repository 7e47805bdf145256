// Lets each shape of service PARAM through once while a whole document's
// service PARAMs are imported: a PARAM is known by a text key made of its
// SHORT-NAME and what it stands for (its constant, its size or the very DOP
// it references), and every key seen is remembered for the importer's life.
#pragma once

#include <map>
#include <string>

#include "paramconversion/ParamDefaultVisitor.h"

namespace NODX220 {
class VDiagLayer;
class VParam;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VDataObjectUniquness {
public:
    VDataObjectUniquness();
    virtual ~VDataObjectUniquness();

    // True when a PARAM with the same key was asked about before. A PARAM
    // not known yet is remembered. Disabled, and for PARAMs without a key,
    // the answer is false and nothing is remembered.
    bool IsAlreadyKnown(NODX220::VParam& p_param, NODX220::VDiagLayer& p_layer);

    // Only the service-PARAM pass of a whole-document import enables it.
    bool IsEnabled() const { return mbEnabled; }
    void SetEnabled(bool p_enabled) { mbEnabled = p_enabled; }

private:
    NODX220::VDiagLayer* mpDiagLayer = nullptr;  // of the last question; not owned
    bool mbEnabled = false;
    // Key to the first PARAM seen with it (not owned); never emptied.
    std::map<std::wstring, NODX220::VParam*> mKnownKeys;
};

// The key of one PARAM; empty for the kinds that have none, and for a
// SYSTEM or VALUE whose DOP does not resolve in the layer.
class VUniqunessKeyGenerator : public VParamDefaultVisitor {
public:
    explicit VUniqunessKeyGenerator(NODX220::VDiagLayer& p_layer);
    ~VUniqunessKeyGenerator() override;

    std::wstring const& GetKey() const { return mKey; }

    void VisitCodedConst(NODX220::VCodedConst& p_param) override;
    void VisitReserved(NODX220::VReserved& p_param) override;
    void VisitSystem(NODX220::VSystem& p_param) override;
    void VisitValue(NODX220::VValue& p_param) override;
    void VisitDefault(NODX220::VParam& p_param) override;

private:
    NODX220::VDiagLayer* mpDiagLayer;  // not owned
    std::wstring mKey;
};

}  // namespace NODX220::SmidgetsImport
