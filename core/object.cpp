/*
 * Names an object by its registered class, else its C++ type.
 */
#include "core/object.h"

#include "core/reflect.h"

namespace eg {

std::string Object::ToString() const {
    if (const ClassInfo* c = GetClass()) return c->name;
    return reflect_detail::ClassNameOf(typeid(*this));
}

}  // namespace eg
