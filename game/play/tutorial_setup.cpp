/*
 * Builds the tutorial's list of lessons and answers questions about it by tip identifier. Set-up
 * creates one object per lesson type, hands each the loaded texts and then loads the arrow
 * picture. Everything lands in the shared play state, so the lookup and the two list conversions
 * give useful answers once set-up has run.
 */
#include "game/play/tutorial_setup.h"

#include "engine/assets/image_functions.h"
#include "engine/base/errors.h"
#include "engine/base/folders.h"
#include "engine/base/paths.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/data/txtfile.h"
#include "game/play/play_state.h"
#include "game/play/tutorial_arrow.h"
#include "game/play/tutorial_lessons.h"
#include "platform/files/files.h"
#include "core/text.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {
constexpr int kArrowImageFlags = 2;

template <class... Lessons> void AddLessons(TutorialLessonTypes<Lessons...>) {
    (playState.TutorialTips.push_back(New<Lessons>()), ...);
}
}  // namespace

std::string TutorialTipsPath() { return baseState.AppLocalFolder + "txt/TutorialTips.txt"; }

int SetupTutorial() {
    // Without its texts the tutorial still runs (its marks and gates teach on their own), so a
    // missing file only warns instead of stopping the play screen's set-up with a read error.
    Ref<TTxtFile> tips;
    const std::string path = ConvertPath(TutorialTipsPath());
    if (FileType(path) == FILETYPE_FILE)
        tips = LoadTxtFile(TutorialTipsPath());
    else
        Warning_FileNotFound(path, "the tutorial's tips stay empty");
    // Emptying the list first keeps a second call from doubling the lessons, because AddLessons
    // only appends. The new objects carry none of the old ones' progress.
    playState.TutorialTips.clear();
    AddLessons(TutorialLessons{});
    for (auto& tip : playState.TutorialTips) tip->LoadTxt(tips);
    playState.TTutorialArrow.Image = LoadAppImage(baseState.BDir + "MainGame/Arrow.png", kArrowImageFlags, 0, 1.0f, 1.0f);
    MidHandleAppImage(playState.TTutorialArrow.Image);
    return 0;
}

Ref<TTutorialTip> GetTutorialTip(int id) {
    for (auto& tip : playState.TutorialTips)
        if (tip->Id == id) return tip;
    return nullptr;
}

std::string GetTutorialSaveString() {
    std::string out;
    // Tips 3, 7 and 12 give "3 7 12 " here, and Trim drops the last blank.
    for (auto& tip : playState.TutorialTips) out += std::to_string(tip->Id) + " ";
    return Trim(out);
}

std::vector<Ref<TTutorialTip>> GetTutorialListFromString(const std::string& text) {
    std::vector<Ref<TTutorialTip>> out;
    // Identifiers that match no tip are skipped, so the result can be shorter than the text.
    for (const std::string& piece : ExplodeText(text, " "))
        if (auto tip = GetTutorialTip(TextToInt(piece))) out.push_back(tip);
    return out;
}

}  // namespace eg
