/*
 * Enters the play and tutorial classes in the reflection registry in a fixed order. A class takes
 * its place when its name is first registered, so the two reserve functions run just before the
 * registrations whose own order differs. Moving a call here can therefore move classes in the
 * registry.
 */
#include "game/play/register.h"

#include "game/play/captions.h"
#include "game/play/colors_panel.h"
#include "game/play/displayers.h"
#include "game/play/flying_hint.h"
#include "game/play/main_game.h"
#include "game/play/status_panels.h"
#include "game/play/tile_fantoms.h"
#include "game/play/tools_panel.h"
#include "game/play/tutorial_arrow.h"
#include "game/play/tutorial_displayer.h"
#include "game/play/tutorial_lessons.h"
#include "game/play/tutorial_marks.h"
#include "game/play/tutorial_variants.h"
#include "core/reflect.h"

namespace eg {

namespace {

// The game's class order puts some panels before the parts their own registration starts with;
// naming them first fixes their places, and the registrations below add the fields.
void ReserveClassOrder() {
    // The status panels show why this is needed: their own registration begins with TGameStar,
    // while here TStarsPanel comes ahead of it.
    RegisterClassOf<TColorsPanel>("TColorsPanel", "TGameObject");
    RegisterClassOf<TColorButton>("TColorButton", "TUIObject");
    RegisterClassOf<TToolsPanel>("TToolsPanel", "TGameObject");
    // THandTool goes in before THand and THammer, which name it as their base.
    RegisterClassOf<THandTool>("THandTool", "TGameObject");
    RegisterClassOf<THand>("THand", "THandTool");
    RegisterClassOf<THammer>("THammer", "THandTool");
    RegisterClassOf<THintsPanel>("THintsPanel", "TGameObject");
    RegisterClassOf<TInfoPanel>("TInfoPanel", "TGameObject");
    RegisterClassOf<TStarsPanel>("TStarsPanel", "TGameObject");
    RegisterClassOf<TGameStar>("TGameStar", "TGameObject");
    RegisterClassOf<TGoldPanel>("TGoldPanel", "TGameObject");
}

void ReserveGhostClassOrder() {
    RegisterClassOf<TBackCover>("TBackCover", "TGameObject");
    RegisterClassOf<TTilesFantomsObject>("TTilesFantomsObject", "TGameObject");
    // The empty base name makes this a root class; TTileFantom_LoseBlow below names it as its
    // base, so it comes first.
    RegisterClassOf<TTileFantom>("TTileFantom", "");
    RegisterClassOf<TTileFantom_LoseBlow>("TTileFantom_LoseBlow", "TTileFantom");
}

}  // namespace

void RegisterPlayClasses() {
    RegisterDisplayerClasses();
    ReserveClassOrder();
    RegisterColorsPanelClasses();
    RegisterToolsPanelClasses();
    RegisterStatusPanelClasses();
    RegisterFlyingHintClasses();
    RegisterCaptionClasses();
    // Has to stay ahead of RegisterTileFantomClasses, or the ghost classes would take the order
    // used there.
    ReserveGhostClassOrder();
    RegisterTileFantomClasses();
    RegisterMainGameClass();
}

void RegisterTutorialClasses() {
    RegisterTutorialDisplayerClass();
    RegisterTutorialMarkClasses();
    RegisterTutorialTipClass();
    RegisterTutorialLessonClasses();
    RegisterTutorialVariantClasses();
    RegisterTutorialArrowClass();
}

}  // namespace eg
