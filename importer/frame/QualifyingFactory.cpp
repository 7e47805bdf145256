#include <algorithm>

#include "frame/NamingLimits.h"
#include "frame/Qualifying.h"

namespace NODX220::SmidgetsImport {

namespace {

// Base and suffix cut to fit p_limit (0: no limit), the base giving way.
std::wstring Fitted(std::wstring const& p_base, std::wstring const& p_suffix, std::size_t p_limit)
{
    if (p_limit == 0 || p_base.size() + p_suffix.size() <= p_limit) {
        return p_base + p_suffix;
    }
    std::size_t keep = p_suffix.size() < p_limit ? p_limit - p_suffix.size() : 0;
    return p_base.substr(0, keep) + p_suffix;
}

// Each record holds its names as the naming rules will write them, so that
// uniqueness is decided on the final names: the first candidate gets the
// rules' own cut, a numbered one keeps its number by cutting the base
// instead (a cut after numbering would make two numbered names equal again).
std::wstring ShortNameCandidate(std::wstring const& p_base, unsigned p_number)
{
    if (p_number < 2) {
        // A limit of 1 would cut every name to nothing; leave that to the rules.
        std::wstring cut = CutShortName(p_base);
        return cut.empty() ? p_base : cut;
    }
    return Fitted(p_base, std::to_wstring(p_number), GetMaxShortNameLength());
}

std::wstring LongNameCandidate(std::wstring const& p_base, unsigned p_number)
{
    if (p_number < 2) {
        return CutLongName(p_base);
    }
    return Fitted(p_base, L" (" + std::to_wstring(p_number) + L")", kMaxLongNameLength);
}

}  // namespace

VQualifyingFactory::VQualifyingFactory() = default;

VQualifyingFactory::~VQualifyingFactory() = default;

std::unique_ptr<VQualifying> VQualifyingFactory::Create(std::wstring const& p_shortName,
                                                         std::wstring const& p_longName,
                                                         std::wstring const& p_description)
{
    // Below either memo's number, one of the two names is taken.
    unsigned n = std::max(FirstFreeNumber(mFreeShortNumbers, mUsedShortNames, p_shortName, false),
                          FirstFreeNumber(mFreeLongNumbers, mUsedLongNames, p_longName, true));
    auto record = std::make_unique<VQualifying>(ShortNameCandidate(p_shortName, n), LongNameCandidate(p_longName, n),
                                                p_description);
    while (mUsedShortNames.count(record->GetShortName()) != 0 || mUsedLongNames.count(record->GetLongName()) != 0) {
        ++n;
        record->SetShortName(ShortNameCandidate(p_shortName, n));
        record->SetLongName(LongNameCandidate(p_longName, n));
    }
    mUsedShortNames.insert(record->GetShortName());
    mUsedLongNames.insert(record->GetLongName());
    return record;
}

std::unique_ptr<VQualifying> VQualifyingFactory::CreateUnique(std::wstring const& p_name)
{
    unsigned const n = FirstFreeNumber(mFreeShortNumbers, mUsedShortNames, p_name, false);
    auto record = std::make_unique<VQualifying>(ShortNameCandidate(p_name, n), LongNameCandidate(p_name, n), L"");
    mUsedShortNames.insert(record->GetShortName());
    mUsedLongNames.insert(record->GetLongName());
    return record;
}

void VQualifyingFactory::Clear()
{
    mUsedShortNames.clear();
    mUsedLongNames.clear();
    mFreeShortNumbers.clear();
    mFreeLongNumbers.clear();
}

unsigned VQualifyingFactory::FirstFreeNumber(VNameMap<unsigned>& p_memo, VNameSet const& p_used,
                                             std::wstring const& p_base, bool p_long)
{
    auto const candidate = [&](unsigned p_number) {
        return p_long ? LongNameCandidate(p_base, p_number) : ShortNameCandidate(p_base, p_number);
    };
    // Numbers start at 1, the name as given.
    unsigned& n = *p_memo.try_emplace(candidate(1), 1u).first;
    while (p_used.count(candidate(n)) != 0) {
        ++n;
    }
    return n;
}

}  // namespace NODX220::SmidgetsImport
