// A DIAG-DATA-DICTIONARY-SPEC with one MUX per range-excluding pattern of the
// VW convention, shared by the tests of the pattern checkers and of the MUX
// conversion. The layer is "BV" (OdxTestSupport::LayerDocument).
//
// Keys: KEY16 (16 bits), KEY12, KEY40. Value DOP: LIN (LINEAR, 16 bits, with
// a LONG-NAME). TEXTTABLE DOPs: TT (CLOSED scales 65534 "T1" and 65535 "T2"),
// TTW (65530..65535 "Wide" and 100..200 "Low"). Case STRUCTUREs of BYTE-SIZE
// 2 with one VALUE each: S_TT, S_TT2 (both over TT), S_TTW, S_LIN; S_FA and
// S_FB hold a RESERVED byte and then VALUE "VA" (byte 0) / "VB" (byte 1)
// over D8.
//
// MUXes:
// - M_BASIC at byte 0, key at byte 0: CASE 1 S_TT 65534..65535, CASE 2 S_LIN;
//   its case STRUCTUREs are exactly as long as the key, so it is also
//   self-referencing.
// - M_CUT at byte 1: CASE 1 S_TTW 65534..65535, CASE 2 S_LIN.
// - M_SWAPPED at byte 1: CASE 1 S_LIN, CASE 2 S_TT 65534..65535.
// - M_KEY12: as M_CUT with a 12-bit key.
// - M_MULTI: "Case_Volta" S_LIN, "Err1" S_TT 65534..65534, "Err2" S_TT2
//   65535..65535; M_MULTI_UNNAMED the same with "Case_Volt".
// - M_DEDUPE: "Case_Volta" S_LIN, "E1" S_TT and "E2" S_TT2, both
//   65534..65535 (the same range twice).
// - M_DEFAULT: DEFAULT-CASE "Case_Defau" S_LIN, one CASE S_TT 65534..65535.
// - M_FALLBACK: CASEs S_FB, S_FA, S_FB (the later STRUCTURE in the file
//   comes first).
// - M_SELF40: at byte 0, a 40-bit key re-read by a 40-bit case.
// - M_OVERLAP at byte 1: CASEs S_FX and S_FY, 2-byte STRUCTUREs whose
//   VALUEs (VX over KEY16, VY over LIN) both stand at byte 0;
//   M_OVERLAP_SELF the same at byte 0, so that the cases re-read the key.
// - M_HEX: as M_CUT over S_TT, with hexadecimal CASE limits (0xFFFE..0xFFFF).
#pragma once

#include <string>

#include "OdxFixture.h"

namespace OdxTestSupport {

// A 16-bit TEXTTABLE DOP; p_scales holds its COMPU-SCALEs.
inline std::string VwTextTableDop(std::string const& p_id, std::string const& p_scales)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>TEXTTABLE</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>" +
           p_scales +
           "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>16"
           "</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/></DATA-OBJECT-PROP>\n";
}

inline std::string VwScale(std::string const& p_lower, std::string const& p_upper, std::string const& p_text)
{
    return "<COMPU-SCALE><LOWER-LIMIT INTERVAL-TYPE=\"CLOSED\">" + p_lower +
           "</LOWER-LIMIT><UPPER-LIMIT INTERVAL-TYPE=\"CLOSED\">" + p_upper + "</UPPER-LIMIT><COMPU-CONST><VT>" +
           p_text + "</VT></COMPU-CONST></COMPU-SCALE>";
}

inline std::string VwStructure(std::string const& p_id, std::string const& p_params,
                               std::string const& p_byteSize = "2")
{
    return "<STRUCTURE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME>" +
           (p_byteSize.empty() ? std::string() : "<BYTE-SIZE>" + p_byteSize + "</BYTE-SIZE>") + "<PARAMS>" +
           p_params + "</PARAMS></STRUCTURE>\n";
}

inline std::string VwValue(std::string const& p_name, std::string const& p_dopId, std::string const& p_bytePos = "")
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_bytePos.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePos + "</BYTE-POSITION>") +
           "<DOP-REF ID-REF=\"" + p_dopId + "\"/></PARAM>";
}

inline std::string VwCase(std::string const& p_name, std::string const& p_structure, std::string const& p_lower,
                          std::string const& p_upper)
{
    return "<CASE><SHORT-NAME>" + p_name + "</SHORT-NAME><STRUCTURE-REF ID-REF=\"" + p_structure +
           "\"/><LOWER-LIMIT>" + p_lower + "</LOWER-LIMIT><UPPER-LIMIT>" + p_upper + "</UPPER-LIMIT></CASE>";
}

// A MUX whose SWITCH-KEY stands at the MUX's own BYTE-POSITION.
inline std::string VwMux(std::string const& p_id, std::string const& p_bytePos, std::string const& p_key,
                         std::string const& p_cases, std::string const& p_defaultCase = "")
{
    return "<MUX ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><LONG-NAME>Mux " + p_id +
           "</LONG-NAME><BYTE-POSITION>" + p_bytePos + "</BYTE-POSITION><SWITCH-KEY><BYTE-POSITION>" + p_bytePos +
           "</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"" + p_key + "\"/></SWITCH-KEY>" + p_defaultCase +
           "<CASES>" + p_cases + "</CASES></MUX>\n";
}

inline std::string VwMuxDictionary()
{
    std::string const dops =
        "<DATA-OBJECT-PROPS>" + UIntDop("KEY16", 16) + UIntDop("KEY12", 12) + UIntDop("KEY40", 40) +
        UIntDop("D8", 8) + VwTextTableDop("TT", VwScale("65534", "65534", "T1") + VwScale("65535", "65535", "T2")) +
        VwTextTableDop("TTW", VwScale("65530", "65535", "Wide") + VwScale("100", "200", "Low")) +
        "<DATA-OBJECT-PROP ID=\"LIN\"><SHORT-NAME>LIN</SHORT-NAME><LONG-NAME>Linear value</LONG-NAME>"
        "<COMPU-METHOD><CATEGORY>LINEAR</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES><COMPU-SCALE>"
        "<COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR><V>0</V><V>2</V></COMPU-NUMERATOR><COMPU-DENOMINATOR><V>1</V>"
        "</COMPU-DENOMINATOR></COMPU-RATIONAL-COEFFS></COMPU-SCALE></COMPU-SCALES></COMPU-INTERNAL-TO-PHYS>"
        "</COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
        "<BIT-LENGTH>16</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_FLOAT64\"/>"
        "</DATA-OBJECT-PROP>\n"
        "</DATA-OBJECT-PROPS>\n";
    auto reservedByte = [](char const* p_bytePos) {
        return std::string("<PARAM xsi:type=\"RESERVED\"><SHORT-NAME>R</SHORT-NAME><BYTE-POSITION>") + p_bytePos +
               "</BYTE-POSITION><BIT-LENGTH>8</BIT-LENGTH></PARAM>";
    };
    std::string const structures =
        "<STRUCTURES>" + VwStructure("S_TT", VwValue("V_TT", "TT")) + VwStructure("S_TT2", VwValue("V_TT2", "TT")) +
        VwStructure("S_TTW", VwValue("V_TTW", "TTW")) + VwStructure("S_LIN", VwValue("V_LIN", "LIN")) +
        VwStructure("S_FA", reservedByte("1") + VwValue("VA", "D8", "0")) +
        VwStructure("S_FB", reservedByte("0") + VwValue("VB", "D8", "1")) +
        VwStructure("S_40", VwValue("V_40", "KEY40"), "") + VwStructure("S_FX", VwValue("VX", "KEY16", "0")) +
        VwStructure("S_FY", VwValue("VY", "LIN", "0")) + "</STRUCTURES>\n";
    std::string const basicCases = VwCase("C1", "S_TT", "65534", "65535") + VwCase("C2", "S_LIN", "0", "65533");
    std::string const muxes =
        "<MUXS>" + VwMux("M_BASIC", "0", "KEY16", basicCases) +
        VwMux("M_CUT", "1", "KEY16", VwCase("C1", "S_TTW", "65534", "65535") + VwCase("C2", "S_LIN", "0", "65533")) +
        VwMux("M_SWAPPED", "1", "KEY16",
              VwCase("C1", "S_LIN", "0", "65533") + VwCase("C2", "S_TT", "65534", "65535")) +
        VwMux("M_KEY12", "1", "KEY12", basicCases) +
        VwMux("M_MULTI", "1", "KEY16",
              VwCase("Case_Volta", "S_LIN", "0", "65533") + VwCase("Err1", "S_TT", "65534", "65534") +
                  VwCase("Err2", "S_TT2", "65535", "65535")) +
        VwMux("M_MULTI_UNNAMED", "1", "KEY16",
              VwCase("Case_Volt", "S_LIN", "0", "65533") + VwCase("Err1", "S_TT", "65534", "65534") +
                  VwCase("Err2", "S_TT2", "65535", "65535")) +
        VwMux("M_DEDUPE", "1", "KEY16",
              VwCase("Case_Volta", "S_LIN", "0", "65533") + VwCase("E1", "S_TT", "65534", "65535") +
                  VwCase("E2", "S_TT2", "65534", "65535")) +
        VwMux("M_DEFAULT", "1", "KEY16", VwCase("E1", "S_TT", "65534", "65535"),
              "<DEFAULT-CASE><SHORT-NAME>Case_Defau</SHORT-NAME><STRUCTURE-REF ID-REF=\"S_LIN\"/></DEFAULT-CASE>") +
        VwMux("M_FALLBACK", "1", "KEY16",
              VwCase("F1", "S_FB", "0", "1") + VwCase("F2", "S_FA", "2", "3") + VwCase("F3", "S_FB", "4", "5")) +
        VwMux("M_SELF40", "0", "KEY40", VwCase("C1", "S_40", "0", "1")) +
        VwMux("M_OVERLAP", "1", "KEY16", VwCase("F1", "S_FX", "0", "1") + VwCase("F2", "S_FY", "2", "3")) +
        VwMux("M_OVERLAP_SELF", "0", "KEY16", VwCase("F1", "S_FX", "0", "1") + VwCase("F2", "S_FY", "2", "3")) +
        VwMux("M_HEX", "1", "KEY16", VwCase("C1", "S_TT", "0xFFFE", "0xFFFF") + VwCase("C2", "S_LIN", "0", "0xFFFD")) +
        "</MUXS>\n";
    return dops + structures + muxes;
}

}  // namespace OdxTestSupport
