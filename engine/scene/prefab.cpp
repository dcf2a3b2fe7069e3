/*
 * Keeps a tree of folders and prefabs, each prefab holding a master object from which copies are
 * made. AppInit_Prefabs reads the list file, hangs the entries into sceneState.Prefabs and then
 * imports the masters; lookups by path, name or object walk that shared tree and take the first
 * match. The base object reaches the prefabs through two hooks set in RegisterPrefabClasses, so
 * that must run before objects with prefab links are loaded or saved.
 */
#include "engine/scene/prefab.h"

#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/scene/gameobject.h"
#include "platform/files/files.h"
#include "core/reflect.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {
using GAM = GlobalAccessManager;

// Makes a stored path or name comparable without regard to case or surrounding blanks: " hero "
// becomes "HERO".
std::string Key(const std::string& s) { return ToUpper(Trim(s)); }

// The hooks through which the base object loads and saves prefab instances.
Ref<TGameObject> InstanceOfUrl(const std::string& url) {
    auto prefab = GAM::GetPrefabByUrl(url);
    return prefab ? prefab->Instantiate() : nullptr;
}
std::string UrlOfPrefab(const Ref<Object>& prefab) {
    auto p = Cast<TGameObjectPrefab>(prefab);
    return p ? p->Url : std::string();
}

// Visits every entry of the list and of the folders below it in tree order (depth first), without
// recursion: a file may chain folders far deeper than the stack reaches.
template <class Visit> void WalkTree(const TPrefabList& top, Visit&& visit) {
    // Each pair holds the next entry and the end of one open list, the innermost last. The
    // iterators stay in use between visits, so a visitor must not change the lists being walked.
    std::vector<std::pair<TPrefabList::const_iterator, TPrefabList::const_iterator>> open{{top.begin(), top.end()}};
    while (!open.empty()) {
        if (open.back().first == open.back().second) {
            open.pop_back();
            continue;
        }
        // The step to the next sibling is taken before going down, so the walk resumes there once
        // the folder is done. Folder A with entry B, followed by C, gives A, B, C.
        const Ref<TGameObjectPrefab>& e = *open.back().first++;
        visit(e);
        if (auto f = Cast<TPrefabFolder>(e)) open.emplace_back(f->Children.begin(), f->Children.end());
    }
}
}  // namespace

// ---- Entries ----

const ClassInfo* TGameObjectPrefab::GetClass() const { return FindClass("TGameObjectPrefab"); }

std::string TGameObjectPrefab::GetName() { return Obj ? Obj->Name : std::string(); }

int TGameObjectPrefab::LoadBasic(const Ref<TBlockFile>& block) {
    Url = GetBFString(block, "Url", 0);
    BelongsIndex = GetBFInt(block, "Belongs", 0);
    return 0;
}

int TGameObjectPrefab::Load(const Ref<TBlockFile>& block) {
    Url = GetBFString(block, "url", 0);
    BelongsIndex = GetBFInt(block, "Belongs", 0);
    return 0;
}

int TGameObjectPrefab::LoadPrefab() {
    Obj = ImportGameObject(Url, nullptr);
    return 0;
}

Ref<TGameObject> TGameObjectPrefab::Instantiate() {
    if (!Obj) return nullptr;
    Ref<TGameObject> copy = Obj->Copy();
    // The link back is what UrlOfPrefab turns into the path when the copy is saved.
    if (copy) copy->IsPrefab = Self<TGameObjectPrefab>();
    return copy;
}

int TGameObjectPrefab::LoadAssets() {
    if (!Obj) return 0;
    // The master itself is passed over. The widget class is tested by its registered name, so its
    // header is not needed here.
    for (auto& o : Obj->GetAllObjects())
        if (o != Obj && IsInstanceOf(o.get(), "TUIImage"))
            if (auto g = Cast<TGameObject>(o)) g->PrepareAsset();
    return 0;
}

// ---- Folders ----

TPrefabFolder::~TPrefabFolder() {
    // Each folder that goes with this one (nothing else holds it) hands its entries over first, so
    // none of them is destroyed inside another's destructor.
    std::vector<Ref<TGameObjectPrefab>> going;
    // The references are moved, not copied, since the count tested below must show outside holders
    // alone.
    for (auto& e : Children.Items()) going.push_back(std::move(e));
    Children.Clear();
    while (!going.empty()) {
        Ref<TGameObjectPrefab> e = std::move(going.back());
        going.pop_back();
        // A count of 1 means this loop has the last reference. An entry held elsewhere lives on
        // and keeps its children.
        if (e.use_count() != 1) continue;
        if (auto* f = dynamic_cast<TPrefabFolder*>(e.get())) {
            for (auto& c : f->Children.Items()) going.push_back(std::move(c));
            f->Children.Clear();
        }
    }
}

const ClassInfo* TPrefabFolder::GetClass() const { return FindClass("TPrefabFolder"); }

std::string TPrefabFolder::GetName() { return Url; }

int TPrefabFolder::Load(const Ref<TBlockFile>& block) {
    Url = GetBFString(block, "Name", 0);
    BelongsIndex = GetBFInt(block, "Belongs", 0);
    return 0;
}

int TPrefabFolder::AddNewFolder(const std::string& name) {
    auto f = New<TPrefabFolder>();
    f->Url = name;
    return Add(f);
}

int TPrefabFolder::Add(const Ref<TGameObjectPrefab>& entry) {
    if (!entry) return 0;
    Children.AddLast(entry);
    // Belongs is a weak reference, so folder and entry do not keep each other alive.
    entry->Belongs = Self<TPrefabFolder>();
    return 0;
}

int TPrefabFolder::Remove(const Ref<TGameObjectPrefab>& entry) {
    if (!entry) return 0;
    Children.Remove(entry);
    entry->Belongs.reset();
    return 0;
}

int TPrefabFolder::PutAllFoldersOnList(TPrefabFolderList& list) {
    WalkTree(Children, [&](const Ref<TGameObjectPrefab>& e) {
        if (auto f = Cast<TPrefabFolder>(e)) list.AddLast(f);
    });
    return 0;
}

int TPrefabFolder::PutAllSubObjects(TPrefabList& list) {
    WalkTree(Children, [&](const Ref<TGameObjectPrefab>& e) { list.AddLast(e); });
    return 0;
}

int TPrefabFolder::PutAllObjectsOnList(TPrefabList& list) {
    WalkTree(Children, [&](const Ref<TGameObjectPrefab>& e) {
        if (e && !Cast<TPrefabFolder>(e)) list.AddLast(e);
    });
    return 0;
}

int TPrefabFolder::HaveSubObject(const Ref<TGameObjectPrefab>& entry) {
    // The search goes through all levels below; the folder itself does not count as its own
    // sub-object.
    TPrefabList all;
    PutAllSubObjects(all);
    return entry && all.Contains(entry) ? 1 : 0;
}

// ---- The registry's prefab functions ----

TPrefabFolderList GlobalAccessManager::GetAllPrefabFolders() {
    TPrefabFolderList list;
    WalkTree(sceneState.Prefabs, [&](const Ref<TGameObjectPrefab>& e) {
        if (auto f = Cast<TPrefabFolder>(e)) list.AddLast(f);
    });
    // Numbers start at 1, as 0 stands for the root in the file, and follow tree order. Adding or
    // removing a folder can make earlier numbers stale until the next call.
    int n = 0;
    for (auto& f : list) f->Index = ++n;
    return list;
}

Ref<TPrefabFolder> GlobalAccessManager::GetPrefabFolderByIndex(int number) {
    for (auto& f : GetAllPrefabFolders())
        if (f->Index == number) return f;
    return nullptr;
}

TPrefabList GlobalAccessManager::GetAllPrefabObjects() {
    TPrefabList list;
    WalkTree(sceneState.Prefabs, [&](const Ref<TGameObjectPrefab>& e) {
        if (e && !Cast<TPrefabFolder>(e)) list.AddLast(e);
    });
    return list;
}

Ref<TGameObjectPrefab> GlobalAccessManager::GetPrefabByUrl(const std::string& path) {
    std::string key = Key(path);
    for (auto& p : GetAllPrefabObjects())
        if (Key(p->Url) == key) return p;
    return nullptr;
}

// A prefab without a master is nameless: no name finds it.
Ref<TGameObjectPrefab> GlobalAccessManager::GetPrefabByName(const std::string& name) {
    std::string key = ToUpper(name);
    for (auto& p : GetAllPrefabObjects())
        if (p->Obj && Key(p->Obj->Name) == key) return p;
    return nullptr;
}

Ref<TGameObjectPrefab> GlobalAccessManager::GetPrefabByObject(const Ref<TGameObject>& object) {
    if (!object) return nullptr;
    // Matches masters only; a copy made by Instantiate knows its prefab through IsPrefab.
    for (auto& p : GetAllPrefabObjects())
        if (p->Obj == object) return p;
    return nullptr;
}

int GlobalAccessManager::AddPrefabFolder(const Ref<TGameObjectPrefab>& parent, const std::string& name) {
    if (name.empty()) return 0;
    auto f = New<TPrefabFolder>();
    f->Url = name;
    // A null parent, or one that is a plain prefab, puts the folder at the root.
    if (auto holder = Cast<TPrefabFolder>(parent)) holder->Add(f);
    else sceneState.Prefabs.AddLast(f);
    return SavePrefabs();
}

int GlobalAccessManager::RemovePrefab(const Ref<TGameObjectPrefab>& entry) {
    sceneState.Prefabs.Remove(entry);
    return SavePrefabs();
}

// ---- Free functions ----

int AppInit_Prefabs() {
    std::string path = baseState.AppData + "Prefabs.BlockFile";
    // In a read-only resource folder a missing file stays missing: the registry stays empty.
    if (FileType(path) == FILETYPE_NONE && !SaveText("", path)) return 0;
    Ref<TBlockFile> root = LoadBlockFile(path);
    std::vector<Ref<TPrefabFolder>> folders;
    std::vector<Ref<TGameObjectPrefab>> prefabs;
    for (auto& b : GetBlockFilesList(root, "Folder")) {
        auto f = New<TPrefabFolder>();
        f->Load(b);
        folders.push_back(f);
    }
    for (auto& b : GetBlockFilesList(root, "Prefab")) {
        auto p = New<TGameObjectPrefab>();
        p->LoadBasic(b);
        prefabs.push_back(p);
    }
    // The root entries go in first, all folders ahead of all prefabs, whatever their order in the
    // file.
    for (auto& f : folders)
        if (f->BelongsIndex == 0) sceneState.Prefabs.AddLast(f);
    for (auto& p : prefabs)
        if (p->BelongsIndex == 0) sceneState.Prefabs.AddLast(p);
    // A file in tree order numbers each folder by its place among the file's folders, so the holder
    // is found by that place; numbering the tree anew for every entry made long chains of folders
    // quadratic. A holder must come before its entries and be in the tree itself: an entry whose
    // holder is not is left out (so is a folder said to belong to itself or to a later folder).
    std::vector<Ref<TPrefabFolder>> placed(folders.size());
    std::vector<Ref<TGameObjectPrefab>> attached;
    // With folders A (Belongs 0), B (1) and C (2), C is tried with before = 2: number 2 passes and
    // placed[1] is B. Were B left out, placed[1] would be empty and C would go with it.
    auto attach = [&](const Ref<TGameObjectPrefab>& e, const char* kind, size_t before) {
        const int number = e->BelongsIndex;
        if (number == 0) {
            attached.push_back(e);
            return true;
        }
        if (number > 0 && static_cast<size_t>(number) <= before) {
            if (const Ref<TPrefabFolder>& holder = placed[static_cast<size_t>(number) - 1]) {
                holder->Add(e);
                attached.push_back(e);
                return true;
            }
        }
        Warning(std::string(kind) + " '" + e->Url + "' belongs to no folder " + std::to_string(number) +
                "! Left out!");
        return false;
    };
    // Passing k as the limit lets a folder hang below earlier ones only, which keeps the tree free
    // of loops.
    for (size_t k = 0; k < folders.size(); ++k)
        if (attach(folders[k], "Prefab folder", k)) placed[k] = folders[k];
    // The folders are dropped from the list, because LoadPrefab would take a folder's name for the
    // path of an object file.
    attached.clear();
    for (auto& p : prefabs) attach(p, "Prefab", folders.size());
    // Importing waits until the whole tree stands, since a prefab's file may itself use another
    // prefab and look it up by path. That one must have its master by then, so it has to come
    // earlier in the file.
    for (auto& p : attached) p->LoadPrefab();
    return 0;
}

int Register_Prefab(const std::string& path, const Ref<TGameObject>& object) {
    auto p = New<TGameObjectPrefab>();
    // The object itself becomes the master, not a copy, so changes made to it later show up in new
    // copies.
    p->Obj = object;
    p->Url = ConvertPathBack(path, nullptr);
    sceneState.Prefabs.AddLast(p);
    return GAM::SavePrefabs();
}

Ref<TGameObjectPrefab> GetGlobalPrefab(const std::string& name) {
    auto p = GAM::GetPrefabByName(name);
    if (!p) Error("Prefab '" + name + "' not found!");
    return p;
}

Ref<TGameObject> InstantiatePrefab(const std::string& name) {
    auto p = GetGlobalPrefab(name);
    if (!p) return nullptr;
    Ref<TGameObject> copy = p->Instantiate();
    // Copies asked for by name stay out of saved files; those made for an object block through
    // InstanceOfUrl do not get this mark.
    if (copy) copy->isNotSaved = 1;
    return copy;
}

void RegisterPrefabClasses() {
    ClassInfo& p = RegisterClassOf<TGameObjectPrefab>("TGameObjectPrefab", "");
    EG_FIELD(p, TGameObjectPrefab, Url);
    EG_FIELD(p, TGameObjectPrefab, Obj);
    EG_FIELD(p, TGameObjectPrefab, BelongsIndex);
    ClassInfo& f = RegisterClassOf<TPrefabFolder>("TPrefabFolder", "TGameObjectPrefab");
    EG_FIELD(f, TPrefabFolder, Index);
    EG_FIELD(f, TPrefabFolder, rozwiniety);
    SetPrefabSource(&InstanceOfUrl, &UrlOfPrefab);
}

}  // namespace eg
