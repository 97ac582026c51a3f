// Key events: an armed key is taken out of the key stream the moment it
// arrives and its handler runs at the next poll point. While a handler
// runs, its own key waits until it returns; the other key's handler may
// run inside it.
#include "platform/keyevents.h"

#include <string>

#include "platform/key-stream.h"
#include "platform/keyboard.h"
#include "platform/poll.h"

namespace platform {
namespace {

struct Event {
  std::function<void()> handler;
  bool armed = false;
  bool pending = false;
  bool running = false;
};

struct Events {
  Event f1, f5;
  Event& operator[](EventKey key) { return key == EventKey::kF1 ? f1 : f5; }
};

Events& E() {
  static Events events;
  return events;
}

bool TakeArmedKey(const std::string& key) {
  Events& e = E();
  Event* event = key == ExtendedKey(kScanF1) ? &e.f1 : key == ExtendedKey(kScanF5) ? &e.f5 : nullptr;
  if (!event || !event->armed) return false;
  event->pending = true;
  return true;
}

void Dispatch(Event& event) {
  if (!event.pending || event.running || !event.armed) return;
  event.pending = false;
  if (!event.handler) return;  // armed without a handler: the key is only swallowed
  struct Running {
    Event& e;
    ~Running() { e.running = false; }
  } guard{event};
  event.running = true;
  event.handler();
}

void OnPollPoint() {
  Events& e = E();
  if ((e.f1.armed || e.f5.armed) && keystream::KeysCanArrive()) keystream::Collect(KeySource::Demand::kPoll);
  if (e.f1.pending) Dispatch(e.f1);
  if (e.f5.pending) Dispatch(e.f5);
}

void Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  keystream::SetFilter(TakeArmedKey);
  SetPollHook(OnPollPoint);
}

}  // namespace

void RouteKeyEvent(EventKey key, std::function<void()> handler) {
  Install();
  E()[key].handler = std::move(handler);
}

void ArmKeyEvent(EventKey key) {
  Install();
  E()[key].armed = true;
}

void DisarmKeyEvent(EventKey key) {
  Event& event = E()[key];
  event.armed = false;
  event.pending = false;  // a key taken while armed is forgotten with the arming
}

bool KeyEventArmed(EventKey key) { return E()[key].armed; }

}  // namespace platform
