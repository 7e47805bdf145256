// BMW column names, keyed by caption SHORT-NAME, "_" and SI.
#pragma once

#include <map>
#include <string>

#include "Dtcs/Sdg2DtcColumnMapper.h"

namespace NODXIMPORTTOOLS {

class VBmwSdg2DtcColumnMapper : public VNonGenericSdg2DtcColumnMapper {
public:
    VBmwSdg2DtcColumnMapper();
    ~VBmwSdg2DtcColumnMapper() override;

    // A miss answers false with an empty column name.
    bool Map(wchar_t const* p_key, VDtcColumnInfo& p_info) override;

private:
    void AddMapping(wchar_t const* p_key, wchar_t const* p_column);

    std::map<std::wstring, std::wstring> mColumns;
};

}  // namespace NODXIMPORTTOOLS
