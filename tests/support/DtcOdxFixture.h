// Small ODX texts of DTC-DOPs with their DTCs, DTC-REFs and LINKED-DTC-DOPS,
// placed in one layer by OdxTestSupport::LayerDocument.
#pragma once

#include <string>

namespace OdxDtcTest {

// A DTC; p_extra follows the TROUBLE-CODE (DISPLAY-TROUBLE-CODE, TEXT,
// LEVEL, SDGS in this order).
inline std::string Dtc(std::string const& p_id, std::string const& p_troubleCode, std::string const& p_extra = "")
{
    return "<DTC ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><TROUBLE-CODE>" + p_troubleCode +
           "</TROUBLE-CODE>" + p_extra + "</DTC>\n";
}

inline std::string DtcRef(std::string const& p_idRef)
{
    return "<DTC-REF ID-REF=\"" + p_idRef + "\"/>\n";
}

// A LINKED-DTC-DOP; p_notInherited lists SHORT-NAMEs separated by blanks.
inline std::string Linked(std::string const& p_dtcDopId, std::string const& p_notInherited = "")
{
    std::string snrefs;
    std::size_t begin = 0;
    while (begin < p_notInherited.size()) {
        std::size_t end = p_notInherited.find(' ', begin);
        if (end == std::string::npos) {
            end = p_notInherited.size();
        }
        snrefs += "<NOT-INHERITED-DTC-SNREF SHORT-NAME=\"" + p_notInherited.substr(begin, end - begin) + "\"/>";
        begin = end + 1;
    }
    if (!snrefs.empty()) {
        snrefs = "<NOT-INHERITED-DTC-SNREFS>" + snrefs + "</NOT-INHERITED-DTC-SNREFS>";
    }
    return "<LINKED-DTC-DOP>" + snrefs + "<DTC-DOP-REF ID-REF=\"" + p_dtcDopId + "\"/></LINKED-DTC-DOP>\n";
}

// A DTC-DOP with a 24-bit coded type and the given PHYSICAL-TYPE (A_UINT32
// unless given; empty: none); p_attributes go into its start tag (OID="...").
inline std::string DtcDop(std::string const& p_id, std::string const& p_dtcs, std::string const& p_linked = "",
                          std::string const& p_attributes = "",
                          std::string const& p_physicalType = "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>")
{
    return "<DTC-DOP ID=\"" + p_id + "\"" + p_attributes + "><SHORT-NAME>" + p_id +
           "</SHORT-NAME>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>" +
           p_physicalType + "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS>" +
           p_dtcs + "</DTCS>" + (p_linked.empty() ? "" : "<LINKED-DTC-DOPS>" + p_linked + "</LINKED-DTC-DOPS>") +
           "</DTC-DOP>\n";
}

inline std::string DtcDops(std::string const& p_dtcDops)
{
    return "<DTC-DOPS>\n" + p_dtcDops + "</DTC-DOPS>\n";
}

}  // namespace OdxDtcTest
