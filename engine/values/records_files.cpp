// Tool utilities: arrays and lists of value records saved to and loaded from block files.
#include "engine/base/errors.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/values/rgb.h"
#include "engine/values/tfr.h"
#include "platform/files/files.h"

namespace eg {

namespace {
// A record becomes one entry with a single string value, its ToString text, which is why
// DimsOfEntries and LoadRGBArray read just GetString(0).
void AddRecordEntry(const Ref<TBlockFile>& parent, const char* name, const Object& record) {
    auto entry = CreateNewStringEntry(parent, name);
    entry->AddEntry(record.ToString(), 0, 0);
}

// Shared by the flat and the nested loader, so both rebuild dims from the same entry layout and
// keep the order of the entry list.
TDimArray DimsOfEntries(const Ref<TBlockFile>& node) {
    TDimArray out;
    for (auto& entry : GetBlockFileEntrysList(node, "")) out.push_back(CreateDIMFromString(entry->GetString(0)));
    return out;
}
}  // namespace

// Null dims are left out without a gap, so {A, null, B} is stored as two entries and B comes back
// at index 1. The path reaches SaveBlockFile only through the root block.
int SaveDimArray(const TDimArray& dims, const std::string& path) {
    auto root = CreateBlockFile(path, nullptr);
    for (auto& d : dims)
        if (d) AddRecordEntry(root, "Dim", *d);
    SaveBlockFile(root, 0);
    return 0;
}

int SaveDimList(const TObjectList& list, const std::string& path) {
    return SaveDimArray(ConvertDimListToArray(list), path);
}

// Gives each array its own DimArray block under the root, which keeps the borders between arrays.
// An array without dims still gets its block.
int SaveMultipleDimArrays(const TList<Ref<Object>>& arrays, const std::string& path) {
    auto root = CreateBlockFile(path, nullptr);
    for (auto& o : arrays) {
        auto arr = Cast<TDimArrayObject>(o);
        // Skipping before the block is created means a foreign item leaves no empty block behind.
        if (!arr) continue;
        auto block = CreateBlockFile("DimArray", root);
        for (auto& d : arr->dims)
            if (d) AddRecordEntry(block, "Dim", *d);
    }
    SaveBlockFile(root, 0);
    return 0;
}

// A FileType result other than 1 is reported and gives an empty array. A file that passes this
// check but yields no root block also gives an empty array, with no report from here.
TDimArray LoadDimArray(const std::string& path) {
    if (FileType(path) != 1) {
        Error_FileNotFound(path, "");
        return {};
    }
    auto root = LoadBlockFile(path);
    return root ? DimsOfEntries(root) : TDimArray();
}

TObjectList LoadDimList(const std::string& path) {
    TObjectList list;
    for (auto& d : LoadDimArray(path)) list.AddLast(d);
    return list;
}

// Makes no FileType check and reports nothing itself: without a root block the caller simply gets
// an empty list.
TList<Ref<Object>> LoadMultipleDimArrays(const std::string& path) {
    TList<Ref<Object>> out;
    auto root = LoadBlockFile(path);
    if (!root) return out;
    for (auto& block : GetBlockFilesList(root, "DIMARRAY")) {
        auto arr = New<TDimArrayObject>();
        arr->dims = DimsOfEntries(block);
        out.AddLast(arr);
    }
    return out;
}

// Reads entries that hold four separate integers, not one joined text, so the fields come back as
// whole numbers. Files written by SaveDimArray belong to LoadDimArray instead.
TDimArray LoadSimpleDimArray(const std::string& path) {
    TDimArray out;
    auto root = LoadBlockFile(path);
    if (!root) return out;
    for (auto& entry : GetBlockFileEntrysList(root, "")) {
        auto d = New<TDim>();
        d->SetData(static_cast<float>(entry->GetInt(0)), static_cast<float>(entry->GetInt(1)),
                   static_cast<float>(entry->GetInt(2)), static_cast<float>(entry->GetInt(3)));
        out.push_back(d);
    }
    return out;
}

// The list may mix classes: an item that does not cast to TTFR is passed over, so the file can
// hold fewer entries than the list.
int SaveTFRList(const TObjectList& list, const std::string& path) {
    auto root = CreateBlockFile(path, nullptr);
    for (auto& o : list)
        if (auto t = Cast<TTFR>(o)) AddRecordEntry(root, "TFR", *t);
    SaveBlockFile(root, 0);
    return 0;
}

// Goes through an object list so that arrays and lists share one writer and one file layout.
int SaveTFRArray(const TTFRArray& tfrs, const std::string& path) {
    TObjectList list;
    for (auto& t : tfrs) list.AddLast(t);
    return SaveTFRList(list, path);
}

int SaveRGBList(const TObjectList& list, const std::string& path) {
    auto root = CreateBlockFile(path, nullptr);
    for (auto& o : list)
        if (auto c = Cast<TRGB>(o)) AddRecordEntry(root, "RGB", *c);
    SaveBlockFile(root, 0);
    return 0;
}

int SaveRGBArray(const TRGBArray& rgbs, const std::string& path) {
    TObjectList list;
    for (auto& c : rgbs) list.AddLast(c);
    return SaveRGBList(list, path);
}

// Applies the same two checks as LoadDimArray, then parses the first string of each entry.
TRGBArray LoadRGBArray(const std::string& path) {
    if (FileType(path) != 1) {
        Error_FileNotFound(path, "");
        return {};
    }
    TRGBArray out;
    auto root = LoadBlockFile(path);
    if (!root) return out;
    for (auto& entry : GetBlockFileEntrysList(root, "")) out.push_back(CreateRGBFromString(entry->GetString(0)));
    return out;
}

}  // namespace eg
