// A screen built of the engine's widgets, loaded from its object blocks, played with scripted mouse
// input through the frame loop and checked by its pixels: the light button glows and clicks, the
// four-state button shows its over and click looks, and the screen hands out the clicked widget.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/appfont.h"
#include "engine/assets/textclass.h"
#include "engine/data/blockpath.h"
#include "engine/scene/value_pointer.h"
#include "engine/ui/ui.h"
#include "engine/values/rgb.h"
#include "tests/engine/runtime/runtime_fixture.h"
#include "tests/platform/gfx_fixture.h"
#include "engine/assets/images_text_state.h"
#include "engine/base/base_state.h"
#include "engine/ui/ui_state.h"

using namespace eg;
using namespace runtimetest;
using eg::testing::Near;
using eg::testing::PixelAt;
using eg::testing::Rgb;

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

uint32_t Argb(Rgb c, int a = 255) { return uint32_t(a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b); }

Rgb Mix(Rgb a, Rgb b, float t) {
    return {int(std::lround(a.r + (b.r - a.r) * t)), int(std::lround(a.g + (b.g - a.g) * t)),
            int(std::lround(a.b + (b.b - a.b) * t))};
}

// A rounded glass panel: a soft vertical gradient, a light rim and a thin dark outline.
Ref<Pixmap> Panel(int w, int h, int radius, Rgb top, Rgb bottom) {
    auto pm = CreatePixmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(float(x) + 0.5f, float(radius), float(w - radius));
            const float cy = std::clamp(float(y) + 0.5f, float(radius), float(h - radius));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - (radius - 0.5f);
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            Rgb c = Mix(top, bottom, float(y) / float(h - 1));
            if (d > -1.5f) c = Mix(c, {20, 18, 32}, 0.6f);                                  // outline
            else if (d > -3.0f && y < h / 2) c = Mix(c, {255, 255, 255}, 0.45f);         // rim
            pm->pixels[size_t(y) * w + x] = Argb(c, int(cover * 255));
        }
    return pm;
}

// The colour a panel made by Panel shows at its centre column, row y.
Rgb PanelAt(int h, int y, Rgb top, Rgb bottom) { return Mix(top, bottom, float(y) / float(h - 1)); }

const Rgb kEmberTop{255, 179, 71}, kEmberBottom{228, 87, 46};
const Rgb kGlassTop{89, 185, 226}, kGlassBottom{63, 167, 214};
const Rgb kOverTop{140, 214, 240}, kOverBottom{96, 190, 232};
const Rgb kClickTop{48, 134, 176}, kClickBottom{40, 112, 150};

// The screen asks for its widgets in its input step, as the game's screens do.
class DemoScreen : public TAppScreen {
public:
    std::vector<std::string> clicked;
    int clicks = 0;
    int Interface() override {
        GetOverUI();
        if (auto w = GetClickedUI()) {
            clicked.push_back(w->Name);
            ++clicks;
        }
        return 0;
    }
};

Ref<TBlockFile> Obj(const Ref<TBlockFile>& parent, int type, const std::string& name, float x, float y, float w,
                    float h) {
    auto b = CreateBlockFile("Object", parent);
    AddIntToBlock(b, "Type", type, 0);
    AddStringToBlock(b, "Base", name, 0);
    AddStringToBlock(b, "State", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
                                     std::to_string(h), 0);
    return b;
}

Ref<TBlockFile> Text(const Ref<TBlockFile>& parent, int type, const std::string& name, const std::string& text,
                     const std::string& style, float x, float y, float w) {
    auto b = Obj(parent, type, name, x, y, w, 0);
    AddStringToBlock(b, "Text", text);
    AddStringToBlock(b, "Class", style);
    AddIntToBlock(b, "Align", 1, 0);
    AddIntToBlock(b, "Align", 1, 1);
    return b;
}

Ref<TTextClass> Style(const std::string& name, const char* font, int size, Rgb colour) {
    auto s = CreateTExtClass(LoadAppFont(font, size), CreateRGB(colour.r, colour.g, colour.b), nullptr, nullptr);
    s->Name = name;
    ClassManager::AddClass(s);
    return s;
}

class UIScreenTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        uiState.Reset();
        // The display opened its viewport at the window's size, in units of the design size.
        SetViewport(0, 0, 1920, 1080);
        folder = baseState.AppScreensFolder + "UIDemo/";
        std::filesystem::create_directories(folder);
        SavePixmapPNG(*Panel(480, 270, 1, {27, 26, 46}, {42, 36, 64}), folder + "back.png");
        SavePixmapPNG(*Panel(400, 120, 24, kEmberTop, kEmberBottom), folder + "play.png");
        SavePixmapPNG(*Panel(400, 120, 24, kGlassTop, kGlassBottom), folder + "options.png");
        SavePixmapPNG(*Panel(400, 120, 24, kOverTop, kOverBottom), folder + "options-over.png");
        SavePixmapPNG(*Panel(400, 120, 24, kClickTop, kClickBottom), folder + "options-click.png");
        auto glow = CreatePixmap(256, 64);
        for (int f = 0; f < 4; ++f) {
            auto cell = Panel(64, 64, 32, Mix({255, 138, 61}, {250, 192, 94}, f / 3.0f), {228, 87, 46});
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) glow->pixels[size_t(y) * 256 + f * 64 + x] = cell->pixels[size_t(y) * 64 + x];
        }
        SavePixmapPNG(*glow, folder + "glow.png");
        Style("Title", kSerif, 96, {255, 179, 71});
        Style("Button", kSans, 44, {246, 239, 227});
        Style("Body", kSans, 32, {184, 175, 163});
        grab = true;
        AddInDrawSystemFunction([] {
            if (grab) shot = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
        });
    }
    void TearDown() override {
        imagesTextState.Classes.Clear();
        uiState.Reset();
        shot.reset();
        RuntimeTest::TearDown();
    }

    Ref<DemoScreen> Build() {
        auto bf = CreateBlockFile("Screen");
        auto back = Obj(bf, 2, "Back", 0, 0, 1920, 1080);
        AddStringToBlock(back, "Url", "back.png");
        AddFloatToBlock(back, "DrawScale", 4);
        Text(bf, 6, "Title", "Glass Workshop", "Title", 960, 170, 0);
        auto play = Obj(bf, 14, "PlayButton", 760, 380, 400, 120);
        AddStringToBlock(play, "Url", "play.png");
        Text(play, 6, "PlayTxt", "Play", "Button", 200, 60, 0);
        auto options = Obj(bf, 4, "OptionsButton", 760, 580, 400, 120);
        AddStringToBlock(options, "ChangeTime", "200 200 200 200 200 200 200 200");
        const char* images[] = {"NormalImg", "options.png", "OverImg", "options-over.png", "ClickImg",
                                "options-click.png"};
        for (int i = 0; i < 6; i += 2) AddStringToBlock(Obj(options, 2, images[i], 0, 0, 400, 120), "Url", images[i + 1]);
        for (const char* t : {"NormalTxt", "OverTxt", "ClickTxt"}) Text(options, 5, t, "Options", "Button", 200, 60, 400);
        auto count = Text(bf, 6, "Clicks", "", "Body", 1812, 1020, 0);
        AddIntToBlock(count, "Align", 0, 0);
        AddStringToBlock(count, "PointerName", "DemoClicks");
        AddIntToBlock(Text(bf, 6, "ClicksCaption", "Clicks:", "Body", 1800, 1020, 0), "Align", 2, 0);
        Text(bf, 5, "Hint", "Rest the pointer on a button to light it; press and release to click it.", "Body", 960,
             900, 900);
        auto anim = Obj(bf, 15, "Ember", 1760, 96, 64, 64);
        AddIntToBlock(anim, "LoadingTechnic", 0);
        AddIntToBlock(anim, "PackData", 4, 0);
        AddIntToBlock(anim, "PackData", 1, 1);
        AddStringToBlock(anim, "PackData", folder + "glow.png", 2);
        AddStringToBlock(anim, "Anim", "0|Glow|0D150D0 1D150D0 2D150D0 3D150D0 2D150D0 1D150D0");
        AddIntToBlock(anim, "DefaultAnim", 0);
        AddIntToBlock(anim, "DrawScale", 2);

        auto s = New<DemoScreen>();
        s->Name = "UIDemo";
        AppRegisterGlobalInt(&s->clicks, "DemoClicks");
        s->LoadChildren(bf);
        ChangeScreenInstantly(s, nullptr);
        return s;
    }
    // The pixel of the last drawn frame at a point of the design size.
    Rgb At(int x, int y) const { return PixelAt(*shot, x * GraphicsWidth() / 1920, y * GraphicsHeight() / 1080); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }

    std::string folder;
    static inline Ref<Pixmap> shot;  // the last frame drawn
    static inline bool grab = true;  // reading a large frame back is slow: off while not needed
};

TEST_F(UIScreenTest, PointerDrivesTheButtonsLookAndTheScreenHandsOutTheClick) {
    int hovers = 0, clicks = 0;
    uiState.OnHoverFunc = [&] { return ++hovers; };
    uiState.OnClickFunc = [&] { return ++clicks; };
    auto s = Build();
    auto play = Cast<TUILightButton>(s->FindObject("PlayButton"));
    ASSERT_NE(play, nullptr);
    Frames(2);
    // A point of each button away from its text, on the panel's middle row.
    const int px = 790, py = 440, ox = 790, oy = 640;
    const Rgb ember = PanelAt(120, 60, kEmberTop, kEmberBottom);
    EXPECT_TRUE(Near(At(px, py), ember, 10));
    EXPECT_TRUE(Near(At(ox, oy), PanelAt(120, 60, kGlassTop, kGlassBottom), 10));

    Script(NextInputFrame(), InputEvent::MouseMoveTo, 960, 440);
    Frames(25);
    EXPECT_FLOAT_EQ(play->OverPer, 1);
    const Rgb lit = At(px, py);
    EXPECT_GT(lit.g, ember.g + 10);  // the glow adds a quarter of the image over itself
    EXPECT_EQ(hovers, 1);

    int f = NextInputFrame();
    Script(f, InputEvent::ButtonPress, 1);
    Script(f + 2, InputEvent::ButtonRelease, 1);
    Frames(4);
    EXPECT_EQ(s->clicked, std::vector<std::string>{"PlayButton"});
    EXPECT_EQ(clicks, 1);

    Script(NextInputFrame(), InputEvent::MouseMoveTo, 960, 700);
    Frames(20);
    EXPECT_TRUE(Near(At(ox, oy), PanelAt(120, 60, kOverTop, kOverBottom), 10));
    EXPECT_EQ(hovers, 2);
    Script(NextInputFrame(), InputEvent::ButtonPress, 1);
    Frames(20);
    EXPECT_TRUE(Near(At(ox, oy), PanelAt(120, 60, kClickTop, kClickBottom), 10));
    Script(NextInputFrame(), InputEvent::ButtonRelease, 1);
    Frames(2);
    EXPECT_EQ(s->clicked, (std::vector<std::string>{"PlayButton", "OptionsButton"}));
    EXPECT_EQ(clicks, 2);
    RunFrame();  // the bound label reads the count in its next update
    EXPECT_EQ(Cast<TUILabel>(s->FindObject("Clicks"))->CurrText, "2");

    // Locked, the screen hands out nothing, though its widgets still follow the pointer.
    s->Lock(0);
    f = NextInputFrame();
    Script(f, InputEvent::ButtonPress, 1);
    Script(f + 1, InputEvent::ButtonRelease, 1);
    Frames(3);
    EXPECT_EQ(s->clicked.size(), 2u);
    EXPECT_EQ(clicks, 2);
}

// The screen at 1920x1080 and at 960x540 over the same design: the buttons show their looks at the
// same design points, and each text keeps strokes in its style's full colour (text resampled from
// another size greys out). With EG_UI_SHOTS naming a folder, both frames are also saved there.
TEST_F(UIScreenTest, Screenshots) {
    const char* out = std::getenv("EG_UI_SHOTS");
    struct Ink {
        const char* what;
        int x0, y0, x1, y1;  // design pixels
        Rgb colour;
    };
    const Ink texts[] = {{"title", 480, 100, 1440, 240, {255, 179, 71}},
                         {"options", 800, 600, 1120, 680, {246, 239, 227}},
                         {"hint", 400, 820, 1520, 980, {184, 175, 163}}};
    for (int w : {1920, 960}) {
        SCOPED_TRACE(w);
        ASSERT_TRUE(Graphics(w, w * 9 / 16, 0, 60));
        SetVirtualResolution(1920, 1080);
        SetViewport(0, 0, 1920, 1080);
        auto s = Build();
        Script(NextInputFrame(), InputEvent::MouseMoveTo, 960, 440);
        grab = false;
        Frames(29);
        grab = true;
        Frames(1);
        ASSERT_TRUE(shot);
        if (out) SavePixmapPNG(*shot, std::string(out) + "/ui-demo-" + std::to_string(w) + ".png");
        EXPECT_GT(At(790, 440).g, PanelAt(120, 60, kEmberTop, kEmberBottom).g + 10) << "the hovered button glows";
        EXPECT_TRUE(Near(At(790, 640), PanelAt(120, 60, kGlassTop, kGlassBottom), 10));
        const int k = 1920 / w;
        for (const Ink& t : texts) {
            int full = 0;
            for (int y = t.y0 / k; y < t.y1 / k; ++y)
                for (int x = t.x0 / k; x < t.x1 / k; ++x) full += Near(PixelAt(*shot, x, y), t.colour, 12);
            EXPECT_GT(full, 40 / k) << t.what;
        }
    }
    eg::Graphics(480, 270, 0, 60);
    SetVirtualResolution(1920, 1080);
    SetViewport(0, 0, 1920, 1080);
}

}  // namespace
