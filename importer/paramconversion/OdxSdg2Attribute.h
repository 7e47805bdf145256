// Carries the special data (SDGS) of a PARAM into attributes of the object
// made from it, so that manufacturer-specific information survives the
// import.
#pragma once

namespace ImportTamo {
class VAttributeCollection;
}

namespace NODX220 {
class VSdgCollection;
}

namespace NODX220::SmidgetsImport {

class VOdxSdg2Attribute {
public:
    explicit VOdxSdg2Attribute(ImportTamo::VAttributeCollection& p_target);
    virtual ~VOdxSdg2Attribute();

    // Appends, per SDG in document order: for a captioned SDG whose first
    // entry is an SD, one attribute named by the caption; for an uncaptioned
    // SDG, one attribute per SD named by its SI. Nested SDGs are not read.
    void Convert(NODX220::VSdgCollection& p_sdgs);

private:
    ImportTamo::VAttributeCollection* mpTarget;  // not owned
};

}  // namespace NODX220::SmidgetsImport
