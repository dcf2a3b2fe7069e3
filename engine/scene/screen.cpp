/*
 * Carries a screen from set-up through loading and preparation to its updates and drawing. Setup
 * works out the paths, reads the text and the block file and binds the script globals; Prepare
 * then readies pictures, assets, music and children. UpdateScreen and DrawScreen walk two lists
 * sorted by layer, which are derived from the object tree and must follow its changes. Because an
 * object's step may add, move or free objects during such a walk, changes to a list being walked
 * are blanked or put off until the walk ends. The input slots, the lock, the ids and the pop-up
 * stack are kept here too.
 */
#include "engine/scene/screen.h"

#include <algorithm>
#include <utility>

#include "engine/base/applog.h"
#include "engine/base/errors.h"
#include "engine/base/clock.h"
#include "engine/assets/residency.h"
#include "engine/assets/sound.h"
#include "engine/base/folders.h"
#include "engine/services/display.h"
#include "engine/scene/screen_list.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/txtfile.h"
#include "engine/scene/field_request.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/popup.h"
#include "engine/scene/lua_script.h"
#include "platform/files/files.h"
#include "platform/input/input.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

#include <unordered_set>

namespace eg {

namespace {
void ScreenLog(TAppScreen& s, const char* op) {
    if (baseState.isAppLoggingEnabled) AddAppLog("SCR " + s.Name + "." + op);
}

// Compared, not subtracted: layers come from files and may sit at either end of int.
int SortDrawFunc(const Ref<TAppObj>& a, const Ref<TAppObj>& b) { return (b->DrawLayer > a->DrawLayer) - (b->DrawLayer < a->DrawLayer); }
// Layers 1 and 5 give 1 - 0 = 1, layers 5 and 1 give -1, and equal layers give 0.
int SortUpdateFunc(const Ref<TAppObj>& a, const Ref<TAppObj>& b) {
    return (b->UpdateLayer > a->UpdateLayer) - (b->UpdateLayer < a->UpdateLayer);
}

void BindScreenGlobal(const std::string& name, const Ref<Object>& object) {
    if (sceneState.Hooks.ScriptBinder)
        sceneState.Hooks.ScriptBinder(name, object);
    else
        BindScriptGlobal(name, object);
}

// 1 when o is object or stands below it (the parent chain of a subtree that has just left its
// parent still ends at the subtree's top).
bool IsInSubtree(const TAppObj* o, const TAppObj& object) {
    // The climb starts at o itself, so the top of the subtree counts as inside it; a null o gives
    // false.
    while (o) {
        if (o == &object) return true;
        o = o->Parent.lock().get();
    }
    return false;
}

// The screen's file is being read: CurrLoadedScreen names it until the end, however the load ends.
struct LoadingScreen {
    explicit LoadingScreen(const Ref<TAppScreen>& s) { sceneState.CurrLoadedScreen = s; }
    ~LoadingScreen() { sceneState.CurrLoadedScreen.reset(); }
    // Not copyable, because the destructor of a copy would clear CurrLoadedScreen while the load
    // is still going on.
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;
};

}  // namespace

void SetScriptGlobalBinder(ScriptGlobalBinder binder) { sceneState.Hooks.ScriptBinder = std::move(binder); }

const ClassInfo* TAppScreen::GetClass() const { return FindClass("TAppScreen"); }

int TAppScreen::Init(int id, const std::string& name) {
    // Name must be in place before any set-up, since the folder, the file paths and the script
    // global are all built from it.
    Id = id;
    Name = name;
    RegisterVariables();
    ScreenList::AddScreen(Self<TAppScreen>());
    return 0;
}

std::string TAppScreen::GetUrl() { return baseState.AppScreensFolder + Name + "/"; }

// ---- Set-up ----

int TAppScreen::Setup() {
    ScreenLog(*this, "Setup()");
    if (isSetupedAllready) return 0;
    // Raised before the steps run, so a Setup reached again from one of them, such as OnSetup,
    // returns at once.
    isSetupedAllready = 1;
    // The order matters: this step fills FileUrl and TextUrl, which SetupText and SetupFile read,
    // and OnSetup comes after the file so that it finds the loaded objects.
    SetupFolders();
    SetupText();
    SetupFile();
    SetupScript();
    OnSetup();
    SetupChildren();
    return 0;
}

int TAppScreen::SetupNow() {
    ScreenLog(*this, "SetupNow()");
    // Its pictures too are held by it, so that they can go once it is no longer shown.
    const bool holds = !SettingUpFor();
    // Claimed only when no other set-up holds the pictures; inside an outer set-up the outer
    // holder stays, and it is not cleared here either.
    if (holds) SetSettingUpFor(this);
    Setup();
    if (holds) SetSettingUpFor(nullptr);
    SetupNowImageAssets();
    return 0;
}

// The image widgets live above the scene and are reached through their reflected field and method.
int TAppScreen::SetupNowImageAssets() {
    for (auto& o : GetAllObjects()) {
        if (!IsInstanceOf(o.get(), "TUIImage")) continue;
        const ClassInfo* c = o->GetClass();
        // The flag is set before Reload is called, and either step is skipped when the class does
        // not offer that field or method.
        if (const FieldInfo* f = c->FindField("isLoadNowOn"); f && f->setText) f->setText(*o, "1");
        if (const MethodInfo* m = c->FindMethod("Reload")) m->call(*o);
    }
    return 0;
}

int TAppScreen::SetupScript() {
    BindScreenGlobal(Name, Self<TAppScreen>());
    return 0;
}

int TAppScreen::SetupFolders() {
    // GetUrl ends in a slash, so for a screen named "Menu" the folder "Menu/" is made first and
    // FileUrl then becomes "Menu/Menu.AppScreen" below the screens folder.
    FileUrl = GetUrl();
    if (FileType(FileUrl) != FILETYPE_DIR) CreateDir(FileUrl);
    FileUrl = FileUrl + Name + ".AppScreen";
    TextUrl = baseState.AppLocalFolder + "txt/" + Name + ".txt";
    if (sceneState.AutoSaveScreensTextFiles && FileType(TextUrl) == FILETYPE_NONE) SaveText("", TextUrl);
    return 0;
}

int TAppScreen::SetupText() {
    // Without a file TxtFile is left alone, and while it is empty GetTxt answers "" for any index.
    if (!TextUrl.empty() && FileType(TextUrl) != FILETYPE_NONE) TxtFile = LoadTxtFile(TextUrl);
    return 0;
}

std::string TAppScreen::GetTxt(int index) { return TxtFile ? ReadTxtData(TxtFile, index) : ""; }

std::vector<std::string> TAppScreen::GetTxtArray() {
    // One empty line rather than no lines, so a caller may read the first element even when there
    // is no text.
    if (!TxtFile) return {""};
    return TxtFile->txt;
}

int TAppScreen::SetupFile() {
    // A screen without a file is no error: it keeps its default flags, and the steps that end
    // LoadScreen, such as running the requests, do not happen.
    if (FileType(FileUrl) != FILETYPE_NONE) LoadScreen();
    return 0;
}

// ---- The screen's file ----

int TAppScreen::SaveScreen(int scrambled) {
    if (FileUrl.empty()) {
        // Never set up: the file goes where the set-up would look for it.
        FileUrl = GetUrl();
        if (FileType(FileUrl) != FILETYPE_DIR) CreateDir(FileUrl);
        FileUrl += Name + ".AppScreen";
    }
    Ref<TBlockFile> root = CreateBlockFile(FileUrl);
    // The screen's own values go into a "Data" block inside the root, where LoadData looks for
    // them; the children are saved on the root itself.
    Ref<TBlockFile> data = CreateBlockFile("Data", root);
    SaveType(data);
    SaveData(data);
    SaveChildren(root);
    SaveBlockFile(root, scrambled);
    return 0;
}

int TAppScreen::SaveType(const Ref<TBlockFile>& data) {
    AddIntToBlock(data, "Type", 0, 0);
    return 0;
}

int TAppScreen::SaveData(const Ref<TBlockFile>& data) {
    AddStringToBlock(data, "Flags", GetFlagsString(), 0);
    if (!EscapeButton.empty()) AddStringToBlock(data, "EscapeButton", EscapeButton, 0);
    if (!ReturnButton.empty()) AddStringToBlock(data, "ReturnButton", ReturnButton, 0);
    if (ScreenMusic) {
        // Global music is written as a plain "Music" value holding its name, the screen's own as a
        // block called "Music"; LoadData tells the two apart by this form.
        if (SoundManager::isMusicGlobal(ScreenMusic)) AddStringToBlock(data, "Music", ScreenMusic->Name, 0);
        else ScreenMusic->SaveData(CreateBlockFile("Music", data));
    }
    return 0;
}

int TAppScreen::LoadData(const Ref<TBlockFile>& root) {
    Ref<TBlockFile> data = GetBlockFile(root, "Data");
    SetFlagsFromString(GetBFString(data, "Flags", 0));
    EscapeButton = GetBFString(data, "EscapeButton", 0);
    ReturnButton = GetBFString(data, "ReturnButton", 0);
    std::string music = GetBFString(data, "Music", 0);
    // The name is tried first, and the block only when the name is empty. With neither in the
    // file, ScreenMusic stays as it was.
    if (!music.empty()) {
        ScreenMusic = GetGlobalAppMusic(music);
    } else if (Ref<TBlockFile> own = data->GetBlockNO_NEW("Music"); own && own->MyType == 0) {
        auto m = New<TAppMusic>();
        m->LoadData(own);
        ScreenMusic = m;
    }
    return 0;
}

int TAppScreen::LoadScreen() {
    ScreenLog(*this, "LoadScreen()");
    LoadingScreen loading(Self<TAppScreen>());
    Ref<TBlockFile> root = LoadBlockFile(FileUrl);
    LoadData(root);
    {
        ObjectFileScope scope(FileUrl);
        // A fresh record, so that no ids or marks of an earlier load remain. While active is set,
        // OnAddChild only marks the layer lists as stale and CheckLoadedId works from the id
        // index.
        fileLoad_ = FileLoad{};
        fileLoad_.active = true;
        LoadChildren(root);
        // Copied out first, because the next line wipes the record and ends the loading state
        // before the lists are built.
        const bool stale = fileLoad_.listsStale;
        fileLoad_ = FileLoad{};
        if (stale) {
            BuildDrawObjectsList();
            BuildUpdateObjectsList();
        }
    }
    LoadCheckIds();
    RegisterScriptsData();
    FinishLoading();
    // Run after the children are loaded, so a request can find an object that stands later in the
    // file than the one that asked.
    ResolveRequests();
    if (isAutoFindFields) AutoRegisterFields();
    return 0;
}

int TAppScreen::ResolveRequests() {
    while (!Requests.IsEmpty()) {
        Ref<TAppRequest> r = Requests.First();
        // Taken off the queue before it runs, so Run may queue further requests; the loop goes on
        // until none is left.
        Requests.Erase(Requests.begin());
        r->Run();
    }
    return 0;
}

int TAppScreen::RegisterScriptsData() {
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o)) BindScreenGlobal(o->Name, o);
    // Bound after the objects, so if one of them bears the screen's name, the global ends up
    // meaning the screen.
    BindScreenGlobal(Name, Self<TAppScreen>());
    return 0;
}

// ---- Start, preparation ----

int TAppScreen::StartType() {
    BuildDrawObjectsList();
    BuildUpdateObjectsList();
    return 0;
}

int TAppScreen::PrepareAssets() {
    // Global assets were handed to ScreenList by AddAsset, so the screen neither loads them here
    // nor frees them in FreeAssets.
    if (AreAssetsLoadedGlobaly) return 0;
    for (auto& a : Assets) a->Load();
    return 0;
}

int TAppScreen::PrepareChildren() {
    // A copy is walked, so a child's Prepare may add or remove children of the screen without
    // disturbing the loop.
    auto kids = Children;
    for (auto& c : kids)
        if (auto g = Cast<TGameObject>(c)) g->Prepare();
    return 0;
}

int TAppScreen::Prepare() {
    ScreenLog(*this, "Prepare()");
    // Pictures and assets come before the hooks and the children's Prepare, which can then rely on
    // them being there.
    PreparePictures(static_cast<const TAppScreen*>(this));
    PrepareAssets();
    BuildDrawObjectsList();
    BuildUpdateObjectsList();
    PrepareMusic();
    PrepareChildrenFirst();
    OnPrepare();
    PrepareChildren();
    CalculateChildren();
    PrepareDelta();
    return 0;
}

int TAppScreen::PrepareMusic() {
    if (ScreenMusic) PlayAppMusic(ScreenMusic, 0.0f, 1);
    return 0;
}

int TAppScreen::FreeAssets() {
    if (AreAssetsLoadedGlobaly) return 0;
    for (auto& a : Assets) a->Free();
    return 0;
}

int TAppScreen::AddAsset(const Ref<TAppAsset>& asset) {
    Assets.AddLast(asset);
    // The flag is read at the moment of adding, so it has to be set before the first asset is
    // added; setting it later hands over nothing already in the list.
    if (AreAssetsLoadedGlobaly) ScreenList::AddGlobalAsset(asset);
    return 0;
}

// ---- Per frame ----

int TAppScreen::UpdateScreen() {
    // A disabled screen skips the whole update, including the emptying of the input slots and the
    // check for the end of a timed lock.
    if (!isEnabled) return 0;
    OnUpdateStart();
    UpdateType();
    UpdateOwn();
    OnUpdate();
    WalkLayerList(Objects_Update, updateWalk_, false);
    UpdateChildren();
    OnUpdateEnd();
    return 0;
}

int TAppScreen::UpdateType() {
    // The slots are emptied before the objects take their own steps, so a click noted in one frame
    // is not reported again in the next.
    ResetUI();
    UpdateLock();
    return 0;
}

int TAppScreen::UpdateLock() {
    // LockedTime 0 means a lock without an end, which only a call of Unlock lifts. Otherwise the
    // lock goes at the first update whose clock is past the time, not equal to it.
    if (isLocked && LockedTime != 0 && AppMilliSecs() > LockedTime) Unlock();
    return 0;
}

int TAppScreen::DrawScreen() {
    if (!isEnabled) return 0;
    // The screen's placement is worked out before the children's, which start from the base values
    // it sets.
    Calculate();
    CalculateChildren();
    DrawSettings();
    DrawFirst();
    WalkLayerList(Objects_Draw, drawWalk_, true);
    // The screen's own Draw follows the objects, so what it draws lies over them; DrawFirst is the
    // place for what belongs beneath.
    Draw();
    return 0;
}

int TAppScreen::Calculate() {
    // The neutral start for the placement of what stands below: no offset, no rotation, and
    // factors of 1 for alpha and both scales.
    sceneState.TAppObj.Bx = 0; sceneState.TAppObj.By = 0; sceneState.TAppObj.BR = 0; sceneState.TAppObj.BA = 1; sceneState.TAppObj.BSX = 1; sceneState.TAppObj.BSY = 1;
    ColorRed = ColorGreen = ColorBlue = 255;
    x = Dim->x;
    y = Dim->y;
    ScaleX = TFR->sx;
    ScaleY = TFR->sy;
    Rotation = TFR->Rotation;
    Alpha = RGB->a;
    return 0;
}

int TAppScreen::OnAddChild(const Ref<TAppObj>&) {
    if (fileLoad_.active) {
        // Adding 200 objects from a file thus costs one rebuild of each list at the end of the
        // load instead of 200.
        fileLoad_.listsStale = true;
        return 0;
    }
    BuildDrawObjectsList();
    BuildUpdateObjectsList();
    return 0;
}

// ---- Input slots and lock ----

int TAppScreen::ResetUI() {
    Clicked_UIObject.reset();
    Over_UIObject.reset();
    Hold_UIObject.reset();
    HoldEnd_UIObject.reset();
    OverEnd_UIObject.reset();
    return 0;
}

void SetScreenUIHooks(const ScreenUIHooks& hooks) { sceneState.Hooks.UI = hooks; }

Ref<TUIObject> TAppScreen::GetClickedUI() {
    if (isLocked) return nullptr;
    if (Clicked_UIObject) {
        // The sound and the hook run on each call that finds a widget, and the slot is not emptied
        // here, so asking twice in one frame plays the sound twice.
        if (sceneState.GlobalClickSound) PlayAppSound(sceneState.GlobalClickSound, 1, 1, 1, 0, 0, 1, 75);
        if (sceneState.Hooks.UI.clicked) sceneState.Hooks.UI.clicked(Clicked_UIObject);
    }
    return Clicked_UIObject;
}

Ref<TUIObject> TAppScreen::GetHoldedUI() { return isLocked ? nullptr : Hold_UIObject; }

Ref<TUIObject> TAppScreen::GetOverUI() {
    if (isLocked) return nullptr;
    if (sceneState.Hooks.UI.hovered) sceneState.Hooks.UI.hovered(Over_UIObject);
    return Over_UIObject;
}
Ref<TUIObject> TAppScreen::GetReleasedUI() { return isLocked ? nullptr : HoldEnd_UIObject; }
Ref<TUIObject> TAppScreen::GetLeftUI() { return isLocked ? nullptr : OverEnd_UIObject; }

int TAppScreen::ClearUIObjects() {
    if (!sceneState.Hooks.UI.clear) return 0;
    for (auto& o : FindAllObjects2()) sceneState.Hooks.UI.clear(*o);
    return 0;
}

int TAppScreen::Lock(int ms) {
    ScreenLog(*this, "Lock()");
    // Lock(500) at clock 1000 sets 1500, and Lock(0) locks without an end. A second call replaces
    // the earlier end time rather than adding to it.
    LockedTime = ms != 0 ? AppMilliSecs() + ms : 0;
    isLocked = 1;
    OnLock();
    return 0;
}

int TAppScreen::Unlock() {
    LockedTime = 0;
    isLocked = 0;
    OnUnlock();
    return 0;
}

// ---- Objects ----

namespace {
void NoteId(std::unordered_set<int>& ids, int& maxId, const TAppObj& o) {
    // Id 0 stands for "no id yet" and may occur many times, so it is not noted and cannot count as
    // a duplicate.
    if (!dynamic_cast<const TGameObject*>(&o) || o.Id == 0) return;
    ids.insert(o.Id);
    maxId = std::max(maxId, o.Id);
}
}  // namespace

bool TAppScreen::CheckLoadedId(TAppObj& object) {
    FileLoad& f = fileLoad_;
    if (!f.active) return false;
    // The index is made once per load, at the first check. The object itself is left out, since it
    // may already be in the tree and would otherwise clash with its own id.
    if (!f.indexed) {
        f.indexed = true;
        for (auto& o : GetAllObjects())
            if (o.get() != &object) NoteId(f.ids, f.maxId, *o);
    }
    if (f.ids.count(object.Id)) {
        Warning("Duplicate Object Id '" + std::to_string(object.Id) + "'!");
        // With ids 1, 2 and 7 noted, a second 2 becomes 8; NoteId then raises maxId to 8, so the
        // next duplicate gets 9.
        object.Id = f.maxId + 1;
    }
    NoteId(f.ids, f.maxId, object);
    return true;
}

void TAppScreen::NoteLoadedIds(TAppObj& object) {
    FileLoad& f = fileLoad_;
    if (!f.active || !f.indexed) return;  // the index, when it is made, finds them itself
    // The top and everything below it are noted, so that ids read later in the same load are
    // checked against the whole subtree.
    NoteId(f.ids, f.maxId, object);
    for (auto& o : object.GetAllObjects()) NoteId(f.ids, f.maxId, *o);
}

int TAppScreen::GetNewId() {
    int maxId = 0;
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o) && o->Id > maxId) maxId = o->Id;
    // One above the highest, so gaps are not filled: ids 1, 2 and 7 give 8, and a screen without
    // game objects gives 1.
    return maxId + 1;
}

int TAppScreen::BuildDrawObjectsList() {
    // Clearing the list during a walk would pull the entries from under its loop, so the wish is
    // only noted and WalkLayerList rebuilds at the end.
    if (drawWalk_.depth) {
        drawWalk_.rebuild = true;
        return 0;
    }
    Objects_Draw.Clear();
    for (auto& o : GetAllObjects())
        if (o->DrawLayer != 0 && o->Dim) Objects_Draw.AddLast(o);  // a freed object has no records
    Objects_Draw.Sort(SortDrawFunc, false);
    return 0;
}

int TAppScreen::BuildUpdateObjectsList() {
    // Each list has its own walk record, so a change of draw layers during an update rebuilds the
    // draw list at once while this one waits.
    if (updateWalk_.depth) {
        updateWalk_.rebuild = true;
        return 0;
    }
    Objects_Update.Clear();
    for (auto& o : GetAllObjects())
        if (o->UpdateLayer != 0 && o->Dim) Objects_Update.AddLast(o);
    Objects_Update.Sort(SortUpdateFunc, false);
    return 0;
}

int TAppScreen::WalkLayerList(TAppObjList& list, ListWalk& walk, bool draw) {
    // A count and not a flag, because an object's step may start another walk of the same list;
    // only the outermost one may tidy up.
    ++walk.depth;
    for (auto& entry : list) {
        if (!entry) continue;
        Ref<TAppObj> o = entry;  // its own step may blank the entry
        if (draw) o->Draw();
        else o->Update();
    }
    if (--walk.depth == 0) {
        // Blanks go first, then a rebuild that was asked for takes place. Objects added during the
        // walk therefore get their first turn in the next one.
        if (walk.blanks) {
            walk.blanks = false;
            list.Items().remove(nullptr);
        }
        if (walk.rebuild) {
            walk.rebuild = false;
            if (draw) BuildDrawObjectsList();
            else BuildUpdateObjectsList();
        }
    }
    return 0;
}

int TAppScreen::DropFrom(TAppObjList& list, ListWalk& walk, const std::function<bool(const TAppObj*)>& leaving) {
    auto& items = list.Items();
    for (auto it = items.begin(); it != items.end();) {
        if (!*it || !leaving(it->get())) {
            ++it;
        } else if (walk.depth) {
            // Blanked instead of erased, so the loop of the running walk keeps a valid position
            // and simply passes over the entry.
            it->reset();
            walk.blanks = true;
            ++it;
        } else {
            it = items.erase(it);
        }
    }
    return 0;
}

int TAppScreen::DropFromLayerLists(TAppObj& object) {
    // Nothing is dropped when the object stays in this screen, when the lists are emptied as a
    // whole anyway, or while drops are held back for the batch version below.
    if (movingInside_ || freeingWhole_ || dropsHeld_ > 0) return 0;
    auto leaving = [&](const TAppObj* o) { return IsInSubtree(o, object); };
    DropFrom(Objects_Draw, drawWalk_, leaving);
    DropFrom(Objects_Update, updateWalk_, leaving);
    return 0;
}

int TAppScreen::DropFromLayerLists(const std::vector<const TAppObj*>& objects) {
    if (movingInside_ || freeingWhole_ || objects.empty()) return 0;
    // One pass over each list serves the whole batch, each entry climbing its parents until it
    // meets one of these tops. The pointers are only compared, and a hold on drops does not stop
    // this version.
    const std::unordered_set<const TAppObj*> tops(objects.begin(), objects.end());
    auto leaving = [&](const TAppObj* o) {
        for (; o; o = o->Parent.lock().get())
            if (tops.count(o)) return true;
        return false;
    };
    DropFrom(Objects_Draw, drawWalk_, leaving);
    DropFrom(Objects_Update, updateWalk_, leaving);
    return 0;
}

// Holds are counted, so they may be nested; each call with true needs its call with false, or
// single drops stay switched off.
void TAppScreen::HoldLayerDrops(bool on) { dropsHeld_ += on ? 1 : -1; }

// Emptied at the start and again at the end, in case a hook built the lists anew meanwhile.
void TAppScreen::SetFreeingWhole(bool on) {
    // While this is set, both versions of DropFromLayerLists return at once, which spares a search
    // of the lists for each object being freed.
    freeingWhole_ = on;
    for (auto [list, walk] : {std::pair{&Objects_Draw, &drawWalk_}, std::pair{&Objects_Update, &updateWalk_}}) {
        if (walk->depth == 0) {
            list->Clear();
            continue;
        }
        // A walk is on: its entries are blanked, and go when it ends.
        for (auto& entry : list->Items()) entry.reset();
        walk->blanks = !list->IsEmpty();
    }
}

int TAppScreen::MoveObject(const Ref<TAppObj>& object, const Ref<TAppObj>& newParent) {
    if (!object || !newParent) return 0;
    // Such a move would cut the branch off from the screen and close it into a ring.
    if (object->isChild(newParent)) {
        ShowDisplayNotice("Object '" + object->Name + "' can't be moved into one of it's children!");
        return 0;
    }
    // Moved within this screen, the object keeps its place in the layer lists.
    movingInside_ = newParent->GetRoot().get() == this;
    // The mark is up only around RemoveChild, where the drop would happen. Going to another screen
    // it stays down, so the entries here are removed.
    if (auto p = object->GetParent()) p->RemoveChild(object);
    movingInside_ = false;
    newParent->AddChild(object);
    return 0;
}

int TAppScreen::ClearIds() {
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o)) o->Id = 0;
    return 0;
}

int TAppScreen::AutoIds() {
    std::unordered_set<int> used;
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o) && o->Id != 0) used.insert(o->Id);
    // Ids already given are kept and the gaps filled in tree order: 2, 0, 0, 4 becomes 2, 1, 3, 4.
    int next = 1;
    for (auto& o : GetAllObjects()) {
        if (!Cast<TGameObject>(o) || o->Id != 0) continue;
        while (used.count(next)) ++next;
        o->Id = next++;
    }
    return 0;
}

int TAppScreen::ClearLayers() {
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o)) o->DrawLayer = 0;
    // Layer 0 keeps an object out of the draw list, so the rebuild leaves only objects that are
    // not game objects and have a layer of their own.
    BuildDrawObjectsList();
    return 0;
}

int TAppScreen::AutoLayers() {
    int layer = 1;
    // Numbered 1, 2, 3 and so on in the order GetAllObjects gives them; objects of other kinds use
    // up no number, and update layers are untouched.
    for (auto& o : GetAllObjects())
        if (Cast<TGameObject>(o)) o->DrawLayer = layer++;
    BuildDrawObjectsList();
    return 0;
}

// ---- Pop-up stack ----

int TAppScreen::UpdatePopUps() {
    if (!PopUps.IsEmpty()) {
        // Only the topmost pop-up is updated, though all are drawn. The reference held here keeps
        // it alive if its update takes it off the stack.
        Ref<TAppPopUp> top = PopUps.Last();
        top->Update();
    }
    return 0;
}

int TAppScreen::DrawPopUps() {
    auto list = PopUps;
    for (auto& p : list) p->DrawScreen();
    return 0;
}

int TAppScreen::AddPopUp(const Ref<TAppPopUp>& popUp) {
    // Keys are flushed whenever the stack changes, so a press made before the change is not read
    // again by whoever has the input next.
    FlushKeys();
    PopUps.AddLast(popUp);
    return 0;
}

int TAppScreen::RemovePopUp(const Ref<TAppPopUp>& popUp) {
    FlushKeys();
    PopUps.Remove(popUp);
    return 0;
}

int TAppScreen::HideAllPopUps() {
    FlushKeys();
    // Hide may take a pop-up off the stack, so a copy is walked; the Clear afterwards removes
    // whatever is still there.
    auto list = PopUps;
    for (auto& p : list) p->Hide();
    PopUps.Clear();
    return 0;
}

int TAppScreen::isPopUpShowed() { return PopUps.IsEmpty() ? 0 : 1; }

int TAppScreen::isAnyPopUpHidingScreen() {
    for (auto& p : PopUps)
        if (p->isScreenAtBackDrawed == 0) return 1;
    return 0;
}

int TAppScreen::isPopUp(const Ref<TAppPopUp>& popUp) { return PopUps.Contains(popUp) ? 1 : 0; }

// ---- Flags text ----

std::string TAppScreen::GetFlagsString() {
    // The order is the file format: SetFlagsFromString reads by position, so a new flag belongs at
    // the end of both lists, with its limit of 6 raised.
    return std::to_string(isEnabled) + " " + std::to_string(isUpdatedWithDraw) + " " +
           std::to_string(isLoadingOnDemand) + " " + std::to_string(isAutoFindFields) + " " +
           std::to_string(isAutoSetup) + " " + std::to_string(isNotSuspentionAware);
}

int TAppScreen::SetFlagsFromString(const std::string& text) {
    int* flags[] = {&isEnabled, &isUpdatedWithDraw, &isLoadingOnDemand, &isAutoFindFields, &isAutoSetup,
                    &isNotSuspentionAware};
    auto p = ExplodeText(text, " ");
    // Missing values leave their flags alone and extra ones are ignored: "1 0" sets isEnabled to 1
    // and isUpdatedWithDraw to 0, and the other four stay.
    for (size_t i = 0; i < p.size() && i < 6; ++i) *flags[i] = TextToInt(p[i]);
    return 0;
}

void RegisterScreenClass() {
    // GetClass looks the class up by this same name, so the two strings must agree.
    RegisterClassOf<TAppScreen>("TAppScreen", "TAppObj");
}

}  // namespace eg
