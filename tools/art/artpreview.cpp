// Renders the art and the text styles headless into PNG files for checking by eye:
//   artpreview <DataFolder> <out-folder>
// writes showcase.png (the pictures, the atlas parts, the ember strip and every text style at the
// 1920x1080 design size), showcase-half.png, showcase-1280.png and showcase-1600.png (the same in
// the windows of 960x540, 1280x720 and 1600x900) and console.png (the developer
// console with a screenful of lines).
#include <cstdio>
#include <string>
#include <tuple>

#include "engine/assets/appfont.h"
#include "engine/assets/image_functions.h"
#include "engine/assets/textbox.h"
#include "engine/assets/textclass.h"
#include "engine/assets/textformat.h"
#include "engine/base/folders.h"
#include "engine/runtime/console.h"
#include "engine/services/display.h"
#include "engine/values/rgb.h"
#include "platform/gfx/gfx.h"
#include "engine/runtime/runtime_state.h"
#include "engine/services/services_state.h"

using namespace eg;

namespace {

// Draws one fixed sample sheet at several window sizes and saves each result as a picture.
// Showcase places everything in 1920x1080 coordinates, Save grabs the current frame, and main
// repeats the two after each change of window before drawing the console over a last sheet. The
// folders must be set and the graphics opened before the formats, text classes and images are
// used. A bad command line returns 2, a failed window or save returns 1.
void Label(const std::string& style, const std::string& text, float x, float y) {
    SetTextClass(GetTextClass(style));
    DrawTextClass(text, x, y);
}

void Showcase(const std::string& gfx) {
    // The drawing state is global and Showcase runs several times, so each run begins by setting
    // blend, colour and alpha itself.
    SetBlend(ALPHABLEND);
    SetColor(255, 255, 255);
    SetAlpha(1);
    DrawAppImage(LoadAppImage(gfx + "Backdrop.png"), 0, 0);
    auto panel = LoadAppImage(gfx + "UI.png|Panel");
    DrawAppImage(panel, 160, 200);
    Label("Title", "Ember & Glass", 200, 80);
    Label("Heading", "Text styles", 200, 230);
    Label("Body", "Body text on a panel, with a soft shadow.", 200, 300);
    Label("Default", "Default: the interface's plain text.", 200, 350);
    Label("Small", "Small: notes and hints in dim cream.", 200, 390);
    Label("Number", "0 1 2 3 4 5 6 7 8 9", 200, 430);
    // The doubled backslash puts a single one into the string, and the letter after it is a colour
    // code joined to the word: \eorange is code e followed by "orange".
    auto box = CreateTextBox("A wrapped box: words pick out \\rember, \\eorange, \\yamber, \\ggreen, \\bblue and "
                             "\\pviolet glass from the text around them.",
                             GetTextClass("Default"), 560, 1.2f);
    SetColor(255, 255, 255);
    box->Draw(160 + 320, 530, 0, 1);

    const char* states[] = {"Button", "ButtonHover", "ButtonPressed"};
    for (int i = 0; i < 3; ++i) {
        auto b = LoadAppImage(gfx + "UI.png|" + states[i]);
        float x = 900, y = 220 + i * 110.0f;
        DrawAppImage(b, x, y);
        // The text class must be set before measuring, as the width and height calls take only the
        // text. The label is then centred on x + 160, y + 44, which for the first button is 1060,
        // 264; the pressed one sits 2 lower.
        SetTextClass(GetTextClass("Button"));
        const std::string text = i == 0 ? "Play" : i == 1 ? "Hover" : "Pressed";
        DrawTextClass(text, x + 160 - static_cast<float>(TextClassWidth(text)) / 2,
                      y + 44 - static_cast<float>(TextClassHeight(text)) / 2 + (i == 2 ? 2 : 0));
    }
    const char* glass[] = {"GlassBlue", "GlassGreen", "GlassAmber", "GlassRose", "GlassViolet"};
    for (int i = 0; i < 5; ++i) DrawAppImage(LoadAppImage(gfx + "UI.png|" + glass[i]), 1300 + i * 76.0f, 230);
    for (int i = 0; i < 5; ++i) {
        auto g = LoadAppImage(gfx + "UI.png|" + glass[i]);
        // The scale is set on the image itself, so it is put back to 1 once the image is drawn.
        g->SetDrawScale(1.5f, 1.5f);
        DrawAppImage(g, 1300 + i * 100.0f, 330);
        g->SetDrawScale(1, 1);
    }
    auto frames = LoadAppImageFrames(gfx + "EmberStrip.png", 256, 64, 4, 1, -1, 0, 1, 1);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i]->Load();
        DrawAppImage(frames[i], 1300 + static_cast<float>(i) * 90, 500);
    }
    Label("Small", "Ember strip, four frames", 1300, 580);
    DrawAppImage(LoadAppImage(gfx + "UI.png|Cursor"), 1700, 500);
    auto tip = CreateTextBox("Tip style: dark text for light glass labels.", GetTextClass("Tip"), 400, 1);
    SetColor(250, 192, 94);
    DrawRect(1300, 640, 460, 60);
    // Back to white, so that the amber of the rectangle does not tint the text. The box is drawn
    // at the rectangle's middle: 1300 + 460 / 2 = 1530 and 640 + 60 / 2 = 670.
    SetColor(255, 255, 255);
    tip->Draw(1530, 670, 1, 1);
}

bool Save(const std::string& path) {
    // Must run before the next Cls or Graphics call, since it reads whatever has been drawn so
    // far. A failed grab gives false without touching the null pixmap.
    auto pm = GrabPixmap(0, 0, GraphicsWidth(), GraphicsHeight());
    return pm && SavePixmapPNG(*pm, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artpreview DataFolder out-folder\n");
        return 2;
    }
    std::string data = std::string(argv[1]) + "/", out = std::string(argv[2]) + "/";
    AppData = data + "App/";
    AppFontsFolder = AppData;
    const std::string gfx = AppData + "Gfx/";
    if (!Graphics(1920, 1080)) return 1;
    AppInit_Formats();
    AppInit_Classes();

    SetClsColor(0, 0, 0);
    Cls();
    Showcase(gfx);
    if (!Save(out + "showcase.png")) return 1;

    // The other windowed sizes, the text rasterised for each.
    for (auto [w, h, name] : {std::tuple{960, 540, "showcase-half.png"}, {1280, 720, "showcase-1280.png"},
                              {1600, 900, "showcase-1600.png"}}) {
        Graphics(w, h);
        // The virtual resolution keeps Showcase's coordinates valid in a smaller window: at
        // 960x540 the panel's x of 160 lands on pixel 80. It is set after Graphics, for the window
        // just opened.
        SetVirtualResolution(1920, 1080);
        SetViewport(0, 0, 1920, 1080);
        Cls();
        Showcase(gfx);
        if (!Save(out + name)) return 1;
    }

    Graphics(1920, 1080);
    Cls();
    Showcase(gfx);
    // main sets this state directly, as it runs only the two AppInit calls above; it has to be in
    // place before Console::Draw.
    servicesState.WorkbenchWidth = 1920;
    servicesState.WorkbenchHeight = 1080;
    servicesState.isInitialized = 1;
    runtimeState.Console.isStarted = true;
    runtimeState.Console.isAvailable = 1;
    runtimeState.Console.isVisible = 1;
    for (int i = 0; i < 60; ++i) Console::AddText("Console line " + std::to_string(i) + ": the quick brown fox jumps");
    Console::AddError("An error line");
    runtimeState.Console.Enter = "help";
    Console::Draw();
    if (!Save(out + "console.png")) return 1;
    // A crop of the top left corner, taken from the same frame as console.png because nothing is
    // drawn in between.
    auto corner = GrabPixmap(0, 0, 640, 560);
    if (!corner || !SavePixmapPNG(*corner, out + "console-corner.png")) return 1;
    EndGraphics();
    return 0;
}
