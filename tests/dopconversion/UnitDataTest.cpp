/*
 * Checks how an ODX unit turns into text: the formula that relates it to SI base units, and the
 * unit and description a data type carries afterwards. Builders assemble ODX fragments, the
 * fixture loads them, and the loaded unit is wrapped in VUnitData. Number formatting and single
 * exponent lists are also tested alone, then whole DOP conversions, then the visitor applied
 * directly to data types. Units, dimensions and references meet only through the ID prefixes U_
 * and PD_, so builders and lookups must agree on them.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "dopconversion/CompuMethodCreator.h"
#include "dopconversion/UnitData.h"
#include "dopconversion/UnitSetVisitor.h"
#include "odxmodel/DiagLayer.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

// An empty factor, offset or dimension leaves its element out, so a case can tell a missing value
// from a given one. The arguments go into the XML unescaped and must not contain markup
// characters.
std::string UnitXml(std::string const& p_name, std::string const& p_display, std::string const& p_factor,
                    std::string const& p_offset, std::string const& p_dimension)
{
    std::string text = "<UNIT ID=\"U_" + p_name + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME><DISPLAY-NAME>" +
                       p_display + "</DISPLAY-NAME>";
    if (!p_factor.empty()) {
        text += "<FACTOR-SI-TO-UNIT>" + p_factor + "</FACTOR-SI-TO-UNIT>";
    }
    if (!p_offset.empty()) {
        text += "<OFFSET-SI-TO-UNIT>" + p_offset + "</OFFSET-SI-TO-UNIT>";
    }
    if (!p_dimension.empty()) {
        text += "<PHYSICAL-DIMENSION-REF ID-REF=\"PD_" + p_dimension + "\"/>";
    }
    return text + "</UNIT>";
}

// p_exponents: LENGTH, MASS, TIME, CURRENT, TEMPERATURE, MOLAR-AMOUNT,
// LUMINOUS-INTENSITY; 0 leaves the element out.
std::string DimensionXml(std::string const& p_name, std::vector<long long> const& p_exponents)
{
    static char const* const kTags[] = {"LENGTH-EXP",
                                        "MASS-EXP",
                                        "TIME-EXP",
                                        "CURRENT-EXP",
                                        "TEMPERATURE-EXP",
                                        "MOLAR-AMOUNT-EXP",
                                        "LUMINOUS-INTENSITY-EXP"};
    std::string text = "<PHYSICAL-DIMENSION ID=\"PD_" + p_name + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>";
    // The position in the list picks the tag, so trailing zeros may be omitted: {1, 0, -1} writes
    // LENGTH-EXP 1 and TIME-EXP -1, and no MASS-EXP. The bound of 7 is the size of kTags and keeps
    // a longer list from reading past it.
    for (std::size_t i = 0; i < p_exponents.size() && i < 7; ++i) {
        if (p_exponents[i] != 0) {
            text += std::string("<") + kTags[i] + ">" + std::to_string(p_exponents[i]) + "</" + kTags[i] + ">";
        }
    }
    return text + "</PHYSICAL-DIMENSION>";
}

// "Extreme" takes both ends of the 32-bit range: -2147483648 for length and 2147483647 for mass.
std::string const kDimensions =
    DimensionXml("Length", {1}) + DimensionXml("Velocity", {1, 0, -1}) + DimensionXml("Acceleration", {1, 0, -2}) +
    DimensionXml("Power", {2, 1, -3}) + DimensionXml("Voltage", {2, 1, -3, -1}) +
    DimensionXml("Frequency", {0, 0, -1}) + DimensionXml("Temperature", {0, 0, 0, 0, 1}) +
    DimensionXml("Everything", {1, 1, 1, 1, 1, 1, 1}) + DimensionXml("Extreme", {-2147483648LL, 2147483647LL});

// Supplies the expected text for values too long to spell out. The largest finite double prints as
// 309 digits, a point and two decimals, 312 characters, so 512 leaves room for a sign and the
// terminator.
std::string Printf2(double p_value)
{
    std::vector<char> buffer(512);
    int const length = std::snprintf(buffer.data(), buffer.size(), "%.2f", p_value);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// Widens one char at a time, which is right for ASCII only; the names and printed numbers passed
// here are ASCII.
std::wstring Wide(std::string const& p_text)
{
    return std::wstring(p_text.begin(), p_text.end());
}

class UnitDataTest : public VDataObjectPropFixture {
protected:
    // Takes the SHORT-NAME, since UnitXml derives the ID from it. The cast gives null both for an
    // unknown ID and for an element that is not a unit.
    NODX220::VUnit& UnitNamed(std::wstring const& p_name) const
    {
        auto* pUnit = dynamic_cast<NODX220::VUnit*>(mpLoad->FindElementById(L"U_" + p_name));
        EXPECT_NE(pUnit, nullptr);
        return *pUnit;
    }
};

// The name serves three times: as SHORT-NAME in the XML, as lookup key and as the trace label of a
// failure. Names must therefore differ between cases, as all units share one document.
struct VFormulaCase {
    char const* name;
    std::string display;
    std::string factor;
    std::string offset;
    std::string dimension;
    std::wstring formula;
};

TEST_F(UnitDataTest, FormulaFromFactorDimensionAndOffset)
{
    // The left side of each formula is the SHORT-NAME, not the display name: "m/s" is shown as
    // "mps". Positive exponents go above the slash and negative ones below, so Voltage {2, 1, -3,
    // -1} gives (m^2*kg)/(s^3*A). With nothing above, a 1 stands in, as for Hz. A missing factor
    // leaves its place empty, hence the two spaces in "noFactor". The extreme length exponent has
    // the magnitude 2147483648, which a signed 32-bit integer cannot hold, so negation has to
    // happen in a wider type.
    std::vector<VFormulaCase> const cases = {
        {"km", "km", "1000", "", "Length", L"km = 1000.00 * m"},
        {"mps", "m/s", "1", "", "Velocity", L"mps = 1.00 * m/s"},
        {"mps2", "m/s2", "1", "", "Acceleration", L"mps2 = 1.00 * m/s^2"},
        {"W", "W", "1", "", "Power", L"W = 1.00 * (m^2*kg)/s^3"},
        {"V", "V", "1", "", "Voltage", L"V = 1.00 * (m^2*kg)/(s^3*A)"},
        {"Hz", "Hz", "1", "", "Frequency", L"Hz = 1.00 * 1/s"},
        {"all", "all", "1", "", "Everything", L"all = 1.00 * (m*kg*s*A*K*mol*cd)"},
        {"degC", "C", "1", "-273.15", "Temperature", L"degC = 1.00 * K + -273.15"},
        // No dimension and no offset: nothing to tell.
        {"bare", "bare", "2", "", "", L""},
        {"shifted", "shifted", "1", "5", "", L"shifted = 1.00 * 1 + 5.00"},
        {"noFactor", "noFactor", "", "", "Length", L"noFactor =  * m"},
        {"tiny", "tiny", "0.004", "", "Length", L"tiny = 0.00 * m"},
        {"half", "half", "0.005", "", "Length", L"half = 0.01 * m"},
        {"negative", "negative", "-2.5", "", "Length", L"negative = -2.50 * m"},
        {"huge", "huge", "1e300", "", "Length", L"huge = " + Wide(Printf2(1e300)) + L" * m"},
        // The magnitude of the smallest 32-bit exponent.
        {"extreme", "extreme", "1", "", "Extreme", L"extreme = 1.00 * kg^2147483647/m^2147483648"},
    };
    std::string units;
    for (VFormulaCase const& c : cases) {
        units += UnitXml(c.name, c.display, c.factor, c.offset, c.dimension);
    }
    Load(Odx("", "<UNIT-SPEC><UNITS>" + units + "</UNITS><PHYSICAL-DIMENSIONS>" + kDimensions +
                     "</PHYSICAL-DIMENSIONS></UNIT-SPEC>"));
    for (VFormulaCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VUnitData(UnitNamed(Wide(c.name))).BuildFormula(), c.formula);
    }
}

TEST(UnitDataFormatTest, TwoDecimalsWhateverTheMagnitude)
{
    // 0.125 is exact in binary, so it is a true tie and goes to the even digit, 0.12. The nearest
    // double to 0.005 lies slightly above it, which is why the "half" case gives 0.01. A small
    // negative value keeps its sign after rounding to zero.
    EXPECT_EQ(FormatDouble2(1000.0), L"1000.00");
    EXPECT_EQ(FormatDouble2(0.125), L"0.12");
    EXPECT_EQ(FormatDouble2(-0.001), L"-0.00");
    EXPECT_EQ(FormatDouble2(1.7976931348623157e308), Wide(Printf2(1.7976931348623157e308)));
    EXPECT_EQ(FormatDouble2(1.7976931348623157e308).size(), 312u);
}

// A host may run with a locale whose decimal mark is a comma.
TEST(UnitDataFormatTest, NumbersIgnoreTheProcessLocale)
{
    // Copied at once, because a later setlocale call may overwrite the string the returned pointer
    // refers to.
    std::string const saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    // Both results are collected before the locale is restored and compared only afterwards, so
    // the switch is undone whatever they are. A parser that followed the German locale would stop
    // at the point and read 2 instead of 2.5.
    std::wstring const formatted = FormatDouble2(1.5);
    double const read = LeadingDecimalValue(L"2.5");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(formatted, L"1.50");
    EXPECT_EQ(read, 2.5);
}

// A single factor stands without parentheses, two or more are joined by * inside them, and an
// exponent of 1 is not written. The empty list gives 1, so a fraction always has something to show
// on top.
TEST(UnitDataFormatTest, SiExpressionOfOneList)
{
    EXPECT_EQ(VUnitData::BuildSiExpression({}), L"1");
    EXPECT_EQ(VUnitData::BuildSiExpression({{L"m", 1}}), L"m");
    EXPECT_EQ(VUnitData::BuildSiExpression({{L"s", 3}}), L"s^3");
    EXPECT_EQ(VUnitData::BuildSiExpression({{L"m", 2}, {L"kg", 1}}), L"(m^2*kg)");

    // The sign decides the list and is then dropped: s with -1 is stored in the denominator as 1.
    // The zero exponent of kg reaches neither list, which the sizes prove.
    VSIUnitData data;
    data.AddExponent(L"m", 2);
    data.AddExponent(L"kg", 0);
    data.AddExponent(L"s", -1);
    ASSERT_EQ(data.mNumerator.size(), 1u);
    ASSERT_EQ(data.mDenominator.size(), 1u);
    EXPECT_EQ(data.mDenominator.front().second, 1);
}

// The formula and "; " go in front of the description, and the separator stays even when no
// description follows. The unit "bare" has no dimension and no offset, so its formula is empty and
// neither formula nor separator is added, while its display name still becomes the unit.
TEST_F(UnitDataTest, UnitTextAndFormulaInFrontOfTheDescription)
{
    std::string const unitRef = "<UNIT-REF ID-REF=\"U_km\"/>";
    std::string const linear = CompuMethod("LINEAR", Scale(Coeffs("0 1")));
    Load(Odx(Dop("WithDesc", linear, StandardLength("A_UINT32", 8), Physical("A_UINT32"), unitRef,
                 "<DESC><p>Distance driven</p></DESC>") +
                 Dop("WithoutDesc", linear, StandardLength("A_UINT32", 8), Physical("A_UINT32"), unitRef) +
                 Dop("Dimensionless", linear, StandardLength("A_UINT32", 8), Physical("A_UINT32"),
                     "<UNIT-REF ID-REF=\"U_bare\"/>", "<DESC><p>Count</p></DESC>") +
                 Dop("Unresolved", linear, StandardLength("A_UINT32", 8), Physical("A_UINT32"),
                     "<UNIT-REF ID-REF=\"U_nowhere\"/>", "<DESC><p>Lost</p></DESC>"),
             "<UNIT-SPEC><UNITS>" + UnitXml("km", "km", "1000", "", "Length") + UnitXml("bare", "pcs", "", "", "") +
                 "</UNITS><PHYSICAL-DIMENSIONS>" + DimensionXml("Length", {1}) + "</PHYSICAL-DIMENSIONS></UNIT-SPEC>"));

    auto* pWithDesc = ConvertTo<ImportTamo::VLinearDataType>(L"WithDesc");
    ASSERT_NE(pWithDesc, nullptr);
    EXPECT_EQ(pWithDesc->PhysicalDisplayProperties().GetUnit(), L"km");
    EXPECT_EQ(pWithDesc->GetDescription(), L"km = 1000.00 * m; Distance driven");

    auto* pWithoutDesc = ConvertTo<ImportTamo::VLinearDataType>(L"WithoutDesc");
    ASSERT_NE(pWithoutDesc, nullptr);
    EXPECT_EQ(pWithoutDesc->GetDescription(), L"km = 1000.00 * m; ");

    auto* pDimensionless = ConvertTo<ImportTamo::VLinearDataType>(L"Dimensionless");
    ASSERT_NE(pDimensionless, nullptr);
    EXPECT_EQ(pDimensionless->PhysicalDisplayProperties().GetUnit(), L"pcs");
    EXPECT_EQ(pDimensionless->GetDescription(), L"Count");

    // A UNIT-REF that does not resolve gives no unit; the DOP converts.
    auto* pUnresolved = ConvertTo<ImportTamo::VLinearDataType>(L"Unresolved");
    ASSERT_NE(pUnresolved, nullptr);
    EXPECT_EQ(pUnresolved->PhysicalDisplayProperties().GetUnit(), L"");
    EXPECT_EQ(pUnresolved->GetDescription(), L"Lost");
}

TEST_F(UnitDataTest, EachKindKeepsItsUnitWhereItShowsItsValue)
{
    Load(Odx("", "<UNIT-SPEC><UNITS>" + UnitXml("km", "km", "1000", "", "Length") + "</UNITS><PHYSICAL-DIMENSIONS>" +
                     DimensionXml("Length", {1}) + "</PHYSICAL-DIMENSIONS></UNIT-SPEC>"));
    VUnitData const unit(UnitNamed(L"km"));
    std::wstring const described = L"km = 1000.00 * m; D";

    // The description is set before the visit because the visitor puts the formula in front of
    // what is already there. Accept picks the visitor's overload by the concrete type, so this one
    // lambda serves all kinds below.
    auto apply = [&](ImportTamo::VDataType& p_dataType) {
        p_dataType.SetDescription(std::wstring(L"D"));
        VUnitSetVisitor setter(unit);
        p_dataType.Accept(setter);
    };
    ImportTamo::VIdentityDataType& identity = mDoc.MakeIdentityDataType();
    apply(identity);
    EXPECT_EQ(identity.PhysicalDisplayProperties().GetUnit(), L"km");
    EXPECT_EQ(identity.GetDescription(), described);
    ImportTamo::VPiecewiseLinearDataType& piecewise = mDoc.MakePiecewiseLinearDataType();
    apply(piecewise);
    EXPECT_EQ(piecewise.PhysicalDisplayProperties().GetUnit(), L"km");
    ImportTamo::VValueTableDataType& valueTable = mDoc.MakeValueTableDataType();
    apply(valueTable);
    EXPECT_EQ(valueTable.PhysicalDisplayProperties().GetUnit(), L"km");
    ImportTamo::VFormulaDataType& formula = mDoc.MakeFormulaDataType();
    apply(formula);
    // Formula and procedure types hold their unit in other property objects than the linear ones,
    // so the visitor needs a separate path for each.
    EXPECT_EQ(formula.PhysicalAtomProperties().GetUnit(), L"km");
    EXPECT_EQ(formula.GetDescription(), described);
    ImportTamo::VProcedureDataType& procedure = mDoc.MakeProcedureDataType();
    apply(procedure);
    EXPECT_EQ(procedure.PhysicalProperties().GetUnit(), L"km");

    // Texts and composite values show no unit.
    ImportTamo::VTextTableDataType& textTable = mDoc.MakeTextTableDataType();
    apply(textTable);
    EXPECT_EQ(textTable.GetDescription(), L"D");
    ImportTamo::VPacketDataType& packet = mDoc.MakePacketDataType();
    apply(packet);
    EXPECT_EQ(packet.GetDescription(), L"D");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
