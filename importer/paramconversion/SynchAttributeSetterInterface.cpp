/*
 * Searches a PARAM for its synchronisation ID and stores it as an attribute of the target
 * collection. Each of the three setters has its own search, in SDGs or in processing instructions,
 * and its own rule for which match wins. They share the base class's steps: the ID name to look
 * for comes from the environment, and a found ID goes through StoreSynchronizationId, which finds
 * or adds the attribute. When nothing matches, the target stays untouched.
 */
#include "paramconversion/SynchAttributeSetterInterface.h"

#include <cstddef>

#include "frame/Diagnostics.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Attribute.h"
#include "odxaccess/SdgManager.h"
#include "odxmodel/OdxElement.h"
#include "odxmodel/Param.h"
#include "odxmodel/Sdg.h"

namespace NODX220::SmidgetsImport {

namespace {

constexpr wchar_t kDefaultSynchronizationIdName[] = L"SynchronizationId";
constexpr wchar_t kSynchronizationInstructionName[] = L"Quillonix";

// The first entry as an SD, or null when the SDG has no entries or starts
// with a nested SDG.
NODX220::VSd* FirstEntryAsSd(NODX220::VSdg& p_sdg)
{
    if (!p_sdg.HasSdgSdChoiceCollection()) {
        return nullptr;
    }
    NODX220::ISdgSdChoice* pFirst = p_sdg.SdgSdChoiceCollection().Get(0);
    return pFirst != nullptr ? pFirst->AsSd() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// VSynchAttributeSetterInterface

VSynchAttributeSetterInterface::VSynchAttributeSetterInterface(ImportTamo::VAttributeCollection& p_target,
                                                               NODX220::VParam& p_param)
    : mpTarget(&p_target), mpParam(&p_param)
{
}

VSynchAttributeSetterInterface::~VSynchAttributeSetterInterface() = default;

// An attribute already found under the name is reused, so storing a second ID replaces the first
// value instead of adding another attribute. A new attribute gets the name as both key and display
// name.
ImportTamo::VAttribute& VSynchAttributeSetterInterface::FindOrAddAttribute(std::wstring const& p_name)
{
    if (ImportTamo::VAttribute* pFound = mpTarget->Find(p_name)) {
        return *pFound;
    }
    ImportTamo::VAttribute& attribute = mpTarget->AddNewAttribute();
    attribute.SetKey(p_name);
    attribute.SetDisplayName(p_name);
    return attribute;
}

// The name to search for: SDG captions, SI values and the instruction prefix are compared with it.
// An empty setting falls back to the default name.
std::wstring VSynchAttributeSetterInterface::GetSynchronizationIdName() const
{
    std::wstring const& name = VSmidgetsImportEnvironment::GetInstance().mSynchronizationIdName;
    return name.empty() ? std::wstring(kDefaultSynchronizationIdName) : name;
}

// The attribute written here is named by a different setting than the one searched for:
// GetSynchronizationIdName says where the ID is found, mIdentifyingAttributeName where it is kept.
void VSynchAttributeSetterInterface::StoreSynchronizationId(std::wstring const& p_id)
{
    // A copy: the environment's text must not change under the log line.
    std::wstring const attributeName = VSmidgetsImportEnvironment::GetInstance().mIdentifyingAttributeName;
    ImportTamo::VAttribute& attribute = FindOrAddAttribute(attributeName);
    LogLineUnlessSilent(3, L"Found PARAM '" + mpParam->GetShortName() + L"' using synchronizationID '" + p_id +
                               L"' will be stored as identifying attribute value at '" + attributeName + L"'");
    attribute.SetValue(p_id);
}

// ---------------------------------------------------------------------------
// VSynchAttributeSetterDaimler

VSynchAttributeSetterDaimler::~VSynchAttributeSetterDaimler() = default;

void VSynchAttributeSetterDaimler::Set()
{
    // Asking for absent SDGS would add an empty list to the document.
    if (!GetParam().HasSdgCollection()) {
        return;
    }
    SetFromSdgs(*GetParam().GetSdgCollection());
}

// Handles two SDG forms in document order. A captioned SDG must carry the ID name as its caption's
// SHORT-NAME and hold the ID in its first entry; the first such match ends the search. An
// uncaptioned one is searched entry by entry and does not end it. With uncaptioned matches "7" and
// "9" followed by a captioned "12", all three are stored in turn and "12" remains.
void VSynchAttributeSetterDaimler::SetFromSdgs(NODX220::VSdgCollection& p_sdgs)
{
    std::wstring const idName = GetSynchronizationIdName();
    NODXACCESS::VSdgManager const sdgManager;
    for (NODX220::VSdg& sdg : p_sdgs) {
        if (NODX220::VSdgCaption const* pCaption = sdgManager.GetSdgCaption(sdg)) {
            if (pCaption->GetShortName() != idName) {
                continue;
            }
            // A captioned match without a leading SD is passed over and the search goes on with
            // the next SDG.
            if (NODX220::VSd* pSd = FirstEntryAsSd(sdg)) {
                StoreSynchronizationId(pSd->GetBaseMember());
                return;
            }
            continue;
        }
        // Uncaptioned: every SD named by its SI counts; the last one wins.
        if (!sdg.HasSdgSdChoiceCollection()) {
            continue;
        }
        NODX220::VSdgSdChoiceCollection& entries = sdg.SdgSdChoiceCollection();
        for (std::size_t index = 0; index < entries.Count(); ++index) {
            NODX220::ISdgSdChoice* pEntry = entries.Get(index);
            // Nested SDGs and null entries give no SD here and are skipped; their contents are not
            // searched.
            NODX220::VSd* pSd = pEntry != nullptr ? pEntry->AsSd() : nullptr;
            if (pSd != nullptr && pSd->GetSi() == idName) {
                StoreSynchronizationId(pSd->GetBaseMember());
            }
        }
    }
}

// ---------------------------------------------------------------------------
// VSynchAttributeSetterVolvo

VSynchAttributeSetterVolvo::~VSynchAttributeSetterVolvo() = default;

// Looks only at captioned SDGs. The loop goes on after storing, so of two matches holding "3" and
// "5" the later "5" remains. An ID stored earlier also stays when a later match without a leading
// SD ends the search.
void VSynchAttributeSetterVolvo::Set()
{
    if (!GetParam().HasSdgCollection()) {
        LogRecord(2, L"No SDG Collection at PARAM available");
        return;
    }
    std::wstring const idName = GetSynchronizationIdName();
    NODXACCESS::VSdgManager const sdgManager;
    for (NODX220::VSdg& sdg : *GetParam().GetSdgCollection()) {
        NODX220::VSdgCaption const* pCaption = sdgManager.GetSdgCaption(sdg);
        if (pCaption == nullptr || pCaption->GetShortName() != idName) {
            continue;
        }
        NODX220::VSd* pSd = FirstEntryAsSd(sdg);
        if (pSd == nullptr) {
            // A matching SDG that holds no ID ends the search.
            return;
        }
        StoreSynchronizationId(pSd->GetBaseMember());
    }
}

// ---------------------------------------------------------------------------
// VSynchAttributeSetterProcessingInstruction

VSynchAttributeSetterProcessingInstruction::~VSynchAttributeSetterProcessingInstruction() = default;

// Takes the ID from the first instruction that has both the expected name and a content starting
// with the ID name and "="; later ones are not read.
void VSynchAttributeSetterProcessingInstruction::Set()
{
    NODX220::VProcessingInstructionCollection const* pInstructions = GetParam().GetProcessingInstructionCollection();
    if (pInstructions == nullptr) {
        return;
    }
    std::wstring const prefix = GetSynchronizationIdName() + L"=";
    for (NODX220::VProcessingInstruction const& instruction : *pInstructions) {
        if (instruction.GetName() != kSynchronizationInstructionName) {
            continue;
        }
        std::wstring const& content = instruction.GetContent();
        // The comparison is exact, including case and blanks, and a content shorter than the
        // prefix simply does not match. With the default name the prefix has 18 characters, so
        // "SynchronizationId=42" stores "42". A content that ends at the "=" stores an empty ID.
        if (content.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        StoreSynchronizationId(content.substr(prefix.size()));
        return;
    }
}

}  // namespace NODX220::SmidgetsImport
