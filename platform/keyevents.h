// Key events: F1 and F5 routed to a handler and armed or disarmed. While
// armed, the key never reaches the key reads; its handler runs at the next
// poll point. A handler that ends the program throws ProgramEnd.
#pragma once

#include <functional>

namespace platform {

enum class EventKey { kF1, kF5 };

void RouteKeyEvent(EventKey key, std::function<void()> handler);
void ArmKeyEvent(EventKey key);
void DisarmKeyEvent(EventKey key);
bool KeyEventArmed(EventKey key);

}  // namespace platform
