// A plain list of ODX PARAMs that a host hands to the telegram-table import
// in place of an ODX PARAM collection. The PARAMs are not owned.
#pragma once

#include <list>
#include <set>
#include <string>

#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/Export.h"

namespace NODX220 {
class VParam;
}

namespace NODXACCESS {

class SMIDGETS_EXPORT VParamPtrList : public std::list<NODX220::VParam*> {
public:
    VParamPtrList();
    VParamPtrList(VParamPtrList const& p_other);
    VParamPtrList& operator=(VParamPtrList const& p_other);
    virtual ~VParamPtrList();

    VBitfieldDataContainer& GetBitfieldDataContainer() { return mBitfieldData; }
    VBitfieldDataContainer const& GetBitfieldDataContainer() const { return mBitfieldData; }
    std::wstring const& GetText() const { return mText; }
    void SetText(std::wstring const& p_text) { mText = p_text; }

    // SHORT-NAMEs of the PARAMs whose layout records are Intel wrappers;
    // filled by whoever builds the list.
    std::set<std::wstring>& GetIntelWrapperNames() { return mIntelWrapperNames; }
    std::set<std::wstring> const& GetIntelWrapperNames() const { return mIntelWrapperNames; }

private:
    VBitfieldDataContainer mBitfieldData;
    std::wstring mText;
    std::set<std::wstring> mIntelWrapperNames;
};

}  // namespace NODXACCESS
