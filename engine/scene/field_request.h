#pragma once
// A deferred reference from a saved field to another object of the screen being loaded: the
// field is set once the whole screen file has been read and every id is known.
#include "platform/object.h"

namespace eg {

class TAppScreen;
struct FieldInfo;

class TFieldObjectRequest : public Object {
public:
    WeakRef<TAppScreen> Screen;
    WeakRef<Object> Target;
    const FieldInfo* Field = nullptr;
    int ObjId = 0;
    int Index = 0;

    const ClassInfo* GetClass() const override;
    // Sets the field (or element) to the screen's game object of that id, or to none.
    virtual int Run();
};

// Queues the request with the screen, or with the screen whose file is being loaded when none is
// given; reports "No screen defined and no screen currently loaded for request!" without either.
int CreateRequest_FieldObject(const Ref<TAppScreen>& screen, const FieldInfo& field, const Ref<Object>& target,
                              int id, int index);
// Runs and drops the screen's queued requests, in the order they were made.
int RunScreenRequests(TAppScreen& screen);

void RegisterFieldRequestClass();

}  // namespace eg
