#pragma once
// A small XML reader: a document parsed into a tree of elements with their attributes. Text,
// comments and processing instructions are left out; only elements and their attributes remain.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eg {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::vector<XmlElement> children;                             // element children, in document order

    // The value of the first attribute of that exact name, or nullopt.
    std::optional<std::string> Attribute(const std::string& attr) const;
};

// The root element of the document, or nullopt when the bytes are not well-formed XML. The parser's
// global state is cleaned up before it returns, so each document starts afresh.
std::optional<XmlElement> ParseXml(const std::string& bytes);
// The same for a file (read through the file layer, so names resolve without regard to case).
std::optional<XmlElement> LoadXmlFile(const std::string& path);

}  // namespace eg
