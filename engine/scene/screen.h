#pragma once
// TAppScreen: the root of one scene (every screen and pop-up): its files, the pop-ups shown over
// it, the layer lists, the five input slots and the input lock.
#include <string>
#include <vector>

#include "engine/scene/appobj.h"
#include "engine/assets/asset.h"

namespace eg {

class TAppPopUp;
class TUIObject;
class TAppMusic;
class TTxtFile;
class TAppSound;

// The widgets live above the scene. engine/ui installs what the screen's getters need of them: the
// game-wide hooks run for a clicked or hovered widget (the hover one also with none, when nothing is
// hovered) and the clearing of one object's pointer state (objects that are no widgets ignore it).
struct ScreenUIHooks {
    void (*clicked)(const Ref<TUIObject>& widget) = nullptr;
    void (*hovered)(const Ref<TUIObject>& widget) = nullptr;
    void (*clear)(TAppObj& object) = nullptr;
};
void SetScreenUIHooks(const ScreenUIHooks& hooks);

class TAppScreen : public TAppObj {
public:
    std::string FileUrl;
    TList<Ref<TAppAsset>> Assets;
    TList<Ref<Object>> Requests;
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

    static inline Ref<TAppScreen> CurrLoadedScreen;
    // Played for every clicked widget a screen hands out; none unless the game sets one.
    static inline Ref<TAppSound> GlobalClickSound;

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
    virtual int BuildDrawObjectsList();
    virtual int BuildUpdateObjectsList();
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
    virtual int SetupNow();
    virtual int PrepareMusic() { return 0; }
    virtual int PrepareAssets();
    virtual int PrepareChildren();
    int Prepare();
    virtual int Interface() { return 0; }
    virtual int SaveScreen(int scrambled);
    virtual int LoadScreen() { return 0; }
    virtual int AddAsset(const Ref<TAppAsset>& asset);

    // Overrides of TAppObj.
    int Setup() override;
    int UpdateType() override;
    int StartType() override;
    int Calculate() override;
    int OnAddChild(const Ref<TAppObj>& child) override;
    int CalculateChildren() override;
    std::string GetFlagsString() override;
    int SetFlagsFromString(const std::string& text) override;
};

void RegisterScreenClass();

}  // namespace eg
