#pragma once
// INI files: [sections] of KEY = VALUE parameters, keys and values upper-cased by the reader.
#include <string>

#include "core/list.h"
#include "core/object.h"

namespace eg {

class TIniParam : public Object {
public:
    std::string id;
    std::string data;

    std::string ToString() const override;  // id + " = " + data
    const ClassInfo* GetClass() const override;

    virtual int GetBool();  // 1 only when the upper-cased data is exactly "TRUE"
    virtual float GetFloat();
    virtual int GetInt();
};

class TIniBlock : public Object {
public:
    std::string name;
    TList<Ref<TIniParam>> params;

    std::string ToString() const override;  // "[name]" and a line per parameter
    const ClassInfo* GetClass() const override;

    // The data of the first parameter whose id equals the key without regard to case; "" if none.
    virtual std::string GetParam(const std::string& key);
    virtual int GetParamInt(const std::string& key);
    virtual float GetParamFloat(const std::string& key);
    virtual int SetParamInt(const std::string& key, int value);
    virtual int SetParamFloat(const std::string& key, float value);
    virtual int SetParam(const std::string& key, const std::string& value);
};

using TIniBlockList = TList<Ref<TIniBlock>>;

// The sections of the file, in file order; a file that cannot be read gives none and an error line.
// A value (or key) written between double quotes may hold blanks, "=" and line feeds, a doubled
// quote standing for one; "" is the empty value. A section written ["name"] may hold blanks, "="
// and line feeds in its name.
TIniBlockList LoadIniFile(const std::string& path);
// Writes the sections so that LoadIniFile reads them back: keys and values that are empty or hold
// blanks, "=", line feeds, a leading quote or "[", or characters up to 32 at their ends, and
// section names that hold blanks, "=", line feeds or quotes, are written between quotes.
// 0 when written, -1 when the file could not be written.
int SaveIniFile(const TIniBlockList& blocks, const std::string& path);
Ref<TIniBlock> CreateIniBlock(const std::string& name);
Ref<TIniParam> CreateIniParam(const std::string& id, const std::string& data);

void RegisterIniClasses();

}  // namespace eg
