/*
 * Hands a saved file over to the desktop, either by starting a child process or by sending a D-Bus
 * message. Showing a file in its folder first asks the bus for a file manager, and falls back to
 * opening the parent folder through the child process. Neither way reports failure to the caller.
 */
#include "hosts/desktop/FileActions.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/desktop/BusCall.h"

extern char** environ;

namespace {

constexpr const char* FileManager = "org.freedesktop.FileManager1";

// Percent-encodes each byte outside the unreserved set, keeping '/' as the separator: a space
// (0x20) becomes "%20", and a UTF-8 é becomes "%C3%A9".
std::string FileUri(const std::filesystem::path& path) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path.string()) {
    // Unsigned, because a negative char shifted right would index before Hex.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
        std::string_view("/-._~").find(c) != std::string_view::npos) {
      uri += c;
    } else {
      uri += '%';
      uri += Hex[byte >> 4];
      uri += Hex[byte & 15];
    }
  }
  return uri;
}

// True when the name has an owner now, or when the bus could start one on the first call. A failed
// query counts as no owner, and a missing reply as no file manager.
bool FileManagerThere(DBusConnection* bus) {
  DBusError error;
  dbus_error_init(&error);
  const bool running = dbus_bus_name_has_owner(bus, FileManager, &error);
  dbus_error_free(&error);
  if (running) return true;
  const BusMessage call(
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "ListActivatableNames"));
  if (!call.Held) return false;
  const auto reply = CallBus(bus, call.Held);
  if (!reply) return false;
  char** names = nullptr;
  int count = 0;
  if (!dbus_message_get_args(reply->Held, nullptr, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &names, &count,
                             DBUS_TYPE_INVALID))
    return false;
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || std::string_view(names[i]) == FileManager;
  dbus_free_string_array(names);
  return found;
}

}  // namespace

// The path is one argument of its own: nothing in it is read by a shell.
void OpenWithUsersApplication(const std::filesystem::path& path) {
  const std::string file = path.string();
  std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(file.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return;
  // Someone must wait for the child or it stays a zombie; the detached thread does so without
  // holding up the caller.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

void ShowInFolder(DBusConnection* bus, const std::filesystem::path& file) {
  if (!FileManagerThere(bus)) {
    OpenWithUsersApplication(file.parent_path());
    return;
  }
  const BusMessage call(
      dbus_message_new_method_call(FileManager, "/org/freedesktop/FileManager1", FileManager, "ShowItems"));
  if (!call.Held) return;
  const std::string uri = FileUri(file);
  const char* item = uri.c_str();
  const char* startup = "";
  DBusMessageIter args, items;
  dbus_message_iter_init_append(call.Held, &args);
  // ShowItems takes an array of URIs and then a startup id, appended in that order; if any step
  // fails, nothing is sent.
  if (dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &items) &&
      dbus_message_iter_append_basic(&items, DBUS_TYPE_STRING, &item) &&
      dbus_message_iter_close_container(&args, &items) &&
      dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &startup)) {
    dbus_message_set_no_reply(call.Held, TRUE);
    dbus_connection_send(bus, call.Held, nullptr);
    // Sending only queues the message; flushing writes it out now.
    dbus_connection_flush(bus);
  }
}
