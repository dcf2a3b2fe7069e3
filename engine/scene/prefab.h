#pragma once
// Prefabs: game objects described once, each in a game-object file of its own, and copied wherever
// they are needed. "Prefabs.BlockFile" in the engine's data folder lists them in a tree of named
// folders; start-up imports every prefab's file once, and the object loaded is the master that
// copies are made from. An object block with a "Prefab" entry is loaded as a copy of the prefab of
// that path; game code asks for copies by the master's name (InstantiatePrefab).
//
// The file: top-level "Folder" blocks (Name, Belongs) and "Prefab" blocks (Url, Belongs). Belongs
// is 0 for the root, else the number of the holding folder when all folders are counted from 1 in
// tree order (depth first), so folders are listed in tree order. The file is never written back.
#include <string>

#include "engine/scene/registry.h"
#include "core/list.h"
#include "core/object.h"

namespace eg {

class TBlockFile;
class TGameObject;
class TPrefabFolder;

using TPrefabList = TList<Ref<TGameObjectPrefab>>;
using TPrefabFolderList = TList<Ref<TPrefabFolder>>;

class TGameObjectPrefab : public Object {
public:
    std::string Url;           // the game-object file in stored form; a folder's name for a folder
    Ref<TGameObject> Obj;      // the master object
    WeakRef<TPrefabFolder> Belongs;  // none at the root
    int BelongsIndex = 0;      // the holder's number as read from the file

    const ClassInfo* GetClass() const override;
    // The master's name; "" without a master.
    virtual std::string GetName();
    virtual int LoadBasic(const Ref<TBlockFile>& block);
    virtual int Load(const Ref<TBlockFile>& block);
    // Imports the master from Url (none when the file holds no game object).
    virtual int LoadPrefab();
    // An independent, started copy of the master that knows its prefab; none without a master.
    virtual Ref<TGameObject> Instantiate();
    // Loads the on-demand pictures of the image widgets below the master.
    virtual int LoadAssets();
};

class TPrefabFolder : public TGameObjectPrefab {
public:
    int Index = 0;  // the number GetAllPrefabFolders gave it last
    TPrefabList Children;
    int rozwiniety = 0;  // shown expanded in a tool

    // Takes its folders apart without recursion: a file may chain folders deeper than the stack.
    ~TPrefabFolder() override;
    const ClassInfo* GetClass() const override;
    std::string GetName() override;  // the folder's name
    int Load(const Ref<TBlockFile>& block) override;
    int LoadAssets() override { return 0; }
    virtual int AddNewFolder(const std::string& name);
    virtual int Add(const Ref<TGameObjectPrefab>& entry);
    virtual int Remove(const Ref<TGameObjectPrefab>& entry);
    // Everything below this folder in tree order: the folders, every entry, the prefabs only.
    virtual int PutAllFoldersOnList(TPrefabFolderList& list);
    virtual int PutAllSubObjects(TPrefabList& list);
    virtual int PutAllObjectsOnList(TPrefabList& list);
    virtual int HaveSubObject(const Ref<TGameObjectPrefab>& entry);
};

// A new root prefab with the object as its master; no file is read.
int Register_Prefab(const std::string& path, const Ref<TGameObject>& object);
// A copy of the prefab whose master has the name (any case), left out when its parent is saved;
// none with the error "Prefab 'NAME' not found!".
Ref<TGameObject> InstantiatePrefab(const std::string& name);
Ref<TGameObjectPrefab> GetGlobalPrefab(const std::string& name);

void RegisterPrefabClasses();

}  // namespace eg
