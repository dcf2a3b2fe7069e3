#pragma once
// Deferred requests queued on a screen while its file loads and run once the whole file has been
// read. The field request binds a saved reference by id to an object of the screen: the object
// referred to may come later in the file than the one that refers to it.
#include "core/object.h"

namespace eg {

class TAppScreen;
struct FieldInfo;

class TAppRequest : public Object {
public:
    // Back-links: a request never keeps its object or its screen alive.
    WeakRef<Object> Obj;
    WeakRef<TAppScreen> Screen;

    const ClassInfo* GetClass() const override;
    virtual int Run() { return 0; }
    // Lets go of the object and the screen.
    virtual int Free();
    virtual int OnFree() { return 0; }
};

// Stores into an object field of Obj (element Ind of an array field) the object of the screen
// whose id is ReqId, or none when the screen has no such object.
class TAppRequest_FieldObject : public TAppRequest {
public:
    const FieldInfo* TheField = nullptr;
    int Ind = 0;
    int ReqId = 0;

    const ClassInfo* GetClass() const override;
    int Run() override;
    int OnFree() override;
};

// A kind kept for the files and scripts that name it; it has nothing to do.
class TAppRequest_IntLabelPointer : public TAppRequest {
public:
    const ClassInfo* GetClass() const override;
};

// Queues a field request on the screen, or on the screen whose file is being loaded when none is
// given; reports "No screen defined and no screen currently loaded for request!" without either.
int CreateRequest_FieldObject(const Ref<TAppScreen>& screen, const FieldInfo& field, const Ref<Object>& object,
                              int id, int index);

void RegisterFieldRequestClass();

}  // namespace eg
