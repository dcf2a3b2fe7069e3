#pragma once
// Files of name=value lines read as arrays of their values (the names only label the lines).
#include <string>
#include <vector>

#include "core/object.h"

namespace eg {

// Everything after the first "=" of each line, untrimmed; empty when there is no file.
std::vector<std::string> LoadArray(const std::string& path);
std::vector<int> LoadIntArray(const std::string& path);
std::vector<float> LoadFloatArray(const std::string& path);

// Registered with the engine's classes; never made.
class THTMLDocument : public Object {
public:
    const ClassInfo* GetClass() const override;
};

void RegisterArrayClasses();

}  // namespace eg
