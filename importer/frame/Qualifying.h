// A prepared name record (short name, long name, description and their text
// ids) for an object the PARAM conversion creates, and the factory that makes
// such records unique by numbered suffixes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frame/NameMap.h"

namespace NODX220::SmidgetsImport {

class VQualifying {
public:
    VQualifying() = default;
    VQualifying(std::wstring p_shortName, std::wstring p_longName, std::wstring p_description);
    virtual ~VQualifying();

    virtual std::wstring const& GetShortName() const;
    virtual void SetShortName(std::wstring const& p_shortName);
    virtual std::wstring const& GetDescription() const;
    virtual void SetDescription(std::wstring const& p_description);
    virtual std::wstring const& GetLongName() const;
    virtual void SetLongName(std::wstring const& p_longName);

    void SetNameTI(wchar_t const* p_textId);
    bool HasNameTI() const;
    // Asserts HasNameTI().
    std::wstring const& GetNameTI() const;
    void SetDescTI(wchar_t const* p_textId);
    bool HasDescTI() const;
    // Asserts HasDescTI().
    std::wstring const& GetDescTI() const;

private:
    std::wstring mShortName;
    std::wstring mDescription;
    std::wstring mLongName;
    std::optional<std::wstring> mNameTI;
    std::optional<std::wstring> mDescTI;
};

// Names are unique among the records of one factory only.
class VQualifyingFactory {
public:
    VQualifyingFactory();
    virtual ~VQualifyingFactory();

    // A record whose short name and long name are both new to this factory:
    // S, L first, then S2 / "L (2)", S3 / "L (3)" and so on.
    virtual std::unique_ptr<VQualifying> Create(std::wstring const& p_shortName, std::wstring const& p_longName,
                                                std::wstring const& p_description);
    // A record named p_name whose short name is new to this factory: p_name,
    // then p_name2 / "p_name (2)", and so on.
    virtual std::unique_ptr<VQualifying> CreateUnique(std::wstring const& p_name);
    virtual void Clear();

private:
    // The lowest number whose candidate name of p_base may still be free in
    // p_used: every number below it is taken. The memo is keyed by the first
    // candidate (the name as the rules cut it), which decides every later
    // candidate as well, so names that differ only where the cut drops them
    // share one memo. Names are only ever added, so the memo only grows, and
    // every step of it passes over a name taken: many objects of one name
    // cost no search each over all the numbers before.
    unsigned FirstFreeNumber(VNameMap<unsigned>& p_memo, VNameSet const& p_used, std::wstring const& p_base,
                             bool p_long);

    VNameSet mUsedShortNames;
    VNameSet mUsedLongNames;
    VNameMap<unsigned> mFreeShortNumbers;
    VNameMap<unsigned> mFreeLongNumbers;
};

}  // namespace NODX220::SmidgetsImport
