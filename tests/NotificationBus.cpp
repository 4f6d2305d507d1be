#include "NotificationBus.h"

#include <dbus/dbus.h>

#include <cstring>
#include <filesystem>

#include "TestSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

NotificationBus::NotificationBus() : Dir(TempDir("bus")), Address("unix:path=" + Dir + "/bus") {
  Daemon = std::make_unique<ChildProcess>(
      ChildSettings{.Argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + Address},
                    .ErrFile = Dir + "/dbus-daemon.err"});
}

NotificationBus::~NotificationBus() {
  Stop = true;
  if (Service.joinable()) Service.join();
  Daemon.reset();
}

bool NotificationBus::Started(std::string& why) {
  const auto end = Clock::now() + 20s;
  while (Clock::now() < end && !fs::exists(Dir + "/bus") && Daemon->Running()) std::this_thread::sleep_for(20ms);
  if (!fs::exists(Dir + "/bus")) {
    why = "no bus: " + ReadFile(Dir + "/dbus-daemon.err");
    return false;
  }
  Service = std::thread([this] { Serve(); });
  while (Clock::now() < end && State == 0) std::this_thread::sleep_for(20ms);
  if (State != 1) why = "the notification service did not start on the bus";
  return State == 1;
}

std::vector<std::string> NotificationBus::Bodies(size_t count, std::chrono::seconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    {
      const std::lock_guard<std::mutex> held(Lock);
      if (Received.size() >= count || Clock::now() >= end) return Received;
    }
    std::this_thread::sleep_for(20ms);
  }
}

std::vector<int> NotificationBus::Expiries() {
  const std::lock_guard<std::mutex> held(Lock);
  return ReceivedExpiries;
}

namespace {
// A Notify call's last argument.
int ExpiryOf(DBusMessage* message) {
  DBusMessageIter args;
  if (!dbus_message_iter_init(message, &args)) return 0;
  while (dbus_message_iter_has_next(&args)) dbus_message_iter_next(&args);
  dbus_int32_t expiry = 0;
  if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_INT32) dbus_message_iter_get_basic(&args, &expiry);
  return expiry;
}
}  // namespace

void NotificationBus::Serve() {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(Address.c_str(), &error);
  if (!bus || !dbus_bus_register(bus, &error) ||
      dbus_bus_request_name(bus, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
          DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    dbus_error_free(&error);
    if (bus) {
      dbus_connection_close(bus);
      dbus_connection_unref(bus);
    }
    State = -1;
    return;
  }
  State = 1;
  dbus_uint32_t next_id = 1;
  while (!Stop && dbus_connection_read_write(bus, 50)) {
    while (DBusMessage* message = dbus_connection_pop_message(bus)) {
      if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) {
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        dbus_uint32_t replaces = 0;
        if (dbus_message_get_args(message, &error, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                  DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body,
                                  DBUS_TYPE_INVALID)) {
          const std::lock_guard<std::mutex> held(Lock);
          Received.push_back(body);
          ReceivedExpiries.push_back(ExpiryOf(message));
        }
        dbus_error_free(&error);
        if (!dbus_message_get_no_reply(message)) {
          DBusMessage* reply = dbus_message_new_method_return(message);
          const dbus_uint32_t id = next_id++;
          dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
          dbus_connection_send(bus, reply, nullptr);
          dbus_message_unref(reply);
        }
      }
      dbus_message_unref(message);
    }
  }
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
}
