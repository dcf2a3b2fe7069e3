// Screen files: the set-up's order, references by id resolved once the whole file has loaded, the
// "Data" block with its music, saving and reading back, and the request queue.
#include "tests/engine/scene/screen_fixture.h"

#include <algorithm>

#include "engine/assets/sound.h"
#include "engine/base/folders.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/scene/field_request.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "engine/scene/sound_source.h"
#include "platform/files/files.h"
#include "tests/support/temp_dir.h"
#include "engine/assets/sound_state.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

using namespace eg;
using namespace scenetest;

namespace {
// A null entry becomes "<blank>", so a list with an emptied slot compares as different from a
// shorter list and o->Name is never read through null.
std::vector<std::string> Names(const TAppObjList& list) {
    std::vector<std::string> out;
    for (auto& o : list) out.push_back(o ? o->Name : "<blank>");
    return out;
}
}  // namespace

namespace {

// An object whose saved field refers to another object by id; its end of loading notes whether
// the reference is bound yet.
class TRefObj : public TLogObj {
    EG_REFLECT(TRefObj)
    Ref<TGameObject> Target;
    // Registers the field on the object itself, which is what puts Target among the saved values;
    // the EG_FIELD line in SetUp only tells the class about it.
    int OnRegisterFields() override { return RegisterField("Target"); }
    int OnFinishLoad() override {
        // Replaces the plain ".finish" entry of TLogObj. The "+target" suffix shows up only if the
        // reference was already bound when the hook ran, so an entry without it proves that
        // binding came later.
        g_log.push_back(Name + ".finish" + (Target ? "+target" : ""));
        return 0;
    }
};

// A screen with a field that the loading binds to the same-named object.
class TFileScreen : public TLogScreen {
    EG_REFLECT(TFileScreen)
    Ref<TGameObject> Second;
    int OnSetup() override {
        // The same trick for the screen: "+field" means that Second was bound before OnSetup ran.
        g_log.push_back(Name + ".setup" + (Second ? "+field" : ""));
        return 0;
    }
};

class ScreenFileTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base goes first: it registers TLogObj and TLogScreen, which the two classes below
        // name as their parents, and it empties the log.
        ScreenTest::SetUp();
        ClassInfo& r = RegisterClassOf<TRefObj>("TRefObj", "TLogObj");
        EG_FIELD(r, TRefObj, Target);
        ClassInfo& s = RegisterClassOf<TFileScreen>("TFileScreen", "TLogScreen");
        EG_FIELD(s, TFileScreen, Second);
        // The order matters, as TearDown puts these back by index.
        saved = {baseState.AppScreensFolder, baseState.AppPopUpsFolder, baseState.AppLocalFolder, baseState.BDir};
        // The folder is used as a plain prefix of "Name/Name.AppScreen", hence the slash at the
        // end.
        baseState.AppScreensFolder = baseState.AppPopUpsFolder = dir.Str() + "/";
        baseState.AppLocalFolder = dir.Str() + "/Local/en/";
        sceneState.AutoSaveScreensTextFiles = 0;
        soundState.Reset();
        // Script bindings go into the same log as the hooks, so a single comparison checks how the
        // two interleave.
        SetScriptGlobalBinder([](const std::string& name, const Ref<Object>&) { g_log.push_back("bind " + name); });
    }
    void TearDown() override {
        // The binder is global and would go on logging in later tests if it stayed installed.
        SetScriptGlobalBinder(nullptr);
        soundState.Reset();
        baseState.AppScreensFolder = saved[0];
        baseState.AppPopUpsFolder = saved[1];
        baseState.AppLocalFolder = saved[2];
        baseState.BDir = saved[3];
        ScreenTest::TearDown();
    }
    // Writes the screen file of the named screen.
    void WriteScreenFile(const std::string& name, const std::string& text) {
        // Each screen has a folder of its own name that holds the file of that name. The call is
        // repeated for a folder that exists already when a test writes the same screen several
        // times.
        CreateDir(dir.Str(name));
        ASSERT_TRUE(SaveText(text, dir.Str(name + "/" + name + ".AppScreen")));
    }
    // The name has to be set before Setup, because the path of the screen file is made from it.
    template <class S = TFileScreen> Ref<S> SetUpScreen(const std::string& name) {
        auto s = New<S>();
        s->Name = name;
        s->Setup();
        return s;
    }

    // Made as the loader makes it, so that its class registers the saved field.
    static Ref<TRefObj> MakeRef() { return Cast<TRefObj>(GetAppObjectType(0, "TRefObj")); }

    egtest::TempDir dir{"screens"};
    std::vector<std::string> saved;
};

// First (1) refers forward to Second (2), Inner (3) sits inside Second and refers to an id that
// nobody has, and Dup arrives with the 2 that Second already holds.
const char* const kLoadedFile =
    "Data{\n"
    "\tType = 0\n"
    "\tFlags = \"1 0 0 1 1 0\"\n"
    "}\n"
    "Object{\n"
    "\tType = 0, \"TRefObj\"\n"
    "\tBase = \"First\", 1\n"
    "\tFields{\n"
    "\t\tTarget = \"2\"\n"  // the object after it
    "\t}\n"
    "}\n"
    "Object{\n"
    "\tType = 0, \"TRefObj\"\n"
    "\tBase = \"Second\", 2\n"
    "\tLayers = 2, 0\n"
    "\tObject{\n"
    "\t\tType = 0, \"TRefObj\"\n"
    "\t\tBase = \"Inner\", 3\n"
    "\t\tFields{\n"
    "\t\t\tTarget = \"99\"\n"  // no such object
    "\t\t}\n"
    "\t}\n"
    "}\n"
    "Object{\n"
    "\tType = 0, \"TRefObj\"\n"
    "\tBase = \"Dup\", 2\n"  // renumbered while it loads
    "}\n";

TEST_F(ScreenFileTest, SetupLoadsTheFileInOrderAndBindsReferencesOnceItIsComplete) {
    WriteScreenFile("Loaded", kLoadedFile);
    auto s = SetUpScreen("Loaded");
    // Names are bound as the objects are read, a parent before its children and the screen last.
    // The finish hooks then run from the screen down. No finish entry carries "+target", not even
    // that of First, whose id is valid, so references are resolved after those hooks but before
    // the setup hook, which does see its field.
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "Loaded.checkids",
                         "bind First", "bind Second", "bind Inner", "bind Dup", "bind Loaded",
                         "Loaded.finish", "First.finish", "Second.finish", "Inner.finish", "Dup.finish",
                         "bind Loaded",
                         "Loaded.setup+field",
                     }));
    // Taken from the "Data" block; a new screen has "1 0 0 0 1 0".
    EXPECT_EQ(s->GetFlagsString(), "1 0 0 1 1 0");
    auto first = Cast<TRefObj>(s->FindGameObject("First"));
    auto second = s->FindGameObject("Second");
    auto inner = Cast<TRefObj>(s->FindGameObject("Inner"));
    auto dup = s->FindGameObject("Dup");
    ASSERT_TRUE(first && second && inner && dup);
    EXPECT_EQ(first->Target, second);  // the id was read later in the file
    // An id that matches nothing leaves the reference null and is reported, while the rest of the
    // file still loads.
    EXPECT_EQ(inner->Target, nullptr);
    EXPECT_TRUE(reports.Has("No object of id '99' for field 'Target' of 'Inner' in '" + s->FileUrl + "'"));
    // Ids 1, 2 and 3 are taken when Dup is read, so it gets 4. Second keeps its 2, which is why
    // the reference of First still leads to Second.
    EXPECT_EQ(dup->Id, 4);
    EXPECT_TRUE(reports.Has("Duplicate Object Id '2'!"));
    // Bound by name, not by id: the field is called Second, and so is the object.
    EXPECT_EQ(s->Second, second);
    // The first number of "Layers = 2, 0" is the draw layer.
    EXPECT_EQ(second->DrawLayer, 2);
    // The bindings were queued as requests, and none may be left over once the set-up ends.
    EXPECT_TRUE(s->Requests.IsEmpty());
    EXPECT_EQ(sceneState.CurrLoadedScreen, nullptr);
}

TEST_F(ScreenFileTest, WithoutAFileTheSetupBuildsNothing) {
    auto s = SetUpScreen("Empty");
    // Neither the id check nor the finish hook runs when nothing was loaded, but the screen is
    // still bound and its setup hook still called.
    EXPECT_EQ(Log(), (std::vector<std::string>{"bind Empty", "Empty.setup"}));
    EXPECT_TRUE(s->Children.IsEmpty());
    EXPECT_EQ(s->FileUrl, dir.Str("Empty/Empty.AppScreen"));
    // The test never wrote this folder; the set-up made it, although there was no file to read.
    EXPECT_EQ(FileType(dir.Str("Empty")), FILETYPE_DIR);
}

TEST_F(ScreenFileTest, AGlobalMusicByNameOrAMusicOfItsOwn) {
    auto theme = New<TAppMusic>();
    theme->Name = "Theme";
    // Registered before any screen is set up, since a name in the "Data" block is looked up among
    // the global musics.
    SoundManager::AddGlobalMusic(theme);
    struct Case {
        const char* data;
        bool global;
        const char* name;
    } cases[] = {
        {"Data{\n\tMusic = \"Theme\"\n}\n", true, "Theme"},
        {"Data{\n\tMusic{\n\t\tId = 4\n\t\tName = \"Own\"\n\t\tUrl = \"\"\n\t}\n}\n", false, "Own"},
        {"Data{\n\tMusic = \"Nothing\"\n}\n", false, nullptr},
        {"Data{\n}\n", false, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Each case writes over the file of the one before, including what SaveScreen left there.
        WriteScreenFile("Music", c.data);
        auto s = SetUpScreen("Music");
        // None of these blocks has a Flags line, so the defaults must stand.
        EXPECT_EQ(s->GetFlagsString(), "1 0 0 0 1 0");
        if (!c.name) {
            EXPECT_EQ(s->ScreenMusic, nullptr);
            continue;
        }
        ASSERT_TRUE(s->ScreenMusic);
        EXPECT_EQ(s->ScreenMusic->Name, c.name);
        // Compares identity, not names: a global music is shared with the registry, while a block
        // makes an object of the screen's own.
        EXPECT_EQ(s->ScreenMusic == theme, c.global);
        s->Prepare();
        ASSERT_TRUE(soundState.CurrMusic);
        // The sound state is not reset between cases, so "Own" has to take over from the "Theme"
        // of the first case.
        EXPECT_EQ(soundState.CurrMusic->Sound, s->ScreenMusic);

        // Saved again: the name of a global music, else a block of the music's own.
        s->SaveScreen(0);
        auto back = LoadBlockFile(s->FileUrl);
        auto data = GetBlockFile(back, "Data");
        Ref<TBlockFile> music = data->GetBlockNO_NEW("Music");
        ASSERT_TRUE(music);
        // An entry written as Music = "Theme" reads back with MyType 1, a braced Music block with
        // 0.
        EXPECT_EQ(music->MyType, c.global ? 1 : 0);
        EXPECT_EQ(c.global ? music->GetString(0) : GetBFString(music, "Name"), c.name);
    }
}

TEST_F(ScreenFileTest, ASavedScreenReadsBackPlainOrScrambled) {
    for (int scrambled : {0, 1}) {
        SCOPED_TRACE(scrambled);
        auto s = New<TFileScreen>();
        s->Name = "Round";
        // This is the fourth digit of the flags checked below, the only one that differs from the
        // defaults.
        s->isAutoFindFields = 1;
        auto first = MakeRef();
        first->Name = "First";
        first->Id = 1;
        auto second = MakeRef();
        second->Name = "Second";
        second->Id = 2;
        // A negative layer, so that the sign has to survive the file as well.
        second->SetDrawLayer(-3);
        auto skipped = MakeRef();
        // Keeps the object out of the file: two OBJECT blocks are expected for three children, and
        // two children after reading back.
        skipped->isNotSaved = 1;
        s->AddChild(first);
        s->AddChild(second);
        s->AddChild(skipped);
        first->Target = second;
        // On the second pass this overwrites the plain file of the first with the scrambled one.
        s->SaveScreen(scrambled);
        EXPECT_EQ(s->FileUrl, dir.Str("Round/Round.AppScreen"));

        auto root = LoadBlockFile(s->FileUrl);
        std::vector<std::string> blocks;
        for (auto& b : root->SubFiles) blocks.push_back(b->name);
        EXPECT_EQ(blocks, (std::vector<std::string>{"DATA", "OBJECT", "OBJECT"}));  // the reader's letter case
        EXPECT_EQ(GetBFInt(root, "Data::Type"), 0);
        EXPECT_EQ(GetBFString(root, "Data::Flags"), "1 0 0 1 1 0");
        // Looks at the raw bytes, because LoadBlockFile reads both forms and would hide the
        // difference. Searching backwards from position 0 can only match at the very start, so
        // this is a "starts with" test.
        std::string text = *LoadBytes(s->FileUrl);
        EXPECT_EQ(text.rfind("%%", 0) == 0, scrambled == 1);

        g_log.clear();
        auto back = SetUpScreen("Round");
        auto bf = Cast<TRefObj>(back->FindGameObject("First"));
        ASSERT_TRUE(bf);
        // The reference went through the file as an id, so it must lead to the newly made Second
        // and not to the object that was saved.
        EXPECT_EQ(bf->Target, back->FindGameObject("Second"));
        EXPECT_EQ(back->Second, bf->Target);
        EXPECT_EQ(back->Second->DrawLayer, -3);
        EXPECT_EQ(back->Children.Count(), 2);
    }
}

// A request that queues a second one while it runs.
class TChainRequest : public TAppRequest {
public:
    int step = 0;
    int Run() override {
        g_log.push_back("run " + std::to_string(step));
        // Only step 1 queues another request. The new one has step 3, so the chain stops there.
        if (step == 1) {
            auto next = New<TChainRequest>();
            next->step = 3;
            // Screen is a weak reference; the lock holds here because the test keeps the screen
            // alive while its requests run.
            Screen.lock()->Requests.AddLast(next);
        }
        return 0;
    }
};

TEST_F(ScreenFileTest, RequestsRunInTheirOrderEachOnceAndThoseTheyQueueToo) {
    auto s = New<TAppScreen>();
    for (int step : {1, 2}) {
        auto r = New<TChainRequest>();
        r->step = step;
        r->Screen = s;
        s->Requests.AddLast(r);
    }
    // A request with nothing filled in: it must run without effect and leave the queue like the
    // others.
    s->Requests.AddLast(New<TAppRequest_IntLabelPointer>());
    s->ResolveRequests();
    // Step 3 was appended while step 1 ran, so it comes after step 2 but still within the same
    // ResolveRequests call.
    EXPECT_EQ(Log(), (std::vector<std::string>{"run 1", "run 2", "run 3"}));
    EXPECT_TRUE(s->Requests.IsEmpty());
}

TEST_F(ScreenFileTest, AFieldRequestForIdZeroFindsTheFirstObjectWithoutAnId) {
    auto s = New<TAppScreen>();
    auto holder = New<TRefObj>();
    // Holder comes first in the tree, but its id 5 keeps it from matching a search for 0.
    holder->Id = 5;
    auto plain = New<TRefObj>();  // id 0
    s->AddChild(holder);
    s->AddChild(plain);
    // Starts out bound to something else, so that the request has to replace a value and not
    // merely fill a null.
    holder->Target = holder;
    CreateRequest_FieldObject(s, *holder->FindField("Target"), holder, 0, 0);
    ASSERT_EQ(s->Requests.Count(), 1);
    // Held here so that the request can still be inspected after the queue has let go of it.
    auto r = Cast<TAppRequest_FieldObject>(s->Requests.First());
    s->ResolveRequests();
    EXPECT_EQ(holder->Target, plain);
    EXPECT_EQ(r->TheField, nullptr);  // freed after its run
    EXPECT_EQ(r->Obj.lock(), nullptr);
}

// A game type known only by its number.
class TNumbered : public TLogObj {
    EG_REFLECT(TNumbered)
    int GetType() override { return 1001; }
};

// An object whose class was never registered has no class info and shows as "?".
std::string ClassOf(const Ref<TAppObj>& o) { return o->GetClass() ? o->GetClass()->name : "?"; }

// The objects of a tree, depth first, as "Name:Class:Id".
std::vector<std::string> TreeOf(TAppObj& root) {
    std::vector<std::string> out;
    // The root is not part of its own list, so the trees compared below do not depend on the
    // screen's name.
    for (auto& o : root.GetAllObjects()) out.push_back(o->Name + ":" + ClassOf(o) + ":" + std::to_string(o->Id));
    return out;
}

// The fixture screen makes its objects in every way a file can: by class name, by a game type's
// number, by an engine kind's number, by importing a game-object file and from a prefab; its first
// object refers by id to the prefab instance at the end of the file.
TEST_F(ScreenFileTest, TheFixtureScreenMakesItsObjectsEveryWayAndBindsItsReference) {
    // The class name alone would not do: the instance handed over next supplies the number, 1001,
    // through GetType.
    RegisterClassOf<TNumbered>("TNumbered", "TLogObj");
    AddGameObjectType(New<TNumbered>());
    const std::string fixtures = std::string(EG_SOURCE_DIR) + "/tests/engine/scene/fixtures/";
    // Set before the prefab loads, whose Url begins with [BDIR].
    baseState.BDir = fixtures;
    baseState.AppScreensFolder = fixtures;
    auto crate = New<TGameObjectPrefab>();
    crate->Url = "[BDIR]Crate.GameObject";
    crate->LoadPrefab();
    ASSERT_TRUE(crate->Obj);
    // The prefab has to be in this list before the set-up, so that the file's instance can be tied
    // to it.
    sceneState.Prefabs.AddLast(crate);

    auto s = SetUpScreen("Fixture");
    const std::vector<std::string> tree = {
        "Pointer:TRefObj:1", "Numbered:TNumbered:2", "Sound:TAppSoundSource:3", "Lamp:TLogObj:5",
        "Bulb:TLogObj:6",    "Crate:TRefObj:4",      "Lid:TLogObj:0",
    };
    EXPECT_EQ(TreeOf(*s), tree);
    auto pointer = Cast<TRefObj>(s->FindGameObject("Pointer"));
    auto made = s->FindGameObject("Crate");
    ASSERT_TRUE(pointer && made);
    EXPECT_EQ(pointer->Target, made);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "Pointer.finish"), 1);  // bound after the end of loading
    EXPECT_EQ(made->IsPrefab, crate);
    EXPECT_FLOAT_EQ(made->Dim->x, 100);
    EXPECT_FLOAT_EQ(made->Dim->w, 0);  // the file's placement replaces the master's
    EXPECT_EQ(s->FindGameObject("Lamp")->MyEIUrl, fixtures);
    EXPECT_EQ(s->FindGameObject("Numbered")->GetType(), 1001);
    s->Start();
    // Only objects with a draw layer other than 0 are listed. Lamp precedes Pointer although it
    // follows it in the tree, so the order comes from the layers.
    EXPECT_EQ(Names(s->Objects_Draw), (std::vector<std::string>{"Lamp", "Pointer"}));

    // Saved elsewhere and set up again: the same tree, the prefab instance by its prefab.
    baseState.AppScreensFolder = dir.Str() + "/";
    // With FileUrl empty, SaveScreen makes the path from the folder and the new name, so the copy
    // lands in the temporary folder. BDir stays on the fixtures, because the prefab's Url still
    // needs it.
    s->FileUrl.clear();
    s->Name = "Copy";
    s->SaveScreen(0);
    auto root = LoadBlockFile(s->FileUrl);
    auto blocks = GetBlockFilesList(root, "Object");
    // Seven objects but five blocks at the top: Bulb and Lid are nested in others.
    ASSERT_EQ(blocks.Count(), 5);
    // An instance is saved by its prefab's Url in place of a type, so it has no Type entry.
    EXPECT_EQ(GetBFString(blocks.Last(), "Prefab"), "[BDIR]Crate.GameObject");
    EXPECT_FALSE(isBFEntry(blocks.Last(), "Type"));
    auto back = SetUpScreen("Copy");
    // The ids are part of the comparison, so saving and loading must not renumber anything.
    EXPECT_EQ(TreeOf(*back), tree);
    EXPECT_EQ(Cast<TRefObj>(back->FindGameObject("Pointer"))->Target, back->FindGameObject("Crate"));
}

}  // namespace
