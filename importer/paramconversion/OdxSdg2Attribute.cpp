/*
 * Turns special data groups into key and value attributes appended to one target collection.
 * Convert asks the SDG manager for a caption and uses it to choose between one attribute for the
 * whole group and one for each SD in it. The target is borrowed and has to outlive the converter.
 */
#include "paramconversion/OdxSdg2Attribute.h"

#include <cstddef>
#include <string>

#include "frame/Diagnostics.h"
#include "importmodel/Attribute.h"
#include "odxaccess/SdgManager.h"
#include "odxmodel/Sdg.h"

namespace NODX220::SmidgetsImport {

namespace {

void AppendAttribute(ImportTamo::VAttributeCollection& p_target, std::wstring const& p_name,
                     std::wstring const& p_value)
{
    ImportTamo::VAttribute& attribute = p_target.AddNewAttribute();
    attribute.SetKey(p_name);
    // The same text serves as key and as display name, so a user sees the name used in the ODX
    // data.
    attribute.SetDisplayName(p_name);
    attribute.SetValue(p_value);
}

}  // namespace

VOdxSdg2Attribute::VOdxSdg2Attribute(ImportTamo::VAttributeCollection& p_target) : mpTarget(&p_target) {}

VOdxSdg2Attribute::~VOdxSdg2Attribute() = default;

void VOdxSdg2Attribute::Convert(NODX220::VSdgCollection& p_sdgs)
{
    NODXACCESS::VSdgManager const sdgManager;
    for (NODX220::VSdg& sdg : p_sdgs) {
        if (!sdg.HasSdgSdChoiceCollection()) {
            continue;
        }
        NODX220::VSdgSdChoiceCollection& entries = sdg.SdgSdChoiceCollection();
        if (NODX220::VSdgCaption const* pCaption = sdgManager.GetSdgCaption(sdg)) {
            // A captioned SDG is one value: its first entry, when that is an SD.
            NODX220::ISdgSdChoice* pFirst = entries.Get(0);
            // AsSd gives null for a nested SDG. A captioned SDG that begins with one yields no
            // attribute, even if an SD follows later.
            NODX220::VSd* pSd = pFirst != nullptr ? pFirst->AsSd() : nullptr;
            if (pSd != nullptr) {
                AppendAttribute(*mpTarget, pCaption->GetShortName(), pSd->GetBaseMember());
            }
            continue;
        }
        for (std::size_t index = 0; index < entries.Count(); ++index) {
            NODX220::ISdgSdChoice* pEntry = entries.Get(index);
            NODX220::VSd* pSd = pEntry != nullptr ? pEntry->AsSd() : nullptr;
            if (pSd != nullptr) {
                AppendAttribute(*mpTarget, pSd->GetSi(), pSd->GetBaseMember());
            }
        }
    }
}

}  // namespace NODX220::SmidgetsImport
