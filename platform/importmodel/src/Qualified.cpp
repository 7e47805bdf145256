/*
 * Gives every constructed object its own uniqueness id and copies names without ever copying that
 * id. A copy therefore has a new id, and an assigned object keeps the one it had.
 */
#include "importmodel/Qualified.h"

#include <atomic>

namespace ImportTamo {

namespace {

std::int64_t NextUniquenessId()
{
    // Ids start at 1; the atomic increment keeps them distinct across threads.
    static std::atomic<std::int64_t> last{0};
    return ++last;
}

}  // namespace

VQualified::VQualified() : mUniquenessId(NextUniquenessId()) {}

VQualified::VQualified(VQualified const& p_other)
    : mUniquenessId(NextUniquenessId()),
      mShortName(p_other.mShortName),
      mName(p_other.mName),
      mDescription(p_other.mDescription)
{
}

VQualified& VQualified::operator=(VQualified const& p_other)
{
    CopyNamesFrom(p_other);
    return *this;
}

VQualified::~VQualified() = default;

void VQualified::CopyNamesFrom(VQualified const& p_other)
{
    if (this == &p_other) {
        return;
    }
    mShortName = p_other.mShortName;
    mName = p_other.mName;
    mDescription = p_other.mDescription;
}

}  // namespace ImportTamo
