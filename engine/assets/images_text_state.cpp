/*
 * Creates the shared picture and text state, using one builder for both program start and Reset so
 * that the two give the same starting values.
 */
#include "engine/assets/images_text_state.h"

#include "core/state_records.h"

#include "engine/assets/appfont.h"
#include "engine/assets/textclass.h"
#include "engine/assets/textformat.h"
#include "engine/assets/texture.h"

namespace eg {

namespace {
ImagesTextState Fresh() {
    ImagesTextState s;
    s.CurrClass = CreateDefaultTextClass();
    return s;
}
}  // namespace

ImagesTextState imagesTextState = Fresh();
EG_STATE_RECORD(imagesTextState);

void ImagesTextState::Reset() { imagesTextState = Fresh(); }

}  // namespace eg
