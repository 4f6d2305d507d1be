/*
 * Runs a private dbus-daemon and plays the desktop's notification service on it, so that a test
 * can read what a program sent. The constructor only spawns the daemon; Started waits for its
 * socket, starts the thread that runs Serve, and comes before the waiting calls. Serve alone
 * touches the D-Bus connection. It shares ReceivedNotices, Shown, Invoked and Sender with the
 * test's thread under Lock, while Stop and State are atomics read without it. Invoke only queues a
 * click, which Serve sends between two reads.
 */
#include "NotificationBus.h"

#include <dbus/dbus.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "TestSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

NotificationBus::NotificationBus(FileManagerOnBus file_manager)
    : Dir(TempDir("bus")), Address("unix:path=" + Dir + "/bus"), FileManager(file_manager) {
  // With --nofork the daemon stays the child itself, so Running and the reset in the destructor
  // act on the bus and not on a parent that has already left.
  Daemon = std::make_unique<ChildProcess>(
      ChildSettings{.Argv = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + Address},
                    .ErrFile = Dir + "/dbus-daemon.err"});
}

NotificationBus::~NotificationBus() {
  // The order matters: Serve sees Stop within about 50 ms and closes its connection while the
  // daemon still runs, and only then does the daemon go.
  Stop = true;
  // Not joinable when Started was never called or gave up before it made the thread.
  if (Service.joinable()) Service.join();
  Daemon.reset();
}

// Call it once: assigning to Service while it holds a running thread would terminate the test.
bool NotificationBus::Started(std::string& why) {
  // One deadline covers both waits, so a socket that takes 15 s leaves the service 5 s. The first
  // wait also ends early if the daemon exits.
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

// Polls a list that Serve appends to. A count of 0 returns at once; after the timeout the list
// comes back shorter than asked, so callers must check its size.
template <typename T>
std::vector<T> NotificationBus::Once(const std::vector<T>& list, size_t count, std::chrono::seconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    {
      const std::lock_guard<std::mutex> held(Lock);
      // The copy is made before the guard lets go, so the caller's list no longer changes under
      // it.
      if (list.size() >= count || Clock::now() >= end) return list;
    }
    // Sleeps without the lock, or Serve could not add what is being waited for.
    std::this_thread::sleep_for(20ms);
  }
}

std::vector<int> NotificationBus::Expiries() {
  const std::lock_guard<std::mutex> held(Lock);
  std::vector<int> expiries;
  // Takes what is there without waiting; wait with Notices or Bodies first when a certain number
  // matters.
  for (const ReceivedNotice& notice : ReceivedNotices) expiries.push_back(notice.Expiry);
  return expiries;
}

std::vector<std::string> NotificationBus::Bodies(size_t count, std::chrono::seconds timeout) {
  std::vector<std::string> bodies;
  for (const ReceivedNotice& notice : Notices(count, timeout)) bodies.push_back(notice.Body);
  return bodies;
}

std::vector<ReceivedNotice> NotificationBus::Notices(size_t count, std::chrono::seconds timeout) {
  return Once(ReceivedNotices, count, timeout);
}

std::vector<std::string> NotificationBus::ShownItems(size_t count, std::chrono::seconds timeout) {
  return Once(Shown, count, timeout);
}

// Needs a recorded notice first, since Sender is empty until then and the signal is addressed to
// it.
void NotificationBus::Invoke(uint32_t id, const std::string& key) {
  const std::lock_guard<std::mutex> held(Lock);
  Invoked.emplace_back(id, key);
}

namespace {

// The notice's actions and the hints the tests look at.
void ReadNotice(DBusMessage* message, ReceivedNotice& notice) {
  DBusMessageIter args;
  if (!dbus_message_iter_init(message, &args)) return;
  // Notify's arguments are app, replaced id, icon, summary, body, actions, hints, expiry: five
  // steps lead from the first to the actions. The caller has already matched those first five.
  for (int i = 0; i < 5; ++i) dbus_message_iter_next(&args);
  DBusMessageIter list;
  dbus_message_iter_recurse(&args, &list);
  // At the end of an array, or in an empty one, the type is DBUS_TYPE_INVALID, which ends the
  // loop.
  for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING; dbus_message_iter_next(&list)) {
    const char* action = nullptr;
    dbus_message_iter_get_basic(&list, &action);
    notice.Actions.emplace_back(action);
  }
  dbus_message_iter_next(&args);
  DBusMessageIter hints;
  dbus_message_iter_recurse(&args, &hints);
  for (; dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&hints)) {
    DBusMessageIter entry, value;
    dbus_message_iter_recurse(&hints, &entry);
    const char* key = nullptr;
    dbus_message_iter_get_basic(&entry, &key);
    dbus_message_iter_next(&entry);
    // A hint's value is a variant, so one more step inwards reaches the typed value.
    dbus_message_iter_recurse(&entry, &value);
    // The type is checked before reading because get_basic writes as many bytes as the value's own
    // type has, whatever the variable's size.
    if (std::strcmp(key, "urgency") == 0 && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BYTE) {
      unsigned char urgency = 0;
      dbus_message_iter_get_basic(&value, &urgency);
      notice.Urgency = urgency;
    } else if (std::strcmp(key, "desktop-entry") == 0 && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
      const char* entry_name = nullptr;
      dbus_message_iter_get_basic(&value, &entry_name);
      notice.DesktopEntry = entry_name;
    }
  }
  dbus_message_iter_next(&args);
  dbus_int32_t expiry = 0;
  if (dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_INT32) dbus_message_iter_get_basic(&args, &expiry);
  notice.Expiry = expiry;
}

void Answer(DBusConnection* bus, DBusMessage* message, const std::function<void(DBusMessageIter&)>& fill) {
  // A caller that set the no-reply flag gets none, and fill is then not run.
  if (dbus_message_get_no_reply(message)) return;
  DBusMessage* reply = dbus_message_new_method_return(message);
  DBusMessageIter args;
  dbus_message_iter_init_append(reply, &args);
  fill(args);
  dbus_connection_send(bus, reply, nullptr);
  // The connection holds its own reference to a queued message, so this one can go.
  dbus_message_unref(reply);
}

}  // namespace

void NotificationBus::Serve() {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_connection_open_private(Address.c_str(), &error);
  // Each step runs only if the one before succeeded. DO_NOT_QUEUE makes a name already taken an
  // immediate failure instead of a place in the queue.
  if (!bus || !dbus_bus_register(bus, &error) ||
      dbus_bus_request_name(bus, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
          DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
    dbus_error_free(&error);
    if (bus) {
      // A private connection has to be closed by its owner before the last reference is dropped.
      dbus_connection_close(bus);
      dbus_connection_unref(bus);
    }
    State = -1;
    return;
  }
  if (FileManager == FileManagerOnBus::Yes)
    dbus_bus_request_name(bus, "org.freedesktop.FileManager1", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
  dbus_error_free(&error);
  // Set only once the name is owned, so a client started after Started returns true finds the
  // service.
  State = 1;
  dbus_uint32_t next_id = 1;
  // Waits at most 50 ms for traffic, which bounds how late Stop or a queued click is noticed;
  // returns false once the connection is lost.
  while (!Stop && dbus_connection_read_write(bus, 50)) {
    // One read can bring several messages, so all are taken before the clicks are looked at.
    while (DBusMessage* message = dbus_connection_pop_message(bus)) {
      if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "Notify")) {
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        dbus_uint32_t replaces = 0;
        // Numbers run 1, 2, 3 and so on; a call whose arguments do not match uses one up too and
        // is still answered.
        const dbus_uint32_t id = next_id++;
        if (dbus_message_get_args(message, &error, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                  DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body,
                                  DBUS_TYPE_INVALID)) {
          ReceivedNotice notice;
          notice.Summary = summary;
          notice.Body = body;
          notice.Id = id;
          ReadNotice(message, notice);
          const std::lock_guard<std::mutex> held(Lock);
          ReceivedNotices.push_back(std::move(notice));
          // Stored under the same lock as its notice, so a test that has seen the notice can
          // invoke its action.
          Sender = dbus_message_get_sender(message);
        }
        dbus_error_free(&error);
        // Answered after recording: a client that has its reply can count on the notice being in
        // the list.
        Answer(bus, message,
               [id](DBusMessageIter& args) { dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &id); });
      } else if (dbus_message_is_method_call(message, "org.freedesktop.Notifications", "GetCapabilities")) {
        Answer(bus, message, [](DBusMessageIter& args) {
          DBusMessageIter list;
          dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &list);
          for (const char* capability : {"actions", "body"})
            dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &capability);
          dbus_message_iter_close_container(&args, &list);
        });
      } else if (dbus_message_is_method_call(message, "org.freedesktop.FileManager1", "ShowItems")) {
        char** items = nullptr;
        int count = 0;
        const char* startup = nullptr;
        if (dbus_message_get_args(message, &error, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &items, &count, DBUS_TYPE_STRING,
                                  &startup, DBUS_TYPE_INVALID)) {
          const std::lock_guard<std::mutex> held(Lock);
          // Copies the strings, as the array from libdbus is freed next.
          Shown.insert(Shown.end(), items, items + count);
          dbus_free_string_array(items);
        }
        dbus_error_free(&error);
        Answer(bus, message, [](DBusMessageIter&) {});
      }
      dbus_message_unref(message);
    }
    std::vector<std::pair<uint32_t, std::string>> invoked;
    std::string sender;
    {
      const std::lock_guard<std::mutex> held(Lock);
      // The swap empties the queue under the lock, so a click is sent once and the sending itself
      // holds up no one.
      invoked.swap(Invoked);
      sender = Sender;
    }
    for (const auto& [id, key] : invoked) {
      DBusMessage* signal =
          dbus_message_new_signal("/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
      // libdbus takes the address of a char pointer, so the text needs a variable of its own.
      const char* key_text = key.c_str();
      dbus_message_set_destination(signal, sender.c_str());
      dbus_message_append_args(signal, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key_text, DBUS_TYPE_INVALID);
      dbus_connection_send(bus, signal, nullptr);
      dbus_message_unref(signal);
    }
  }
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
}
