#pragma once
#include <deque>
#include <functional>

namespace engine {

// A static event with a list of listeners. Listeners are keyed by an owner pointer so that a
// component can unsubscribe everything it added when it is disabled. Raising while a listener
// subscribes or unsubscribes is safe: removals are deferred until the raise finishes.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void Subscribe(const void* owner, Listener fn) { listeners_.push_back({owner, std::move(fn), true}); }

    void Unsubscribe(const void* owner) {
        for (auto& l : listeners_)
            if (l.owner == owner) l.alive = false;
        if (raising_ == 0) Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        // Index loop: listeners added during the raise are called too, as with a list of delegates.
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].alive) listeners_[i].fn(args...);
        if (--raising_ == 0) Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : listeners_) n += l.alive ? 1 : 0;
        return n;
    }
    bool HasListener(const void* owner) const {
        for (auto& l : listeners_)
            if (l.alive && l.owner == owner) return true;
        return false;
    }
    void Clear() { listeners_.clear(); }

private:
    struct Entry {
        const void* owner;
        Listener fn;
        bool alive;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
    }
    // A deque keeps listener references valid when a listener subscribes during a raise.
    std::deque<Entry> listeners_;
    int raising_ = 0;
};

}  // namespace engine
