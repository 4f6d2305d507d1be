#include "hosts/desktop/BusCall.h"

namespace {
constexpr int Answer_ms = 2000;  // what the notifications' thread waits for a service's answer
}

std::unique_ptr<BusMessage> CallBus(DBusConnection* bus, DBusMessage* call) {
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, Answer_ms, &error);
  dbus_error_free(&error);
  return reply ? std::make_unique<BusMessage>(reply) : nullptr;
}
