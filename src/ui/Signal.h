#pragma once

#include <functional>
#include <utility>
#include <vector>

// A change signal of a plain object: every slot connected to it is called,
// in the order of connection, each time the object emits it. A slot stays
// connected as long as the signal lives, so whoever connects one lives as
// long as the object, as the window's parts do; slots are connected while
// the parts are put together, never from a slot.
template <typename... Args> class Signal
{
public:
    void connect(std::function<void(Args...)> slot) { m_slots.push_back(std::move(slot)); }

    void operator()(Args... args) const
    {
        for (const auto &slot : m_slots)
            slot(args...);
    }

private:
    std::vector<std::function<void(Args...)>> m_slots;
};
