#pragma once
// The BGK settings file: named groups in braces holding "key = value, value" entries and further
// groups, read whole, read and changed through "Group::Sub::Key" paths (names without regard to
// case) and written whole. It keeps the newsletter's state; its text forms are fixed because
// other games read and write the same file.
#include <string>
#include <vector>

#include "core/object.h"

namespace eg {

inline constexpr int _BGK_string = 0;
inline constexpr int _BGK_number = 1;

class TBGKEntry : public Object {
public:
    std::string _id;
    std::vector<std::string> _value;
    int _type = _BGK_string;

    const ClassInfo* GetClass() const override;
    // "key = v1, v2": text values in double quotes, whole numbers without their fraction.
    virtual std::string toTxt();
    // Replaces the value at the index, growing the values with "" up to it.
    virtual int setValue(const std::string& value, int index);
    virtual std::vector<std::string> createArray(int count);
};

class TBGKGroup : public Object {
public:
    std::string _id;
    int _pos = 0;  // while reading: just past the group's closing brace, in the text it was read from
    std::vector<Ref<TBGKGroup>> _listaGrup;
    std::vector<Ref<TBGKEntry>> _listaWpisow;

    const ClassInfo* GetClass() const override;
    // The group's text at that indentation (a group named "" has no header and closing lines).
    virtual std::string save(const std::string& indentation);
    virtual int showGroup(const std::string& indentation);
    virtual Ref<TBGKGroup> getGroup(const std::string& name);
    virtual Ref<TBGKEntry> getEntry(const std::string& key);
    virtual int setStringEntry(const std::string& key, const std::string& value, int index);
    virtual int setFloatEntry(const std::string& key, float value, int index);
    virtual Ref<TBGKEntry> _addEntry(const std::string& key, const std::string& value, int index);
};

class TBGKFile : public Object {
public:
    Ref<TBGKGroup> _grupa = New<TBGKGroup>();
    std::string _path;
    std::string _realPath;
    std::string _txt;

    // Groups nested deeper than this make the text unreadable: the reader and the writer walk the
    // tree by recursion, and a file from elsewhere must not be able to exhaust the stack.
    static constexpr int kMaxDepth = 64;

    const ClassInfo* GetClass() const override;
    // Writes the whole text, replacing the file through a temporary one; false when it cannot.
    virtual bool save(const std::string& path);
    virtual int Load(const std::string& path);
    virtual int checkGroups();
    virtual int checkTxt();
    virtual Ref<TBGKGroup> readAll(const std::string& text, const std::string& name);
    virtual Ref<TBGKEntry> readEntry(const std::string& text);
    virtual std::string myTrim(const std::string& text);
    virtual Ref<TBGKGroup> getGroupSet(const std::vector<std::string>& pieces);
    virtual int setString(const std::string& path, const std::string& value, int index);
    virtual int setFloat(const std::string& path, float value, int index);
    virtual std::string getString(const std::string& path, int index);
    virtual float getFloat(const std::string& path, int index, int dump);
    virtual Ref<TBGKGroup> getGroup(const std::vector<std::string>& pieces);
    virtual int mPrintAll();
    virtual int errorMsg(const std::string& message);
    // The whole file text: every group of the root (entries of the root itself are not written).
    std::string ToString() const override;

private:
    Ref<TBGKGroup> ReadGroup(const std::string& text, size_t from, size_t end, const std::string& name, int depth);
    int Depth() const;
};

Ref<TBGKFile> createBGKFile();
// A file object on which Load has run; on a failed read its root is the empty one.
Ref<TBGKFile> loadBGKFile(const std::string& path);

void RegisterBGKClasses();

}  // namespace eg
