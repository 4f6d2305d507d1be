#pragma once

#include <dbus/dbus.h>

#include <memory>

// A message of the session bus, let go with its holder.
struct BusMessage {
  explicit BusMessage(DBusMessage* message) : Held(message) {}
  ~BusMessage() {
    if (Held) dbus_message_unref(Held);
  }
  BusMessage(const BusMessage&) = delete;
  BusMessage& operator=(const BusMessage&) = delete;
  DBusMessage* Held;
};

// A method's answer, or nothing when it did not come within two seconds or was an error.
std::unique_ptr<BusMessage> CallBus(DBusConnection* bus, DBusMessage* call);
