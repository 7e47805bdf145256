// Clean-up that must run however a scope is left: by return, by a skip or
// by an internal error on its way to the host.
#pragma once

#include <utility>

namespace NODX220::SmidgetsImport {

// Runs the function when the scope is left, unless Release was called first
// (the guarded object has been handed on).
template <class TFunction>
class VScopeExit {
public:
    explicit VScopeExit(TFunction p_function) : mFunction(std::move(p_function)) {}
    VScopeExit(VScopeExit const&) = delete;
    VScopeExit& operator=(VScopeExit const&) = delete;
    ~VScopeExit()
    {
        if (mbArmed) {
            mFunction();
        }
    }
    void Release() { mbArmed = false; }

private:
    TFunction mFunction;
    bool mbArmed = true;
};

// The deleter of a worker object made by a factory: such objects are
// released through their own Destroy.
struct VDestroyDeleter {
    template <class T>
    void operator()(T* p_pObject) const
    {
        p_pObject->Destroy();
    }
};

}  // namespace NODX220::SmidgetsImport
