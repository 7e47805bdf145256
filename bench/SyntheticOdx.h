// A generator of large synthetic ODX-D documents for the load benchmark:
// one BASE-VARIANT with tens of thousands of DATA-OBJECT-PROPs (IDENTICAL,
// LINEAR, TEXTTABLE with scales and constraints), STRUCTUREs, fields, MUXes,
// DTCs, and services with their REQUESTs and POS-RESPONSEs. Names and IDs are
// unique; references use ODXLINKs and SNREFs like real files.
#pragma once

#include <cstddef>
#include <string>

namespace odxbench {

inline void AppendDop(std::string& p_out, std::size_t p_index)
{
    const std::string n = std::to_string(p_index);
    p_out += "        <DATA-OBJECT-PROP ID=\"DOP." + n + "\">\n"
             "          <SHORT-NAME>Dop_" + n + "</SHORT-NAME>\n"
             "          <LONG-NAME TI=\"ln." + n + "\">Data object " + n + "</LONG-NAME>\n";
    switch (p_index % 3) {
    case 0:
        p_out += "          <COMPU-METHOD>\n            <CATEGORY>IDENTICAL</CATEGORY>\n          </COMPU-METHOD>\n"
                 "          <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">\n"
                 "            <BIT-LENGTH>16</BIT-LENGTH>\n          </DIAG-CODED-TYPE>\n"
                 "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\" DISPLAY-RADIX=\"HEX\"/>\n";
        break;
    case 1:
        p_out += "          <COMPU-METHOD>\n            <CATEGORY>LINEAR</CATEGORY>\n"
                 "            <COMPU-INTERNAL-TO-PHYS>\n              <COMPU-SCALES>\n                <COMPU-SCALE>\n"
                 "                  <LOWER-LIMIT INTERVAL-TYPE=\"CLOSED\">0</LOWER-LIMIT>\n"
                 "                  <UPPER-LIMIT INTERVAL-TYPE=\"CLOSED\">65535</UPPER-LIMIT>\n"
                 "                  <COMPU-RATIONAL-COEFFS>\n"
                 "                    <COMPU-NUMERATOR><V>-40</V><V>0.125</V></COMPU-NUMERATOR>\n"
                 "                    <COMPU-DENOMINATOR><V>1</V></COMPU-DENOMINATOR>\n"
                 "                  </COMPU-RATIONAL-COEFFS>\n                </COMPU-SCALE>\n"
                 "              </COMPU-SCALES>\n            </COMPU-INTERNAL-TO-PHYS>\n          </COMPU-METHOD>\n"
                 "          <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\" "
                 "IS-HIGHLOW-BYTE-ORDER=\"true\">\n            <BIT-LENGTH>16</BIT-LENGTH>\n"
                 "          </DIAG-CODED-TYPE>\n"
                 "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_FLOAT64\">\n            <PRECISION>3</PRECISION>\n"
                 "          </PHYSICAL-TYPE>\n"
                 "          <INTERNAL-CONSTR>\n            <LOWER-LIMIT>0</LOWER-LIMIT>\n"
                 "            <UPPER-LIMIT>65535</UPPER-LIMIT>\n            <SCALE-CONSTRS>\n"
                 "              <SCALE-CONSTR VALIDITY=\"NOT-AVAILABLE\">\n"
                 "                <SHORT-LABEL>NA</SHORT-LABEL>\n"
                 "                <LOWER-LIMIT>65535</LOWER-LIMIT>\n                <UPPER-LIMIT>65535</UPPER-LIMIT>\n"
                 "              </SCALE-CONSTR>\n            </SCALE-CONSTRS>\n          </INTERNAL-CONSTR>\n"
                 "          <UNIT-REF ID-REF=\"UNIT.kmh\"/>\n";
        break;
    default:
        p_out += "          <DESC>\n            <p>Status value " + n +
                 " with texts</p>\n          </DESC>\n"
                 "          <COMPU-METHOD>\n            <CATEGORY>TEXTTABLE</CATEGORY>\n"
                 "            <COMPU-INTERNAL-TO-PHYS>\n              <COMPU-SCALES>\n";
        for (int i = 0; i < 4; ++i) {
            const std::string v = std::to_string(i);
            p_out += "                <COMPU-SCALE>\n"
                     "                  <SHORT-LABEL>State" + v + "</SHORT-LABEL>\n"
                     "                  <LOWER-LIMIT>" + v + "</LOWER-LIMIT>\n"
                     "                  <UPPER-LIMIT>" + v + "</UPPER-LIMIT>\n"
                     "                  <COMPU-CONST><VT TI=\"vt." + n + "." + v + "\">State " + v +
                     " of " + n + "</VT></COMPU-CONST>\n"
                     "                </COMPU-SCALE>\n";
        }
        p_out += "              </COMPU-SCALES>\n"
                 "              <COMPU-DEFAULT-VALUE><VT>Unknown</VT></COMPU-DEFAULT-VALUE>\n"
                 "            </COMPU-INTERNAL-TO-PHYS>\n          </COMPU-METHOD>\n"
                 "          <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">\n"
                 "            <BIT-LENGTH>8</BIT-LENGTH>\n          </DIAG-CODED-TYPE>\n"
                 "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/>\n";
        break;
    }
    p_out += "        </DATA-OBJECT-PROP>\n";
}

inline void AppendValueParam(std::string& p_out, const std::string& p_name, std::size_t p_bytePosition,
                             std::size_t p_dop, bool p_snref)
{
    p_out += "            <PARAM xsi:type=\"VALUE\" SEMANTIC=\"DATA\">\n"
             "              <SHORT-NAME>" + p_name + "</SHORT-NAME>\n"
             "              <BYTE-POSITION>" + std::to_string(p_bytePosition) + "</BYTE-POSITION>\n";
    if (p_snref) {
        p_out += "              <DOP-SNREF SHORT-NAME=\"Dop_" + std::to_string(p_dop) + "\"/>\n";
    } else {
        p_out += "              <DOP-REF ID-REF=\"DOP." + std::to_string(p_dop) + "\"/>\n";
    }
    p_out += "            </PARAM>\n";
}

inline void AppendCodedConst(std::string& p_out, const std::string& p_name, std::size_t p_value)
{
    p_out += "            <PARAM xsi:type=\"CODED-CONST\" SEMANTIC=\"SERVICE-ID\">\n"
             "              <SHORT-NAME>" + p_name + "</SHORT-NAME>\n"
             "              <BYTE-POSITION>0</BYTE-POSITION>\n"
             "              <CODED-VALUE>" + std::to_string(p_value) + "</CODED-VALUE>\n"
             "              <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">\n"
             "                <BIT-LENGTH>8</BIT-LENGTH>\n"
             "              </DIAG-CODED-TYPE>\n"
             "            </PARAM>\n";
}

// A document of about p_targetBytes bytes.
inline std::string MakeSyntheticOdx(std::size_t p_targetBytes)
{
    // One unit of the mix (3 DOPs, 1 STRUCTURE, 1 service with its REQUEST
    // and POS-RESPONSE, and a share of the DTCs, fields and MUXes) is about
    // 7 KB.
    const std::size_t units = p_targetBytes / 7000 + 1;
    const std::size_t dops = units * 3;
    std::string out;
    out.reserve(p_targetBytes + p_targetBytes / 8);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<ODX MODEL-VERSION=\"2.2.0\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"odx.xsd\">\n"
           "  <DIAG-LAYER-CONTAINER ID=\"DLC.Synthetic\">\n    <SHORT-NAME>Synthetic</SHORT-NAME>\n"
           "    <BASE-VARIANTS>\n      <BASE-VARIANT ID=\"BV.Synthetic\">\n"
           "      <SHORT-NAME>SyntheticEcu</SHORT-NAME>\n      <DIAG-DATA-DICTIONARY-SPEC>\n";
    out += "        <DTC-DOPS>\n        <DTC-DOP ID=\"DTCDOP.0\">\n          <SHORT-NAME>Dtcs</SHORT-NAME>\n"
           "          <DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>\n"
           "          <PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>\n"
           "          <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>\n          <DTCS>\n";
    for (std::size_t i = 0; i < units / 4 + 1; ++i) {
        const std::string n = std::to_string(i);
        out += "            <DTC ID=\"DTC." + n + "\">\n              <SHORT-NAME>Dtc_" + n +
               "</SHORT-NAME>\n              <TROUBLE-CODE>" + std::to_string(0x100000 + i) +
               "</TROUBLE-CODE>\n              <DISPLAY-TROUBLE-CODE>P" + n +
               "</DISPLAY-TROUBLE-CODE>\n              <TEXT TI=\"dtc." + n + "\">Fault number " + n +
               "</TEXT>\n              <LEVEL>2</LEVEL>\n"
               "              <SDGS><SDG><SDG-CAPTION ID=\"CAP." + n +
               "\"><SHORT-NAME>Info</SHORT-NAME></SDG-CAPTION><SD SI=\"Severity\">high</SD></SDG></SDGS>\n"
               "            </DTC>\n";
    }
    out += "          </DTCS>\n        </DTC-DOP>\n        </DTC-DOPS>\n        <DATA-OBJECT-PROPS>\n";
    for (std::size_t i = 0; i < dops; ++i) {
        AppendDop(out, i);
    }
    out += "        </DATA-OBJECT-PROPS>\n        <STRUCTURES>\n";
    for (std::size_t i = 0; i < units; ++i) {
        const std::string n = std::to_string(i);
        out += "        <STRUCTURE ID=\"STRUCT." + n + "\">\n          <SHORT-NAME>Struct_" + n +
               "</SHORT-NAME>\n          <BYTE-SIZE>5</BYTE-SIZE>\n          <PARAMS>\n";
        AppendValueParam(out, "First", 0, (i * 3) % dops, false);
        AppendValueParam(out, "Second", 2, (i * 3 + 1) % dops, true);
        AppendValueParam(out, "Third", 4, (i * 3 + 2) % dops, false);
        out += "          </PARAMS>\n        </STRUCTURE>\n";
    }
    out += "        </STRUCTURES>\n        <END-OF-PDU-FIELDS>\n";
    for (std::size_t i = 0; i < units / 10 + 1; ++i) {
        const std::string n = std::to_string(i);
        out += "        <END-OF-PDU-FIELD ID=\"EOPF." + n + "\">\n          <SHORT-NAME>Field_" + n +
               "</SHORT-NAME>\n          <BASIC-STRUCTURE-REF ID-REF=\"STRUCT." + n +
               "\"/>\n          <MAX-NUMBER-OF-ITEMS>8</MAX-NUMBER-OF-ITEMS>\n        </END-OF-PDU-FIELD>\n";
    }
    out += "        </END-OF-PDU-FIELDS>\n        <MUXS>\n";
    for (std::size_t i = 0; i < units / 10 + 1; ++i) {
        const std::string n = std::to_string(i);
        out += "        <MUX ID=\"MUX." + n + "\">\n          <SHORT-NAME>Mux_" + n +
               "</SHORT-NAME>\n          <BYTE-POSITION>1</BYTE-POSITION>\n"
               "          <SWITCH-KEY>\n            <BYTE-POSITION>0</BYTE-POSITION>\n"
               "            <DATA-OBJECT-PROP-REF ID-REF=\"DOP." + std::to_string((i * 3) % dops) +
               "\"/>\n          </SWITCH-KEY>\n          <CASES>\n";
        for (int c = 0; c < 2; ++c) {
            const std::string v = std::to_string(c);
            out += "            <CASE>\n              <SHORT-NAME>Case" + v +
                   "</SHORT-NAME>\n              <STRUCTURE-REF ID-REF=\"STRUCT." + std::to_string((i + c) % units) +
                   "\"/>\n              <LOWER-LIMIT>" + v + "</LOWER-LIMIT>\n              <UPPER-LIMIT>" + v +
                   "</UPPER-LIMIT>\n            </CASE>\n";
        }
        out += "          </CASES>\n        </MUX>\n";
    }
    out += "        </MUXS>\n        <UNIT-SPEC>\n          <UNITS>\n"
           "            <UNIT ID=\"UNIT.kmh\"><SHORT-NAME>kmh</SHORT-NAME><DISPLAY-NAME>km/h</DISPLAY-NAME>"
           "<FACTOR-SI-TO-UNIT>3.6</FACTOR-SI-TO-UNIT></UNIT>\n"
           "          </UNITS>\n        </UNIT-SPEC>\n      </DIAG-DATA-DICTIONARY-SPEC>\n      <DIAG-COMMS>\n";
    for (std::size_t i = 0; i < units; ++i) {
        const std::string n = std::to_string(i);
        out += "        <DIAG-SERVICE ID=\"DS." + n + "\" SEMANTIC=\"DATA\">\n          <SHORT-NAME>Service_" + n +
               "</SHORT-NAME>\n          <REQUEST-REF ID-REF=\"RQ." + n +
               "\"/>\n          <POS-RESPONSE-REFS><POS-RESPONSE-REF ID-REF=\"PR." + n +
               "\"/></POS-RESPONSE-REFS>\n        </DIAG-SERVICE>\n";
    }
    out += "      </DIAG-COMMS>\n      <REQUESTS>\n";
    for (std::size_t i = 0; i < units; ++i) {
        const std::string n = std::to_string(i);
        out += "        <REQUEST ID=\"RQ." + n + "\">\n          <SHORT-NAME>Request_" + n +
               "</SHORT-NAME>\n          <PARAMS>\n";
        AppendCodedConst(out, "Sid", 0x22);
        AppendValueParam(out, "Identifier", 1, (i * 3 + 1) % dops, false);
        out += "          </PARAMS>\n        </REQUEST>\n";
    }
    out += "      </REQUESTS>\n      <POS-RESPONSES>\n";
    for (std::size_t i = 0; i < units; ++i) {
        const std::string n = std::to_string(i);
        out += "        <POS-RESPONSE ID=\"PR." + n + "\">\n          <SHORT-NAME>Response_" + n +
               "</SHORT-NAME>\n          <PARAMS>\n";
        AppendCodedConst(out, "Sid", 0x62);
        AppendValueParam(out, "Data", 1, (i * 3 + 2) % dops, true);
        out += "            <PARAM xsi:type=\"VALUE\">\n              <SHORT-NAME>Record</SHORT-NAME>\n"
               "              <BYTE-POSITION>3</BYTE-POSITION>\n              <DOP-REF ID-REF=\"STRUCT." + n +
               "\"/>\n            </PARAM>\n";
        out += "          </PARAMS>\n        </POS-RESPONSE>\n";
    }
    out += "      </POS-RESPONSES>\n      </BASE-VARIANT>\n    </BASE-VARIANTS>\n  </DIAG-LAYER-CONTAINER>\n</ODX>\n";
    return out;
}

}  // namespace odxbench
