#pragma once
// TAppScreen: the root of one scene (every screen and pop-up): its files, the pop-ups shown over
// it, the layer lists, the five input slots and the input lock.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/appobj.h"
#include "engine/scene/scene_state.h"
#include "engine/assets/asset.h"

namespace eg {

class TAppPopUp;
class TAppRequest;
class TUIObject;
class TAppMusic;
class TTxtFile;
class TAppSound;

// Installs the widgets' hooks and the script binder (ScreenUIHooks, ScriptGlobalBinder).
void SetScreenUIHooks(const ScreenUIHooks& hooks);
void SetScriptGlobalBinder(ScriptGlobalBinder binder);

class TAppScreen : public TAppObj {
public:
    std::string FileUrl;
    TList<Ref<TAppAsset>> Assets;
    TList<Ref<TAppRequest>> Requests;
    Ref<TTxtFile> TxtFile;
    std::string TextUrl;
    Ref<TAppMusic> ScreenMusic;
    TList<Ref<TAppPopUp>> PopUps;
    TAppObjList Objects_Draw;
    TAppObjList Objects_Update;
    int AreAssetsLoadedGlobaly = 1;
    int isLoadingOnDemand = 0;
    int isAutoFindFields = 0;
    int isAutoSetup = 1;
    int isNotSuspentionAware = 0;
    int isMouseDrawed = 1;
    int isLocked = 0;
    int LockedTime = 0;
    Ref<TUIObject> Clicked_UIObject;
    Ref<TUIObject> Over_UIObject;
    Ref<TUIObject> Hold_UIObject;
    Ref<TUIObject> HoldEnd_UIObject;
    Ref<TUIObject> OverEnd_UIObject;
    int isSetupedAllready = 0;
    // The names of the buttons whose click Escape and Return stand for ("EscapeButton" and
    // "ReturnButton" of the file's "Data" block); empty for none.
    std::string EscapeButton;
    std::string ReturnButton;

    const ClassInfo* GetClass() const override;

    virtual int Init(int id, const std::string& name);
    virtual int RegisterVariables() { return 0; }
    virtual std::string GetUrl();
    virtual int UpdateLock();
    virtual int UpdateScreen();
    virtual int ResetUI();
    virtual Ref<TUIObject> GetClickedUI();
    virtual Ref<TUIObject> GetHoldedUI();
    virtual Ref<TUIObject> GetOverUI();
    virtual Ref<TUIObject> GetReleasedUI();
    virtual Ref<TUIObject> GetLeftUI();
    virtual std::string GetTxt(int index);
    virtual std::vector<std::string> GetTxtArray();
    virtual int GetNewId();
    virtual int DrawFirst() { return 0; }
    virtual int DrawScreen();
    int Lock(int ms);
    int Unlock();
    virtual int ClearUIObjects();
    // Moves the object under the new parent; refused, with a notice, into the object's own subtree.
    virtual int MoveObject(const Ref<TAppObj>& object, const Ref<TAppObj>& newParent);
    virtual int BuildDrawObjectsList();
    virtual int BuildUpdateObjectsList();
    // Binds every game object of the tree, then the screen, to a script global of its name.
    virtual int RegisterScriptsData();
    // Ids and draw layers of the game objects of the tree.
    virtual int ClearIds();
    virtual int ClearLayers();
    // Numbers the objects without an id, skipping the ids that are in use.
    virtual int AutoIds();
    virtual int AutoLayers();
    virtual int UpdatePopUps();
    virtual int DrawPopUps();
    virtual int AddPopUp(const Ref<TAppPopUp>& popUp);
    virtual int RemovePopUp(const Ref<TAppPopUp>& popUp);
    virtual int HideAllPopUps();
    virtual int isPopUpShowed();
    virtual int isAnyPopUpHidingScreen();
    virtual int isPopUp(const Ref<TAppPopUp>& popUp);
    virtual int OnPrepare() { return 0; }
    virtual int OnLock() { return 0; }
    virtual int OnUnlock() { return 0; }
    virtual int OnLoadAssets() { return 0; }
    virtual int SetupText();
    virtual int SetupFolders();
    virtual int SetupFile();
    // Loads the pictures of the screen's image widgets now instead of through the loading queue.
    virtual int SetupNowImageAssets();
    virtual int SetupNow();
    virtual int PrepareMusic();
    virtual int PrepareAssets();
    virtual int PrepareChildren();
    int Prepare();
    // Runs and drops the queued requests, first queued first (one queued by a run runs too).
    virtual int ResolveRequests();
    virtual int Interface() { return 0; }
    // 0 while input that reaches the screen is to be dropped (locked; a pop-up while it animates).
    virtual int isTakingInput() { return isLocked ? 0 : 1; }
    // Writes the "Data" block and the saved children to FileUrl.
    virtual int SaveScreen(int scrambled);
    virtual int LoadCheckIds() { return 0; }
    // Reads FileUrl: settings, objects, script names, end of loading, requests, field binding.
    virtual int LoadScreen();
    virtual int AddAsset(const Ref<TAppAsset>& asset);

    // While LoadScreen reads the file, ids are checked against an index of the screen's game
    // objects instead of a walk of them all, and the layer lists are built once at the end.
    // CheckLoadedId answers false when no file is loading (the caller walks the objects).
    bool CheckLoadedId(TAppObj& object);
    // Enters the ids of an object and its subtree that joined without a check of their own.
    void NoteLoadedIds(TAppObj& object);

    // Takes the object and its subtree out of the layer lists: it is leaving the screen's tree.
    int DropFromLayerLists(TAppObj& object);
    // The same for several objects, in one search of each list; while the drops are held, the one
    // object form does nothing (the caller has taken its objects out this way).
    int DropFromLayerLists(const std::vector<const TAppObj*>& objects);
    void HoldLayerDrops(bool on);
    // While the screen itself is being freed, its layer lists are emptied (at the start and the
    // end) and the objects leaving them one by one are not searched for: that search made freeing
    // quadratic.
    void SetFreeingWhole(bool on);

    // Overrides of TAppObj.
    int SetupScript() override;
    int Setup() override;
    int UpdateType() final;
    int StartType() override;
    int FreeAssets() override;
    int Calculate() override;
    int OnAddChild(const Ref<TAppObj>& child) override;
    std::string GetFlagsString() override;
    int SetFlagsFromString(const std::string& text) override;
    // The "Data" block of the screen's file.
    int SaveType(const Ref<TBlockFile>& data) override;
    int SaveData(const Ref<TBlockFile>& data) override;
    // Reads the "Data" block below the file's root.
    int LoadData(const Ref<TBlockFile>& root) override;

private:
    // A walk of one layer list. An object that leaves the tree meanwhile is blanked out of the list
    // (the blanks go when the walk ends) and a rebuild of that list waits for the end of the walk,
    // so a hook may free or re-layer objects without the walk losing its place.
    struct ListWalk {
        int depth = 0;
        bool blanks = false;
        bool rebuild = false;
    };
    int WalkLayerList(TAppObjList& list, ListWalk& walk, bool draw);
    int DropFrom(TAppObjList& list, ListWalk& walk, const std::function<bool(const TAppObj*)>& leaving);
    ListWalk drawWalk_, updateWalk_;
    // Set while MoveObject moves an object inside this screen, which keeps it in the lists.
    bool movingInside_ = false;
    bool freeingWhole_ = false;
    int dropsHeld_ = 0;
    struct FileLoad {
        bool active = false, indexed = false, listsStale = false;
        std::unordered_set<int> ids;
        int maxId = 0;
    } fileLoad_;
};

void RegisterScreenClass();

}  // namespace eg
