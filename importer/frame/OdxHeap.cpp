#include "frame/OdxHeap.h"

#include "frame/SelfRefMuxRecord.h"
#include "frame/ImportedDopCollector.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220::SmidgetsImport {

namespace {

VOdxHeap* gpHeap = nullptr;

}  // namespace

VOdxHeap& VOdxHeap::GetInstance()
{
    if (gpHeap == nullptr) {
        gpHeap = new VOdxHeap();
    }
    return *gpHeap;
}

void VOdxHeap::ReleaseInstance()
{
    delete gpHeap;
    gpHeap = nullptr;
}

VOdxHeap::~VOdxHeap()
{
    NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
    for (NODX220::VOdxElement* element : mElements) {
        // A data type registered for a generated DOP must not outlive it:
        // another element may later be made at the same address.
        if (auto* dop = dynamic_cast<NODX220::VDopBase const*>(element); dop != nullptr) {
            if (VImportedDopCollector::HasInstance()) {
                VImportedDopCollector::GetInstance().Forget(dop);
            }
            if (auto const* generated = dynamic_cast<NODX220::VDataObjectProp const*>(dop)) {
                VSelfRefMuxRecord::GetInstance().Forget(generated);
            }
        }
        factory.DestroyElement(element);
    }
    VSelfRefMuxRecord::GetInstance().MuxDataTypes().Clear();
}

void VOdxHeap::Add(NODX220::VOdxElement* p_element)
{
    mElements.push_back(p_element);
}

NODX220::VOdxElement* VOdxHeap::FindShared(VSharedKey const& p_key) const
{
    auto const found = mShared.find(p_key);
    return found != mShared.end() ? found->second : nullptr;
}

void VOdxHeap::AddShared(VSharedKey const& p_key, NODX220::VOdxElement* p_element)
{
    mShared.emplace(p_key, p_element);
}

}  // namespace NODX220::SmidgetsImport
