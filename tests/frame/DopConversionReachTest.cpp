#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "OdxFixture.h"
#include "frame/DopConversionReach.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

using OdxTestSupport::IdenticalDop;
using OdxTestSupport::ShortName;

// A TABLE-KEY of TABLE p_table and its TABLE-STRUCT.
std::string KeyOf(std::string const& p_table)
{
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"K" + p_table + "\"><SHORT-NAME>Key</SHORT-NAME>"
           "<BYTE-POSITION>0</BYTE-POSITION><TABLE-REF ID-REF=\"" + p_table + "\"/></PARAM>"
           "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>Row</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
           "<TABLE-KEY-REF ID-REF=\"K" + p_table + "\"/></PARAM>";
}

std::string ValueOf(std::string const& p_dop)
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>V" + p_dop + "</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
           "<DOP-REF ID-REF=\"" + p_dop + "\"/></PARAM>";
}

std::string Structure(std::string const& p_id, std::string const& p_params)
{
    return "<STRUCTURE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + p_params +
           "</PARAMS></STRUCTURE>";
}

// A TABLE whose rows are over the given STRUCTUREs, in that order.
std::string Table(std::string const& p_id, std::vector<std::string> const& p_rowStructures)
{
    std::string table = "<TABLE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><KEY-DOP-REF ID-REF=\"D\"/>";
    int key = 0;
    for (std::string const& structure : p_rowStructures) {
        std::string const row = std::to_string(++key);
        table += "<TABLE-ROW ID=\"" + p_id + "_" + row + "\"><SHORT-NAME>R" + row + "</SHORT-NAME><KEY>" + row +
                 "</KEY><STRUCTURE-REF ID-REF=\"" + structure + "\"/></TABLE-ROW>";
    }
    return table + "</TABLE>";
}

struct VShape {
    char const* mpName;
    std::string mStructures;
    std::string mTables;
};

void PrintTo(VShape const& p_shape, std::ostream* p_out)
{
    *p_out << p_shape.mpName;
}

// STRUCTURE Ci holds a TABLE-KEY of TABLE Ti, whose two rows are over
// C(i+1); the last holds a VALUE of DOP "D".
VShape Chain(char const* p_name, int p_levels)
{
    VShape shape{p_name, "", ""};
    for (int level = 0; level < p_levels; ++level) {
        std::string const id = std::to_string(level);
        std::string const next = std::to_string(level + 1);
        shape.mStructures += Structure("C" + id, level + 1 < p_levels ? KeyOf("T" + next) : ValueOf("D"));
        if (level + 1 < p_levels) {
            shape.mTables += Table("T" + next, {"C" + next, "C" + next});
        }
    }
    return shape;
}

std::vector<VShape> Shapes()
{
    return {
        Chain("chain", 6),
        // Past the levels followed: a walk from the top stops, one from
        // lower down does not.
        Chain("chainPastTheLevelsFollowed", 300),
        // X, below Top, meets Y again, which Top followed before it: what X
        // reaches on its own holds Y's VALUE.
        {"rowMetBeforeInAnotherWalk",
         Structure("Top", KeyOf("T0")) + Structure("Y", ValueOf("E")) + Structure("X", KeyOf("T1") + ValueOf("D")),
         Table("T0", {"Y", "X"}) + Table("T1", {"Y"})},
        // A row that holds a key of its own TABLE, below a VALUE and above
        // one.
        {"rowOfItsOwnTable",
         Structure("Top", ValueOf("D") + KeyOf("T0")) + Structure("A", KeyOf("T0") + ValueOf("E")) +
             Structure("B", ValueOf("D")),
         Table("T0", {"A", "B"})},
    };
}

// The shape's STRUCTUREs and TABLEs over the DATA-OBJECT-PROPs "D" and "E".
std::unique_ptr<VOdxLoad> Load(VShape const& p_shape)
{
    return OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(
        "<DATA-OBJECT-PROPS>" + IdenticalDop("D", ShortName("D")) + IdenticalDop("E", ShortName("E")) +
        "</DATA-OBJECT-PROPS><STRUCTURES>" + p_shape.mStructures + "</STRUCTURES><TABLES>" + p_shape.mTables +
        "</TABLES>"));
}

using VReached = std::vector<std::pair<VDopBase const*, std::size_t>>;

VReached Plain(std::vector<VDopConversionReach::VReach> const& p_reach)
{
    VReached plain;
    for (VDopConversionReach::VReach const& reached : p_reach) {
        plain.emplace_back(reached.mpDop, reached.mLevels);
    }
    return plain;
}

class DopConversionReachTest : public ::testing::TestWithParam<VShape> {};

// What a DOP-BASE reaches does not depend on what was asked before it.
TEST_P(DopConversionReachTest, EachStructureReachesWhatItReachesAlone)
{
    VShape const& shape = GetParam();
    std::unique_ptr<VOdxLoad> load = Load(shape);
    VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
    ASSERT_NE(pLayer, nullptr);
    VDopConversionReach shared(*pLayer);
    std::size_t structures = 0;
    for (VDopBase& dop : pLayer->GetDiagDataDictionarySpec()->DopBaseCollection()) {
        VReached const asked = Plain(shared.Of(dop));
        VReached const again = Plain(shared.Of(dop));
        VReached const alone = Plain(VDopConversionReach(*pLayer).Of(dop));
        EXPECT_EQ(asked, alone);
        EXPECT_EQ(again, alone);
        ++structures;
    }
    EXPECT_GT(structures, 2U);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DopConversionReachTest, ::testing::ValuesIn(Shapes()),
                         [](::testing::TestParamInfo<VShape> const& p_info) { return p_info.param.mpName; });

TEST(DopConversionReachLevelsTest, ARowMetBeforeInAnotherWalkCountsForTheStructureAlone)
{
    VShape const shape = Shapes()[2];
    std::unique_ptr<VOdxLoad> load = Load(shape);
    VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
    ASSERT_NE(pLayer, nullptr);
    VDopBase const* pD = load->FindDopBase(L"D");
    VDopBase const* pE = load->FindDopBase(L"E");
    VDopConversionReach reach(*pLayer);
    EXPECT_EQ(Plain(reach.Of(*load->FindDopBase(L"Top"))), (VReached{{pE, 2}, {pD, 2}}));
    EXPECT_EQ(Plain(reach.Of(*load->FindDopBase(L"X"))), (VReached{{pE, 2}, {pD, 1}}));
}

TEST(DopConversionReachLevelsTest, AWalkStopsAtTheLevelsFollowed)
{
    VShape const shape = Chain("deep", 300);
    std::unique_ptr<VOdxLoad> load = Load(shape);
    VDiagLayer* pLayer = load->FindDiagLayer(L"BV");
    ASSERT_NE(pLayer, nullptr);
    VDopBase const* pD = load->FindDopBase(L"D");
    VDopConversionReach reach(*pLayer);
    EXPECT_TRUE(reach.Of(*load->FindDopBase(L"C0")).empty());
    EXPECT_EQ(Plain(reach.Of(*load->FindDopBase(L"C100"))), (VReached{{pD, 200}}));
    EXPECT_EQ(Plain(reach.Of(*load->FindDopBase(L"C299"))), (VReached{{pD, 1}}));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
