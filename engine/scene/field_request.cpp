#include "engine/scene/field_request.h"

#include "engine/core/base/errors.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/screen.h"
#include "platform/reflect.h"

namespace eg {

const ClassInfo* TFieldObjectRequest::GetClass() const { return FindClass("TFieldObjectRequest"); }

int TFieldObjectRequest::Run() {
    auto screen = Screen.lock();
    auto target = Target.lock();
    if (!screen || !target || !Field) return 0;
    Ref<TGameObject> found = screen->FindGameObjectId(ObjId);
    try {
        SetFieldObject(*Field, *target, found, Index);
    } catch (const ReflectionError& e) {
        Warning(e.what());
    }
    return 0;
}

int CreateRequest_FieldObject(const Ref<TAppScreen>& screen, const FieldInfo& field, const Ref<Object>& target,
                              int id, int index) {
    Ref<TAppScreen> s = screen ? screen : TAppScreen::CurrLoadedScreen;
    if (!s) {
        Error("No screen defined and no screen currently loaded for request!");
        return 0;
    }
    auto r = New<TFieldObjectRequest>();
    r->Screen = s;
    r->Target = target;
    r->Field = &field;
    r->ObjId = id;
    r->Index = index;
    s->Requests.AddLast(r);
    return 0;
}

int RunScreenRequests(TAppScreen& screen) {
    auto list = screen.Requests;
    screen.Requests.Clear();
    for (auto& r : list)
        if (auto f = Cast<TFieldObjectRequest>(r)) f->Run();
    return 0;
}

void RegisterFieldRequestClass() { RegisterClassOf<TFieldObjectRequest>("TFieldObjectRequest", ""); }

}  // namespace eg
