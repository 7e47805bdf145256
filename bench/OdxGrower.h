// Grows a real ODX document by replicating its DIAG-LAYERs: copy k of a
// layer has every ID defined inside the layers suffixed "_k", every ID-REF
// to one of those IDs suffixed alike, and the layer's SHORT-NAME suffixed,
// so that the copies refer among themselves as the originals do (a copied
// ECU-VARIANT inherits from the copied BASE-VARIANT) and references to
// other documents stay as they are. The grown document loads with the
// diagnostics of the original only and imports as that many copies of it.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <pugixml.hpp>

namespace odxbench {

class VOdxGrower {
public:
    // Parses the document; false when it is no XML or has no DIAG-LAYER.
    bool Parse(std::string_view p_text)
    {
        // Whitespace text is kept, so that the copies keep the original's
        // line structure and the grown text reads like the original.
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration |
                                 pugi::parse_comments;
        if (!mDocument.load_buffer(p_text.data(), p_text.size(), options)) {
            return false;
        }
        mTextBytes = p_text.size();
        const pugi::xml_node container = mDocument.child("ODX").child("DIAG-LAYER-CONTAINER");
        for (const char* list : {"PROTOCOLS", "FUNCTIONAL-GROUPS", "BASE-VARIANTS", "ECU-VARIANTS",
                                 "ECU-SHARED-DATAS"}) {
            for (pugi::xml_node layer : container.child(list).children()) {
                if (layer.type() == pugi::node_element) {
                    mLayers.push_back(layer);
                }
            }
        }
        for (pugi::xml_node layer : mLayers) {
            CollectIds(layer);
            mLayerBytes += Serialized(layer).size();
        }
        return !mLayers.empty();
    }

    // How many copies of the layers (the originals counted) bring the text
    // nearest to p_bytes.
    std::size_t CopiesFor(std::size_t p_bytes) const
    {
        const double rest = static_cast<double>(mTextBytes) - static_cast<double>(mLayerBytes);
        const double copies = std::round((static_cast<double>(p_bytes) - rest) / static_cast<double>(mLayerBytes));
        return copies < 1 ? 1 : static_cast<std::size_t>(copies);
    }

    // The text with p_copies copies of every layer; adds to the parsed
    // document, so call it once.
    std::string Grow(std::size_t p_copies)
    {
        for (std::size_t copy = 1; copy < p_copies; ++copy) {
            const std::string suffix = "_" + std::to_string(copy);
            for (pugi::xml_node layer : mLayers) {
                pugi::xml_node grown = layer.parent().append_copy(layer);
                Rename(grown, suffix);
                pugi::xml_node shortName = grown.child("SHORT-NAME");
                shortName.text().set((std::string(shortName.text().get()) + suffix).c_str());
            }
        }
        std::string text;
        VStringWriter writer(text);
        mDocument.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
        return text;
    }

private:
    struct VStringWriter : pugi::xml_writer {
        explicit VStringWriter(std::string& p_text) : mText(p_text) {}
        void write(const void* p_data, std::size_t p_size) override
        {
            mText.append(static_cast<const char*>(p_data), p_size);
        }
        std::string& mText;
    };

    static std::string Serialized(pugi::xml_node p_node)
    {
        std::string text;
        VStringWriter writer(text);
        p_node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
        return text;
    }

    void CollectIds(pugi::xml_node p_root)
    {
        std::vector<pugi::xml_node> open{p_root};
        while (!open.empty()) {
            const pugi::xml_node node = open.back();
            open.pop_back();
            if (const pugi::xml_attribute id = node.attribute("ID")) {
                mIds.insert(id.value());
            }
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() == pugi::node_element) {
                    open.push_back(child);
                }
            }
        }
    }

    void Rename(pugi::xml_node p_root, const std::string& p_suffix) const
    {
        std::vector<pugi::xml_node> open{p_root};
        while (!open.empty()) {
            const pugi::xml_node node = open.back();
            open.pop_back();
            for (const char* name : {"ID", "ID-REF"}) {
                pugi::xml_attribute attribute = node.attribute(name);
                if (attribute && mIds.count(attribute.value()) != 0) {
                    attribute.set_value((std::string(attribute.value()) + p_suffix).c_str());
                }
            }
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() == pugi::node_element) {
                    open.push_back(child);
                }
            }
        }
    }

    pugi::xml_document mDocument;
    std::vector<pugi::xml_node> mLayers;
    std::unordered_set<std::string> mIds;
    std::size_t mTextBytes = 0;
    std::size_t mLayerBytes = 0;
};

}  // namespace odxbench
