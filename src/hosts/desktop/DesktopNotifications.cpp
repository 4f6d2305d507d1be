#include "hosts/desktop/DesktopNotifications.h"

#include <dbus/dbus.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

struct DesktopNotifications::Channel {
  std::string Address;
  std::mutex Lock;
  std::condition_variable Waiting;
  std::deque<std::string> Texts;
  std::condition_variable Delivered;
  bool Started = false;
  bool Closed = false;
  bool Done = false;  // every notice has gone out, or been dropped
};

namespace {

// The body may be read as markup, and libdbus accepts only UTF-8.
std::string BodyText(const std::string& text) {
  std::string body;
  for (const char c : text) {
    switch (c) {
      case '&': body += "&amp;"; break;
      case '<': body += "&lt;"; break;
      case '>': body += "&gt;"; break;
      default: body += c;
    }
  }
  if (!dbus_validate_utf8(body.c_str(), nullptr))
    for (char& c : body)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return body;
}

void Notify(DBusConnection* bus, const std::string& text) {
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.freedesktop.Notifications", "Notify");
  if (!call) return;
  const std::string body = BodyText(text);
  const char* app = "ZOR";
  const char* icon = "zor";
  const char* summary = "ZOR 1.0";
  const char* body_text = body.c_str();
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expires = -1;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call, &args);
  const bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
                     dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
                     dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
                     dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
                     dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body_text) &&
                     dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions) &&
                     dbus_message_iter_close_container(&args, &actions) &&
                     dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
                     dbus_message_iter_close_container(&args, &hints) &&
                     dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expires);
  // Nothing waits for the service's answer.
  dbus_message_set_no_reply(call, TRUE);
  if (built) dbus_connection_send(bus, call, nullptr);
  dbus_connection_flush(bus);
  dbus_message_unref(call);
}

// The notices, one after another, on a private connection to the bus; when the bus
// cannot be reached, those that come are dropped.
void Deliver(const std::shared_ptr<DesktopNotifications::Channel>& channel) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(channel->Address.c_str(), &error);
  if (bus && !dbus_bus_register(bus, &error)) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    bus = nullptr;
  }
  dbus_error_free(&error);
  std::unique_lock<std::mutex> held(channel->Lock);
  for (;;) {
    channel->Waiting.wait(held, [&] { return channel->Closed || !channel->Texts.empty(); });
    if (channel->Texts.empty()) break;
    const std::string text = std::move(channel->Texts.front());
    channel->Texts.pop_front();
    held.unlock();
    if (bus) Notify(bus, text);
    held.lock();
  }
  channel->Done = true;
  channel->Delivered.notify_all();
  held.unlock();
  if (bus) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
}

}  // namespace

DesktopNotifications::DesktopNotifications() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return;
  Shared = std::make_shared<Channel>();
  Shared->Address = address;
}

DesktopNotifications::~DesktopNotifications() {
  if (!Shared) return;
  std::unique_lock<std::mutex> held(Shared->Lock);
  Shared->Closed = true;
  Shared->Waiting.notify_all();
  // The last notice (a printout saved just before the window was closed) gets a
  // moment to go out; a bus that does not take it keeps the program no longer.
  if (Shared->Started) Shared->Delivered.wait_for(held, std::chrono::milliseconds(300), [&] { return Shared->Done; });
}

void DesktopNotifications::Send(const std::string& text) {
  if (!Shared) return;
  const std::lock_guard<std::mutex> held(Shared->Lock);
  Shared->Texts.push_back(text);
  Shared->Waiting.notify_all();
  if (Shared->Started) return;
  Shared->Started = true;
  // The thread keeps the channel; a program that ends leaves it to end with the process.
  std::thread([channel = Shared] { Deliver(channel); }).detach();
}
