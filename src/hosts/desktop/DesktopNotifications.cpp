#include "hosts/desktop/DesktopNotifications.h"

#include <dbus/dbus.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/desktop/BusCall.h"
#include "hosts/desktop/FileActions.h"
#include "hosts/desktop/ValidUtf8.h"

struct DesktopNotifications::Channel {
  Channel() = default;
  ~Channel() {
    if (Wake >= 0) close(Wake);
  }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  // Readable when a notice comes or the program ends: the thread waits on it and on the bus at once.
  const int Wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::string Address;
  std::mutex Lock;
  std::condition_variable Waiting;
  std::deque<DesktopNotice> Notices;
  std::condition_variable Delivered;
  bool Started = false;
  bool Closed = false;
  bool Done = false;  // every notice has gone out, or been dropped
};

namespace {

constexpr const char* Service = "org.freedesktop.Notifications";
constexpr const char* ServicePath = "/org/freedesktop/Notifications";
constexpr const char* OpenAction = "default";
constexpr const char* FolderAction = "show-in-folder";

// libdbus takes only UTF-8, and the body may be read as markup.
std::string BodyText(const std::string& text) {
  std::string body;
  for (const char c : ValidUtf8(text)) {
    switch (c) {
      case '&': body += "&amp;"; break;
      case '<': body += "&lt;"; break;
      case '>': body += "&gt;"; break;
      default: body += c;
    }
  }
  return body;
}

bool ServiceActs(DBusConnection* bus) {
  const BusMessage call(dbus_message_new_method_call(Service, ServicePath, Service, "GetCapabilities"));
  if (!call.Held) return false;
  const auto reply = CallBus(bus, call.Held);
  if (!reply) return false;
  DBusMessageIter args, list;
  if (!dbus_message_iter_init(reply->Held, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
    return false;
  dbus_message_iter_recurse(&args, &list);
  for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING; dbus_message_iter_next(&list)) {
    const char* capability = nullptr;
    dbus_message_iter_get_basic(&list, &capability);
    if (std::string_view(capability) == "actions") return true;
  }
  return false;
}

template <int Type, typename Value>
bool AppendHint(DBusMessageIter& hints, const char* key, Value value) {
  const char signature[2] = {static_cast<char>(Type), 0};
  DBusMessageIter entry, variant;
  return dbus_message_iter_open_container(&hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
         dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
         dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant) &&
         dbus_message_iter_append_basic(&variant, Type, &value) &&
         dbus_message_iter_close_container(&entry, &variant) && dbus_message_iter_close_container(&hints, &entry);
}

// The notice's number, which its actions come back with; 0 when the service gave none.
dbus_uint32_t Notify(DBusConnection* bus, const DesktopNotice& notice, bool with_actions) {
  const BusMessage call(dbus_message_new_method_call(Service, ServicePath, Service, "Notify"));
  if (!call.Held) return 0;
  const std::string body = BodyText(notice.Line);
  const char* app = "ZOR";
  const char* icon = "zor";
  const char* summary = notice.Summary();
  const char* body_text = body.c_str();
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t expires = -1;
  const unsigned char urgency = notice.Failed() ? 2 : 1;  // critical, normal
  std::vector<const char*> actions;
  if (with_actions && !notice.Opens.empty()) actions = {OpenAction, "Open", FolderAction, "Show in folder"};
  DBusMessageIter args, action_list, hints;
  dbus_message_iter_init_append(call.Held, &args);
  bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body_text) &&
               dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &action_list);
  for (const char* action : actions)
    built = built && dbus_message_iter_append_basic(&action_list, DBUS_TYPE_STRING, &action);
  built = built && dbus_message_iter_close_container(&args, &action_list) &&
          dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
          AppendHint<DBUS_TYPE_BYTE>(hints, "urgency", urgency) &&
          AppendHint<DBUS_TYPE_STRING>(hints, "desktop-entry", "zor") &&
          dbus_message_iter_close_container(&args, &hints) &&
          dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expires);
  if (!built) return 0;
  if (actions.empty()) {
    // Nothing comes back for a notice without actions: its answer is not waited for.
    dbus_message_set_no_reply(call.Held, TRUE);
    dbus_connection_send(bus, call.Held, nullptr);
    dbus_connection_flush(bus);
    return 0;
  }
  const auto reply = CallBus(bus, call.Held);
  dbus_uint32_t id = 0;
  if (reply && !dbus_message_get_args(reply->Held, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) id = 0;
  return id;
}

// What the service said of the notices with actions: an action chosen, or a notice gone.
void Listen(DBusConnection* bus, std::map<dbus_uint32_t, std::filesystem::path>& acting) {
  dbus_connection_read_write(bus, 0);
  while (DBusMessage* taken = dbus_connection_pop_message(bus)) {
    const BusMessage message(taken);
    dbus_uint32_t id = 0;
    const char* key = nullptr;
    if (dbus_message_is_signal(taken, Service, "ActionInvoked") &&
        dbus_message_get_args(taken, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID)) {
      const auto found = acting.find(id);
      if (found == acting.end()) continue;
      if (std::string_view(key) == OpenAction) OpenWithUsersApplication(found->second);
      if (std::string_view(key) == FolderAction) ShowInFolder(bus, found->second);
    } else if (dbus_message_is_signal(taken, Service, "NotificationClosed") &&
               dbus_message_get_args(taken, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) {
      acting.erase(id);
    }
  }
}

DBusConnection* Connect(const std::string& address) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
  if (bus && !dbus_bus_register(bus, &error)) {
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    bus = nullptr;
  }
  if (bus)
    dbus_bus_add_match(
        bus, "type='signal',interface='org.freedesktop.Notifications',path='/org/freedesktop/Notifications'", nullptr);
  dbus_error_free(&error);
  return bus;
}

// The notices, one after another, on a private connection to the bus; when the bus
// cannot be reached, those that come are dropped. Between notices the thread listens
// for the actions of those that have some.
void Deliver(const std::shared_ptr<DesktopNotifications::Channel>& channel) {
  DBusConnection* bus = Connect(channel->Address);
  const bool with_actions = bus && ServiceActs(bus);
  std::map<dbus_uint32_t, std::filesystem::path> acting;
  int bus_fd = -1;
  if (bus && !dbus_connection_get_unix_fd(bus, &bus_fd)) bus_fd = -1;
  std::unique_lock<std::mutex> held(channel->Lock);
  for (;;) {
    const auto ready = [&] { return channel->Closed || !channel->Notices.empty(); };
    if (!ready()) {
      if (bus_fd >= 0) {
        // Until a notice comes, the program ends, or the service says something.
        held.unlock();
        pollfd waiting[2] = {{channel->Wake, POLLIN, 0}, {bus_fd, POLLIN, 0}};
        poll(waiting, 2, -1);
        // A bus that has gone is no longer listened to.
        if ((waiting[1].revents & (POLLHUP | POLLERR)) != 0) bus_fd = -1;
        uint64_t count = 0;
        while (read(channel->Wake, &count, sizeof count) > 0) {
        }
        held.lock();
      } else {
        channel->Waiting.wait(held, ready);
      }
    }
    if (channel->Closed && channel->Notices.empty()) break;
    std::optional<DesktopNotice> notice;
    if (!channel->Notices.empty()) {
      notice = std::move(channel->Notices.front());
      channel->Notices.pop_front();
    }
    held.unlock();
    if (bus && notice) {
      const dbus_uint32_t id = Notify(bus, *notice, with_actions);
      if (id != 0) acting[id] = notice->Opens;
    }
    if (bus) Listen(bus, acting);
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

void WakeThread(const DesktopNotifications::Channel& channel) {
  const uint64_t one = 1;
  // A counter that cannot take more has woken the thread already.
  if (channel.Wake >= 0 && write(channel.Wake, &one, sizeof one) < 0) return;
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
  WakeThread(*Shared);
  // The last notice (a printout saved just before the window was closed) gets a
  // moment to go out; a bus that does not take it keeps the program no longer.
  if (Shared->Started) Shared->Delivered.wait_for(held, std::chrono::milliseconds(300), [&] { return Shared->Done; });
}

void DesktopNotifications::Send(const DesktopNotice& notice) {
  if (!Shared) return;
  const std::lock_guard<std::mutex> held(Shared->Lock);
  Shared->Notices.push_back(notice);
  Shared->Waiting.notify_all();
  WakeThread(*Shared);
  if (Shared->Started) return;
  Shared->Started = true;
  // The thread keeps the channel; a program that ends leaves it to end with the process.
  std::thread([channel = Shared] { Deliver(channel); }).detach();
}
