/*
 * Keeps one heap-allocated flag object, made on first request and freed by hand. A request after
 * deletion makes a new one that starts not silent; references from before the deletion dangle.
 */
#include "frame/OdxSmidgetsSilent.h"

namespace NODX220::SmidgetsImport {

namespace {

VOdxSmidgetsSilent* gpSilent = nullptr;

}  // namespace

VOdxSmidgetsSilent& VOdxSmidgetsSilent::GetInstance()
{
    if (gpSilent == nullptr) {
        gpSilent = new VOdxSmidgetsSilent();
    }
    return *gpSilent;
}

void VOdxSmidgetsSilent::DeleteInstance()
{
    delete gpSilent;
    gpSilent = nullptr;
}

VOdxSmidgetsSilent::~VOdxSmidgetsSilent() = default;

bool VOdxSmidgetsSilent::IsSilent() const
{
    return mbSilent;
}

void VOdxSmidgetsSilent::SetSilent(bool const& p_silent)
{
    mbSilent = p_silent;
}

}  // namespace NODX220::SmidgetsImport
