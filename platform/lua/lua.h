#pragma once
// Lua 5.1 for scripts. One Lua state serves every script, so all share one set of globals.
//
// Objects cross as handles: a global bound to an object reaches its reflected fields (read and
// written as numbers, strings or other objects) and its reflected methods (called with ':' or
// '.'); the handle holds the object weakly, so a script never keeps it alive.
//
// A class is made from a script's source: the functions the source defines become its methods,
// kept in a table of their own (so two scripts may both define OnUpdate); names the source does not
// define are looked up among the globals. An instance shares its class's methods.
//
// Every failure (a source that does not compile, an error raised while running, a missing method,
// a use of an object that no longer exists) is reported through the error sink and contained: the
// call answers false or none and the state stays usable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/object.h"

namespace eg {

// A value kept on the Lua side (a class or an instance) for as long as the handle lives.
class LuaValue : public Object {
public:
    ~LuaValue() override;
    int ref = -1;         // in the Lua registry
    unsigned state = 0;   // the state it belongs to (a reset state drops it)
};

using LuaErrorSink = void (*)(const std::string& message);
// Where failures go (null: standard error).
void SetLuaErrorSink(LuaErrorSink sink);

// A call from the program into a script (calls the script makes back into scripts included) that
// runs past the instruction budget, or still runs when a quit signal arrives, is stopped with an
// error naming the script and its line. The state's memory is capped: past it, allocations fail
// as Lua's "not enough memory" error. Both take effect at once.
constexpr int64_t kDefaultLuaInstructionBudget = 200000000;
constexpr size_t kDefaultLuaMemoryLimit = size_t(256) << 20;
void SetLuaInstructionBudget(int64_t instructions);  // 0 or less: the default
void SetLuaMemoryLimit(size_t bytes);               // 0: the default

// Closes the state and opens a fresh one (all globals, classes and instances are gone).
void LuaReset();

// Binds the global to the object from now on (none: the global becomes nil).
bool LuaSetGlobalObject(const std::string& name, const Ref<Object>& object);
// A class from source text; chunkName names it in messages. None when it does not compile or
// fails while defining its functions.
Ref<LuaValue> LuaMakeClass(const std::string& source, const std::string& chunkName);
// A new instance of the class; none on failure.
Ref<LuaValue> LuaNewInstance(const Ref<LuaValue>& cls);
// Calls the instance's method of that name with the instance as self and the texts as string
// arguments; false when there is no such method or it fails.
// True when the instance or its class defines the method.
bool LuaHasMethod(const Ref<LuaValue>& instance, const std::string& method);
bool LuaInvoke(const Ref<LuaValue>& instance, const std::string& method, const std::vector<std::string>& args = {});
// Runs source text in the global scope; false on failure.
bool LuaRunString(const std::string& source, const std::string& chunkName = "string");
// A global as text (numbers in Lua's own form, "nil" when unset); for tests and the console.
std::string LuaGlobalText(const std::string& name);

}  // namespace eg
