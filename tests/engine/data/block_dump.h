#pragma once
// A block-file tree written out as text, for comparing two readers' trees: kind, name, values and
// type codes of every node, depth first.
#include <string>
#include <utility>
#include <vector>

#include "engine/data/blockfile.h"

namespace eg::test {

inline std::string DumpBlockTree(const Ref<TBlockFile>& root) {
    std::string out;
    std::vector<std::pair<const TBlockFile*, int>> stack{{root.get(), 0}};
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        out += std::string(depth, ' ') + std::to_string(n->MyType) + " <" + n->name + ">";
        for (size_t i = 0; i < n->Value.size(); ++i) out += " <" + n->Value[i] + ">" + std::to_string(n->typ[i]);
        out += '\n';
        std::vector<const TBlockFile*> children;
        for (auto& c : n->SubFiles) children.push_back(c.get());
        for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i], depth + 1});
    }
    return out;
}

}  // namespace eg::test
