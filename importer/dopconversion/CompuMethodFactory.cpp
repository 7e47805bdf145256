/*
 * Looks up the one creator object for a computation-method category by number. The constructor
 * fills the map completely, so later lookups never add to it, and the factory owns the creators
 * until its destructor frees them. The single instance hangs on a file-local pointer, which
 * GetInstance fills when it is null and DeleteInstance clears. A reference obtained from
 * GetInstance or GetCreator dangles once DeleteInstance has run.
 */
#include "dopconversion/CompuMethodFactory.h"

#include "dopconversion/CompuMethodCreator.h"
#include "dopconversion/IdentityCompuMethodCreator.h"
#include "dopconversion/LinearCompuMethodCreator.h"
#include "dopconversion/ProgCodeCompuMethodCreator.h"
#include "dopconversion/RatFuncCompuMethodCreator.h"
#include "dopconversion/ScaleLinearCompuMethodCreator.h"
#include "dopconversion/ScaleRatFuncCompuMethodCreator.h"
#include "dopconversion/TabInterpolCompuMethodCreator.h"
#include "dopconversion/TextTableCompuMethodCreator.h"
#include "frame/Diagnostics.h"
#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport {

namespace {

VCompuMethodFactory* gpInstance = nullptr;

}  // namespace

VCompuMethodFactory& VCompuMethodFactory::GetInstance()
{
    if (gpInstance == nullptr) {
        gpInstance = new VCompuMethodFactory();
    }
    return *gpInstance;
}

void VCompuMethodFactory::DeleteInstance()
{
    // The pointer is cleared before the delete because the destructor may throw: the next
    // GetInstance then builds a new factory instead of handing out a partly destroyed one.
    VCompuMethodFactory* pInstance = gpInstance;
    gpInstance = nullptr;
    delete pInstance;
}

VCompuMethodFactory::VCompuMethodFactory()
{
    RegisterCreators();
}

VCompuMethodFactory::~VCompuMethodFactory() noexcept(false)
{
    for (auto& entry : mMethods) {
        VCompuMethodCreator* pCreator = entry.second;
        LG_ASSERT_TEXT(pCreator != nullptr, "pCreator != 0", 60021);
        delete pCreator;
        entry.second = nullptr;
    }
}

void VCompuMethodFactory::RegisterCreators()
{
    mMethods[NODX220::VCompuMethod::IDENTICAL] = new VIdentityCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::LINEAR] = new VLinearCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::SCALE_LINEAR] = new VScaleLinearCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::TEXTTABLE] = new VTextTableCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::COMPUCODE] = new VProgCodeCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::TAB_INTP] = new VTabInterpolCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::RAT_FUNC] = new VRatFuncCompuMethodCreator();
    mMethods[NODX220::VCompuMethod::SCALE_RAT_FUNC] = new VScaleRatFuncCompuMethodCreator();
}

VCompuMethodCreator& VCompuMethodFactory::GetCreator(std::int32_t p_category) const
{
    // Searched with find because operator[] would insert a null creator for an unknown category.
    // HasCreator runs the same search without the assertion, for callers that want to ask first.
    auto const searcher = mMethods.find(p_category);
    LG_ASSERT_TEXT(searcher != mMethods.end(), "searcher != mMethods.end()", 60022);
    return *searcher->second;
}

bool VCompuMethodFactory::HasCreator(std::int32_t p_category) const
{
    return mMethods.find(p_category) != mMethods.end();
}

}  // namespace NODX220::SmidgetsImport
