#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

namespace Tween {

// A list of handlers, each identified by its object and member operation, so that removing a handler
// made the same way as the added one takes it out. Raising it calls every handler in the order added;
// a handler that throws is skipped silently and the rest still run: a tween never stops on a failing
// target.
template <class... Args>
class TweenEvent {
public:
    template <class C>
    void Add(C& object, void (C::*operation)(Args...));  // the same pair twice is called twice
    template <class C>
    void Remove(C& object, void (C::*operation)(Args...));  // the last added matching one; none is fine
    void Raise(const Args&... args) const;                  // every handler; failures dropped
    bool Empty() const { return handlers_.empty(); }

private:
    using OperationKey = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        const void* object;
        const std::type_info* type;
        OperationKey operation;
        std::function<void(Args...)> call;
    };

    template <class C>
    static OperationKey KeyOf(void (C::*operation)(Args...));

    std::vector<Handler> handlers_;
};

template <class... Args>
template <class C>
typename TweenEvent<Args...>::OperationKey TweenEvent<Args...>::KeyOf(void (C::*operation)(Args...)) {
    static_assert(sizeof(operation) <= sizeof(OperationKey), "member pointers wider than two words");
    OperationKey key{};
    std::memcpy(key.data(), &operation, sizeof(operation));
    return key;
}

template <class... Args>
template <class C>
void TweenEvent<Args...>::Add(C& object, void (C::*operation)(Args...)) {
    handlers_.push_back({&object, &typeid(C), KeyOf(operation),
                         [&object, operation](Args... args) { (object.*operation)(args...); }});
}

template <class... Args>
template <class C>
void TweenEvent<Args...>::Remove(C& object, void (C::*operation)(Args...)) {
    const OperationKey key = KeyOf(operation);
    const auto match = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const Handler& h) {
        return h.object == &object && *h.type == typeid(C) && h.operation == key;
    });
    if (match != handlers_.rend()) handlers_.erase(std::next(match).base());
}

template <class... Args>
void TweenEvent<Args...>::Raise(const Args&... args) const {
    const std::vector<Handler> snapshot = handlers_;  // a handler may add or remove others
    for (const Handler& handler : snapshot) {
        try {
            handler.call(args...);
        } catch (...) {
            // dropped: the next frame calls the handlers again
        }
    }
}

}  // namespace Tween
