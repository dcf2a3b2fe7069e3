// Prefabs: the tree read from "Prefabs.BlockFile", the lookups in tree order, copies made by name
// and for "Prefab" entries of object blocks, and the registry's editing functions.
#include "tests/engine/scene/scene_fixture.h"

#include <filesystem>

#include "engine/base/folders.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockpath.h"
#include "engine/scene/prefab.h"
#include "platform/files/files.h"
#include "tests/support/temp_dir.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;

namespace {

using GAM = GlobalAccessManager;

// Stands in for the image widget of the UI layer.
class TImageStandIn : public TGameObject {
public:
    // Answers with the class that SetUp registers under "TUIImage", so code that asks an object
    // for its class takes this one for the widget.
    const ClassInfo* GetClass() const override { return FindClass("TUIImage"); }
    int Prepared = 0;
    // Counts the calls, so a test can tell an object that was prepared from one that was passed
    // over.
    int PrepareAsset() override { return ++Prepared; }
};

// Points the engine's base and data folders at a temporary folder for the length of a test.
// Registry and object files are written there first, and then AppInit_Prefabs reads them into the
// shared scene state.
class Prefabs : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        RegisterClassOf<TImageStandIn>("TUIImage", "TGameObject");
        // The folders are shared engine state, so the old ones are kept for TearDown.
        keepAppData = baseState.AppData;
        keepBDir = baseState.BDir;
        // Paths are built by plain joining, so both folders must end in a slash.
        baseState.BDir = dir.Str() + "/";
        baseState.AppData = baseState.BDir + "App/";
        std::filesystem::create_directories(baseState.AppData);
        std::filesystem::create_directories(baseState.BDir + "Prefabs");
    }
    void TearDown() override {
        baseState.AppData = keepAppData;
        baseState.BDir = keepBDir;
        SceneTest::TearDown();
    }
    // A game-object file named after its object, with one child.
    void ObjectFile(const std::string& file, const std::string& name) {
        auto root = CreateBlockFile(baseState.BDir + "Prefabs/" + file);
        AddStringToBlock(root, "Type", "TGameObject", 1);
        AddStringToBlock(root, "Base", name);
        auto child = CreateBlockFile("Object", root);
        // The child has a name of its own, "Inner", so a test can check that a prefab is not found
        // by the name of an object inside it.
        AddStringToBlock(child, "Type", "TGameObject", 1);
        AddStringToBlock(child, "Base", "Inner");
        // A failed ASSERT leaves this helper but not the test that called it; the test is still
        // marked as failed.
        ASSERT_EQ(SaveBlockFile(root), 0);
    }
    // Belongs is the number of the holding folder, counted over the folders in file order from 1,
    // with 0 for the root. The key is passed in so that an entry can spell it in another case.
    static void Entry(const Ref<TBlockFile>& file, const char* block, const char* key, const std::string& value,
                      int belongs) {
        auto b = CreateBlockFile(block, file);
        AddStringToBlock(b, key, value);
        AddIntToBlock(b, "Belongs", belongs);
    }
    // Folders Menus, Buttons (in Menus) and Effects; OkButton in Buttons, Spark in Effects, and a
    // root prefab whose object has OkButton's name. The root prefab and one whose folder does not
    // exist are listed first.
    void WriteRegistry() {
        ObjectFile("OkButton.GameObject", "OkButton");
        // The blanks around the name are kept in the object and matter for the lookup by name.
        ObjectFile("Spark.GameObject", " Spark ");
        ObjectFile("Twin.GameObject", "okbutton");
        auto file = CreateBlockFile(baseState.AppData + "Prefabs.BlockFile");
        Entry(file, "Prefab", "Url", "[BDIR]Prefabs/Twin.GameObject", 0);
        Entry(file, "Prefab", "Url", "[BDIR]Prefabs/Stray.GameObject", 9);
        Entry(file, "Folder", "Name", "Menus", 0);
        Entry(file, "Folder", "Name", "Buttons", 1);
        Entry(file, "Folder", "Name", "Effects", 0);
        Entry(file, "Prefab", "Url", "[BDIR]Prefabs/OkButton.GameObject", 2);
        // Block and key are in lower case here, and the entry must be read like the others.
        Entry(file, "prefab", "url", "[BDIR]Prefabs/Spark.GameObject", 3);
        ASSERT_EQ(SaveBlockFile(file), 0);
        AppInit_Prefabs();
    }
    static std::vector<std::string> Names(const TList<Ref<TGameObjectPrefab>>& list) {
        std::vector<std::string> names;
        for (auto& p : list) names.push_back(p->GetName());
        return names;
    }

    egtest::TempDir dir{"prefabs"};
    std::string keepAppData, keepBDir;
};

TEST_F(Prefabs, TheTreeIsNumberedAndSearchedInTreeOrder) {
    WriteRegistry();
    // Stray's file was never written, yet the missing folder is the sole complaint: an entry
    // without a holder is dropped without a report about its file.
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>{
                                   "WARNING: Prefab '[BDIR]Prefabs/Stray.GameObject' belongs to no folder 9! Left out!"}));
    std::vector<std::string> folders;
    for (auto& f : GAM::GetAllPrefabFolders()) folders.push_back(f->GetName() + ":" + std::to_string(f->Index));
    EXPECT_EQ(folders, (std::vector<std::string>{"Menus:1", "Buttons:2", "Effects:3"}));
    // The root prefab is listed first in the file but comes last here, behind the prefabs held in
    // folders.
    EXPECT_EQ(Names(GAM::GetAllPrefabObjects()), (std::vector<std::string>{"OkButton", " Spark ", "okbutton"}));

    auto buttons = GAM::GetPrefabFolderByIndex(2);
    ASSERT_TRUE(buttons);
    EXPECT_EQ(buttons->Belongs.lock(), GAM::GetPrefabFolderByIndex(1));
    // Folder numbers start at 1, so 0, which stands for the root in the file, finds no folder.
    EXPECT_FALSE(GAM::GetPrefabFolderByIndex(0));
    EXPECT_FALSE(GAM::GetPrefabFolderByIndex(4));
    // Blanks at both ends and the case of the address make no difference to this lookup.
    auto ok = GAM::GetPrefabByUrl("  [bdir]prefabs/OKBUTTON.gameobject ");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Belongs.lock(), buttons);
    EXPECT_EQ(ok->Obj->Children.Count(), 1);  // the master is the imported object
    EXPECT_EQ(GAM::GetPrefabByObject(ok->Obj), ok);

    // Two prefabs match "OKBUTTON", and the one in the folder wins because it comes first in tree
    // order. "spark" finds " Spark " since the blanks of the stored name are ignored, but blanks
    // in the name asked for are not, so " spark" finds nothing.
    struct Case {
        const char* name;
        const char* found;  // the Url's file, "" for none
    } cases[] = {{"OKBUTTON", "OkButton"}, {"spark", "Spark"}, {" spark", ""}, {"Inner", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = GAM::GetPrefabByName(c.name);
        EXPECT_EQ(p ? p->Url : "", *c.found ? "[BDIR]Prefabs/" + std::string(c.found) + ".GameObject" : "");
    }
}

TEST_F(Prefabs, CopiesByNameAreIndependentAndNotSaved) {
    WriteRegistry();
    // Drops the warning about the stray entry, so the checks below see just the reports of this
    // test.
    reports.Clear();
    auto ok = GAM::GetPrefabByName("OkButton");
    Ref<TGameObject> copy = InstantiatePrefab("okbutton");
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, ok->Obj);
    EXPECT_EQ(copy->IsPrefab, ok);
    EXPECT_EQ(copy->isNotSaved, 1);
    EXPECT_EQ(copy->isStarted, 1);
    ASSERT_EQ(copy->Children.Count(), 1);
    // Renaming the master leaves the finished copy alone, while the lookup follows at once: the
    // prefab is now found as "changed".
    ok->Obj->Name = "Changed";
    EXPECT_EQ(copy->Name, "OkButton");
    EXPECT_EQ(GetGlobalPrefab("changed"), ok);
    EXPECT_TRUE(reports.Lines().empty());

    EXPECT_FALSE(InstantiatePrefab("Nothing"));
    EXPECT_FALSE(GetGlobalPrefab("Nothing"));
    // One report comes from InstantiatePrefab and one from GetGlobalPrefab, with the same text.
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>(2, "ERROR: Prefab 'Nothing' not found!")));
}

TEST_F(Prefabs, AnObjectBlockWithAPrefabEntryLoadsACopyAndSavesTheEntryAgain) {
    WriteRegistry();
    reports.Clear();
    const std::string url = "[BDIR]Prefabs/Spark.GameObject";
    auto bf = CreateBlockFile("Object");
    // The first address differs from the registered one by a leading blank and its case and must
    // still match. The second matches no prefab.
    for (const std::string& prefab : {std::string(" [bdir]prefabs/spark.gameobject"), std::string("NoPrefab")}) {
        auto c = CreateBlockFile("Object", bf);
        AddStringToBlock(c, "Prefab", prefab);
        AddStringToBlock(c, "Base", "Placed");
    }
    auto parent = New<TGameObject>();
    parent->Load(bf);
    ASSERT_EQ(parent->Children.Count(), 1);  // the unknown prefab is skipped
    auto placed = Cast<TGameObject>(parent->Children.First());
    // The entry's own "Base" replaces the master's name in the placed copy.
    EXPECT_EQ(placed->Name, "Placed");
    EXPECT_EQ(placed->IsPrefab, GAM::GetPrefabByUrl(url));
    // An object placed by a file is saved with its parent again, unlike a copy made by
    // InstantiatePrefab, which has isNotSaved 1.
    EXPECT_EQ(placed->isNotSaved, 0);

    auto saved = CreateBlockFile("Object");
    placed->Save(saved);
    // The registered address is written, not the spelling that was read. It takes the place of the
    // "Type" entry, which an ordinary object block has.
    EXPECT_EQ(GetBFString(saved, "Prefab", 0), url);
    EXPECT_FALSE(isBFEntry(saved, "Type"));
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(Prefabs, AMissingRegistryFileIsCreatedEmpty) {
    // There is no registry file yet. That counts as an empty registry: the file is created and
    // nothing is reported.
    AppInit_Prefabs();
    EXPECT_EQ(FileType(baseState.AppData + "Prefabs.BlockFile"), FILETYPE_FILE);
    EXPECT_TRUE(sceneState.Prefabs.IsEmpty());
    EXPECT_TRUE(reports.Lines().empty());
    EXPECT_FALSE(InstantiatePrefab("Any"));
    EXPECT_EQ(reports.Lines(), (std::vector<std::string>{"ERROR: Prefab 'Any' not found!"}));
}

TEST_F(Prefabs, APrefabWhoseFileIsMissingHasNoMasterAndGivesNoCopy) {
    auto file = CreateBlockFile(baseState.AppData + "Prefabs.BlockFile");
    Entry(file, "Prefab", "Url", "[BDIR]Prefabs/Gone.GameObject", 0);
    ASSERT_EQ(SaveBlockFile(file), 0);
    AppInit_Prefabs();
    EXPECT_EQ(reports.Lines(),
              (std::vector<std::string>{"WARNING: Couldn't load game object '" + baseState.BDir + "Prefabs/Gone.GameObject'!"}));
    auto gone = GAM::GetPrefabByUrl("[BDIR]Prefabs/Gone.GameObject");
    // The prefab keeps its place in the tree without a master, so code that uses Obj has to expect
    // null.
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->Obj);
    EXPECT_EQ(gone->GetName(), "");
    EXPECT_FALSE(gone->Instantiate());
    // The prefab's name is the empty text here, but asking for an empty name must not find it.
    EXPECT_FALSE(GAM::GetPrefabByName(""));
}

TEST_F(Prefabs, EditingTheTree) {
    auto master = New<TGameObject>();
    master->Name = "Hand";
    // The full path is stored with its base folder turned back into "[BDIR]", so the address
    // matches those in the registry file.
    Register_Prefab(baseState.BDir + "Prefabs/Hand.GameObject", master);
    auto hand = GAM::GetPrefabByObject(master);
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->Url, "[BDIR]Prefabs/Hand.GameObject");

    // A folder without a name is not added, so the root still holds just the prefab.
    GAM::AddPrefabFolder(nullptr, "");
    EXPECT_EQ(sceneState.Prefabs.Count(), 1);
    GAM::AddPrefabFolder(hand, "Tools");  // a prefab holds no folders: the folder goes to the root
    // Prefabs take no number: the first folder gets 1 although a prefab stands before it.
    auto tools = GAM::GetPrefabFolderByIndex(1);
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->GetName(), "Tools");
    EXPECT_FALSE(tools->Belongs.lock());
    GAM::AddPrefabFolder(tools, "Saws");
    tools->AddNewFolder("Files");
    auto saws = GAM::GetPrefabFolderByIndex(2);
    ASSERT_TRUE(saws);
    EXPECT_EQ(saws->Belongs.lock(), tools);
    // Numbering goes on through both ways of adding a folder: Saws has 2 and Files 3.
    EXPECT_EQ(GAM::GetPrefabFolderByIndex(3)->GetName(), "Files");

    // Moving the prefab into a folder: it is found there, and only root entries can be removed.
    GAM::RemovePrefab(hand);
    // Tools is what remains at the root. The prefab itself lives on through hand and can be added
    // elsewhere.
    EXPECT_EQ(sceneState.Prefabs.Count(), 1);
    saws->Add(hand);
    // Found through Saws, so the search goes below the direct entries. A folder does not count as
    // lying inside itself.
    EXPECT_EQ(tools->HaveSubObject(hand), 1);
    EXPECT_EQ(tools->HaveSubObject(tools), 0);
    // The prefab is in a folder now, so this call changes nothing and the lookup below still finds
    // it.
    GAM::RemovePrefab(hand);
    EXPECT_EQ(GAM::GetPrefabByName("hand"), hand);
    TList<Ref<TGameObjectPrefab>> below;
    tools->PutAllSubObjects(below);
    // Each folder is followed by its contents before the next entry, so Hand stands between Saws
    // and Files.
    EXPECT_EQ(Names(below), (std::vector<std::string>{"Saws", "Hand", "Files"}));
    // Clears the link to the holder as well. The prefab is then in no part of the tree, and its
    // name finds nothing.
    saws->Remove(hand);
    EXPECT_FALSE(hand->Belongs.lock());
    EXPECT_FALSE(GAM::GetPrefabByName("hand"));
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(Prefabs, LoadingAssetsPreparesTheImageWidgetsBelowTheMaster) {
    auto master = New<TImageStandIn>();
    auto image = New<TImageStandIn>();
    auto plain = New<TGameObject>();
    auto deep = New<TImageStandIn>();
    master->AddChild(plain);
    plain->AddChild(deep);
    master->AddChild(image);
    Register_Prefab(baseState.BDir + "Prefabs/Images.GameObject", master);
    GAM::GetPrefabByObject(master)->LoadAssets();
    // The master is left at 0 although it is an image widget too. The deep one is reached through
    // a plain object, so the walk does not stop at objects of other classes.
    EXPECT_EQ((std::vector<int>{master->Prepared, image->Prepared, deep->Prepared}), (std::vector<int>{0, 1, 1}));
}

}  // namespace

namespace {

// The registry's text: folders named F1, F2, ... with the given holders, then one prefab per given
// holder.
std::string RegistryText(const std::vector<int>& folderHolders, const std::vector<int>& prefabHolders) {
    std::string text;
    // Counts the folders from 1, so F3 is the folder that a holder number of 3 means.
    int k = 0;
    for (int b : folderHolders)
        text += "Folder{\n\tName = \"F" + std::to_string(++k) + "\"\n\tBelongs = " + std::to_string(b) + "\n}\n";
    for (int b : prefabHolders)
        text += "Prefab{\n\tUrl = \"[BDIR]Prefabs/OkButton.GameObject\"\n\tBelongs = " + std::to_string(b) + "\n}\n";
    return text;
}

// Each folder as "name<holder" ("name<" at the root), in tree order.
std::vector<std::string> Tree() {
    std::vector<std::string> out;
    for (auto& f : GAM::GetAllPrefabFolders()) {
        // The link to the holder is weak, so it is locked first; null means that the folder lies
        // at the root.
        auto holder = f->Belongs.lock();
        out.push_back(f->GetName() + "<" + (holder ? holder->GetName() : ""));
    }
    return out;
}

}  // namespace

TEST_F(Prefabs, AHolderIsTheFolderListedAtItsNumberBeforeTheEntry) {
    // The first list gives the holder of F1, F2 and so on. In {2, 0} F1 asks for folder 2, which
    // is not listed yet, and is left out, while F2 stays. In {0, 9, 2, 1} F2 has no holder, F3
    // falls with it, and F4 still finds F1 under 1.
    struct Case {
        const char* what;
        std::vector<int> folders;
        std::vector<std::string> tree;
        std::vector<std::string> leftOut;  // the folders warned of
    } cases[] = {
        {"tree order", {0, 1, 2, 1, 0}, {"F1<", "F2<F1", "F3<F2", "F4<F1", "F5<"}, {}},
        {"a later root folder", {2, 0}, {"F2<"}, {"F1"}},
        {"itself", {0, 2}, {"F1<"}, {"F2"}},
        {"no such number", {0, 7, -1}, {"F1<"}, {"F2", "F3"}},
        // A folder left out holds nothing: its entries go too, and the numbers of the rest hold.
        {"below one left out", {0, 9, 2, 1}, {"F1<", "F4<F1"}, {"F2", "F3"}},
    };
    ObjectFile("OkButton.GameObject", "OkButton");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the tree of the case before, so that each registry is read into a fresh state.
        sceneState.Reset();
        reports.Clear();
        ASSERT_TRUE(SaveText(RegistryText(c.folders, {}), baseState.AppData + "Prefabs.BlockFile"));
        AppInit_Prefabs();
        EXPECT_EQ(Tree(), c.tree);
        std::vector<std::string> warned;
        // The expected warning carries the holder number from the file: "F3" gives 3, so index 2
        // of the folder list, which is -1 in the case with no such number.
        for (auto& f : c.leftOut)
            warned.push_back("WARNING: Prefab folder '" + f + "' belongs to no folder " +
                             std::to_string(c.folders[std::stoi(f.substr(1)) - 1]) + "! Left out!");
        EXPECT_EQ(reports.Lines(), warned);
    }
}

TEST_F(Prefabs, AChainOfFiftyThousandFoldersIsReadSearchedAndFreed) {
    // Each folder in the one before: far deeper than the stack would take one call per level.
    const int n = 50000;
    std::vector<int> holders(n);
    // Folder k + 1 gets holder k: the first lies at the root with 0, and the last, F50000, lies in
    // F49999.
    for (int k = 0; k < n; ++k) holders[static_cast<size_t>(k)] = k;
    ObjectFile("OkButton.GameObject", "OkButton");
    // The first prefab goes into the deepest folder and the second into the outermost one.
    ASSERT_TRUE(SaveText(RegistryText(holders, {n, 1}), baseState.AppData + "Prefabs.BlockFile"));
    AppInit_Prefabs();
    EXPECT_TRUE(reports.Lines().empty());
    auto folders = GAM::GetAllPrefabFolders();
    ASSERT_EQ(folders.Count(), n);
    EXPECT_EQ(folders.Last()->GetName(), "F" + std::to_string(n));
    EXPECT_EQ(folders.Last()->Index, n);
    EXPECT_EQ(folders.Last()->Belongs.lock(), GAM::GetPrefabFolderByIndex(n - 1));
    // Tree order: the prefab in the first folder comes after the one at the end of the chain.
    auto prefabs = GAM::GetAllPrefabObjects();
    ASSERT_EQ(prefabs.Count(), 2);
    EXPECT_EQ(prefabs.First()->Belongs.lock(), folders.Last());
    EXPECT_EQ(prefabs.Last()->Belongs.lock(), folders.First());
    EXPECT_TRUE(InstantiatePrefab("okbutton"));
    TList<Ref<TGameObjectPrefab>> below;
    folders.First()->PutAllSubObjects(below);
    // The first folder does not count itself: 49999 folders and 2 prefabs make 50001.
    EXPECT_EQ(below.Count(), n + 1);
    EXPECT_EQ(folders.First()->HaveSubObject(prefabs.First()), 1);
    // A folder held elsewhere keeps its entries when the tree goes.
    Ref<TPrefabFolder> kept = GAM::GetPrefabFolderByIndex(n / 2);
    // The lists hold references to the folders too, so they are emptied first. After that the tree
    // and kept are what still holds them, and the reset really takes the chain apart.
    folders.Clear();
    below.Clear();
    prefabs.Clear();
    sceneState.Reset();
    // F25000 survives through kept and must still hold F25001. The rest of the chain below it is
    // released when kept goes out of scope.
    EXPECT_EQ(kept->Children.Count(), 1);
    EXPECT_EQ(kept->Children.First()->GetName(), "F" + std::to_string(n / 2 + 1));
}
