/*
 * Turns XML text into a tree of XmlElement values through libxml2. LoadXmlFile fetches the bytes
 * and hands them to ParseXml, which builds a libxml2 document, has Fill copy it and then frees it.
 * The tree holds its own copies of names and values, so it stays valid after the document is gone.
 */
#include "platform/xml/xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "platform/files/files.h"

namespace eg {

namespace {

std::string Text(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

void Fill(xmlNode* node, XmlElement& out) {
    out.name = Text(node->name);
    for (xmlAttr* a = node->properties; a; a = a->next) {
        // The call allocates its result, so Text copies it and it is freed on every pass; a null
        // result becomes an empty value.
        xmlChar* v = xmlNodeListGetString(node->doc, a->children, 1);
        out.attributes.emplace_back(Text(a->name), Text(v));
        xmlFree(v);
    }
    for (xmlNode* c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        // The child is built in place. The nested call grows only the child's own vectors, so the
        // reference from back() stays valid.
        out.children.emplace_back();
        Fill(c, out.children.back());
    }
}

}  // namespace

std::optional<std::string> XmlElement::Attribute(const std::string& attr) const {
    for (auto& [k, v] : attributes)
        if (k == attr) return v;
    return std::nullopt;
}

std::optional<XmlElement> ParseXml(const std::string& bytes) {
    std::optional<XmlElement> result;
    // No network access and no entity expansion: descriptions are plain data.
    xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc) {
        if (xmlNode* root = xmlDocGetRootElement(doc)) {
            result.emplace();
            Fill(root, *result);
        }
        xmlFreeDoc(doc);
    }
    xmlCleanupParser();
    return result;
}

std::optional<XmlElement> LoadXmlFile(const std::string& path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return ParseXml(*bytes);
}

}  // namespace eg
