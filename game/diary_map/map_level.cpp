/*
 * Draws the map's level spots and turns a click on one into a level start. The drawer loads the
 * spots first and their panels second, then Prepare copies each spot's state from the profile. On
 * every draw Calculate places the spots at the map's current offset, and the update's pointer test
 * uses those stored positions. Spots are drawn in one pass and stars in a second, so stars lie
 * over neighbouring spots.
 */
#include "game/diary_map/map_level.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/image_functions.h"
#include "engine/base/clock.h"
#include "engine/base/folders.h"
#include "engine/data/blockfile.h"
#include "engine/data/blockparser.h"
#include "engine/data/blockpath.h"
#include "engine/data/numtext.h"
#include "engine/data/textsplit.h"
#include "engine/services/display.h"
#include "engine/services/mouse.h"
#include "game/diary_map/map_screen.h"
#include "game/diary_map/map_state.h"
#include "game/player/profile.h"
#include "platform/gfx/gfx.h"
#include "core/reflect.h"
#include "engine/base/base_state.h"

namespace eg {

namespace {

constexpr int kLevelsPerStage = 5;
// Distance from the centre of a spot to the centre of each star.
constexpr float kStarDistance = 64.0f;

// One step of a fade toward its target that never passes it.
void Approach(float& value, float target, float step) {
    if (value < target) value = std::min(target, value + step);
    else if (value > target) value = std::max(target, value - step);
}

// The map screen sets MouseLeftPressed when a press is released without scrolling, so dragging the
// map across a spot does not start its level.
int MapClick() { return mapState.MapScreen ? mapState.MapScreen->MouseLeftPressed : 0; }

}  // namespace

const ClassInfo* TMapLevel::GetClass() const { return FindClass("TMapLevel"); }

int TMapLevel::Setup() {
    // Ids count from 1, with five levels to a stage: id 7 gives stage 2, level 2, and id 5 gives
    // stage 1, level 5. The fifth level takes the second row of images.
    Stage = (id - 1) / kLevelsPerStage + 1;
    Level = (id - 1) % kLevelsPerStage + 1;
    SizeIndex = Level == kLevelsPerStage ? 1 : 0;
    return 0;
}

// Stores where the spot stands for this draw. Draw, DrawStars, ShowsIn and the pointer tests all
// read DrawX and DrawY, so this must run before them.
int TMapLevel::Calculate(int ox, int oy) {
    DrawX = ox + x;
    DrawY = oy + y;
    return 0;
}

int TMapLevel::DrawCurrent() {
    Approach(currA, dCurrA, 0.025f * baseState.delta);
    // The blink turns round each time the alpha reaches its target, after 40 units of delta. The
    // exact comparison works because Approach stops on the target. Both values start at 0, so the
    // first call sets the target to 1.
    if (currA == dCurrA) dCurrA = dCurrA == 0 ? 1.0f : 0.0f;
    SetAlpha(currA);
    DrawAppImage(mapState.LevelImg[SizeIndex][0], float(DrawX), float(DrawY));
    SetAlpha(1);
    return 0;
}

// The angle is in degrees and y grows downward, so -90 is straight above the spot and -135 is
// about 45 pixels to the left and 45 up. An unearned star is a half-transparent black shape.
// Colour and alpha are left changed, and OnDraw resets them after the last star.
int TMapLevel::DrawStar(int earned, float angle) {
    if (earned) {
        SetColor(255, 255, 255);
        SetAlpha(1);
    } else {
        SetColor(0, 0, 0);
        SetAlpha(0.5f);
    }
    const float rad = angle * 3.14159265f / 180.0f;
    DrawAppImage(mapState.StarImg, DrawX + kStarDistance * std::cos(rad), DrawY + kStarDistance * std::sin(rad));
    return 0;
}

int TMapLevel::DrawStars() {
    // -1 marks a level not yet played. A played level with 0 stars still shows three dark ones.
    if (Stars == -1) return 0;
    // One star lights the middle one, two the outer pair, three all.
    DrawStar(Stars >= 2, -135.0f);
    DrawStar(Stars >= 2, -45.0f);
    DrawStar(Stars == 1 || Stars >= 3, -90.0f);
    return 0;
}

int TMapLevel::DrawMini() {
    if (Stars == -1 || PanelSide <= 0 || id < 1 || id > int(mapState.Pictures.size())) return 0;
    const PictureRecord& pic = mapState.Pictures[size_t(id - 1)];
    const float side = float(PanelSide);
    // DrawX - x is the map's own offset, to which the panel's map position is added. With the map
    // at -1000, a panel centred at y 1500 with side 200 has its top at 400.
    const float left = float(DrawX - x + PanelX) - side / 2, top = float(DrawY - y + PanelY) - side / 2;
    // The map scrolls up and down, so a panel wholly above or below the view is skipped.
    if (top > float(GetGraphicsHeight()) || top + side < 0) return 0;
    // The panel's dark glass, then the picture centred on it in cells a pixel apart.
    SetColor(0x23, 0x1E, 0x38);
    DrawRect(left, top, side, side);
    // Whole-pixel cells sized by the longer side of the picture: side 200 with 30 rows and 20
    // columns gives cells of 6. The picture is then 120 by 180, with margins of 40 at the left and
    // 10 at the top.
    const float cell = std::floor(side / float(std::max(pic.Rows, pic.Cols)));
    const float x0 = left + (side - cell * float(pic.Cols)) / 2, y0 = top + (side - cell * float(pic.Rows)) / 2;
    for (int r = 0; r < pic.Rows; ++r)
        for (int c = 0; c < pic.Cols; ++c) {
            // Tiles are stored row after row and count colours from 1. A value of 0 or one beyond
            // the colour table leaves the glass showing.
            const int t = pic.Tiles[size_t(r * pic.Cols + c)];
            if (t <= 0 || t > int(mapState.PictureColours.size())) continue;
            SetColorRGB(mapState.PictureColours[size_t(t - 1)]);
            DrawRect(x0 + float(c) * cell + 0.5f, y0 + float(r) * cell + 0.5f, cell - 1, cell - 1);
        }
    SetColor(255, 255, 255);
    return 0;
}

bool TMapLevel::ShowsIn(float viewW, float viewH) const {
    // The pictures are mid-handled and drawn unscaled; the stars stand around the spot. A filtered
    // edge may reach a pixel further.
    constexpr float kFilteredEdge = 2;
    // The farthest anything reaches from the spot's centre. A star image 40 pixels wide and high
    // gives 64 + 20 = 84, or 86 with the edge, if no spot image reaches further.
    float reach = 0;
    auto grow = [&](const Ref<TAppImage>& image, float from) {
        if (image) reach = std::max(reach, from + 0.5f * float(std::max(AppImageWidth(image), AppImageHeight(image))));
    };
    // All three looks are measured, so the answer does not change with hover or unlocking. A
    // missing image adds nothing.
    for (const Ref<TAppImage>& image : mapState.LevelImg[SizeIndex == 1 ? 1 : 0]) grow(image, 0);
    if (Stars != -1) grow(mapState.StarImg, kStarDistance);
    reach += kFilteredEdge;
    return float(DrawX) + reach > 0 && float(DrawX) - reach < viewW && float(DrawY) + reach > 0 &&
           float(DrawY) - reach < viewH;
}

int TMapLevel::Draw() {
    // The looks are 0 for locked, 1 for unlocked and 2 for the highlight laid over either while
    // OverA is above 0. The current spot blinks by fading look 0 in and out over look 1.
    DrawAppImage(mapState.LevelImg[SizeIndex][isUnlocked ? 1 : 0], float(DrawX), float(DrawY));
    if (isCurrent == 1) DrawCurrent();
    if (OverA != 0) {
        SetAlpha(OverA);
        DrawAppImage(mapState.LevelImg[SizeIndex][2], float(DrawX), float(DrawY));
        SetAlpha(1);
    }
    if (isUnlocked == 1) DrawMini();
    return 0;
}

int TMapLevel::Update() {
    isOver = 0;
    if (isUnlocked == 1) {
        const Ref<TAppImage>& hit = mapState.LevelImg[SizeIndex][0];
        const int w = AppImageWidth(hit), h = AppImageHeight(hit);
        // The images are drawn by their centre, so the rectangle starts half a size up and to the
        // left. It uses the position stored by the last draw.
        if (Mouse::InRect(int(DrawX - w * 0.5f), int(DrawY - h * 0.5f), w, h)) isOver = 1;
    }
    // A locked spot never counts as under the pointer, so a highlight left on it fades out over at
    // most 20 units of delta.
    dOverA = isOver == 1 ? 1.0f : 0.0f;
    Approach(OverA, dOverA, 0.05f * baseState.delta);
    return 0;
}

// Starts from locked, not current and unplayed, which is what remains without a profile. The
// profile's current level counts as unlocked even when isLevelUnlocked says no.
int TMapLevel::Prepare() {
    isUnlocked = 0;
    isCurrent = 0;
    Stars = -1;
    if (!profileState.Profile) return 0;
    if (profileState.Profile->isLevelUnlocked(Level, Stage)) isUnlocked = 1;
    if (profileState.Profile->Stage == Stage && profileState.Profile->Level == Level) {
        isUnlocked = 1;
        isCurrent = 1;
    }
    if (profileState.Profile->isLevelPlayed(Level, Stage)) Stars = profileState.Profile->GetProfileStars(Level, Stage);
    return 0;
}

int TMapLevel::MAP_EDITOR_Draw() {
    DrawAppImage(mapState.LevelImg[SizeIndex][0], float(DrawX), float(DrawY));
    DrawDebugText(std::to_string(id), DrawX, DrawY);
    return 0;
}

// Unlike Update, this ignores whether the spot is unlocked.
int TMapLevel::MAP_EDITOR_Update() {
    const Ref<TAppImage>& hit = mapState.LevelImg[SizeIndex][0];
    const int w = AppImageWidth(hit), h = AppImageHeight(hit);
    return Mouse::InRect(int(DrawX - w * 0.5f), int(DrawY - h * 0.5f), w, h);
}

// ---- The drawer ----

const ClassInfo* TMapLevelDrawer::GetClass() const { return FindClass("TMapLevelDrawer"); }

int TMapLevelDrawer::LoadMapLevels(const std::string& path) {
    // The old spots go before the file is read. Hover is dropped with them, as it would otherwise
    // keep a spot that is no longer on the map.
    MapLevels.Clear();
    Hover = nullptr;
    Ref<TBlockFile> file = LoadBlockFile(path);
    if (!file) return 0;
    for (auto& entry : GetBlockFileEntrysList(file, "Level")) {
        auto spot = New<TMapLevel>();
        // "id x y" split at single blanks: two blanks make an empty number that reads as 0.
        std::vector<std::string> n = ExplodeText(entry->GetString(0), " ");
        // A missing number reads as 0, so a short entry still makes a spot. "7 120 340" gives id 7
        // at 120, 340.
        auto at = [&n](size_t i) { return i < n.size() ? TextToInt(n[i]) : 0; };
        spot->id = at(0);
        spot->x = at(1);
        spot->y = at(2);
        spot->Setup();
        MapLevels.AddLast(spot);
    }
    return 0;
}

int TMapLevelDrawer::LoadMapPanels(const std::string& path) {
    // Clearing all sides first leaves a spot without an entry, or all of them without a file, with
    // no panel.
    for (auto& spot : MapLevels) spot->PanelSide = 0;
    Ref<TBlockFile> file = LoadBlockFile(path);
    if (!file) return 0;
    for (auto& entry : GetBlockFileEntrysList(file, "Panel")) {
        std::vector<std::string> n = ExplodeText(entry->GetString(0), " ");
        auto at = [&n](size_t i) { return i < n.size() ? TextToInt(n[i]) : 0; };
        for (auto& spot : MapLevels)
            if (spot->id == at(0)) {
                spot->PanelX = at(1);
                spot->PanelY = at(2);
                // A negative side becomes 0, which means no panel.
                spot->PanelSide = std::max(0, at(3));
            }
    }
    return 0;
}

int TMapLevelDrawer::OnSetup() {
    // The spots must be loaded first, as the panels are matched to them by id.
    LoadMapLevels(baseState.BDir + "map/LevelsPositions.txt");
    return LoadMapPanels(baseState.BDir + "map/LevelsPanels.txt");
}

int TMapLevelDrawer::OnPrepare() {
    Hover = nullptr;
    for (auto& spot : MapLevels) spot->Prepare();
    return 0;
}

int TMapLevelDrawer::OnDraw() {
    // Only the spots the view shows are drawn: the others would only cost the rasteriser a draw
    // call each time the spots' two looks alternate. The current spot is always drawn, as its blink
    // steps as it is drawn.
    const float viewW = float(GetGraphicsWidth()), viewH = float(GetGraphicsHeight());
    // A view without a size cannot rule anything out, so everything is drawn.
    auto shown = [&](const TMapLevel& spot) { return viewW <= 0 || viewH <= 0 || spot.ShowsIn(viewW, viewH); };
    for (auto& spot : MapLevels) {
        // Hidden spots are placed too, because the star pass and the next pointer test read their
        // positions.
        spot->Calculate(int(x), int(y));
        if (spot->isCurrent == 1 || shown(*spot)) spot->Draw();
    }
    for (auto& spot : MapLevels)
        if (shown(*spot)) spot->DrawStars();
    SetColor(255, 255, 255);
    SetAlpha(1);
    return 0;
}

int TMapLevelDrawer::OnUpdate() {
    Hover = nullptr;
    for (auto& spot : MapLevels) {
        spot->Update();
        // Where unlocked spots overlap, the later one in the list wins.
        if (spot->isOver == 1) Hover = spot;
    }
    if (Hover && MapClick() == 1) PlayLevel(Hover);
    return 0;
}

int TMapLevelDrawer::PlayLevel(const Ref<TMapLevel>& spot) {
    if (!profileState.Profile || !spot) return 0;
    return profileState.Profile->FLOW_PlayLevelFromMap(spot->Stage, spot->Level);
}

Ref<TMapLevel> TMapLevelDrawer::GetMapLevel(int stage, int level) {
    for (auto& spot : MapLevels)
        if (spot->Stage == stage && spot->Level == level) return spot;
    return nullptr;
}

// Marks each spot's centre with an 8-pixel square and writes stage and level beside it, such as
// "2-3".
int TMapLevelDrawer::DrawSpec() {
    for (auto& spot : MapLevels) {
        SetColor(255, 0, 255);
        DrawRect(float(spot->DrawX - 4), float(spot->DrawY - 4), 8, 8);
        SetColor(255, 255, 255);
        DrawDebugText(std::to_string(spot->Stage) + "-" + std::to_string(spot->Level), spot->DrawX + 8, spot->DrawY);
    }
    return 0;
}

// Writes the entries in the "id x y" form that LoadMapLevels reads. Panels are not written.
int TMapLevelDrawer::SaveMapLevels() {
    Ref<TBlockFile> root = CreateBlockFile("LevelsPositions.txt");
    for (auto& spot : MapLevels)
        AddStringToBlock(root, "Level",
                         std::to_string(spot->id) + " " + std::to_string(spot->x) + " " + std::to_string(spot->y), 0, 1);
    return SaveBlockFile(root);
}

void RegisterMapLevelClasses() {
    ClassInfo& l = RegisterClassOf<TMapLevel>("TMapLevel", "");
    EG_FIELD(l, TMapLevel, id);
    EG_FIELD(l, TMapLevel, Stage);
    EG_FIELD(l, TMapLevel, Level);
    EG_FIELD(l, TMapLevel, Stars);
    EG_FIELD(l, TMapLevel, x);
    EG_FIELD(l, TMapLevel, y);
    EG_FIELD(l, TMapLevel, isCurrent);
    EG_FIELD(l, TMapLevel, isUnlocked);
    EG_FIELD(l, TMapLevel, isOver);
    ClassInfo& d = RegisterClassOf<TMapLevelDrawer>("TMapLevelDrawer", "TGameObject");
    EG_METHOD(d, TMapLevelDrawer, SaveMapLevels);
}

}  // namespace eg
