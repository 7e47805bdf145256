// The one computation-method creator of each COMPU-METHOD CATEGORY, as a
// process-wide singleton made on first use. Each creator serves every
// DATA-OBJECT-PROP of its category. The factory is freed when an importer is
// deleted and when the library is unloaded, and made again on its next use.
#pragma once

#include <cstdint>
#include <map>

namespace NODX220::SmidgetsImport {

class VCompuMethodCreator;

class VCompuMethodFactory {
public:
    static VCompuMethodFactory& GetInstance();
    // Frees the singleton and its creators; nothing happens when there is
    // none.
    static void DeleteInstance();

    VCompuMethodFactory(VCompuMethodFactory const&) = delete;
    VCompuMethodFactory& operator=(VCompuMethodFactory const&) = delete;
    // A creator slot found empty is an internal error.
    virtual ~VCompuMethodFactory() noexcept(false);

    // The creator of the category (a NODX220::VCompuMethod::VCompuCategory
    // value). A category without creator is an internal error.
    VCompuMethodCreator& GetCreator(std::int32_t p_category) const;
    bool HasCreator(std::int32_t p_category) const;

private:
    VCompuMethodFactory();
    void RegisterCreators();

    // Owned creators by category value.
    std::map<std::int32_t, VCompuMethodCreator*> mMethods;
};

}  // namespace NODX220::SmidgetsImport
