// Parameterised tests here run over tables of cases, each case a struct
// whose first field, `name`, says what it shows. The case names the test
// ("Cases/Suite.Test/FullByte"); each case struct also prints as its name
// (a hidden operator<<), not as its bytes, where gtest shows a parameter.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace OdxTestSupport {

// The name generator of INSTANTIATE_TEST_SUITE_P.
struct VCaseName {
    template <class TCase>
    std::string operator()(::testing::TestParamInfo<TCase> const& p_info) const
    {
        return p_info.param.name;
    }
};

}  // namespace OdxTestSupport
