/*
 * Returns the text id by reference, using one shared empty string when none is set.
 */
#include "importmodel/Text.h"

namespace ImportTamo {

std::wstring const& VText::GetTextId() const
{
    static std::wstring const empty;
    return mTextId.has_value() ? *mTextId : empty;
}

}  // namespace ImportTamo
