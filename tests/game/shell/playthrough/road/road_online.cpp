// The road's online extras: the newsletter's offer signed up to during play (the server is the
// test's loopback server, named in the resource folder's server file).
#include <memory>

#include "engine/runtime/mainloop.h"
#include "engine/scene/popup.h"
#include "game/player/profile.h"
#include "platform/input/input.h"
#include "tests/game/shell/playthrough/road/roads.h"

namespace road {

void SignUpForTheNewsletter(Road& r) {
    auto goldBefore = std::make_shared<int>(0);
    r.Do("hold F10, the developer's key that makes the offer due", [goldBefore](Road& road) {
        *goldBefore = eg::profileState.Profile ? eg::profileState.Profile->Gold : 0;
        road.HoldKey(eg::KEY_F1 + 9, 6);
    });
    r.OnPopUp("Newsletter", 120).Type("Ace Player").Key(eg::KEY_TAB).Type("ace@example.org").Shot("NewsletterFilledIn");
    r.Press("ButtonSign");
    r.Wait("the offer closed after the server's thanks", [] {
        auto top = eg::GetCurrAppPopUp();
        return !top || top->Name != "Newsletter";
    }, 900);
    r.Wait("the sign-up paid 1000 gold",
           [goldBefore] { return eg::profileState.Profile && eg::profileState.Profile->Gold == *goldBefore + 1000; }, 60);
}

}  // namespace road
