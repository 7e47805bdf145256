// libFuzzer target over the ODX/PDX loader: the input is one ODX document
// (any encoding the loader knows) or, when it starts like a zip archive, a
// PDX. After the load every reference is resolved in every layer, every
// element is visited, and each document is copied and the copy destroyed,
// so that the links, the views and the copy of whatever the reader made are
// exercised as well. Limits are small, so that one input stays fast.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "odxmodel/OdxFactory.h"
#include "FuzzInput.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"

namespace {

void Exercise(NODX220::VOdxLoad& p_load)
{
    using namespace NODX220;
    p_load.CheckReferences();
    for (const VOdxDiagnostic& diagnostic : p_load.GetDiagnostics()) {
        (void)VOdxLoad::FormatDiagnostic(diagnostic);
    }
    (void)p_load.CountElementsByTag();
    const std::vector<VDiagLayer*> layers = p_load.GetDiagLayers();
    std::size_t visited = 0;
    for (VOdx* pDocument : p_load.GetDocuments()) {
        std::vector<const VOdxElement*> stack{pDocument};
        while (!stack.empty() && visited < 200000) {
            const VOdxElement* pElement = stack.back();
            stack.pop_back();
            ++visited;
            if (const VLink* pLink = pElement->AsLink()) {
                (void)pLink->ResolveTarget(nullptr);
                for (std::size_t i = 0; i < layers.size() && i < 8; ++i) {
                    (void)pLink->ResolveTarget(layers[i]);
                }
            }
            if (pElement->HasId()) {
                (void)p_load.FindElementsById(pElement->GetId());
            }
            pElement->ForEachChild([&stack](VOdxElement& p_child) { stack.push_back(&p_child); });
        }
        VOdxFactory& factory = VOdxFactory::Instance();
        VOdxElement* pCopy = factory.CopyElement(*pDocument, nullptr);
        factory.DestroyElement(pCopy);
    }
    for (VDiagLayer* pLayer : layers) {
        if (VDiagDataDictionarySpec* pDdds = pLayer->GetDiagDataDictionarySpec()) {
            for (VDopBase& dop : pDdds->DopBaseCollection()) {
                (void)pLayer->FindDopBase(dop.GetShortName());
            }
        }
        (void)pLayer->ResponseCollection().Count();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_pData, std::size_t p_size)
{
    NODX220::VOdxLoad load(odxfuzz::LoadOptions());
    odxfuzz::AddInput(load, odxfuzz::Bytes(p_pData, p_size));
    Exercise(load);
    return 0;
}
