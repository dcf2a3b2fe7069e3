/*
 * Binds references that a file stores as ids once the objects they name can be looked up.
 * CreateRequest_FieldObject fills in a request and appends it to the screen's Requests list;
 * running it looks the id up on that screen, stores the result in the field and then frees the
 * request. The request owns neither field, object nor screen, so Run checks that all three are
 * still there before it stores anything.
 */
#include "engine/scene/field_request.h"

#include "engine/base/errors.h"
#include "engine/scene/gameobject.h"
#include "engine/scene/screen.h"
#include "core/reflect.h"
#include "platform/os/system.h"
#include "engine/scene/scene_state.h"

namespace eg {

const ClassInfo* TAppRequest::GetClass() const { return FindClass("TAppRequest"); }
const ClassInfo* TAppRequest_FieldObject::GetClass() const { return FindClass("TAppRequest_FieldObject"); }
const ClassInfo* TAppRequest_IntLabelPointer::GetClass() const { return FindClass("TAppRequest_IntLabelPointer"); }

int TAppRequest::Free() {
    // The links go first, then OnFree lets a subclass drop its own state. With TheField null, a
    // second Run stores nothing.
    Obj.reset();
    Screen.reset();
    OnFree();
    return 0;
}

int TAppRequest_FieldObject::Run() {
    Ref<Object> obj = Obj.lock();
    Ref<TAppScreen> screen = Screen.lock();
    // Particle packages are not meant to refer to objects by id; stop where one does.
    if (obj && IsInstanceOf(obj.get(), "TParticlePackage")) DebugStop();
    if (obj && screen && TheField) {
        Ref<TAppObj> found = screen->FindObjectId(ReqId);
        // A miss on id 0 is not reported, since 0 stands for no reference. After any miss the
        // empty result is still passed on to the field.
        if (!found && ReqId != 0) {
            auto holder = Cast<TAppObj>(obj);
            Error("No object of id '" + std::to_string(ReqId) + "' for field '" + TheField->name + "' of '" +
                  (holder ? holder->Name : std::string("an object")) + "' in '" + screen->FileUrl + "'!");
        }
        // A field of a class the object is not of refuses it and keeps its value.
        try {
            SetFieldObject(*TheField, *obj, found, Ind);
        } catch (const ReflectionError& e) {
            Warning(e.what());
        }
    }
    Free();
    return 0;
}

int TAppRequest_FieldObject::OnFree() {
    TheField = nullptr;
    return 0;
}

int CreateRequest_FieldObject(const Ref<TAppScreen>& screen, const FieldInfo& field, const Ref<Object>& object,
                              int id, int index) {
    Ref<TAppScreen> s = screen ? screen : sceneState.CurrLoadedScreen;
    if (!s) {
        Error("No screen defined and no screen currently loaded for request!");
        return 0;
    }
    auto r = New<TAppRequest_FieldObject>();
    // Only the address is kept, so the FieldInfo must outlive the queued request.
    r->TheField = &field;
    r->Obj = object;
    r->Ind = index;
    r->Screen = s;
    r->ReqId = id;
    s->Requests.AddLast(r);
    return 0;
}

void RegisterFieldRequestClass() {
    ClassInfo& c = RegisterClassOf<TAppRequest>("TAppRequest", "");
    EG_METHOD(c, TAppRequest, Run);
    EG_METHOD(c, TAppRequest, Free);
    ClassInfo& f = RegisterClassOf<TAppRequest_FieldObject>("TAppRequest_FieldObject", "TAppRequest");
    EG_FIELD(f, TAppRequest_FieldObject, Ind);
    EG_FIELD(f, TAppRequest_FieldObject, ReqId);
    RegisterClassOf<TAppRequest_IntLabelPointer>("TAppRequest_IntLabelPointer", "TAppRequest");
}

}  // namespace eg
