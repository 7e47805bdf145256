// The names of a named object: short name, long name (Name) and description,
// the last two with their optional text ids, and the object's UniquenessId.
#pragma once

#include <cstdint>
#include <string>

#include "importmodel/ImportModelExport.h"
#include "importmodel/Text.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VQualified {
public:
    // Every VQualified made in the process gets a new UniquenessId, greater
    // than every one before; ids are never reused.
    VQualified();
    // A copy carries the texts and gets an id of its own.
    VQualified(VQualified const& p_other);
    // Assignment copies the texts; the id stays the object's own.
    VQualified& operator=(VQualified const& p_other);
    virtual ~VQualified();

    std::int64_t GetUniquenessId() const { return mUniquenessId; }

    std::wstring const& GetShortName() const { return mShortName; }
    void SetShortName(std::wstring const& p_shortName) { mShortName = p_shortName; }

    // The long name is the text of Name.
    std::wstring const& GetLongName() const { return mName.GetText(); }
    void SetLongName(std::wstring const& p_longName) { mName.SetText(p_longName); }
    VText& Name() { return mName; }
    VText const& Name() const { return mName; }
    void SetName(VText const& p_name) { mName = p_name; }

    // The description is the text of Description.
    std::wstring const& GetDescription() const { return mDescription.GetText(); }
    void SetDescription(std::wstring const& p_description) { mDescription.SetText(p_description); }
    VText& Description() { return mDescription; }
    VText const& Description() const { return mDescription; }
    void SetDescription(VText const& p_description) { mDescription = p_description; }

    // Copies short name, Name and Description (texts and text ids).
    void CopyNamesFrom(VQualified const& p_other);

private:
    std::int64_t mUniquenessId;
    std::wstring mShortName;
    VText mName;
    VText mDescription;
};

}  // namespace ImportTamo
