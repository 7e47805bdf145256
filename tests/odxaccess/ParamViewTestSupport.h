// Building blocks of the PARAM view tests: PARAMs with positions, a data
// dictionary with DOPs of the lengths and byte orders the tests need, and a
// readable form of a view's records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxmodel/Param.h"

namespace ParamViewTestSupport {

using OdxTestSupport::ReservedParam;
using OdxTestSupport::UIntDop;
using OdxTestSupport::ValueParam;

// A DOP of variable length: an 8-bit length field, then the data.
inline std::string LeadingLengthDop(std::string const& p_id)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"LEADING-LENGTH-INFO-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\"/>"
           "</DATA-OBJECT-PROP>\n";
}

// A PARAM of the kind over the DOP, with BYTE-POSITION and BIT-POSITION
// where given.
inline std::string PositionedParam(std::string const& p_kind, std::string const& p_name, std::string const& p_link,
                                   std::string const& p_bytePosition, std::string const& p_bitPosition,
                                   std::string const& p_longName = "")
{
    return "<PARAM xsi:type=\"" + p_kind + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_longName.empty() ? std::string() : "<LONG-NAME>" + p_longName + "</LONG-NAME>") +
           (p_bytePosition.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePosition + "</BYTE-POSITION>") +
           (p_bitPosition.empty() ? std::string() : "<BIT-POSITION>" + p_bitPosition + "</BIT-POSITION>") +
           (p_kind == "CODED-CONST" ? "<CODED-VALUE>0</CODED-VALUE>" + p_link
                                    : "<DOP-REF ID-REF=\"" + p_link + "\"/>") +
           "</PARAM>";
}

// The DOPs every view test can use: D<n> high-low of n bits, L<n> low-high
// of n bits, D_VAR of variable length (8 bits at least), D_MIN16 of at least
// 16 bits; the STRUCTURE S_ITEM; the
// DYNAMIC-LENGTH-FIELD F_DYN (OFFSET 2, number of items in byte 0, 8 bits);
// MUX M_KEY0 (8-bit SWITCH-KEY at byte 0), M_KEY1 (at byte 1) and M_LOWKEY
// (a low-high key at byte 0), all with their cases at byte 0 of the MUX, and
// M_SPLIT (key at byte 1, cases at byte 2); every case is 16 bits long. p_structures and p_extraDops are added.
inline std::string Dictionary(std::string const& p_structures, std::string const& p_extraDops = "",
                              std::string const& p_extraMuxes = "")
{
    std::string dops = "<DATA-OBJECT-PROPS>";
    for (unsigned bits : {1u, 2u, 3u, 4u, 6u, 8u, 12u, 16u, 20u}) {
        dops += UIntDop("D" + std::to_string(bits), bits) + UIntDop("L" + std::to_string(bits), bits, false);
    }
    dops +=
        LeadingLengthDop("D_VAR") +
        "<DATA-OBJECT-PROP ID=\"D_MIN16\"><SHORT-NAME>D_MIN16</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL"
        "</CATEGORY></COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\" "
        "TERMINATION=\"END-OF-PDU\"><MIN-LENGTH>2</MIN-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE "
        "BASE-DATA-TYPE=\"A_BYTEFIELD\"/></DATA-OBJECT-PROP>\n" +
        p_extraDops + "</DATA-OBJECT-PROPS>\n";
    std::string const mux = R"(<MUX ID="%ID%"><SHORT-NAME>%ID%</SHORT-NAME><BYTE-POSITION>%CASES%</BYTE-POSITION>
        <SWITCH-KEY><BYTE-POSITION>%KEY%</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="%KEYDOP%"/></SWITCH-KEY>
        <CASES><CASE><SHORT-NAME>A</SHORT-NAME><STRUCTURE-REF ID-REF="S_ITEM"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE></CASES>
      </MUX>)";
    auto makeMux = [&mux](std::string const& p_id, std::string const& p_key, std::string const& p_keyDop,
                          std::string const& p_cases = "0") {
        std::string text = mux;
        text.replace(text.find("%CASES%"), 7, p_cases);
        for (std::string::size_type at = text.find("%ID%"); at != std::string::npos; at = text.find("%ID%")) {
            text.replace(at, 4, p_id);
        }
        text.replace(text.find("%KEYDOP%"), 8, p_keyDop);
        text.replace(text.find("%KEY%"), 5, p_key);
        return text;
    };
    return dops + "<STRUCTURES>" + p_structures +
           OdxTestSupport::Structure("S_ITEM", OdxTestSupport::ValueParam("ITEM", "D16")) +
           "</STRUCTURES>\n"
           R"(<DYNAMIC-LENGTH-FIELDS>
      <DYNAMIC-LENGTH-FIELD ID="F_DYN"><SHORT-NAME>F_DYN</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_ITEM"/><OFFSET>2</OFFSET>
        <DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>
    </DYNAMIC-LENGTH-FIELDS>
    <MUXS>)" +
           makeMux("M_KEY0", "0", "D8") + makeMux("M_KEY1", "1", "D8") + makeMux("M_LOWKEY", "0", "L8") +
           makeMux("M_SPLIT", "1", "D8", "2") + p_extraMuxes + "</MUXS>\n";
}

// A document whose STRUCTURE "S" holds the PARAMs.
inline std::string StructureDocument(std::string const& p_params, std::string const& p_moreStructures = "")
{
    return OdxTestSupport::MessagesDocument(Dictionary(OdxTestSupport::Structure("S", p_params) + p_moreStructures),
                                            "");
}

// One record of a view as the tests compare it: SHORT-NAME and start bit.
struct VPlaced {
    std::string name;
    std::optional<std::uint32_t> startBit;

    bool operator==(VPlaced const& p_other) const = default;
};

inline void PrintTo(VPlaced const& p_placed, std::ostream* p_pOut)
{
    *p_pOut << p_placed.name << "@";
    if (p_placed.startBit) {
        *p_pOut << *p_placed.startBit;
    } else {
        *p_pOut << "none";
    }
}

inline std::vector<VPlaced> Placements(NODXACCESS::VParamCollectionView& p_view)
{
    std::vector<VPlaced> placed;
    for (NODXACCESS::VParamViewInfo& record : p_view) {
        placed.push_back(
            {OdxTestSupport::Narrow(record.GetParam()->GetShortName()),
             record.HasStartBitPosition() ? std::optional<std::uint32_t>(record.GetStartBitPosition()) : std::nullopt});
    }
    return placed;
}

// True when a decorated record of the level with exactly the text was logged.
inline bool HasRecord(OdxTestSupport::VLogCapture const& p_log, int p_level, std::wstring const& p_text)
{
    for (auto const& line : p_log.Lines()) {
        if (line.decorated && static_cast<int>(line.level) == p_level && line.text == p_text) {
            return true;
        }
    }
    return false;
}

}  // namespace ParamViewTestSupport
