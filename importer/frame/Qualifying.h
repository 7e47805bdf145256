// A prepared name record (short name, long name, description and their text
// ids) for an object the PARAM conversion creates, and the factory that makes
// such records unique by numbered suffixes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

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
    // The number the last record of these names got: names are only ever
    // added, so every lower number is still taken and the next record of
    // the same names starts above it (otherwise n records of one name cost
    // n^2 tries).
    using VNumberKey = std::tuple<std::wstring, std::wstring, std::uint32_t>;
    unsigned FirstNumberToTry(std::map<VNumberKey, unsigned> const& p_numbers, VNumberKey const& p_key) const;

    std::set<std::wstring> mUsedShortNames;
    std::set<std::wstring> mUsedLongNames;
    std::map<VNumberKey, unsigned> mLastNumberOfCreate;
    std::map<VNumberKey, unsigned> mLastNumberOfCreateUnique;
};

}  // namespace NODX220::SmidgetsImport
