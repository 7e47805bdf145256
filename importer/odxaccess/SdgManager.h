// Finds the SDG-CAPTION of an SDG, written inline or referenced through an
// SDG-CAPTION-REF. Built on the caller's stack; keeps nothing.
#pragma once

namespace NODX220 {
class VSdg;
class VSdgCaption;
}  // namespace NODX220

namespace NODXACCESS {

class VSdgManager {
public:
    virtual ~VSdgManager();

    // The inline caption, else the caption the reference resolves to, else
    // null. The caption belongs to the ODX document.
    NODX220::VSdgCaption* GetSdgCaption(NODX220::VSdg const& p_sdg) const;
};

}  // namespace NODXACCESS
