#pragma once
// The root of every reference-counted object of the engine and the game.
// Shared objects are held through Ref<T>; back-links (parent, owner, trigger) through WeakRef<T>,
// so that no cycle keeps a tree alive.
#include <memory>
#include <string>

namespace eg {

template <class T> using Ref = std::shared_ptr<T>;
template <class T> using WeakRef = std::weak_ptr<T>;

struct ClassInfo;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    // The text form of the object (an object without one answers its class name).
    virtual std::string ToString() const;
    // The reflected class of the object's dynamic type, or null when the class registered none.
    virtual const ClassInfo* GetClass() const { return nullptr; }

    template <class T = Object> Ref<T> Self() { return std::dynamic_pointer_cast<T>(shared_from_this()); }
    template <class T = Object> Ref<const T> Self() const { return std::dynamic_pointer_cast<const T>(shared_from_this()); }
};

template <class T, class... A> Ref<T> New(A&&... a) { return std::make_shared<T>(std::forward<A>(a)...); }

template <class T, class U> Ref<T> Cast(const Ref<U>& p) { return std::dynamic_pointer_cast<T>(p); }

}  // namespace eg
