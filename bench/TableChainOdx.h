// A DIAG-DATA-DICTIONARY-SPEC of TABLEs whose rows' STRUCTUREs hold a
// TABLE-KEY of the next TABLE, for the benchmarks of the TABLE-KEY rewrite.
#pragma once

#include <string>

namespace odxbench {

inline std::string TablePair(int p_table)
{
    std::string const table = "T" + std::to_string(p_table);
    std::string const key = "TK" + std::to_string(p_table);
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"" + key + "\"><SHORT-NAME>Key</SHORT-NAME><BYTE-POSITION>0"
           "</BYTE-POSITION><TABLE-REF ID-REF=\"" + table + "\"/></PARAM><PARAM xsi:type=\"TABLE-STRUCT\">"
           "<SHORT-NAME>Row</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION><TABLE-KEY-REF ID-REF=\"" + key +
           "\"/></PARAM>";
}

// STRUCTURE "Top" holds a TABLE-KEY of TABLE T0 and its TABLE-STRUCT; level
// i is TABLE Ti with two rows over STRUCTURE Ri, which holds the pair of
// T(i+1); the last level's STRUCTURE holds a byte.
inline std::string TableChainDictionary(int p_levels)
{
    std::string dictionary =
        "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"DOP\"><SHORT-NAME>Dop</SHORT-NAME>"
        "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>"
        "<STRUCTURES><STRUCTURE ID=\"Top\"><SHORT-NAME>Top</SHORT-NAME><PARAMS>" +
        TablePair(0) + "</PARAMS></STRUCTURE>";
    std::string tables = "<TABLES>";
    for (int level = 0; level < p_levels; ++level) {
        std::string const id = std::to_string(level);
        std::string const params =
            level + 1 < p_levels ? TablePair(level + 1)
                                 : "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0"
                                   "</BYTE-POSITION><DOP-REF ID-REF=\"DOP\"/></PARAM>";
        dictionary += "<STRUCTURE ID=\"R" + id + "\"><SHORT-NAME>Row" + id + "</SHORT-NAME><PARAMS>" + params +
                      "</PARAMS></STRUCTURE>";
        tables += "<TABLE ID=\"T" + id + "\"><SHORT-NAME>Table" + id + "</SHORT-NAME><KEY-DOP-REF ID-REF=\"DOP\"/>";
        for (char const* row : {"1", "2"}) {
            tables += "<TABLE-ROW ID=\"T" + id + "_" + row + "\"><SHORT-NAME>Row" + row + "</SHORT-NAME><KEY>" + row +
                      "</KEY><STRUCTURE-REF ID-REF=\"R" + id + "\"/></TABLE-ROW>";
        }
        tables += "</TABLE>";
    }
    return dictionary + "</STRUCTURES>" + tables + "</TABLES>";
}

}  // namespace odxbench
