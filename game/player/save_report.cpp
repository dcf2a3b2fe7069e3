#include "game/player/save_report.h"

#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/runtime/callbacks.h"
#include "engine/scene/screen_list.h"
#include "game/frame/info_popup.h"
#include "game/player/profile_state.h"
#include "core/text.h"
#include "engine/base/base_state.h"
#include "engine/scene/scene_state.h"

namespace eg {

namespace {

void ShowWaitingNotice() {
    std::string& notice = profileState.WaitingNotice;
    const Ref<TAppScreen>& screen = sceneState.CurrScreen;
    if (notice.empty() || !frameState.InfoPopUp || !screen || screen->isPopUp(frameState.InfoPopUp)) return;
    ShowInfo(notice, EmptyFunction, nullptr);
    notice.clear();
}

}  // namespace

void ReportSave(bool saved, const std::string& failure) {
    if (saved) {
        profileState.SaveFailureTold = false;
        return;
    }
    Error(failure);
    if (profileState.SaveFailureTold) return;
    profileState.SaveFailureTold = true;
    // The player's folder is the same for every file; the message box names the file alone.
    TellPlayer("Your progress could not be saved: " + ReplaceAll(failure, baseState.AppFolder, ""));
}

void TellPlayer(const std::string& notice) {
    std::string& waiting = profileState.WaitingNotice;
    // The message box lays its text out as one paragraph.
    waiting += (waiting.empty() ? "" : " ") + notice;
    if (!profileState.NoticeHooked) AddInSystemFunction(ShowWaitingNotice);
    profileState.NoticeHooked = true;
}

}  // namespace eg
